/*
 * Feeds a Qt tree view from a tree of rows, using row pointers as the internal pointers of its
 * indexes. Qt does not see the live tree: child lists are copied into a cache when first asked
 * for, and indexes, parents and row counts are worked out from those copies. A new tree is first
 * set aside, and takes the place of the shown one between the start and the end of a reload,
 * inside a model reset. Smaller changes go through a synchronisation that compares the cached
 * lists with the live ones and announces the removals and insertions to Qt. Cell values, clipboard
 * text and drags go through the same overridable hooks.
 */
#include "fondation/qt/DOutlineViewDataSource.h"

#include "fondation/StJetonCompteur.h"
#include "fondation/qt/DOutlineView.h"
#include "fondation/qt/PolicesQt.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QMimeData>

#include <algorithm>

DOutlineViewDataSource::DOutlineViewDataSource(QObject* parent) : QAbstractItemModel(parent) {}

DOutlineViewDataSource::~DOutlineViewDataSource() = default;

// The cached child lists go too, so they are read again from the rows after the reset. The shown
// root stays the same.
void DOutlineViewDataSource::MetsColonnes(std::vector<ColonneDOV> colonnes) {
    beginResetModel();
    mesColonnes = std::move(colonnes);
    mesEnfantsAffiches.clear();
    endResetModel();
}

// With duplicate identifiers the first column wins; −1 means the identifier is unknown.
int DOutlineViewDataSource::DonneNumeroColonne(ClefDOV identifiant) const {
    for (std::size_t i = 0; i < mesColonnes.size(); ++i) {
        if (mesColonnes[i].identifiant == identifiant)
            return static_cast<int>(i);
    }
    return -1;
}

// An unknown identifier is ignored. Only the header is announced as changed, so the rows keep
// their state.
void DOutlineViewDataSource::MetsTitreColonne(ClefDOV identifiant, const QString& titre) {
    const int numero = DonneNumeroColonne(identifiant);
    if (numero < 0)
        return;
    mesColonnes[static_cast<std::size_t>(numero)].titre = titre;
    emit headerDataChanged(Qt::Horizontal, numero, numero);
}

// ---- The tree ------------------------------------------------------------------------------------

void DOutlineViewDataSource::prendsRacine(std::shared_ptr<LigneDOV> racine) {
    // From here until TermineRechargement, cell values come back empty, since the rows Qt still
    // shows belong to the old tree.
    mesDonneesDesuetes = true;
    // The shown tree stays alive until the view reloads: Qt still holds its rows.
    if (maRacine.get() == maRacineAffichee && maRacine)
        maRacinePrecedente = maRacine;
    // With A shown, taking B keeps A in maRacinePrecedente; taking C before the reload releases B
    // here but still keeps A, because B was not the shown root and the test above fails.
    maRacine = std::move(racine);
}

// Reads the newest tree, which may not be the shown one yet if a reload is pending.
std::vector<LigneDOV*> DOutlineViewDataSource::donneToutesLesDonnees() const {
    std::vector<LigneDOV*> donnees;
    if (maRacine)
        maRacine->ajouteDonnees(donnees);
    return donnees;
}

// ---- Search values -------------------------------------------------------------------------------

QString DOutlineViewDataSource::DonneChaineRechercheQt() const {
    return VersQString(maChaineRecherche);
}

void DOutlineViewDataSource::MetsChaineRecherche(const QString& chaine) {
    // Goes through the other overload, so the signal is emitted once per change.
    MetsChaineRecherche(DepuisQString(chaine));
}

void DOutlineViewDataSource::MetsChaineRecherche(const UniChaine& chaine) {
    maChaineRecherche = chaine;
    emit valeurRechercheChangee(QStringLiteral("maChaineRecherche"));
}

void DOutlineViewDataSource::MetsValeurRecherche(qlonglong valeur) {
    maValeurRecherche = valeur;
    emit valeurRechercheChangee(QStringLiteral("maValeurRecherche"));
}

void DOutlineViewDataSource::MetsDegreRecherche(qlonglong degre) {
    monDegreRecherche = degre;
    emit valeurRechercheChangee(QStringLiteral("monDegreRecherche"));
}

// ---- Hooks ---------------------------------------------------------------------------------------

