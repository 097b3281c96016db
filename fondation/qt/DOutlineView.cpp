/*
 * Shows a tree of LigneDOV rows through a data source that is also the Qt model. A reload filters
 * the tree from its root, brings the model in step and announces the cardinality; counter tokens
 * can hold reloads back. Selection, expansion and sorting run both ways: signals of the view
 * update the rows, the source and the delegate, while searches and restored states drive the view.
 * Row numbers come from a cached list of the displayed indexes, which must be forgotten when the
 * model or the expansion changes.
 */
#include "fondation/qt/DOutlineView.h"

#include "fondation/StJetonCompteur.h"
#include "fondation/qt/DOutlineViewDataSource.h"
#include "fondation/qt/DOutlineViewDelegate.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>

#include <set>

DOutlineView::DOutlineView(QWidget* parent) : QTreeView(parent) {
    setUniformRowHeights(false);
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    // Double clicks go to the delegate through SurDoubleClic, so the tree must not expand on them
    // as well.
    setExpandsOnDoubleClick(false);
    setEditTriggers(NoEditTriggers);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    setAllColumnsShowFocus(true);
    // Without tracking, moves arrive only while a button is down, and mouseMoveEvent could not
    // switch the cursor on hover.
    setMouseTracking(true);
    setDragEnabled(true);
    setDragDropMode(DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    header()->setSectionsClickable(true);
    connect(this, &QTreeView::expanded, this, &DOutlineView::SurDeplie);
    connect(this, &QTreeView::collapsed, this, &DOutlineView::SurReplie);
    connect(this, &QAbstractItemView::clicked, this, &DOutlineView::SurClic);
    connect(this, &QAbstractItemView::doubleClicked, this, &DOutlineView::SurDoubleClic);
    connect(header(), &QHeaderView::sectionClicked, this, &DOutlineView::SurClicEnTete);
}

DOutlineView::~DOutlineView() {
    // Cut here while the members still exist: QObject drops its connections only after this
    // class's members are gone, and these slots use them.
    for (const QMetaObject::Connection& connexion : mesConnexionsSource)
        disconnect(connexion);
}

void DOutlineView::setMenu(QMenu* menu) {
    monMenu = menu;
}

QMenu* DOutlineView::menu() const {
    return monMenu;
}

void DOutlineView::setDataSource(DOutlineViewDataSource* source) {
    // A replaced source may live on; left connected, it would keep clearing the row cache and
    // asking for reloads here.
    for (const QMetaObject::Connection& connexion : mesConnexionsSource)
        disconnect(connexion);
    mesConnexionsSource.clear();
    maSource = source;
    // setModel installs a new selection model, so the selectionChanged connection below has to be
    // made after it.
    setModel(source);
    OublieRangees();
    if (!source)
        return;
    auto oublie = [this] { OublieRangees(); };
    mesConnexionsSource = {
        connect(source, &DOutlineViewDataSource::valeurRechercheChangee, this,
                &DOutlineView::SurValeurRecherche),
        connect(source, &QAbstractItemModel::modelReset, this, oublie),
        connect(source, &QAbstractItemModel::rowsInserted, this, oublie),
        connect(source, &QAbstractItemModel::rowsRemoved, this, oublie),
        connect(source, &QAbstractItemModel::rowsMoved, this, oublie),
        connect(source, &QAbstractItemModel::layoutChanged, this, oublie),
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &DOutlineView::outlineViewSelectionDidChange),
    };
}

void DOutlineView::setDelegate(DOutlineViewDelegate* delegate) {
    // Null ends the callbacks only: setItemDelegate is then not called, so the item delegate set
    // before stays in place.
    monDelegate = delegate;
    if (delegate)
        setItemDelegate(delegate);
}

LigneDOV* DOutlineView::DonneLigne(const QModelIndex& index) const {
    return maSource ? maSource->DonneLigne(index) : nullptr;
}

QModelIndex DOutlineView::DonneIndex(const LigneDOV* ligne) const {
    return maSource ? maSource->DonneIndex(ligne) : QModelIndex();
}

// ---- Reloading -----------------------------------------------------------------------------------

