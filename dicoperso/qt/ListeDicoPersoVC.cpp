/*
 * Shows the personal dictionaries as a two-level outline, sections above dictionaries, and turns
 * clicks, renames, drops and menu choices into calls on the window's controller. The controller's
 * requests arrive through a thin view adapter, which forwards them to the widget. To redraw, the
 * widget edits a copy of the model's sections and swaps it in whole, which invalidates the indexes
 * held before, so identifiers rather than indexes are carried across a redraw. Selection changes
 * travel back to the controller unless monIgnoreSelectionDidChange is set, which keeps changes
 * made by code from being taken for the user's.
 */
#include "dicoperso/qt/ListeDicoPersoVC.h"

#include "dicoperso/CtrlFenetreDicoPerso.h"
#include "dicoperso/qt/BarreListeDicoPerso.h"
#include "dicoperso/qt/FenDicoPersoCocoa.h"
#include "dicoperso/qt/IconesDicoPerso.h"
#include "fondation/qt/CelluleTableVue.h"
#include "fondation/qt/CellulesSourceList.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/CtrlDicoPerso.h"

#include <QApplication>
#include <QCollator>
#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Internal id of the section rows. A dictionary row carries its section's position plus one
// instead, so a dictionary of section 0 has id 1 and cannot be mistaken for a section.
constexpr quintptr kSansParent = 0;

// Items of the outline: the sections' rows draw the group cell, the dictionaries the item cell.
enum eGenreCellule { kCelluleGroupe = 0, kCelluleItem = 1 };

// URLs that are not local files are dropped silently. A drop holding only such URLs gives an empty
// list, which SontFichiersDicosAcceptables refuses.
std::vector<UniChemin> CheminsDepuis(const QMimeData* donnees) {
    std::vector<UniChemin> chemins;
    for (const QUrl& url : donnees->urls())
        if (url.isLocalFile())
            chemins.push_back(DepuisQStringChemin(url.toLocalFile()));
    return chemins;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Drop rules

OperationDepot DonneOperationDepotMots(CtrlFenetreDicoPerso& ctrl, int identificateurCible, bool copieDemandee) {
    if (identificateurCible == kValeurIdentificateurDicoPersoInvalide)
        return OperationDepot::Aucune;
    // The target must exist, be no replacement entry, be writable and have a valid number;
    // otherwise there is nowhere to put the words.
    const ItemDicoPerso* cible = ctrl.TrouveEntree(identificateurCible);
    if (!cible || cible->EstRemplacant() || cible->monLectureSeule ||
        cible->monNumero == kValeurIdentificateurDicoPersoInvalide)
        return OperationDepot::Aucune;
    const std::vector<int>& selection = ctrl.DonneSelectionDicos();
    // The words come from the one selected dictionary: never back onto it.
    if (selection.size() != 1 || selection.front() == cible->monNumero)
        return OperationDepot::Aucune;
    // An explicit copy request wins. Without one the words move, except out of a read-only
    // dictionary, from which they can only be copied.
    if (copieDemandee)
        return OperationDepot::Copie;
    return ctrl.DicoEstEnLectureSeule(selection.front()) ? OperationDepot::Copie : OperationDepot::Deplacement;
}

// All or nothing: with two .qlf files and a third that passes neither test, the whole drop is
// refused.
bool SontFichiersDicosAcceptables(const std::vector<UniChemin>& chemins) {
    // Needed because std::all_of answers true for an empty range, which would accept a drop
    // without a single file.
    if (chemins.empty())
        return false;
    return std::all_of(chemins.begin(), chemins.end(), [](const UniChemin& chemin) {
        return chemin.DonneExtension() == UniChaine("qlf") || CtrlDicoPerso::SembleEtreDicoPersoPreQ8(chemin);
    });
}

// ---------------------------------------------------------------------------------------------------
// VueListeDicosImpl

void VueListeDicosImpl::EditeNomDico(unsigned char identifiant) { monVC->editerNomDicoPerso(identifiant); }
bool VueListeDicosImpl::EstEnFocus() const { return monVC->estEnFocus(); }
void VueListeDicosImpl::Redessine(int sorte, const ItemDicoPerso* entree) { monVC->redessinesToi(sorte, entree); }
// A single identifier takes the same path as a list, so it also replaces the previous selection
// and is reported to the controller.
void VueListeDicosImpl::SelectionneDico(int identifiant) { monVC->selectionneElements({identifiant}); }
void VueListeDicosImpl::SelectionneDicos(const std::vector<int>& identifiants) {
    monVC->selectionneElements(identifiants);
}

// ---------------------------------------------------------------------------------------------------
// ModeleListeDicos

void ModeleListeDicos::Remplace(std::vector<SectionListeDicos> sections) {
    // The reset makes the view forget its selection, its current row and which sections were open.
    // That is why redessinesToi selects and expands again after calling this.
    beginResetModel();
    mesSections = std::move(sections);
    endResetModel();
}

// Searches the sections in order and returns the first match. The third dictionary of the second
// section gets row 2 and internal id 2 (section position 1, plus one).
QModelIndex ModeleListeDicos::IndexPour(int identificateur) const {
    if (identificateur == kValeurIdentificateurDicoPersoInvalide)
        return {};
    for (std::size_t s = 0; s < mesSections.size(); ++s)
        for (std::size_t e = 0; e < mesSections[s].enfants.size(); ++e)
            if (mesSections[s].enfants[e].identificateur == identificateur)
                return createIndex(static_cast<int>(e), 0, static_cast<quintptr>(s + 1));
    return {};
}

// Null for a section row as well as for an invalid or out-of-range index, so callers use it to
// tell dictionaries from sections. The pointer goes into mesSections and must not be kept past the
// next Remplace.
const ElementListeDicos* ModeleListeDicos::Element(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() == kSansParent)
        return nullptr;
    const std::size_t s = index.internalId() - 1;
    if (s >= mesSections.size() || index.row() >= static_cast<int>(mesSections[s].enfants.size()))
        return nullptr;
    return &mesSections[s].enfants[static_cast<std::size_t>(index.row())];
}