bool DOutlineViewDataSource::outlineViewIsItemExpandable(const LigneDOV* item) const {
    // A count of −1 marks a leaf. A row with 0 children is still expandable here, though
    // hasChildren gives it nothing to open; null stands for the root.
    return !item || item->nbDEnfants() != -1;
}

long DOutlineViewDataSource::outlineViewNumberOfChildrenOfItem(const LigneDOV* item) const {
    const LigneDOV* ligne = Ligne(item);
    // The leaf mark −1 becomes 0, so callers can use the result as a size.
    return ligne ? std::max(0L, ligne->nbDEnfants()) : 0;
}

LigneDOV* DOutlineViewDataSource::outlineViewChildOfItem(long index, const LigneDOV* item) const {
    const LigneDOV* ligne = Ligne(item);
    return ligne ? ligne->enfantALIndex(index) : nullptr;
}

ValeurDOV DOutlineViewDataSource::objectValueForTableColumn(IOutlineViewDOV*, ClefDOV colonne,
                                                            LigneDOV& ligne) {
    // Stale rows show blank instead of loading values for a tree about to be replaced.
    if (mesDonneesDesuetes)
        return ValeurDOV();
    const ValeurDOV* valeur = ligne.objectForKey(colonne);
    return valeur ? *valeur : ValeurDOV();
}

void DOutlineViewDataSource::outlineViewSortDescriptorsDidChange(DOutlineView& vue,
                                                                 const std::vector<DescripteurTri>&) {
    // The token must be alive during the sort: reloads wait for it, and its end on leaving the
    // function lets the view reload with the rows in their new order.
    const std::unique_ptr<StJetonCompteur> jeton = vue.creeJetonReloadData();
    if (maRacine)
        maRacine->sortUsingDescriptors(vue.sortDescriptors());
}

// Rows are separated by a carriage return and text cells by a tab. A cell that isn't a UniChaine
// is skipped along with its tab: a row with "a", 12, "b" gives "a", tab, "b". A row without text
// leaves an empty line.
bool DOutlineViewDataSource::outlineViewWriteItemsToPasteboard(DOutlineView* vue,
                                                               const std::vector<LigneDOV*>& items,
                                                               QMimeData& presse) {
    UniChaine texte;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            texte += u'\r';
        bool premier = true;
        for (const ColonneDOV& colonne : mesColonnes) {
            const ValeurDOV valeur = objectValueForTableColumn(vue, colonne.identifiant, *items[i]);
            const auto* chaine = std::get_if<UniChaine>(&valeur);
            if (!chaine)
                continue;
            if (!premier)
                texte += u'\t';
            texte += *chaine;
            premier = false;
        }
    }
    presse.setText(VersQString(texte));
    return true;
}

// ---- Shown rows ----------------------------------------------------------------------------------

std::vector<LigneDOV*> DOutlineViewDataSource::DonneEnfantsCourants(const LigneDOV* parent) const {
    // Reads the live tree without touching the cache; SynchroniseSous compares this with what Qt
    // knows. Null children are skipped, so a position here may be lower than the index in the
    // parent.
    std::vector<LigneDOV*> enfants;
    if (!parent)
        return enfants;
    const long nombre = outlineViewNumberOfChildrenOfItem(parent);
    enfants.reserve(static_cast<std::size_t>(nombre));
    for (long i = 0; i < nombre; ++i) {
        if (LigneDOV* enfant = outlineViewChildOfItem(i, parent))
            enfants.push_back(enfant);
    }
    return enfants;
}

DOutlineViewDataSource::EnfantsAffiches&
DOutlineViewDataSource::DonneEnfantsAffiches(const LigneDOV* parent) const {
    // The first request freezes the list. Later changes in the tree stay unseen until
    // SynchroniseSous announces them or a reset empties the cache, which keeps row numbers
    // consistent with what Qt was told.
    auto it = mesEnfantsAffiches.find(parent);
    if (it == mesEnfantsAffiches.end()) {
        EnfantsAffiches enfants;
        enfants.lignes = DonneEnfantsCourants(parent);
        it = mesEnfantsAffiches.emplace(parent, std::move(enfants)).first;
    }
    return it->second;
}