std::uint64_t DOutlineView::FiltreSansNotifier() {
    // Hands the source's search text, degree and value to the root, which filters and returns the
    // cardinality; 0 without a source or a root. Nothing is announced here, so that callers can
    // bring the model in step first.
    LigneDOV* racine = maSource ? maSource->donneRacine() : nullptr;
    if (!racine)
        return 0;
    sParamRechercheDOV param;
    param.chaine = maSource->chaineRecherche();
    param.degreFiltre = static_cast<std::uint32_t>(maSource->degreRecherche());
    param.valeurFiltre = static_cast<std::uint32_t>(maSource->valeurRecherche());
    param.outlineView = this;
    param.dataSource = maSource;
    param.colonne = kClefPremiereDOV;
    return racine->filtreEnfants(param);
}

void DOutlineView::NotifieCardinalitay(std::uint64_t cardinalitay) {
    // The count leaves twice, with a different type on each channel: a qulonglong inside a
    // QVariantMap for the Qt signal, a std::uint64_t inside std::any for the notification centre.
    // A listener has to read the type of its own channel.
    QVariantMap infos;
    infos.insert(QString::fromLatin1(kCleCardinalitayDOutlineView),
                 QVariant::fromValue<qulonglong>(cardinalitay));
    emit notificationRechercheDOutlineView(infos);
    // Pages that never see the view (the window's count of rows) hear it through the centre.
    CentreNotifications::DonneCentreParDefaut().PosteNotification(
        kNotificationRechercheDOutlineView, this,
        {{kCleCardinalitayDOutlineView, std::any(cardinalitay)}});
}

void DOutlineView::filtreRacine() {
    if (!maSource || !maSource->donneRacine())
        return;
    // Lighter than reloadData: the lines are synchronised in place, and neither the rows' saved
    // state nor the marked row is applied again.
    const std::uint64_t cardinalitay = FiltreSansNotifier();
    maSource->SynchroniseLignes();
    viewport()->update();
    NotifieCardinalitay(cardinalitay);
}

void DOutlineView::reloadData(bool reselection) {
    if (!maSource)
        return;
    LigneDOV* racine = maSource->donneRacine();
    // The order of steps matters. Filtering and opening the ancestors happen between
    // DebuteRechargement and TermineRechargement, and the row cache is dropped once the model is
    // whole. Reselection comes last, because it needs the marked row's final place. With
    // `reselection` false this method leaves the selection alone.
    maSource->DebuteRechargement();
    const std::uint64_t cardinalitay = FiltreSansNotifier();
    LigneDOV* marquee = racine ? racine->elementSelectionnay() : nullptr;
    // The marked row must be reachable: its ancestors open, and none of them hiding it.
    for (LigneDOV* enfant = marquee; enfant && enfant->parent(); enfant = enfant->parent()) {
        LigneDOV* parent = enfant->parent();
        if (parent->estFerme())
            parent->ouvre();
        if (parent->tronqueEnfant(enfant))
            parent->detronque();
    }
    maSource->TermineRechargement();
    OublieRangees();
    // Sent once the model is whole again, so that whoever listens may read the view.
    if (racine)
        NotifieCardinalitay(cardinalitay);
    if (racine) {
        // The root works on the view here, so the lines are synchronised again before the marked
        // row is looked up.
        racine->appliqueEtatAvecOutlineView(*this);
        maSource->SynchroniseLignes();
    }
    if (reselection) {
        // A marked row that is not among the displayed rows gives -1, and the selection is then
        // emptied.
        if (marquee && rowForItem(marquee) >= 0) {
            const QModelIndex index = DonneIndex(marquee);
            SelectionneSeul(index);
            scrollTo(index, PositionAtCenter);
        } else {
            clearSelection();
        }
    }
}

std::unique_ptr<StJetonCompteur> DOutlineView::creeJetonReloadData() {
    // The callback holds the view through a QPointer, so it does nothing once the view is
    // destroyed.
    return std::make_unique<StJetonCompteur>(&compteurReloadData, [vue = QPointer<DOutlineView>(this)] {
        if (vue)
            vue->reloadData();
    });
}

std::unique_ptr<StJetonCompteur> DOutlineView::creeJetonEmpecheReloadData() {
    // Uses the same counter as creeJetonReloadData but has no callback: it can hold a reload back
    // and asks for none itself.
    return std::make_unique<StJetonCompteur>(&compteurReloadData);
}

void DOutlineView::SurValeurRecherche() {
    creeJetonReloadData(); // dropped at once: reloads now unless other tokens hold it back
}

// ---- Rows as shown -------------------------------------------------------------------------------