// Two levels only: under an invalid parent come the sections, under a section its dictionaries,
// and under a dictionary nothing.
QModelIndex ModeleListeDicos::index(int rangee, int colonne, const QModelIndex& parent) const {
    if (colonne != 0 || rangee < 0)
        return {};
    if (!parent.isValid())
        return rangee < static_cast<int>(mesSections.size()) ? createIndex(rangee, 0, kSansParent) : QModelIndex();
    if (parent.internalId() != kSansParent || parent.row() >= static_cast<int>(mesSections.size()))
        return {};
    if (rangee >= static_cast<int>(mesSections[static_cast<std::size_t>(parent.row())].enfants.size()))
        return {};
    // The child remembers its section as row plus one; parent() and Element() subtract that one
    // again, so the three must change together.
    return createIndex(rangee, 0, static_cast<quintptr>(parent.row() + 1));
}

QModelIndex ModeleListeDicos::parent(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() == kSansParent)
        return {};
    // Internal id 3 leads back to the section at row 2, whose own id is kSansParent.
    return createIndex(static_cast<int>(index.internalId() - 1), 0, kSansParent);
}

int ModeleListeDicos::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return static_cast<int>(mesSections.size());
    // A dictionary row has no children, and a section row past the end counts as empty.
    if (parent.internalId() != kSansParent || parent.row() >= static_cast<int>(mesSections.size()))
        return 0;
    return static_cast<int>(mesSections[static_cast<std::size_t>(parent.row())].enfants.size());
}