int DOutlineViewDataSource::DonnePosition(const EnfantsAffiches& enfants, const LigneDOV* ligne) const {
    // Up to 16 rows a plain scan is enough. Longer lists get a map from row to position, built at
    // the first lookup and reused until positionsAJour is cleared, so whoever changes lignes must
    // clear that flag.
    constexpr std::size_t kListeCourte = 16;
    if (enfants.lignes.size() <= kListeCourte) {
        const auto it = std::find(enfants.lignes.begin(), enfants.lignes.end(), ligne);
        return it == enfants.lignes.end() ? -1 : static_cast<int>(it - enfants.lignes.begin());
    }
    if (!enfants.positionsAJour) {
        enfants.positions.clear();
        for (std::size_t i = 0; i < enfants.lignes.size(); ++i)
            enfants.positions.emplace(enfants.lignes[i], static_cast<int>(i));
        enfants.positionsAJour = true;
    }
    const auto it = enfants.positions.find(ligne);
    return it == enfants.positions.end() ? -1 : it->second;
}

LigneDOV* DOutlineViewDataSource::DonneLigne(const QModelIndex& index) const {
    return index.isValid() ? static_cast<LigneDOV*>(index.internalPointer()) : nullptr;
}

QModelIndex DOutlineViewDataSource::DonneIndex(const LigneDOV* ligne, int colonne) const {
    // The root has no index of its own: it is the invalid index, as Qt expects. A detached row
    // gets the same answer.
    if (!ligne || ligne == maRacineAffichee || !ligne->parent() || !maRacineAffichee)
        return QModelIndex();
    const LigneDOV* parent = ligne->parent();
    // A row is shown only when its parent is.
    if (parent != maRacineAffichee && !DonneIndex(parent).isValid())
        return QModelIndex();
    // The position comes from the cached list, so a row added to the tree but not yet announced
    // gives −1 and hence an invalid index.
    const int position = DonnePosition(DonneEnfantsAffiches(parent), ligne);
    if (position < 0)
        return QModelIndex();
    return createIndex(position, colonne, const_cast<LigneDOV*>(ligne));
}

// ---- Model ---------------------------------------------------------------------------------------

QModelIndex DOutlineViewDataSource::index(int rangee, int colonne, const QModelIndex& parent) const {
    // Children hang from column 0 alone; rowCount follows the same rule.
    if (rangee < 0 || colonne < 0 || colonne >= columnCount(parent) ||
        (parent.isValid() && parent.column() != 0))
        return QModelIndex();
    const LigneDOV* ligneParent = parent.isValid() ? DonneLigne(parent) : maRacineAffichee;
    if (!ligneParent)
        return QModelIndex();
    const EnfantsAffiches& enfants = DonneEnfantsAffiches(ligneParent);
    if (rangee >= static_cast<int>(enfants.lignes.size()))
        return QModelIndex();
    return createIndex(rangee, colonne, enfants.lignes[static_cast<std::size_t>(rangee)]);
}

QModelIndex DOutlineViewDataSource::parent(const QModelIndex& index) const {
    const LigneDOV* ligne = DonneLigne(index);
    // Rows directly under the shown root are top-level for Qt, so their parent is the invalid
    // index.
    if (!ligne || !ligne->parent() || ligne->parent() == maRacineAffichee)
        return QModelIndex();
    return DonneIndex(ligne->parent());
}

int DOutlineViewDataSource::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const LigneDOV* ligne = parent.isValid() ? DonneLigne(parent) : maRacineAffichee;
    return ligne ? static_cast<int>(DonneEnfantsAffiches(ligne).lignes.size()) : 0;
}

int DOutlineViewDataSource::columnCount(const QModelIndex&) const {
    return static_cast<int>(mesColonnes.size());
}

bool DOutlineViewDataSource::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid())
        return rowCount(parent) > 0;
    const LigneDOV* ligne = DonneLigne(parent);
    // Asking rowCount also caches the children of an expandable row, so SynchroniseLignes will
    // follow them even if the row was not opened.
    return parent.column() == 0 && outlineViewIsItemExpandable(ligne) && rowCount(parent) > 0;
}

namespace {

QVariant VersQVariant(const ValeurDOV& valeur) {
    if (const UniChaine* texte = DonneTexteValeurDOV(&valeur))
        return VersQString(*texte);
    if (const auto* entier = std::get_if<std::int64_t>(&valeur))
        return QVariant::fromValue(static_cast<qlonglong>(*entier));
    if (const auto* reel = std::get_if<double>(&valeur))
        return *reel;
    if (const auto* booleen = std::get_if<bool>(&valeur))
        return *booleen;
    return QVariant();
}

} // namespace

