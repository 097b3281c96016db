#pragma once

// The data source of a DOutlineView: the item model that presents a tree of LigneDOV rows to the
// view, and the three search values (text, value mask, degree mask) that drive its filter.
//
// Pages subclass it and override the value, sort and copy hooks. The structure hooks answer
// with the rows themselves (their displayed children, truncation included).
//
// Rows change their displayed children when they open, close or truncate. The model keeps, for
// every row whose children Qt has seen, the list it last showed, and SynchroniseLignes turns the
// differences into row insertions and removals; a reload (DebuteRechargement … TermineRechargement)
// starts afresh. Until the next reload after prendsRacine, the view keeps showing the previous tree
// (kept alive here) while its values read as none ("stale" data).

#include "fondation/EtatDOutlineView.h"
#include "fondation/LigneDOV.h"

#include <QAbstractItemModel>
#include <QString>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class DOutlineView;
class QMimeData;

// A column of the outline: the key of its values in the rows, its title, and the sort key that a
// click on its header offers (none: the column does not sort).
struct ColonneDOV {
    ClefDOV identifiant;
    QString titre;
    std::optional<DescripteurTri> prototypeTri;
};

class DOutlineViewDataSource : public QAbstractItemModel, public IDataSourceDOV {
    Q_OBJECT
    // The search values, set by name like any property; the view reloads on each change.
    Q_PROPERTY(QString maChaineRecherche READ DonneChaineRechercheQt WRITE MetsChaineRecherche NOTIFY
                   valeurRechercheChangee)
    Q_PROPERTY(qlonglong maValeurRecherche READ valeurRecherche WRITE MetsValeurRecherche NOTIFY
                   valeurRechercheChangee)
    Q_PROPERTY(qlonglong monDegreRecherche READ degreRecherche WRITE MetsDegreRecherche NOTIFY
                   valeurRechercheChangee)

public:
    explicit DOutlineViewDataSource(QObject* parent = nullptr);
    ~DOutlineViewDataSource() override;

    void MetsColonnes(std::vector<ColonneDOV> colonnes);
    const std::vector<ColonneDOV>& DonneColonnes() const { return mesColonnes; }
    // −1 when no column has this identifier.
    int DonneNumeroColonne(ClefDOV identifiant) const;
    // The header of that column shows the title; an unknown column changes nothing.
    void MetsTitreColonne(ClefDOV identifiant, const QString& titre);

    // ---- The tree
    LigneDOV* donneRacine() const { return maRacine.get(); }
    // Makes the data stale until the next reload.
    void prendsRacine(std::shared_ptr<LigneDOV> racine);
    // Every data row, in pre-order over the filtered children.
    std::vector<LigneDOV*> donneToutesLesDonnees() const;
    bool donneesDesuetes() const { return mesDonneesDesuetes; }
    void setDonneesDesuetes(bool desuetes) { mesDonneesDesuetes = desuetes; }

    // ---- Search values
    const UniChaine& chaineRecherche() const { return maChaineRecherche; }
    qlonglong degreRecherche() const { return monDegreRecherche; }
    qlonglong valeurRecherche() const { return maValeurRecherche; }
    QString DonneChaineRechercheQt() const;
    void MetsChaineRecherche(const QString& chaine);
    void MetsChaineRecherche(const UniChaine& chaine);
    void MetsValeurRecherche(qlonglong valeur);
    void MetsDegreRecherche(qlonglong degre);

    // ---- Hooks (null item: the root)
    virtual bool outlineViewIsItemExpandable(const LigneDOV* item) const;
    virtual long outlineViewNumberOfChildrenOfItem(const LigneDOV* item) const;
    virtual LigneDOV* outlineViewChildOfItem(long index, const LigneDOV* item) const;
    // The row's own value for the column; none while the data are stale.
    ValeurDOV objectValueForTableColumn(IOutlineViewDOV* vue, ClefDOV colonne, LigneDOV& ligne) override;
    // Sorts the tree by the view's descriptors, under a reload token.
    virtual void outlineViewSortDescriptorsDidChange(DOutlineView& vue,
                                                     const std::vector<DescripteurTri>& anciens);
    // The rows as text: the plain-string values of each row joined by tabs, rows joined by "\r"
    // (attributed texts, numbers and other values are left out). False when nothing is written.
    virtual bool outlineViewWriteItemsToPasteboard(DOutlineView* vue, const std::vector<LigneDOV*>& items,
                                                   QMimeData& presse);

    // ---- Model
    QModelIndex index(int rangee, int colonne, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

    // The row of an index (null for the root and invalid indexes) and back; an invalid index when
    // the row is not among the rows the model shows.
    LigneDOV* DonneLigne(const QModelIndex& index) const;
    QModelIndex DonneIndex(const LigneDOV* ligne, int colonne = 0) const;
    // The root the model shows (the previous one while the data are stale).
    LigneDOV* DonneRacineAffichee() const { return maRacineAffichee; }

    // Brings the shown rows below a row (null: the whole tree) in line with the rows' states.
    void SynchroniseLignes(const LigneDOV* depuis = nullptr);
    // Between the two, the rows may change in any way; the second also clears the stale flag.
    void DebuteRechargement();
    void TermineRechargement();

signals:
    // The name of the search value that changed.
    void valeurRechercheChangee(const QString& nom);

private:
    // The children last shown under one row.
    struct EnfantsAffiches {
        std::vector<LigneDOV*> lignes;
        // Positions of the rows, made on first use for long lists.
        mutable std::unordered_map<const LigneDOV*, int> positions;
        mutable bool positionsAJour = false;
    };

    std::vector<LigneDOV*> DonneEnfantsCourants(const LigneDOV* parent) const;
    EnfantsAffiches& DonneEnfantsAffiches(const LigneDOV* parent) const;
    int DonnePosition(const EnfantsAffiches& enfants, const LigneDOV* ligne) const;
    void OublieSousArbre(const LigneDOV* ligne);
    void SynchroniseSous(const LigneDOV* parent, const QModelIndex& indexParent);
    // The root for the hooks: null stands for it.
    const LigneDOV* Ligne(const LigneDOV* item) const { return item ? item : maRacine.get(); }

    std::vector<ColonneDOV> mesColonnes;
    std::shared_ptr<LigneDOV> maRacine;
    std::shared_ptr<LigneDOV> maRacinePrecedente; // shown until the next reload
    LigneDOV* maRacineAffichee = nullptr;
    UniChaine maChaineRecherche;
    qlonglong maValeurRecherche = 0;
    qlonglong monDegreRecherche = 0;
    bool mesDonneesDesuetes = false;
    bool monRechargementEnCours = false;
    bool maSynchronisationEnCours = false;
    mutable std::unordered_map<const LigneDOV*, EnfantsAffiches> mesEnfantsAffiches;
};