// Serves two readers: the standard roles return plain values, while kRoleValeurObjet returns a map
// keyed by the cell's parts, from which the delegate's cells are filled.
QVariant ModeleListeDicos::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const ElementListeDicos* element = Element(index);
    // The index is valid but names no dictionary, so it is taken as a section, which has nothing
    // but a title.
    if (!element) {
        const QString& titre = mesSections[static_cast<std::size_t>(index.row())].chaine;
        if (role == DelegueCellulesVues::kRoleValeurObjet)
            return QVariantMap{{QString::fromLatin1(kCSLTitre), titre}};
        return role == Qt::DisplayRole ? QVariant(titre) : QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return element->chaine;
    case Qt::ToolTipRole:
        // An invalid variant, rather than an empty string, says that the row has no tooltip.
        return element->toolTip.isEmpty() ? QVariant() : QVariant(element->toolTip);
    case kRoleIdentificateur:
        return element->identificateur;
    case DelegueCellulesVues::kRoleValeurObjet: {
        QVariantMap valeur{{QString::fromLatin1(kCSLTitre), element->chaine}};
        // A negative count means there is no number to show and leaves the key out of the map; a
        // count of 0 is still shown.
        if (element->cardinalitay >= 0)
            valeur.insert(QString::fromLatin1(kCSLCardinalitay),
                          VersQString(UniChaine::DonneNombreFormatay(static_cast<long long>(element->cardinalitay),
                                                                     kLangueIndefinie)));
        if (!element->icone.isEmpty())
            valeur.insert(QString::fromLatin1(kCSLIcone), DonneIconeDicoPerso(element->icone));
        return valeur;
    }
    default:
        return {};
    }
}

Qt::ItemFlags ModeleListeDicos::flags(const QModelIndex& index) const {
    const ElementListeDicos* element = Element(index);
    // Sections are enabled but not selectable, so they stay out of the selection. The invalid
    // index stands for the empty area of the list, which takes drops.
    if (!element)
        return index.isValid() ? Qt::ItemIsEnabled : Qt::ItemIsDropEnabled;
    Qt::ItemFlags drapeaux = Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
    if (element->selectionnable)
        drapeaux |= Qt::ItemIsSelectable;
    if (element->modifiable)
        drapeaux |= Qt::ItemIsEditable;
    return drapeaux;
}

// ---------------------------------------------------------------------------------------------------
// OutlineViewSelectContextuel

OutlineViewSelectContextuel::OutlineViewSelectContextuel(ListeDicoPersoVC& vc, QWidget* parent)
    : QTreeView(parent), monVC(&vc) {}

void OutlineViewSelectContextuel::contextMenuEvent(QContextMenuEvent* evenement) {
    const QModelIndex index = indexAt(evenement->pos());
    // A right click on an unselected row selects that row alone; inside a selection of three rows
    // it leaves all three, so that the menu acts on them together.
    if (index.isValid() && !selectionModel()->isSelected(index) && (model()->flags(index) & Qt::ItemIsSelectable))
        selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    // Opening the menu emits aboutToShow, which fills it. The selection is therefore changed
    // first, so that the entries match the row just clicked.
    monVC->monMenuContextuel->popup(evenement->globalPos());
    evenement->accept();
}

void OutlineViewSelectContextuel::mousePressEvent(QMouseEvent* evenement) {
    QTreeView::mousePressEvent(evenement);
    // A click outside every row deselects all.
    if (!indexAt(evenement->position().toPoint()).isValid())
        clearSelection();
}

void OutlineViewSelectContextuel::dragEnterEvent(QDragEnterEvent* evenement) {
    const QMimeData* donnees = evenement->mimeData();
    // Looks only at the kind of data. The drag has to be accepted here for the move events to
    // follow, and dragMoveEvent then judges the position and the files.
    if (donnees->hasFormat(QLatin1String(kTypeListeDeMots)) || donnees->hasUrls())
        evenement->acceptProposedAction();
    else
        evenement->ignore();
}

void OutlineViewSelectContextuel::dragMoveEvent(QDragMoveEvent* evenement) {
    const QMimeData* donnees = evenement->mimeData();
    CtrlFenetreDicoPerso* ctrl = monVC->ctrl();
    // Refused by default, so each early return below leaves the drop refused at this position.
    evenement->ignore();
    if (!ctrl)
        return;
    // Words are judged against the dictionary under the pointer, so sections and the empty area
    // refuse them. Files are judged by themselves and may be dropped anywhere in the list.
    if (donnees->hasFormat(QLatin1String(kTypeListeDeMots))) {
        const QModelIndex index = indexAt(evenement->position().toPoint());
        const ElementListeDicos* element = monVC->monModele->Element(index);
        const bool copie = evenement->modifiers() & Qt::ControlModifier;
        const OperationDepot operation =
            element ? DonneOperationDepotMots(*ctrl, element->identificateur, copie) : OperationDepot::Aucune;
        if (operation == OperationDepot::Aucune)
            return;
        // Setting the action explicitly lets the pointer show a copy when the source is read-only,
        // even without the Control key.
        evenement->setDropAction(operation == OperationDepot::Copie ? Qt::CopyAction : Qt::MoveAction);
        evenement->accept();
    } else if (donnees->hasUrls() && SontFichiersDicosAcceptables(CheminsDepuis(donnees))) {
        evenement->setDropAction(Qt::CopyAction);
        evenement->accept();
    }
}