QVariant DOutlineViewDataSource::data(const QModelIndex& index, int role) const {
    LigneDOV* ligne = DonneLigne(index);
    if (!ligne || index.column() >= columnCount())
        return QVariant();
    // The value hook isn't const, while Qt's data is.
    auto* moi = const_cast<DOutlineViewDataSource*>(this);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return VersQVariant(moi->objectValueForTableColumn(
            nullptr, mesColonnes[static_cast<std::size_t>(index.column())].identifiant, *ligne));
    case Qt::FontRole:
        // Font and colour belong to the row and apply to its whole width. They are read without
        // loading the row, so painting doesn't trigger it; std::get_if accepts a null pointer and
        // returns null.
        if (const auto* police = std::get_if<PoliceTexte>(ligne->DonneValeurSansCharger(kClefFonteDOV)))
            return VersQFont(*police);
        return QVariant();
    case Qt::ForegroundRole:
        if (const auto* couleur = std::get_if<CouleurRVBA>(ligne->DonneValeurSansCharger(kClefCouleurDOV)))
            return VersQColor(*couleur);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant DOutlineViewDataSource::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QVariant();
    return mesColonnes[static_cast<std::size_t>(section)].titre;
}

Qt::ItemFlags DOutlineViewDataSource::flags(const QModelIndex& index) const {
    const LigneDOV* ligne = DonneLigne(index);
    if (!ligne)
        return Qt::NoItemFlags;
    Qt::ItemFlags drapeaux = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    // Spares Qt from asking about children. A row with 0 children doesn't get this flag, since it
    // may receive some later.
    if (!outlineViewIsItemExpandable(ligne))
        drapeaux |= Qt::ItemNeverHasChildren;
    return drapeaux;
}

QStringList DOutlineViewDataSource::mimeTypes() const {
    return {QStringLiteral("text/plain")};
}

QMimeData* DOutlineViewDataSource::mimeData(const QModelIndexList& indexes) const {
    std::vector<LigneDOV*> lignes;
    // Qt passes one index per cell, so a row with three columns comes three times; it is kept
    // once, in order of first appearance.
    for (const QModelIndex& index : indexes) {
        LigneDOV* ligne = DonneLigne(index);
        if (ligne && std::find(lignes.begin(), lignes.end(), ligne) == lignes.end())
            lignes.push_back(ligne);
    }
    auto donnees = std::make_unique<QMimeData>();
    if (!const_cast<DOutlineViewDataSource*>(this)->outlineViewWriteItemsToPasteboard(nullptr, lignes,
                                                                                      *donnees))
        return nullptr;
    // Ownership passes to the caller, as Qt expects of mimeData. If the hook refuses, the
    // unique_ptr frees the object and null means no drag.
    return donnees.release();
}

// ---- Keeping Qt in step --------------------------------------------------------------------------

void DOutlineViewDataSource::OublieSousArbre(const LigneDOV* ligne) {
    // Works with the cached lists and uses the pointers as keys without reading the rows, so it
    // doesn't depend on the removed rows still being alive. The list is moved out before its entry
    // is erased, because the recursion needs it.
    const auto it = mesEnfantsAffiches.find(ligne);
    if (it == mesEnfantsAffiches.end())
        return;
    const std::vector<LigneDOV*> enfants = std::move(it->second.lignes);
    mesEnfantsAffiches.erase(it);
    for (const LigneDOV* enfant : enfants)
        OublieSousArbre(enfant);
}