const std::vector<QModelIndex>& DOutlineView::DonneRangees() const {
    // Walks column 0 depth first and enters expanded rows only, so a position in the list is a
    // displayed row number. With A open over A1 and A2, followed by B, the list is A, A1, A2, B
    // and B is row 3. The indexes are not persistent: the list must be dropped through
    // OublieRangees before it is used after a change of the model.
    if (!mesRangees) {
        std::vector<QModelIndex> rangees;
        if (QAbstractItemModel* modele = model()) {
            // A lambda cannot name itself, so it receives itself as its first argument in order to
            // recurse.
            auto ajoute = [&](auto& soi, const QModelIndex& parent) -> void {
                const int nombre = modele->rowCount(parent);
                for (int i = 0; i < nombre; ++i) {
                    const QModelIndex index = modele->index(i, 0, parent);
                    rangees.push_back(index);
                    if (isExpanded(index))
                        soi(soi, index);
                }
            };
            ajoute(ajoute, rootIndex());
        }
        mesRangees = std::move(rangees);
    }
    return *mesRangees;
}

int DOutlineView::numberOfRows() const {
    return static_cast<int>(DonneRangees().size());
}

LigneDOV* DOutlineView::itemAtRow(int rangee) const {
    const std::vector<QModelIndex>& rangees = DonneRangees();
    if (rangee < 0 || rangee >= static_cast<int>(rangees.size()))
        return nullptr;
    return DonneLigne(rangees[static_cast<std::size_t>(rangee)]);
}

int DOutlineView::rowForItem(const LigneDOV* item) const {
    if (!item)
        return -1;
    // Linear search on the internal pointer, which has to be the LigneDOV itself for a match; -1
    // for a row that is not displayed, such as one under a closed parent.
    const std::vector<QModelIndex>& rangees = DonneRangees();
    for (std::size_t i = 0; i < rangees.size(); ++i) {
        if (rangees[i].internalPointer() == item)
            return static_cast<int>(i);
    }
    return -1;
}

int DOutlineView::levelForRow(int rangee) const {
    const std::vector<QModelIndex>& rangees = DonneRangees();
    if (rangee < 0 || rangee >= static_cast<int>(rangees.size()))
        return -1;
    // Counts the valid ancestors of the index: 0 for a top row, 1 for its children.
    int niveau = 0;
    for (QModelIndex index = rangees[static_cast<std::size_t>(rangee)].parent(); index.isValid();
         index = index.parent())
        ++niveau;
    return niveau;
}

QModelIndex DOutlineView::IndexSelectionne() const {
    const QItemSelectionModel* selection = selectionModel();
    if (!selection)
        return QModelIndex();
    // The current index may sit on an unselected row, for instance after a toggle, so it counts
    // only when its row is selected. Otherwise the last of the selected rows stands in. Both ways
    // give an index in column 0.
    const QModelIndex courant = selection->currentIndex();
    if (courant.isValid() && selection->isRowSelected(courant.row(), courant.parent()))
        return courant.siblingAtColumn(0);
    const QModelIndexList rangees = selection->selectedRows();
    return rangees.isEmpty() ? QModelIndex() : rangees.last();
}

int DOutlineView::selectedRow() const {
    return rowForItem(DonneLigne(IndexSelectionne()));
}

LigneDOV* DOutlineView::DonneItemClique() const {
    return monIndexClique.isValid() ? DonneLigne(monIndexClique) : nullptr;
}

int DOutlineView::clickedRow() const {
    return rowForItem(DonneItemClique());
}

void DOutlineView::noteHeightOfAllRowsChanged() {
    // The layout is delayed, so several calls in a row cost a single one.
    scheduleDelayedItemsLayout();
    viewport()->update();
}

// ---- Selection -----------------------------------------------------------------------------------

