#pragma once

// ModeleDetections: the controller's tree of ElementLDD elements as the outline of the list of
// detections reads it. Each row is the element's row object (ObjetDetection), made on the first
// request and kept by the element, so that a reload of the list finds the same objects again; the tree
// is never copied, only walked through the elements' own operations. Column 0 is "Col1", column 1
// "Col2".
//
// The model changes only by a reset (Reinitialise), after which every row is asked for again from the
// top. A row's values are built when the view first asks for one of them after its element reported a
// change, and are otherwise taken as they were.
//
// When an element whose row object the list made goes, the model answers no more rows nor values until
// its next reset, which the controller asks for after every change of its tree: nothing reads a freed
// row in between.
//
// Main thread only.

#include "correcteur/panneaux/ValeursDetections.h"

#include <QAbstractItemModel>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ElementLDD;
class ObjetDetection;

class ModeleDetections : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit ModeleDetections(QObject* parent = nullptr);
    ~ModeleDetections() override;

    ValeursDetections& valeurs() { return mesValeurs; }
    DefautsListeDetections& defauts() { return mesDefauts; }

    // The root shown, taken at the next reset (null: no rows).
    void MetsRacine(ElementLDD* racine) { maRacineSuivante = racine; }
    ElementLDD* DonneRacine() const { return maRacine; }
    // A new pass: the root given last, every row asked for again.
    void Reinitialise();
    // The model lets go of its rows for good without telling its views (their window is going): it
    // answers no more rows nor values, and schedules no work in them.
    void Oublie();
    // The pass of the last reset.
    std::uint64_t DonnePasse() const { return maPasse; }
    // An element of the shown tree went since the last reset.
    bool EstPerime() const { return monEtat->perime; }
    // The row objects of the selected rows, kept by the list at each change of its selection (a row
    // object that goes leaves it at once). Compared by address only.
    void MetsSelection(std::vector<const ObjetDetection*> objets) { monEtat->selection = std::move(objets); }
    const std::vector<const ObjetDetection*>& DonneSelection() const { return monEtat->selection; }

    // The row object of an index (null: none, or the model is out of date).
    ObjetDetection* ObjetDe(const QModelIndex& index) const;
    ElementLDD* ElementDe(const QModelIndex& index) const;
    // The index of a row object placed by this pass (invalid otherwise). Reads the object: it must be
    // alive (a row object reached from the tree or from the view this pass).
    QModelIndex IndexDe(ObjetDetection* objet, int colonne = 0) const;
    // Whether the element's row can be expanded: it has a visible child and is not a treated title.
    static bool EstDepliable(ElementLDD& element);

    // Told of every row object made, once its open state is set.
    void MetsObservateurCreation(std::function<void(ObjetDetection&)> observateur) {
        monObservateurCreation = std::move(observateur);
    }

    QModelIndex index(int rangee, int colonne, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A choice in a row's pop-up of corrections (the chosen index, edit role) goes to the receiver of
    // choices; nothing is changed without one.
    bool setData(const QModelIndex& index, const QVariant& valeur, int role = Qt::EditRole) override;
    using ReceveurChoix = std::function<bool(const QModelIndex& index, const QVariant& valeur)>;
    void MetsReceveurChoix(ReceveurChoix receveur) { monReceveurChoix = std::move(receveur); }
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // A cell's value as the cells read it: the attributed text itself, or a map of their keys.
    static QVariant VersVariant(const ValeurCellule& valeur);

private:
    ElementLDD* ElementParent(const QModelIndex& parent) const;

    ElementLDD* maRacine = nullptr;
    ElementLDD* maRacineSuivante = nullptr;
    std::uint64_t maPasse = 1;
    // What the row objects' holders change as they go.
    struct EtatPartage {
        bool perime = false;
        bool oublie = false;
        std::vector<const ObjetDetection*> selection;
    };
    std::shared_ptr<EtatPartage> monEtat;
    mutable ValeursDetections mesValeurs;
    DefautsListeDetections mesDefauts;
    std::function<void(ObjetDetection&)> monObservateurCreation;
    ReceveurChoix monReceveurChoix;
};