void OutlineViewSelectContextuel::dropEvent(QDropEvent* evenement) {
    const QMimeData* donnees = evenement->mimeData();
    bool accepte = false;
    if (donnees->hasFormat(QLatin1String(kTypeListeDeMots))) {
        // The rules are applied again on the drop itself, inside accepteDepotMots and
        // accepteDepotFichiers, and their answer decides whether the event is accepted.
        const ElementListeDicos* element = monVC->monModele->Element(indexAt(evenement->position().toPoint()));
        accepte = element && monVC->accepteDepotMots(element->identificateur,
                                                     evenement->modifiers() & Qt::ControlModifier);
    } else if (donnees->hasUrls()) {
        accepte = monVC->accepteDepotFichiers(CheminsDepuis(donnees));
    }
    if (accepte)
        evenement->acceptProposedAction();
    else
        evenement->ignore();
}

// ---------------------------------------------------------------------------------------------------
// ListeDicoPersoVC

ListeDicoPersoVC::ListeDicoPersoVC(FenDicoPersoCocoa& fenDicoPerso, QWidget* parent)
    : QWidget(parent), monFenDicoPerso(&fenDicoPerso) {
    setObjectName(QStringLiteral("listeDico"));
    monVueAbs = std::make_unique<VueListeDicosImpl>(*this, *fenDicoPerso.fenAbs());
    monModele = new ModeleListeDicos(this);
    monOutlineView = new OutlineViewSelectContextuel(*this, this);
    monOutlineView->setObjectName(QStringLiteral("outlineView"));
    // The model must be in place before selectionChanged is connected below: setModel gives the
    // view a new selection model, and a connection made to an earlier one would hear nothing.
    monOutlineView->setModel(monModele);
    monOutlineView->setHeaderHidden(true);
    monOutlineView->setRootIsDecorated(false);
    monOutlineView->setIndentation(8);
    monOutlineView->setUniformRowHeights(false);
    monOutlineView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // No click or key starts a rename; the editor opens only when editerNomDicoPerso calls edit().
    monOutlineView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    monOutlineView->setAcceptDrops(true);
    monOutlineView->setDragDropMode(QAbstractItemView::DropOnly);
    monOutlineView->setDropIndicatorShown(true);

    auto* delegue = new DelegueCellulesVues(
        [](int genre) -> CelluleTableVue* {
            if (genre == kCelluleGroupe)
                return new CelluleGroupeSourceList;
            return new CelluleItemSourceListDicoPerso;
        },
        monOutlineView);
    // The kind follows from the model alone: a row without an element is a section and gets the
    // group cell.
    delegue->MetsGenre([this](const QModelIndex& index) {
        return monModele->Element(index) ? kCelluleItem : kCelluleGroupe;
    });
    // The block stored in a cell can be called after this widget has gone, so it tests this
    // guarded pointer before using it.
    QPointer<ListeDicoPersoVC> moi(this);
    delegue->MetsConfiguration([this, moi](CelluleTableVue& cellule, const QModelIndex& index) {
        auto* item = qobject_cast<CelluleItemSourceListDicoPerso*>(&cellule);
        const ElementListeDicos* element = monModele->Element(index);
        // Group cells fail the cast and need no settings.
        if (!item || !element)
            return;
        item->setToolTip(element->toolTip);
        item->MetsEditable(element->modifiable);
        // Copied by value for the block below: `element` points into the model, whose rows the
        // next redraw replaces.
        const int identificateur = element->identificateur;
        const bool modifiable = element->modifiable;
        item->MetsBlockEditComplete([moi, identificateur, modifiable](const UniChaine& titre) {
            if (moi && modifiable && identificateur != kValeurIdentificateurDicoPersoInvalide)
                moi->termineRenommage(identificateur, titre);
        });
    });
    monOutlineView->setItemDelegate(delegue);
    connect(monOutlineView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { signaleSelection(); });

    // The bottom bar: create a dictionary, and the actions.
    const BarreListeDicoPerso barre = CreeBarreListeDicoPerso(this, "boutonAjoutDico");
    monBoutonAjoutDico = barre.boutonAjout;
    monBoutonAction = barre.boutonAction;
    monMenuAction = barre.menuAction;
    connect(monBoutonAjoutDico, &QToolButton::clicked, this, &ListeDicoPersoVC::creerDico);

    monMenuContextuel = new QMenu(this);
    monMenuContextuel->setObjectName(QStringLiteral("menuContextuelDicos"));
    // Reads the keyboard when a menu opens: 2 with Alt held down, 0 otherwise. The value goes on
    // to the functions that choose the actions.
    const auto drapeaux = [] { return QApplication::queryKeyboardModifiers() & Qt::AltModifier ? 2 : 0; };
    // Both menus are refilled at each opening, since their entries depend on the selection and on
    // Alt at that moment. The contextual one asks for the active actions; the button's one filters
    // the general list itself.
    connect(monMenuContextuel, &QMenu::aboutToShow, this,
            [this, drapeaux] { construisMenu(monMenuContextuel, false, drapeaux()); });
    connect(monMenuAction, &QMenu::aboutToShow, this,
            [this, drapeaux] { construisMenu(monMenuAction, true, drapeaux()); });

    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    disposition->addWidget(monOutlineView, 1);
    disposition->addWidget(barre.barre);
}