void DOutlineView::SelectionneSeul(const QModelIndex& index) {
    if (!index.isValid() || !selectionModel()) {
        clearSelection();
        return;
    }
    // The row becomes both the current one and the only selected one. This goes straight to the
    // selection model, so the delegate's outlineViewShouldSelectItem is not asked; callers that
    // need its consent must ask first.
    selectionModel()->setCurrentIndex(index.siblingAtColumn(0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DOutlineView::outlineViewSelectionDidChange() {
    LigneDOV* item = DonneLigne(IndexSelectionne());
    LigneDOV* racine = maSource ? maSource->donneRacine() : nullptr;
    // Mirrors the selection into the rows, so that reloadData can find the marked row again. Old
    // marks are erased before the new one is set. When nothing is selected the last mark stays,
    // which lets a row hidden by a filter be selected again by a later reload.
    if (item && racine) {
        racine->effaceSelection();
        item->metsSelectionnay(true);
    }
    if (monDelegate)
        monDelegate->outlineViewSelectionDidChange(*this);
}

LigneDOV* DOutlineView::donneItemSelectionne() const {
    // Unlike selectedRow, gives nothing while the source reports donneesDesuetes, even if the view
    // still has a selection.
    if (!maSource || maSource->donneesDesuetes())
        return nullptr;
    return DonneLigne(IndexSelectionne());
}

std::vector<LigneDOV*> DOutlineView::donneItemsSelectionnes() const {
    std::vector<LigneDOV*> items;
    if (!maSource || maSource->donneesDesuetes() || !selectionModel())
        return items;
    // The selection model does not promise screen order. The selected pointers go into a set, and
    // walking the displayed rows then returns the items from top to bottom; selected rows that are
    // not displayed are left out.
    std::set<const void*> selectionnes;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        selectionnes.insert(index.internalPointer());
    for (const QModelIndex& index : DonneRangees()) {
        if (selectionnes.count(index.internalPointer()))
            items.push_back(DonneLigne(index));
    }
    return items;
}

void DOutlineView::remetsSelection(LigneDOV* item) {
    if (!maSource || maSource->donneesDesuetes())
        return;
    if (item && rowForItem(item) >= 0)
        SelectionneSeul(DonneIndex(item));
    else
        clearSelection();
}

UniChaine DOutlineView::donneSelection() const {
    // Strict about the count: with two rows selected the result is empty, whereas
    // donneItemSelectionne would still pick one.
    if (!selectionModel() || selectionModel()->selectedRows().size() != 1)
        return UniChaine();
    LigneDOV* item = DonneLigne(selectionModel()->selectedRows().front());
    const UniChaine* texte = item ? DonneTexteValeurDOV(item->objectForKey(kClefPremiereDOV)) : nullptr;
    return texte ? *texte : UniChaine();
}

void DOutlineView::scrolleJusquAItem(LigneDOV* item) {
    if (rowForItem(item) >= 0)
        scrollTo(DonneIndex(item));
}

void DOutlineView::selectionnePremiereFeuille() {
    // Clearing first leaves the search without a current node, so it does not continue from the
    // old selection.
    if (selectedRow() >= 0)
        clearSelection();
    selectionneProchaineLigne(true);
}

bool DOutlineView::selectionneProchaineLigne(bool versLeBas) {
    // Asks for a data row and leaves closed rows out, unlike cherche, which includes them.
    sParamRechercheDOV param;
    param.direction = versLeBas;
    param.premiereLigneDonnee = true;
    param.inclureFermees = false;
    return chercheAvecParam(param);
}

void DOutlineView::selectionnePremiereLigneConteneurSuivant(bool versLeBas) {
    const int nombre = numberOfRows();
    const int selection = selectedRow();
    // With nothing selected, selectedRow is -1: going down starts at row 0 and going up starts at
    // the last row.
    int rangee = versLeBas ? selection + 1 : (selection >= 0 ? selection - 1 : nombre - 1);
    for (; rangee >= 0 && rangee < nombre; rangee += versLeBas ? 1 : -1) {
        const int niveau = levelForRow(rangee);
        // The first row of a run of rows that show no children.
        const bool sansEnfantsAffiches = rangee == nombre - 1 || levelForRow(rangee + 1) <= niveau;
        // Take A over A1 and A2, then B over B1, all open, with A1 selected. Going down, A2 is not
        // first in its group, B shows a child, and B1 meets both tests, so it is selected.
        const bool premierDuGroupe = rangee == 0 || levelForRow(rangee - 1) < niveau;
        if (sansEnfantsAffiches && premierDuGroupe) {
            const QModelIndex index = DonneRangees()[static_cast<std::size_t>(rangee)];
            SelectionneSeul(index);
            scrollTo(index);
            return;
        }
    }
}

QItemSelectionModel::SelectionFlags DOutlineView::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* evenement) const {
    LigneDOV* item = DonneLigne(index);
    // A refusal becomes NoUpdate, so a click or a key leaves the selection as it was.
    if (item && monDelegate &&
        !monDelegate->outlineViewShouldSelectItem(*const_cast<DOutlineView*>(this), *item))
        return QItemSelectionModel::NoUpdate;
    return QTreeView::selectionCommand(index, evenement);
}

// ---- Opening and closing -------------------------------------------------------------------------

bool DOutlineView::isItemExpandable(const LigneDOV& ligne) {
    return maSource && maSource->outlineViewIsItemExpandable(&ligne);
}

bool DOutlineView::isItemExpanded(const LigneDOV& ligne) {
    if (!maSource)
        return false;
    // The root and the displayed root count as open without asking the tree, so a search result
    // directly under them needs no opening.
    if (!ligne.parent() || &ligne == maSource->DonneRacineAffichee())
        return true;
    const QModelIndex index = DonneIndex(&ligne);
    return index.isValid() && isExpanded(index);
}

void DOutlineView::expandItem(LigneDOV& ligne) {
    // A row without a valid index is left as it is. When the tree does expand, its signal leads to
    // SurDeplie, where the delegate and the source follow.
    const QModelIndex index = DonneIndex(&ligne);
    if (index.isValid())
        expand(index);
}

void DOutlineView::collapseItem(LigneDOV& ligne) {
    const QModelIndex index = DonneIndex(&ligne);
    if (index.isValid())
        collapse(index);
}

void DOutlineView::SurDeplie(const QModelIndex& index) {
    // The signal arrives once the tree has expanded the item, so even the delegate's "will" call
    // sees an open row, and the cached rows are already out of date.
    OublieRangees();
    LigneDOV* ligne = DonneLigne(index);
    if (!ligne)
        return;
    if (monDelegate) {
        monDelegate->outlineViewItemWillExpand(*this, *ligne);
        // Synchronised between the two calls, so that what the first one changes under the row is
        // in the model before the second, and once more below for what the second one changes.
        maSource->SynchroniseLignes(ligne);
        monDelegate->outlineViewItemDidExpand(*this, *ligne);
    }
    maSource->SynchroniseLignes(ligne);
    OublieRangees();
}

void DOutlineView::SurReplie(const QModelIndex& index) {
    OublieRangees();
    LigneDOV* ligne = DonneLigne(index);
    if (!ligne)
        return;
    if (monDelegate)
        monDelegate->outlineViewItemWillCollapse(*this, *ligne);
    // Rows hidden by the collapse leave the selection.
    QItemSelection cachees;
    for (const QModelIndex& selectionnee : selectionModel()->selectedRows()) {
        // The walk starts at the parent, so the collapsed row itself stays selected if it was;
        // only rows beneath it are gathered.
        for (QModelIndex ancetre = selectionnee.parent(); ancetre.isValid(); ancetre = ancetre.parent()) {
            if (ancetre.internalPointer() == index.internalPointer()) {
                cachees.select(selectionnee,
                               selectionnee.siblingAtColumn(std::max(0, model()->columnCount() - 1)));
                break;
            }
        }
    }
    // One call for all the gathered rows, so selectionChanged is sent once and not per row.
    if (!cachees.isEmpty())
        selectionModel()->select(cachees, QItemSelectionModel::Deselect);
    maSource->SynchroniseLignes(ligne);
    OublieRangees();
}

void DOutlineView::ouvreOuFermeLigne(LigneDOV* ligne) {
    if (!ligne || !isItemExpandable(*ligne))
        return;
    if (isItemExpanded(*ligne))
        collapseItem(*ligne);
    else
        expandItem(*ligne);
}

void DOutlineView::ouvreLigneEtEnfants(LigneDOV* ligne, bool seulementParDefaut) {
    // With `seulementParDefaut`, a row that does not open by default stops the descent: nothing
    // beneath it is opened, even rows that would open by default themselves.
    if (!ligne || (seulementParDefaut && !ligne->ouvreParDefaut()))
        return;
    expandItem(*ligne);
    // The number of children is read after the opening and again at each turn, since the delegate
    // is called during an expansion and may change them.
    for (long i = 0; i < ligne->nbDEnfants(); ++i)
        ouvreLigneEtEnfants(ligne->enfantALIndex(i), seulementParDefaut);
}

void DOutlineView::ouvreToutesLesLignes(bool seulementParDefaut) {
    LigneDOV* racine = maSource ? maSource->donneRacine() : nullptr;
    if (!racine)
        return;
    for (long i = 0; i < racine->nbDEnfants(); ++i)
        ouvreLigneEtEnfants(racine->enfantALIndex(i), seulementParDefaut);
}

void DOutlineView::fermeToutesLesLignes(LigneDOV* ligne) {
    if (!ligne)
        return;
    // Collapses the direct children only. Deeper rows are not visited and can still be expanded
    // when their parent opens again.
    for (long i = 0; i < ligne->nbDEnfants(); ++i) {
        if (LigneDOV* enfant = ligne->enfantALIndex(i))
            collapseItem(*enfant);
    }
}

void DOutlineView::ouvreToiEtTesAscendants(LigneDOV* ligne) {
    if (!ligne || !ligne->parent())
        return;
    // Recursing first opens the ancestors from the top down. The root, which has no parent, ends
    // the recursion and is not expanded itself.
    ouvreToiEtTesAscendants(ligne->parent());
    if (!ligne->estFeuille())
        expandItem(*ligne);
}

// ---- Searches ------------------------------------------------------------------------------------

bool DOutlineView::cherche(const UniChaine& chaine, bool versLeBas, bool respecterCasse, bool boucle,
                           std::int32_t typeRecherche) {
    sParamRechercheDOV param;
    param.chaine = chaine;
    param.direction = versLeBas;
    param.respecterCasse = respecterCasse;
    param.boucle = boucle;
    param.typeRecherche = typeRecherche;
    // Closed rows are searched too; chercheAvecParam then opens the way to the row found.
    param.inclureFermees = true;
    return chercheAvecParam(param);
}

bool DOutlineView::chercheParFonction(FonctionRechercheDOV fonction, void* contexte) {
    sParamRechercheDOV param;
    param.fonction = fonction;
    param.contexte = contexte;
    param.direction = true;
    param.inclureFermees = true;
    return chercheAvecParam(param);
}

bool DOutlineView::chercheAvecParam(sParamRechercheDOV& param) {
    // Callers set the criteria; the view, source, column and starting node are filled in here. The
    // flag is cleared because its value after the search decides between a reload and a
    // synchronisation.
    param.aDetronque = false;
    param.outlineView = this;
    param.dataSource = maSource;
    param.colonne = kClefPremiereDOV;
    param.noeudCourant = donneItemSelectionne();
    LigneDOV* racine = maSource ? maSource->donneRacine() : nullptr;
    if (!racine)
        return false;
    LigneDOV* trouve = LigneDOV::chercheDepuisRacine(*racine, param);
    if (!trouve)
        return false;
    // Lifting a truncation changes which rows are displayed, so that case takes a full reload.
    if (param.aDetronque)
        reloadData();
    else
        maSource->SynchroniseLignes(); // rows on the way may have opened
    LigneDOV* parent = trouve->parent();
    if (parent && !isItemExpanded(*parent))
        ouvreToiEtTesAscendants(parent);
    // Taken only now, because an index obtained before the reload or the openings might no longer
    // be valid.
    const QModelIndex index = DonneIndex(trouve);
    SelectionneSeul(index);
    if (index.isValid())
        scrollTo(index, PositionAtCenter);
    return true;
}

// ---- Saved state ---------------------------------------------------------------------------------

EtatDOutlineView DOutlineView::donneEtat() {
    EtatDOutlineView etat;
    LigneDOV* racine = maSource ? maSource->donneRacine() : nullptr;
    if (!racine)
        return etat;
    etat.DonneDescripteursTri() = mesDescripteursTri;
    // The selection is saved as a displayed row number, which has a meaning only with the same
    // order and the same open rows. That is why retablisEtat restores the sort and the nodes
    // before it.
    etat.MetsIndexSelection(selectedRow());
    etat.MetsScroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    racine->remplisEtat(etat.DonneEtatNoeuds());
    return etat;
}

void DOutlineView::retablisEtat(const EtatDOutlineView& etat) {
    LigneDOV* racine = maSource ? maSource->donneRacine() : nullptr;
    if (!racine)
        return;
    // Expansion hooks must not rewrite the states being restored.
    const QPointer<DOutlineViewDelegate> delegate = monDelegate;
    monDelegate = nullptr;
    {
        // The token lasts until the end of the block, so the new sort and the node states are both
        // in place when its release asks for a reload. Scrolling and selection below need the
        // resulting rows.
        const std::unique_ptr<StJetonCompteur> jeton = creeJetonReloadData();
        if (etat.DonneDescripteursTri() != mesDescripteursTri) {
            const std::vector<DescripteurTri> anciens = mesDescripteursTri;
            mesDescripteursTri = etat.DonneDescripteursTri();
            MetsIndicateurTri();
            maSource->outlineViewSortDescriptorsDidChange(*this, anciens);
        }
        racine->retablisEtat(etat.DonneEtatNoeuds());
    }
    // Put back before the selection is restored, so the delegate hears of that change but not of
    // the expansions made in the block above.
    monDelegate = delegate;
    // Scroll bars clamp a value to their present range. Without running the pending layout first,
    // a saved position could be cut back to the range of the old rows.
    executeDelayedItemsLayout();
    horizontalScrollBar()->setValue(static_cast<int>(etat.DonneScrollX()));
    verticalScrollBar()->setValue(static_cast<int>(etat.DonneScrollY()));
    // The reload may still be held back by another token; the saved row number is not applied
    // while the data is stale.
    if (maSource->donneesDesuetes())
        return;
    const int index = etat.DonneIndexSelection();
    // A saved row past the end of the restored tree selects nothing.
    if (index < 0 || index >= numberOfRows())
        clearSelection();
    else
        SelectionneSeul(DonneRangees()[static_cast<std::size_t>(index)]);
}

// ---- Sorting -------------------------------------------------------------------------------------

void DOutlineView::setSortDescriptors(std::vector<DescripteurTri> descripteurs) {
    // Equal descriptors stop here, so the source is not told of a change that did not happen.
    if (descripteurs == mesDescripteursTri)
        return;
    const std::vector<DescripteurTri> anciens = std::move(mesDescripteursTri);
    mesDescripteursTri = std::move(descripteurs);
    // The new descriptors and the arrow are in place before the source is told, and it receives
    // the old ones for comparison.
    MetsIndicateurTri();
    if (maSource)
        maSource->outlineViewSortDescriptorsDidChange(*this, anciens);
}

void DOutlineView::MetsIndicateurTri() {
    int colonne = -1;
    if (maSource && !mesDescripteursTri.empty()) {
        // Only the first descriptor shows in the header. The first column whose prototype key or
        // identifier name matches it gets the arrow; without a match the arrow is hidden.
        const UniChaine& clef = mesDescripteursTri.front().DonneClef();
        const std::vector<ColonneDOV>& colonnes = maSource->DonneColonnes();
        for (std::size_t i = 0; i < colonnes.size() && colonne < 0; ++i) {
            const ColonneDOV& c = colonnes[i];
            if ((c.prototypeTri && c.prototypeTri->DonneClef() == clef) || c.identifiant.DonneNom() == clef)
                colonne = static_cast<int>(i);
        }
    }
    header()->setSortIndicatorShown(colonne >= 0);
    if (colonne >= 0)
        header()->setSortIndicator(colonne, mesDescripteursTri.front().EstAscendant() ? Qt::AscendingOrder
                                                                                      : Qt::DescendingOrder);
}

void DOutlineView::SurClicEnTete(int section) {
    if (!maSource || section < 0 || section >= static_cast<int>(maSource->DonneColonnes().size()))
        return;
    const ColonneDOV& colonne = maSource->DonneColonnes()[static_cast<std::size_t>(section)];
    // A column without a prototype cannot be sorted by a click.
    if (!colonne.prototypeTri)
        return;
    // The clicked column's key goes first; clicking it again reverses it.
    std::vector<DescripteurTri> descripteurs = mesDescripteursTri;
    if (!descripteurs.empty() && descripteurs.front().DonneClef() == colonne.prototypeTri->DonneClef()) {
        descripteurs.front().MetsAscendant(!descripteurs.front().EstAscendant());
    } else {
        // The key is taken out of its old place so that it appears once, and the others stay
        // behind it as tie-breakers: with keys a, b, c, a click on the column of c gives c, a, b.
        // It comes back with the prototype's own direction.
        std::erase_if(descripteurs, [&](const DescripteurTri& d) {
            return d.DonneClef() == colonne.prototypeTri->DonneClef();
        });
        descripteurs.insert(descripteurs.begin(), *colonne.prototypeTri);
    }
    setSortDescriptors(std::move(descripteurs));
}

// ---- Clipboard, menu, events ---------------------------------------------------------------------

void DOutlineView::copy() {
    if (!maSource)
        return;
    auto donnees = std::make_unique<QMimeData>();
    // On success the clipboard takes ownership of the data; on refusal the pointer frees it and
    // the clipboard keeps what it held.
    if (maSource->outlineViewWriteItemsToPasteboard(this, donneItemsSelectionnes(), *donnees))
        QGuiApplication::clipboard()->setMimeData(donnees.release());
}

QMenu* DOutlineView::menuForEvent(const QPoint& position) {
    const QModelIndex index = indexAt(position);
    LigneDOV* item = DonneLigne(index);
    // Away from the rows, the selection is emptied and the view's own menu serves, without asking
    // the delegate.
    if (!item) {
        clearSelection();
        return monMenu;
    }
    // A click inside the selection keeps all of it, so the menu can act on several rows. A click
    // outside selects that row alone, if the delegate agrees.
    if (!selectionModel()->isRowSelected(index.row(), index.parent())) {
        if (!monDelegate || monDelegate->outlineViewShouldSelectItem(*this, *item))
            SelectionneSeul(index);
    }
    // A delegate decides alone: if it returns null, contextMenuEvent shows no menu and monMenu
    // does not step in.
    if (monDelegate)
        return monDelegate->outlineViewMenuForTableColumn(*this, columnAt(position.x()), item);
    return monMenu;
}

void DOutlineView::AfficheMenu(QMenu* menu, const QPoint& positionGlobale) {
    menu->exec(positionGlobale);
}

void DOutlineView::contextMenuEvent(QContextMenuEvent* evenement) {
    if (QMenu* menu = menuForEvent(evenement->pos()))
        AfficheMenu(menu, evenement->globalPos());
    // Accepted even without a menu, so the event does not travel on to the parent widget.
    evenement->accept();
}

void DOutlineView::keyPressEvent(QKeyEvent* evenement) {
    if (evenement == QKeySequence::Copy) {
        copy();
        return;
    }
    if (evenement->key() == Qt::Key_Up || evenement->key() == Qt::Key_Down) {
        const bool versLeBas = evenement->key() == Qt::Key_Down;
        // Other modifiers are masked out: arrow keys carry the keypad modifier on macOS, and the
        // comparison with NoModifier would then fail. Shift with an arrow matches neither case and
        // goes to QTreeView, which extends the selection.
        const Qt::KeyboardModifiers modificateurs =
            evenement->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
        if (modificateurs == Qt::ControlModifier) {
            selectionnePremiereLigneConteneurSuivant(versLeBas);
            return;
        }
        if (modificateurs == Qt::NoModifier) {
            selectionneProchaineLigne(versLeBas);
            return;
        }
    }
    QTreeView::keyPressEvent(evenement);
}

void DOutlineView::keyboardSearch(const QString& texte) {
    // With type selection off, typed letters are dropped and do not move the current row.
    if (monTypeSelect)
        QTreeView::keyboardSearch(texte);
}

void DOutlineView::mousePressEvent(QMouseEvent* evenement) {
    // Noted before the base class handles the press, since that can change the selection and call
    // the delegate, which may ask for the clicked row.
    monIndexClique = indexAt(evenement->position().toPoint());
    mesModificateursClic = evenement->modifiers();
    QTreeView::mousePressEvent(evenement);
}

void DOutlineView::mouseDoubleClickEvent(QMouseEvent* evenement) {
    mesModificateursClic = evenement->modifiers();
    QTreeView::mouseDoubleClickEvent(evenement);
}

void DOutlineView::mouseMoveEvent(QMouseEvent* evenement) {
    QTreeView::mouseMoveEvent(evenement);
    // A pointing hand over the text of truncation rows, which act as links.
    const QModelIndex index = indexAt(evenement->position().toPoint());
    const LigneDOV* item = DonneLigne(index);
    if (item && index.column() == 0 && item->estLigneTroncage())
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}

void DOutlineView::SurClic(const QModelIndex& index) {
    // Stored before the delegate is called, so that clickedRow and DonneItemClique answer for this
    // click.
    monIndexClique = index;
    if (monDelegate)
        monDelegate->cliqueLigne(*this);
}

void DOutlineView::SurDoubleClic(const QModelIndex& index) {
    monIndexClique = index;
    if (monDelegate)
        monDelegate->doubleCliqueLigne(*this);
}

// ---- What the rows ask ---------------------------------------------------------------------------

std::vector<ClefDOV> DOutlineView::DonneIdentifiantsColonnes() {
    std::vector<ClefDOV> identifiants;
    if (!maSource)
        return identifiants;
    const std::vector<ColonneDOV>& colonnes = maSource->DonneColonnes();
    // Follows the order on screen and leaves hidden sections out: columns 0, 1, 2 displayed as 2,
    // 0, 1 with 0 hidden give 2, then 1.
    for (int visuelle = 0; visuelle < header()->count(); ++visuelle) {
        const int logique = header()->logicalIndex(visuelle);
        if (logique >= 0 && logique < static_cast<int>(colonnes.size()) &&
            !header()->isSectionHidden(logique))
            identifiants.push_back(colonnes[static_cast<std::size_t>(logique)].identifiant);
    }
    return identifiants;
}

IDataSourceDOV* DOutlineView::DonneDataSourceDOV() {
    return maSource;
}