void DOutlineViewDataSource::SynchroniseSous(const LigneDOV* parent, const QModelIndex& indexParent) {
    const auto it = mesEnfantsAffiches.find(parent);
    if (it == mesEnfantsAffiches.end())
        return; // Qt never saw these children
    const std::vector<LigneDOV*> nouvelles = DonneEnfantsCourants(parent);
    if (it->second.lignes != nouvelles) {
        // Rows differ in a middle stretch: the common start and end stay, the rest is replaced.
        const std::vector<LigneDOV*>& anciennes = it->second.lignes;
        const std::size_t plusCourte = std::min(anciennes.size(), nouvelles.size());
        std::size_t debut = 0;
        while (debut < plusCourte && anciennes[debut] == nouvelles[debut])
            ++debut;
        std::size_t fin = 0;
        // The bound stops the common end from overlapping the common start. Old A B C D, new A X
        // D: debut is 1, fin is 1, so 2 rows are removed (1 to 2) and 1 is inserted at 1. Old A A,
        // new A: debut is 1, fin stays 0, and row 1 goes.
        while (fin < plusCourte - debut &&
               anciennes[anciennes.size() - 1 - fin] == nouvelles[nouvelles.size() - 1 - fin])
            ++fin;
        const std::size_t retirees = anciennes.size() - debut - fin;
        const std::size_t ajoutees = nouvelles.size() - debut - fin;
        if (retirees > 0) {
            // Qt must hear of the removal while the cache still has the old rows, and the cache
            // must change before endRemoveRows. A row moved within the stretch counts as removed
            // then inserted, so Qt drops its persistent indexes.
            beginRemoveRows(indexParent, static_cast<int>(debut), static_cast<int>(debut + retirees - 1));
            EnfantsAffiches& enfants = mesEnfantsAffiches.at(parent);
            const std::vector<LigneDOV*> parties(enfants.lignes.begin() + static_cast<long>(debut),
                                                 enfants.lignes.begin() +
                                                     static_cast<long>(debut + retirees));
            enfants.lignes.erase(enfants.lignes.begin() + static_cast<long>(debut),
                                 enfants.lignes.begin() + static_cast<long>(debut + retirees));
            enfants.positionsAJour = false;
            // Without this, a row coming back, or a new one at the same address, would find an old
            // child list that Qt has already dropped.
            for (const LigneDOV* partie : parties)
                OublieSousArbre(partie);
            endRemoveRows();
        }
        if (ajoutees > 0) {
            // The removal is complete, so debut is now exactly where the new stretch begins.
            beginInsertRows(indexParent, static_cast<int>(debut), static_cast<int>(debut + ajoutees - 1));
            EnfantsAffiches& enfants = mesEnfantsAffiches.at(parent);
            enfants.lignes.insert(enfants.lignes.begin() + static_cast<long>(debut),
                                  nouvelles.begin() + static_cast<long>(debut),
                                  nouvelles.begin() + static_cast<long>(debut + ajoutees));
            enfants.positionsAJour = false;
            endInsertRows();
        }
    }
    // Children may have changed in turn; a truncation row may have a new text.
    const std::vector<LigneDOV*> enfants = mesEnfantsAffiches.at(parent).lignes;
    for (std::size_t i = 0; i < enfants.size(); ++i) {
        const QModelIndex indexEnfant = createIndex(static_cast<int>(i), 0, enfants[i]);
        if (enfants[i]->estLigneTroncage())
            emit dataChanged(indexEnfant, indexEnfant.siblingAtColumn(std::max(0, columnCount() - 1)));
        SynchroniseSous(enfants[i], indexEnfant);
    }
}

void DOutlineViewDataSource::SynchroniseLignes(const LigneDOV* depuis) {
    // A reload resets everything anyway, and a call made from a slot during a synchronisation
    // would nest begin and end calls, which the model must not do.
    if (monRechargementEnCours || maSynchronisationEnCours || !maRacineAffichee)
        return;
    QModelIndex index;
    if (depuis && depuis != maRacineAffichee) {
        index = DonneIndex(depuis);
        if (!index.isValid())
            return; // not among the shown rows: Qt holds nothing below it
    } else {
        depuis = maRacineAffichee;
    }
    maSynchronisationEnCours = true;
    SynchroniseSous(depuis, index);
    maSynchronisationEnCours = false;
}

// Must be paired with TermineRechargement; in between, SynchroniseLignes does nothing.
void DOutlineViewDataSource::DebuteRechargement() {
    monRechargementEnCours = true;
    beginResetModel();
}

void DOutlineViewDataSource::TermineRechargement() {
    // The cache is emptied and the shown root replaced before the old tree is released, so neither
    // keeps pointers into it. endResetModel comes last because views query the model at once, and
    // must find the new root and current values.
    mesEnfantsAffiches.clear();
    maRacineAffichee = maRacine.get();
    maRacinePrecedente.reset();
    mesDonneesDesuetes = false;
    monRechargementEnCours = false;
    endResetModel();
}