ListeDicoPersoVC::~ListeDicoPersoVC() = default;

// Asked of the window at each call rather than kept, and possibly null; callers test it before
// use.
CtrlFenetreDicoPerso* ListeDicoPersoVC::ctrl() const { return monFenDicoPerso->ctrlFen(); }

void ListeDicoPersoVC::installeInfobulles() {
    monBoutonAction->setToolTip(VersQString(_Tr("Actions avec les dictionnaires personnels")));
    monBoutonAjoutDico->setToolTip(VersQString(CtrlFenetreDicoPerso::DonneInfobulleAction(kActionCreerDico, false)));
}

bool ListeDicoPersoVC::estEnFocus() const { return monOutlineView->hasFocus(); }

void ListeDicoPersoVC::signaleSelection() {
    // Set while code changes the selection, so that the controller does not hear of intermediate
    // states.
    if (monIgnoreSelectionDidChange)
        return;
    QModelIndexList rangees = monOutlineView->selectionModel()->selectedRows();
    // Identifiers are reported from top to bottom as displayed, whatever the order of the clicks:
    // selecting the fifth row and then the second reports the second first.
    std::sort(rangees.begin(), rangees.end(), [this](const QModelIndex& a, const QModelIndex& b) {
        return monOutlineView->visualRect(a).top() < monOutlineView->visualRect(b).top();
    });
    std::vector<int> identifiants;
    for (const QModelIndex& index : rangees)
        if (const ElementListeDicos* element = monModele->Element(index))
            identifiants.push_back(element->identificateur);
    monVueAbs->SignaleSelectionDicos(std::move(identifiants));
}

// Replaces the selection. Identifiers that the model does not hold are skipped; if none is left,
// the selection is cleared and the list scrolls to its top.
void ListeDicoPersoVC::selectionneElements(const std::vector<int>& identifiants) {
    QItemSelection selection;
    QModelIndex premier;
    for (int identifiant : identifiants) {
        const QModelIndex index = monModele->IndexPour(identifiant);
        if (!index.isValid())
            continue;
        selection.select(index, index);
        if (!premier.isValid())
            premier = index;
    }
    {
        // The former value is put back rather than false, so a call made while the flag was
        // already set does not lift it too early. In that case the report at the end stays silent
        // too.
        const bool avant = monIgnoreSelectionDidChange;
        monIgnoreSelectionDidChange = true;
        monOutlineView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        // NoUpdate moves the current row without touching the selection just made, which a plain
        // setCurrentIndex would reduce to that one row.
        if (premier.isValid())
            monOutlineView->selectionModel()->setCurrentIndex(premier, QItemSelectionModel::NoUpdate);
        monIgnoreSelectionDidChange = avant;
    }
    if (premier.isValid())
        monOutlineView->scrollTo(premier);
    else
        monOutlineView->scrollToTop();
    // Reported at once, as a selection the user made.
    signaleSelection();
}

