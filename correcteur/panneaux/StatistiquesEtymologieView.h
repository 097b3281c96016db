#pragma once

// StatistiquesEtymologieView: the words of the text by their origin: a pie of three births of words
// (ancient languages, other languages, Romance languages) and the table of the origin languages, most
// frequent first. A slice selected restricts the table to the languages of that birth (the slices keep
// counting every word); the languages selected in the table, with the birth of the slice, become the
// corrector's selection in the etymology prism. The panel's own rewriting of the rows and of their
// selection is not sent back to the corrector.
//
// Main thread only.

#include "correcteur/panneaux/PanneauDetails.h"

#include <cstdint>

class DCTarte;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QuilTableView;

class StatistiquesEtymologieView : public PanneauDetails {
    Q_OBJECT
public:
    // The roles of a row's data: the language's number and the row's position from 1.
    static constexpr int kRoleNoLangue = Qt::UserRole + 1;
    static constexpr int kRoleTag = Qt::UserRole + 2;
    // The columns.
    enum { kColonneLangue, kColonneFrequence };

    explicit StatistiquesEtymologieView(QWidget* parent = nullptr);
    ~StatistiquesEtymologieView() override;

    void setFiltre(const Prisme* filtre) override;
    void rafraichirAffichage() override;
    // The selected languages are sent again, then the base behaviour.
    void langueAChange() override;

    // The birth of the selected slice (1, 4 or 2); 0 for none.
    std::uint8_t filtreNaissanceMot() const;
    // Selects a slice (−1: none, all the births).
    void setFiltreSelectionnay(int index);
    int filtreSelectionnay() const { return monFiltreSelectionnay; }
    // The selected languages, with the birth, go to the corrector.
    void rafraichirDetections();

    DCTarte* tarte() const { return maTarte; }
    QuilTableView* tableau() const { return monTableauFrequences; }
    // The rows as the table shows them (sorted).
    QSortFilterProxyModel* lignes() const { return monControleurFrequences; }
    QPushButton* boutonPourcentage() const { return monBoutonPourcentage; }
    bool afficherPourcentages() const { return monAfficherPourcentages; }

public slots:
    void afficherPourcentageCardinalite();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void construis();
    void selectionAChange();
    void placeBouton();

    DCTarte* maTarte = nullptr;
    QuilTableView* monTableauFrequences = nullptr;
    QStandardItemModel* mesFrequences = nullptr;
    QSortFilterProxyModel* monControleurFrequences = nullptr;
    QPushButton* monBoutonPourcentage = nullptr;
    int monFiltreSelectionnay = -1;
    bool monAfficherPourcentages = false;
    bool maLangueNeDoitPasChanger = false;
};