void ListeDicoPersoVC::editerNomDicoPerso(unsigned char identifiant) {
    const QModelIndex index = monModele->IndexPour(identifiant);
    if (!index.isValid())
        return;
    monOutlineView->scrollTo(index);
    monOutlineView->edit(index);
    // For a row being edited, indexWidget returns its editor. Selecting the whole text lets typing
    // replace the name; if no editor opened, the cast gives null and nothing happens.
    if (auto* champ = qobject_cast<QLineEdit*>(monOutlineView->indexWidget(index)))
        champ->selectAll();
}

void ListeDicoPersoVC::termineRenommage(int identificateur, const UniChaine& titre) {
    // After the editor has gone: the rename rebuilds the list.
    QPointer<ListeDicoPersoVC> moi(this);
    // Queued, so it runs once control is back in the event loop. By then the widget, the
    // controller or the entry may be gone, hence the guarded pointer, and an identifier looked up
    // again instead of a captured entry.
    QMetaObject::invokeMethod(
        this,
        [moi, identificateur, titre] {
            CtrlFenetreDicoPerso* controleur = moi ? moi->ctrl() : nullptr;
            if (!controleur)
                return;
            ItemDicoPerso* entree = controleur->TrouveEntree(identificateur);
            // An unchanged name stops here, which spares the controller a modification that
            // changes nothing.
            if (!entree || entree->EstRemplacant() || entree->DonneNom() == titre)
                return;
            entree->monNom = titre;
            controleur->AppliqueModificationsDico(entree);
        },
        Qt::QueuedConnection);
}

// Makes the row for an entry. The values are copied, so a later change to the entry shows only
// after another redraw.
ElementListeDicos ListeDicoPersoVC::creeItemDico(const ItemDicoPerso& entree) const {
    ElementListeDicos element;
    element.chaine = VersQString(entree.DonneNom());
    element.identificateur = entree.monIdentificateur;
    element.toolTip = VersQString(entree.DonneInfobulle());
    if (entree.monNumero == kValeurIdentificateurDicoPersoInvalide) {
        // "Aucun dictionnaire": neither number nor icon, never selected.
        return element;
    }
    element.icone = VersQString(DonneNomIconeDico(entree));
    element.selectionnable = true;
    if (entree.EstGlossaire()) {
        // A glossary always shows its count, and nothing here makes it editable, so its name
        // cannot be changed from the list.
        element.cardinalitay = static_cast<int>(entree.monNombreMots);
    } else {
        element.modifiable = !entree.monLectureSeule && !entree.monOptionSerialisation;
        // The count is shown only for a dictionary that is present or not yet written; otherwise
        // -1 makes data() leave the number out.
        element.cardinalitay = (entree.monNonEcrit || entree.monPresent) ? static_cast<int>(entree.monNombreMots) : -1;
    }
    return element;
}

// Finds the section by its title, ignoring case, or appends an empty one. The reference is good
// only until `sections` next grows, so callers use it at once.
SectionListeDicos& ListeDicoPersoVC::sectionPour(std::vector<SectionListeDicos>& sections,
                                                  const ItemDicoPerso* entree) const {
    const QString titre = ctrl() ? VersQString(ctrl()->DonneTitreSection(entree)) : QString();
    for (SectionListeDicos& section : sections)
        if (section.chaine.compare(titre, Qt::CaseInsensitive) == 0)
            return section;
    sections.push_back(SectionListeDicos{titre, {}});
    return sections.back();
}

// `sorte` picks the work: 1 adds the entry, 2 removes it, 3 refreshes one entry or, with a null
// entry, all of them, and other values rebuild the list. With 1 or 2 and a null entry, the rows
// are only sorted and set again.
void ListeDicoPersoVC::redessinesToi(int sorte, const ItemDicoPerso* entree) {
    CtrlFenetreDicoPerso* controleur = ctrl();
    if (!controleur)
        return;
    // Only one identifier is remembered, so a multiple selection comes out of a redraw reduced to
    // a single row.
    int premierSelectionne = kValeurIdentificateurDicoPersoInvalide;
    QModelIndexList selectionnees = monOutlineView->selectionModel()->selectedRows();
    std::sort(selectionnees.begin(), selectionnees.end());
    for (const QModelIndex& index : selectionnees)
        if (const ElementListeDicos* element = monModele->Element(index)) {
            premierSelectionne = element->identificateur;
            break;
        }
    const bool avant = monIgnoreSelectionDidChange;
    // Replacing the rows and selecting again must not reach the controller as choices of the user;
    // this method reports no selection itself.
    monIgnoreSelectionDidChange = true;
    // An open rename editor belongs to a row about to be replaced, so it is closed first.
    if (QWidget* editeur = monOutlineView->indexWidget(monOutlineView->currentIndex()))
        editeur->close();

    // A copy: the model goes on serving the old rows to the view until Remplace swaps in the new
    // ones.
    std::vector<SectionListeDicos> sections = monModele->DonneSections();
    const auto trouve = [&sections](int identificateur) -> std::pair<SectionListeDicos*, std::size_t> {
        for (SectionListeDicos& section : sections)
            for (std::size_t i = 0; i < section.enfants.size(); ++i)
                if (section.enfants[i].identificateur == identificateur)
                    return {&section, i};
        return {nullptr, 0};
    };
    if (sorte == 1 && entree) {
        sectionPour(sections, entree).enfants.push_back(creeItemDico(*entree));
    } else if (sorte == 2 && entree) {
        // The section stays even when its last dictionary is removed; only a full rebuild drops
        // it.
        if (auto [section, i] = trouve(entree->monIdentificateur); section)
            section->enfants.erase(section->enfants.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (sorte == 3) {
        std::vector<const ItemDicoPerso*> entrees;
        if (entree) {
            entrees.push_back(entree);
        } else {
            for (const auto& [cle, section] : controleur->DonneSections())
                entrees.insert(entrees.end(), section.begin(), section.end());
        }
        // Entries that are not in the list are skipped. A refreshed row keeps its place in the
        // same section, and the sort below moves it if its name has changed.
        for (const ItemDicoPerso* e : entrees)
            if (auto [section, i] = trouve(e->monIdentificateur); section)
                section->enfants[i] = creeItemDico(*e);
    } else if (sorte != 1 && sorte != 2) {
        sections.clear();
        // "Mes dictionnaires" always exists, and comes first.
        sectionPour(sections, nullptr);
        for (const auto& [cle, section] : controleur->DonneSections())
            for (const ItemDicoPerso* e : section)
                sectionPour(sections, e).enfants.push_back(creeItemDico(*e));
    }
    // New and renamed rows are not yet in order. Names compare by the rules of the locale,
    // ignoring case, and the stable sort keeps equal names as they were; the sections themselves
    // are not sorted.
    QCollator collation;
    collation.setCaseSensitivity(Qt::CaseInsensitive);
    for (SectionListeDicos& section : sections)
        std::stable_sort(section.enfants.begin(), section.enfants.end(),
                         [&collation](const ElementListeDicos& a, const ElementListeDicos& b) {
                             return collation.compare(a.chaine, b.chaine) < 0;
                         });
    monModele->Remplace(std::move(sections));
    // Looked up only after the replacement, since the earlier indexes are dead. If the dictionary
    // has gone, or none was selected, the index is invalid and nothing is selected.
    const QModelIndex reselection = monModele->IndexPour(premierSelectionne);
    if (reselection.isValid()) {
        monOutlineView->selectionModel()->select(reselection, QItemSelectionModel::ClearAndSelect);
        monOutlineView->selectionModel()->setCurrentIndex(reselection, QItemSelectionModel::NoUpdate);
    }
    // The reset closed the sections, and they are opened again at each redraw.
    monOutlineView->expandAll();
    monIgnoreSelectionDidChange = avant;
}

void ListeDicoPersoVC::construisMenu(QMenu* menu, bool popUp, int drapeaux) {
    CtrlFenetreDicoPerso* controleur = ctrl();
    // Cleared before the controller is tested, so that without a controller the menu is empty
    // rather than left with old entries.
    menu->clear();
    if (!controleur)
        return;
    if (QWidget* editeur = monOutlineView->indexWidget(monOutlineView->currentIndex()))
        editeur->close();
    // The list takes the focus before the states are worked out, because the controller can ask
    // for it through EstEnFocus.
    if (!monOutlineView->hasFocus())
        monOutlineView->setFocus(Qt::OtherFocusReason);
    // These refresh the states that the choice of actions relies on, so they must come before the
    // codes are read.
    controleur->ActualiseActionDupliquer();
    controleur->ActualiseActionSupprimer();
    controleur->ActualiseActionExporter();
    const std::vector<int> codes =
        popUp ? VueListeDicosAbs::DonneActionsDicos(drapeaux) : monVueAbs->DonneActionsDicosActives(drapeaux);
    FenDicoPersoImpl* fenetre = monFenDicoPerso->fenAbs();
    for (int code : codes) {
        if (code == kSeparateurActions) {
            // Skips a leading separator and any that would follow another. For A, separator, B,
            // separator, C with B inactive, the button's menu gets A, separator, C.
            if (!menu->isEmpty() && !menu->actions().constLast()->isSeparator())
                menu->addSeparator();
            continue;
        }
        // Only the general list needs this filter; the contextual menu's codes were already asked
        // for as active ones.
        if (popUp && !fenetre->EstActionActive(code))
            continue;
        QAction* action = menu->addAction(VersQString(CtrlFenetreDicoPerso::DonneTitreAction(code, true)));
        action->setData(code);
        if (code == kActionAjouterDico)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O));
        else if (code == kActionCreerDico)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
        QPointer<ListeDicoPersoVC> moi(this);
        connect(action, &QAction::triggered, this, [moi, code] {
            if (!moi || !moi->ctrl())
                return;
            // The rename in progress ends first.
            if (QWidget* editeur = moi->monOutlineView->indexWidget(moi->monOutlineView->currentIndex()))
                editeur->close();
            moi->ctrl()->DispatcheActionDicoPerso(code);
        });
    }
    // The loop cannot know whether an entry will follow a separator, so those left at the end are
    // removed here.
    RetireSeparateursFinaux(menu);
}

// The button takes the same path as the menu entry, through the controller's dispatch, and does
// nothing without a controller.
void ListeDicoPersoVC::creerDico() {
    if (ctrl())
        ctrl()->DispatcheActionDicoPerso(kActionCreerDico);
}

void ListeDicoPersoVC::ajoutDico() {
    if (ctrl())
        ctrl()->DispatcheActionDicoPerso(kActionAjouterDico);
}

bool ListeDicoPersoVC::accepteDepotMots(int identificateurCible, bool copieDemandee) {
    CtrlFenetreDicoPerso* controleur = ctrl();
    // The same rule as during the drag, so a drop cannot do what the pointer did not announce.
    if (!controleur || DonneOperationDepotMots(*controleur, identificateurCible, copieDemandee) == OperationDepot::Aucune)
        return false;
    const std::vector<int>& selection = controleur->DonneSelectionDicos();
    // Repeats the rule's choice between copy and move: a read-only source gives a copy even when
    // none was asked for.
    const bool copie = copieDemandee || (selection.size() == 1 && controleur->DicoEstEnLectureSeule(selection.front()));
    // The target is found here, because the rule above has already refused an identifier without
    // an entry.
    controleur->DeposeMotsSurDico(copie, controleur->TrouveEntree(identificateurCible));
    return true;
}

bool ListeDicoPersoVC::accepteDepotFichiers(const std::vector<UniChemin>& chemins) {
    CtrlFenetreDicoPerso* controleur = ctrl();
    // Checked for the whole list before the first file is added, so a refused drop adds nothing.
    if (!controleur || !SontFichiersDicosAcceptables(chemins))
        return false;
    // Each file in turn: the controller asks its copy-or-keep question for one at a time.
    for (const UniChemin& chemin : chemins)
        controleur->AjouteDicoExistant(chemin);
    // Says that the drop was taken, not that each file ended up in the list.
    return true;
}
