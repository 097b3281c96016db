/*
 * Shows the words of a personal dictionary in a sortable, language-filtered table with an add
 * button, an action pop-up and a context menu. The controller's ItemMot entries become rows of
 * ModeleListeMots, and FiltreLangueMots stands between that model and the table, so a row number
 * belongs to one or the other and must be mapped between them. Orders arrive through
 * VueListeMotsImpl and go on to ListeMotVC; the selection goes back through selectionDidChange,
 * matched to the entries by identifier. While monSansDelegue is true, a change of selection is not
 * signalled, which lets code alter the table without reporting it as a user's choice.
 */
#include "dicoperso/qt/ListeMotVC.h"

#include "dicoperso/CtrlFenetreDicoPerso.h"
#include "dicoperso/qt/BarreListeDicoPerso.h"
#include "dicoperso/qt/FenDicoPersoCocoa.h"
#include "dicoperso/qt/IconesDicoPerso.h"
#include "dicoperso/qt/ListeDicoPersoVC.h"
#include "dicoperso/qt/PanneauEditionVC.h"
#include "fondation/qt/Boutons.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Sort key of a cell, read by the filter model through setSortRole. It must differ from the
// model's other roles, since data() switches on all of them.
constexpr int kRoleTri = Qt::UserRole + 4;
// The all-languages button's tag: any value but 1 and 2.
constexpr int kFiltreAucun = 3;

} // namespace

// ---------------------------------------------------------------------------------------------------
// VueListeMotsImpl

bool VueListeMotsImpl::EstEnFocus() const { return monVC->estEnFocus(); }
bool VueListeMotsImpl::SelectionneRangee(int rangee, int* identificateur) {
    return monVC->selectionneRangee(rangee, identificateur);
}
void VueListeMotsImpl::SelectionneMots(const std::vector<int>& identificateurs) {
    monVC->selectionneElement(identificateurs);
}
// The parameter is the reverse of Qt's enabled flag. Only the table is affected here; the add and
// action buttons have their own switch in activerBoutons.
void VueListeMotsImpl::Desactive(bool desactive) { monVC->tableView()->setEnabled(!desactive); }
void VueListeMotsImpl::Trie(int colonne, bool croissant) { monVC->trier(colonne, croissant); }
void VueListeMotsImpl::Redessine(int sorte, const ItemMot* rangee) { monVC->redessinesToi(sorte, rangee); }

// ---------------------------------------------------------------------------------------------------
// ModeleListeMots

void ModeleListeMots::Remplace(std::vector<ElementListeMots> elements) {
    // The reset drops every index and the table's selection with it. Qt emits no selectionChanged
    // for a reset, so the controller is not told of the loss from here.
    beginResetModel();
    mesElements = std::move(elements);
    endResetModel();
}

void ModeleListeMots::Ajoute(ElementListeMots element) {
    // The row number is taken before the push, because beginInsertRows wants the place the new row
    // will have: with 3 words present the new one is row 3. It goes last in the model; its place
    // in the table depends on the sort.
    const int rangee = Taille();
    beginInsertRows({}, rangee, rangee);
    mesElements.push_back(std::move(element));
    endInsertRows();
}

// The row is one of this model, not of the table, and must exist: nothing checks it before the
// erase. Callers get it from RangeePour and test for -1 first.
void ModeleListeMots::Retire(int rangee) {
    beginRemoveRows({}, rangee, rangee);
    mesElements.erase(mesElements.begin() + rangee);
    endRemoveRows();
}

void ModeleListeMots::MetsAJour(int rangee, ElementListeMots element) {
    // The last-selection mark is carried over because creeItemMot does not fill it in. It has to
    // be read before the move overwrites the old element; otherwise updating a selected word would
    // lose the mark that keeps it visible under a language filter.
    element.selectionnay = mesElements[static_cast<std::size_t>(rangee)].selectionnay;
    mesElements[static_cast<std::size_t>(rangee)] = std::move(element);
    emit dataChanged(index(rangee, 0), index(rangee, columnCount() - 1));
}

void ModeleListeMots::MetsSelectionnay(const std::vector<unsigned>& identificateurs) {
    // Marks the given words and unmarks all others, so an empty list removes every mark. No
    // dataChanged is emitted: the mark is not drawn, and the filter reads it the next time it
    // evaluates the rows.
    for (ElementListeMots& element : mesElements)
        element.selectionnay =
            std::find(identificateurs.begin(), identificateurs.end(), element.identificateur) != identificateurs.end();
}

int ModeleListeMots::RangeePour(unsigned identificateur) const {
    // Linear search giving a row of this model, or -1 when the identifier is unknown. To reach the
    // table, the result must go through the filter's mapFromSource, as in selectionneElement.
    for (std::size_t i = 0; i < mesElements.size(); ++i)
        if (mesElements[i].identificateur == identificateur)
            return static_cast<int>(i);
    return -1;
}

void ModeleListeMots::MetsMultiplicateur(double multiplicateur) {
    monMultiplicateur = multiplicateur;
    // With no rows the last index would be row -1, so nothing is emitted. Otherwise the whole
    // table is announced as changed, since both the fonts and the icon sizes depend on the
    // multiplier.
    if (!mesElements.empty())
        emit dataChanged(index(0, 0), index(Taille() - 1, columnCount() - 1));
}

// The table is flat: a valid parent is a word, and a word has no children.
int ModeleListeMots::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Taille(); }

int ModeleListeMots::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant ModeleListeMots::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Taille())
        return {};
    const ElementListeMots& element = Element(index.row());
    const int colonne = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (colonne == kColonneMot)
            return element.graphie;
        if (colonne == kColonneCategorie)
            return element.categorie;
        if (colonne == kColonneLangue)
            return element.langue;
        return {};
    case kRoleTri:
        // The alert column has no text, so it sorts on its icon's name, which groups words with
        // the same alert; an empty name comes first in ascending order. The other columns sort on
        // the text they show.
        return colonne == kColonneAlerte ? element.icone : data(index, Qt::DisplayRole);
    case Qt::DecorationRole:
        // The icon grows with the text: 14 pixels at multiplier 1.0, 21 at 1.5.
        if (colonne == kColonneAlerte && !element.icone.isEmpty())
            return DonneIconeDicoPerso(element.icone, static_cast<int>(std::lround(14 * monMultiplicateur)));
        return {};
    case Qt::FontRole: {
        if (colonne == kColonneAlerte)
            return {};
        QFont police = QApplication::font();
        // The size is computed from the application font each time, not from the previous result,
        // so successive changes of multiplier do not accumulate.
        police.setPointSizeF(police.pointSizeF() * monMultiplicateur);
        return police;
    }
    case Qt::ForegroundRole:
        // Grey marks a word that flags() also makes impossible to select or drag.
        if (colonne != kColonneAlerte && !element.selectionnable)
            return QColor(Qt::gray);
        return {};
    case kRoleLangue:
        return element.langue;
    case kRoleSelectionnay:
        return element.selectionnay;
    case kRoleIdentificateur:
        return element.identificateur;
    default:
        return {};
    }
}

QVariant ModeleListeMots::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case kColonneMot:
        return VersQString(_Tr("Mot"));
    case kColonneCategorie:
        return VersQString(_Tr("Cat.", "Catégorie"));
    case kColonneLangue:
        return VersQString(_Tr("Lang."));
    default:
        return QString();
    }
}

Qt::ItemFlags ModeleListeMots::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= Taille())
        return Qt::NoItemFlags;
    // Never edited in place; a word of a language that cannot be used is never selected.
    Qt::ItemFlags drapeaux = Qt::ItemIsEnabled;
    if (Element(index.row()).selectionnable)
        drapeaux |= Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    return drapeaux;
}

QStringList ModeleListeMots::mimeTypes() const { return {QString::fromLatin1(kTypeListeDeMots)}; }

QMimeData* ModeleListeMots::mimeData(const QModelIndexList& index) const {
    // Without data Qt starts no drag, so an empty list of indexes ends the gesture here.
    if (index.isEmpty())
        return nullptr;
    // The private type alone, without data: the drop reads the controller's selection.
    auto* donnees = new QMimeData;
    donnees->setData(QString::fromLatin1(kTypeListeDeMots), QByteArray());
    return donnees;
}

// ---------------------------------------------------------------------------------------------------
// FiltreLangueMots

void FiltreLangueMots::MetsFiltre(int filtre) {
    monFiltre = filtre;
    invalidateFilter();
}

bool FiltreLangueMots::filterAcceptsRow(int rangee, const QModelIndex& parent) const {
    // Only 1 and 2 restrict the list; any other value, such as kFiltreAucun, lets every row
    // through.
    if (monFiltre != 1 && monFiltre != 2)
        return true;
    const QModelIndex index = sourceModel()->index(rangee, 0, parent);
    // A word marked as selected stays visible whatever its language. This is why the marks must be
    // up to date before the filter is evaluated again.
    if (index.data(ModeleListeMots::kRoleSelectionnay).toBool())
        return true;
    const QString langue = index.data(ModeleListeMots::kRoleLangue).toString();
    const QLatin1String voulue(monFiltre == 1 ? "fr" : "en");
    // With filter 1, "fr", "ml" and words without a language are kept, and an unmarked "en" word
    // is hidden; filter 2 does the same with "en" as the wanted language.
    return langue.isEmpty() || langue == voulue || langue == QLatin1String("ml");
}

// ---------------------------------------------------------------------------------------------------
// TableViewSelectContextuel

TableViewSelectContextuel::TableViewSelectContextuel(ListeMotVC& vc, QWidget* parent)
    : QTableView(parent), monVC(&vc) {}

void TableViewSelectContextuel::keyboardSearch(const QString& recherche) {
    // Typing selects by the word, whatever column is current.
    const QModelIndex courant = currentIndex();
    // Qt searches in the current column, so the current cell is moved to the word column first, on
    // the same row or on row 0 when there is none. NoUpdate moves it without touching the
    // selection.
    if (model() && (!courant.isValid() || courant.column() != ModeleListeMots::kColonneMot))
        selectionModel()->setCurrentIndex(model()->index(courant.isValid() ? courant.row() : 0, ModeleListeMots::kColonneMot),
                                          QItemSelectionModel::NoUpdate);
    QTableView::keyboardSearch(recherche);
}

void TableViewSelectContextuel::contextMenuEvent(QContextMenuEvent* evenement) {
    const QModelIndex index = indexAt(evenement->pos());
    // A right click on a row already selected keeps a multiple selection whole, so the menu can
    // act on all of it. An unselectable row leaves the selection as it was, and the menu still
    // opens.
    if (index.isValid() && !selectionModel()->isRowSelected(index.row(), {}) && monVC->peutSelectionner(index.row()))
        selectRow(index.row());
    monVC->menuContextuel()->popup(evenement->globalPos());
    evenement->accept();
}

// ---------------------------------------------------------------------------------------------------
// ListeMotVC

ListeMotVC::ListeMotVC(FenDicoPersoCocoa& fenDicoPerso, QWidget* parent)
    : QWidget(parent), monFenDicoPerso(&fenDicoPerso) {
    setObjectName(QStringLiteral("listeMot"));
    monVueAbs = std::make_unique<VueListeMotsImpl>(*this, *fenDicoPerso.fenAbs());
    monModele = new ModeleListeMots(this);
    monFiltre = new FiltreLangueMots(this);
    monFiltre->setSourceModel(monModele);
    // The filter is applied when the window sets it, not when a row's last-selection mark changes.
    monFiltre->setDynamicSortFilter(false);
    monFiltre->setSortRole(kRoleTri);
    monFiltre->setSortCaseSensitivity(Qt::CaseInsensitive);
    monFiltre->setSortLocaleAware(true);

    monTableView = new TableViewSelectContextuel(*this, this);
    monTableView->setObjectName(QStringLiteral("tableView"));
    // The model must be set before the column settings below, which need existing sections, and
    // before the connection to selectionModel(), because setModel installs a new selection model.
    monTableView->setModel(monFiltre);
    monTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    monTableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    monTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    monTableView->setSortingEnabled(true);
    monTableView->setShowGrid(false);
    monTableView->setWordWrap(false);
    monTableView->verticalHeader()->hide();
    monTableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    monTableView->verticalHeader()->setMinimumSectionSize(8);
    monTableView->horizontalHeader()->setSectionResizeMode(ModeleListeMots::kColonneMot, QHeaderView::Stretch);
    monTableView->setColumnWidth(ModeleListeMots::kColonneAlerte, 22);
    monTableView->setColumnWidth(ModeleListeMots::kColonneCategorie, 60);
    monTableView->setColumnWidth(ModeleListeMots::kColonneLangue, 44);
    monTableView->setDragEnabled(true);
    monTableView->setDragDropMode(QAbstractItemView::DragOnly);
    monTableView->setDefaultDropAction(Qt::MoveAction);
    // Changes made by the user reach the controller here. Methods that alter the selection
    // themselves raise monSansDelegue first, then refresh the marks or signal the result on their
    // own.
    connect(monTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!monSansDelegue)
            selectionDidChange();
    });

    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    // The filter buttons only when French and English may both be used.
    if (LangueEstActive(kFrancais) && LangueEstActive(kAnglais)) {
        monConteneurBoutonsFiltre = new QWidget(this);
        monConteneurBoutonsFiltre->setObjectName(QStringLiteral("conteneurBoutonsFiltre"));
        monConteneurBoutonsFiltre->setFixedHeight(28);
        auto* dispositionFiltre = new QHBoxLayout(monConteneurBoutonsFiltre);
        dispositionFiltre->setContentsMargins(6, 2, 6, 2);
        monBoutonsFiltreLangue = BoutonsFiltreLangue::boutonsFiltreLangue();
        monBoutonsFiltreLangue->setParent(monConteneurBoutonsFiltre);
        dispositionFiltre->addWidget(monBoutonsFiltreLangue);
        monBoutonMultilingue = new BoutonFiltre(VersQString(_Tr("Toutes les langues")), monBoutonsFiltreLangue);
        monBoutonMultilingue->MetsTag(kFiltreAucun);
        if (auto* rangee = qobject_cast<QHBoxLayout*>(monBoutonsFiltreLangue->layout()))
            rangee->insertWidget(0, monBoutonMultilingue);
        // The two buttons may come in either order, so they are sorted by tag: the one tagged
        // kFrancais is the French button and the other is taken as the English one.
        for (BoutonFiltre* bouton : {monBoutonsFiltreLangue->boutonLangue1(), monBoutonsFiltreLangue->boutonLangue2()})
            (bouton->DonneTag() == kFrancais ? monBoutonFrancais : monBoutonAnglais) = bouton;
        for (BoutonFiltre* bouton : {monBoutonMultilingue, monBoutonFrancais, monBoutonAnglais}) {
            bouton->setCheckable(true);
            bouton->setChecked(bouton == monBoutonMultilingue);
            // A click only asks the window to filter. The checked states and the filter itself are
            // set in appliqueFiltre, where every button is compared with the chosen value.
            connect(bouton, &QToolButton::clicked, this,
                    [this, bouton] { monFenDicoPerso->appliqueFiltreSurMots(bouton->DonneTag()); });
        }
        disposition->addWidget(monConteneurBoutonsFiltre);
    }
    disposition->addWidget(monTableView, 1);

    const BarreListeDicoPerso barre = CreeBarreListeDicoPerso(this, "boutonAjoutMot");
    monBoutonAjoutMot = barre.boutonAjout;
    monBoutonAction = barre.boutonAction;
    monMenuAction = barre.menuAction;
    connect(monBoutonAjoutMot, &QToolButton::clicked, this, &ListeMotVC::creerMot);
    monBoutonBarresLaterales = new QToolButton(barre.barre);
    monBoutonBarresLaterales->setObjectName(QStringLiteral("boutonBarresLaterales"));
    monBoutonBarresLaterales->setText(QStringLiteral("◧"));
    monBoutonBarresLaterales->setAutoRaise(true);
    connect(monBoutonBarresLaterales, &QToolButton::clicked, this, [this] { monFenDicoPerso->toggleListeDicos(); });
    barre.disposition->addWidget(monBoutonBarresLaterales);
    disposition->addWidget(barre.barre);

    monMenuContextuel = new QMenu(this);
    monMenuContextuel->setObjectName(QStringLiteral("menuContextuelMots"));
    // Both menus are filled just before they open, so their entries follow the current state of
    // the controller and the selection.
    connect(monMenuContextuel, &QMenu::aboutToShow, this, [this] { construisMenu(monMenuContextuel, false); });
    connect(monMenuAction, &QMenu::aboutToShow, this, [this] { construisMenu(monMenuAction, true); });
    // Comes last because it sets the row height of the table and the multiplier of the model,
    // which must both exist.
    setTextSizeMultiplier(1.0);
}

ListeMotVC::~ListeMotVC() = default;

CtrlFenetreDicoPerso* ListeMotVC::ctrl() const { return monFenDicoPerso->ctrlFen(); }

void ListeMotVC::installeInfobulles() {
    monBoutonAction->setToolTip(VersQString(_Tr("Actions avec les mots du dictionnaire personnel sélectionné")));
    monBoutonAjoutMot->setToolTip(VersQString(CtrlFenetreDicoPerso::DonneInfobulleAction(kActionAjouterMot, false)));
    monBoutonBarresLaterales->setToolTip(
        VersQString(CtrlFenetreDicoPerso::DonneInfobulleAction(kActionListeDicos, false)));
}

void ListeMotVC::activerBoutons(bool actif) {
    monBoutonAjoutMot->setEnabled(actif);
    monBoutonAction->setEnabled(actif);
}

bool ListeMotVC::estEnFocus() const { return monTableView->hasFocus(); }

void ListeMotVC::trier(int colonne, bool) {
    // Each column sorts ascending on its key.
    if (colonne < ModeleListeMots::kColonneAlerte || colonne > ModeleListeMots::kColonneCategorie)
        return;
    monTableView->sortByColumn(colonne, Qt::AscendingOrder);
}

// Builds a row from an entry of the controller. The last-selection mark is not set here, as it
// belongs to the table's state and not to the word.
ElementListeMots ListeMotVC::creeItemMot(const ItemMot& rangee) const {
    ElementListeMots element;
    element.graphie = VersQString(rangee.forme);
    element.categorie = VersQString(rangee.categorie);
    element.identificateur = rangee.identificateur;
    element.icone = VersQString(DonneNomIconeAlerte(rangee.etat));
    element.selectionnable = rangee.langueUtilisable;
    element.langue = VersQString(DonneLibelleLangue(rangee));
    return element;
}

void ListeMotVC::redessinesToi(int sorte, const ItemMot* rangee) {
    // The former value is restored at the end instead of false, so a call made while signalling is
    // already suspended does not switch it back on too early.
    const bool avant = monSansDelegue;
    monSansDelegue = true;
    // 1 adds a word, 2 removes it, 3 updates it, and any other value rebuilds the whole list. With
    // 1, 2 or 3 and a null entry nothing happens, and an identifier absent from the model is
    // ignored for 2 and 3.
    if (sorte == 1 && rangee) {
        // Added even when the filter hides it.
        monModele->Ajoute(creeItemMot(*rangee));
    } else if (sorte == 2 && rangee) {
        const int source = monModele->RangeePour(rangee->identificateur);
        if (source >= 0) {
            monModele->Retire(source);
            monTableView->clearSelection();
        }
    } else if (sorte == 3 && rangee) {
        const int source = monModele->RangeePour(rangee->identificateur);
        if (source >= 0)
            monModele->MetsAJour(source, creeItemMot(*rangee));
    } else if (sorte != 1 && sorte != 2 && sorte != 3) {
        std::vector<ElementListeMots> elements;
        for (const ItemMot* r : monVueAbs->DonneItems())
            elements.push_back(creeItemMot(*r));
        monModele->Remplace(std::move(elements));
        // The filter has dynamic sorting off, so its mapping is thrown away explicitly after the
        // rebuild. The list then returns to word order, whatever column was sorted before.
        monFiltre->invalidate();
        trier(ModeleListeMots::kColonneMot, true);
    }
    monSansDelegue = avant;
}

bool ListeMotVC::peutSelectionner(int rangee) const {
    // The row is one of the table, after sorting and filtering. Out of range gives false, so
    // callers may pass an unchecked number.
    if (rangee < 0 || rangee >= monFiltre->rowCount())
        return false;
    return monFiltre->index(rangee, 0).flags() & Qt::ItemIsSelectable;
}

bool ListeMotVC::selectionneRangee(int rangee, int* identificateur) {
    // Three outcomes: out of range returns false and leaves the selection alone; an unselectable
    // row returns false but clears it; otherwise the row is selected and its identifier written
    // when the pointer is not null. The caller's variable is untouched in the first two cases.
    if (rangee < 0 || rangee >= monFiltre->rowCount())
        return false;
    const bool avant = monSansDelegue;
    monSansDelegue = true;
    bool faite = false;
    if (!peutSelectionner(rangee)) {
        monTableView->clearSelection();
    } else {
        monTableView->selectRow(rangee);
        if (identificateur)
            *identificateur = static_cast<int>(monFiltre->index(rangee, 0).data(ModeleListeMots::kRoleIdentificateur).toUInt());
        faite = true;
    }
    // The connected handler was held back by monSansDelegue, so the marks are refreshed by hand.
    // The controller is not signalled; it learns the outcome from the return value and the
    // identifier.
    metsAJourDerniereSelection();
    monSansDelegue = avant;
    return faite;
}

void ListeMotVC::selectionneElement(const std::vector<int>& identificateurs) {
    QItemSelection selection;
    int premiere = -1;
    for (int identificateur : identificateurs) {
        // Each identifier goes from model row to table row; unknown, hidden or unselectable words
        // are skipped. If two words are found at table rows 4 and 2, both are selected and
        // premiere ends at 2, the row made current and scrolled to.
        const int source = monModele->RangeePour(static_cast<unsigned>(identificateur));
        if (source < 0)
            continue;
        const QModelIndex index = monFiltre->mapFromSource(monModele->index(source, 0));
        // A row the filter hides has no index.
        if (!index.isValid() || !peutSelectionner(index.row()))
            continue;
        // The range covers every column because selecting through the selection model bypasses the
        // table's SelectRows behaviour, and selectedRows() returns only rows selected in full.
        selection.select(index, monFiltre->index(index.row(), monFiltre->columnCount() - 1));
        if (premiere < 0 || index.row() < premiere)
            premiere = index.row();
    }
    const bool avant = monSansDelegue;
    monSansDelegue = true;
    monTableView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (premiere >= 0)
        monTableView->selectionModel()->setCurrentIndex(monFiltre->index(premiere, ModeleListeMots::kColonneMot),
                                                        QItemSelectionModel::NoUpdate);
    metsAJourDerniereSelection();
    monSansDelegue = avant;
    if (premiere >= 0)
        monTableView->scrollTo(monFiltre->index(premiere, 0));
    else
        monTableView->scrollToTop();
    // Signalled once for the whole operation, after the guard is restored, even when the selection
    // did not change. If no word was found, the old selection has been cleared and the controller
    // receives an empty list.
    selectionDidChange();
}

void ListeMotVC::metsAJourDerniereSelection() {
    std::vector<unsigned> identificateurs;
    for (const QModelIndex& index : monTableView->selectionModel()->selectedRows())
        identificateurs.push_back(index.data(ModeleListeMots::kRoleIdentificateur).toUInt());
    monModele->MetsSelectionnay(identificateurs);
}

void ListeMotVC::selectionDidChange() {
    metsAJourDerniereSelection();
    QModelIndexList rangees = monTableView->selectionModel()->selectedRows();
    // selectedRows() promises no order, so the rows are sorted to hand the words over as they
    // appear in the table.
    std::sort(rangees.begin(), rangees.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<const ItemMot*> items;
    for (const QModelIndex& index : rangees) {
        const unsigned identificateur = index.data(ModeleListeMots::kRoleIdentificateur).toUInt();
        // Finds the controller's own entry for each identifier, since it expects its ItemMot
        // pointers and not copies. A row with no matching entry is left out.
        for (const ItemMot* r : monVueAbs->DonneItems())
            if (r->identificateur == identificateur) {
                items.push_back(r);
                break;
            }
    }
    monVueAbs->SignaleSelectionItems(items);
}

void ListeMotVC::setTextSizeMultiplier(double multiplicateur) {
    monTextSizeMultiplier = multiplicateur;
    // Row height follows the text: 17 pixels at 1.0, and 26 at 1.5, from 25.5 rounded.
    monTableView->verticalHeader()->setDefaultSectionSize(static_cast<int>(std::lround(17 * multiplicateur)));
    monModele->MetsMultiplicateur(multiplicateur);
}

void ListeMotVC::appliqueFiltre(int filtre) {
    for (BoutonFiltre* bouton : {monBoutonMultilingue, monBoutonFrancais, monBoutonAnglais})
        if (bouton)
            bouton->setChecked(bouton->DonneTag() == filtre);
    // Cleared before the filter changes: selectionDidChange then removes the marks, so a word
    // selected under the old filter does not stay visible in the wrong language. The controller
    // hears of the empty selection too.
    monTableView->clearSelection();
    monFiltre->MetsFiltre(filtre);
}

void ListeMotVC::construisMenu(QMenu* menu, bool popUp) {
    menu->clear();
    CtrlFenetreDicoPerso* controleur = ctrl();
    if (!controleur)
        return;
    // The table asks for the focus before the actions are refreshed, since EstEnFocus reports
    // whether it has it.
    if (!monTableView->hasFocus())
        monTableView->setFocus(Qt::OtherFocusReason);
    // These states must be refreshed before the lists below are read, as both the pop-up and the
    // context menu show only active actions.
    controleur->ActualiseActionDupliquer();
    controleur->ActualiseActionSupprimer();
    controleur->ActualiseActionExporter();
    const std::vector<int> codes =
        popUp ? VueListeMotsAbs::DonneActionsMots(0) : monVueAbs->DonneActionsMotsActives(0);
    for (int code : codes) {
        // Separators are handled first because they are not actions and have neither a state nor a
        // title to ask for.
        if (code == kSeparateurActions) {
            menu->addSeparator();
            continue;
        }
        if (popUp && !monFenDicoPerso->fenAbs()->EstActionActive(code))
            continue;
        QAction* action = menu->addAction(VersQString(CtrlFenetreDicoPerso::DonneTitreAction(code, true)));
        action->setData(code);
        if (code == kActionAjouterMot)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
        connect(action, &QAction::triggered, this, [this, code] { actionMenu(code); });
    }
    // Skipping inactive actions can leave a separator with nothing after it.
    RetireSeparateursFinaux(menu);
}

void ListeMotVC::actionMenu(int code) {
    if (!ctrl())
        return;
    // The word is added before the focus moves to the edit panel, so the user types into the new
    // word's field. The panel may be absent, in which case the focus stays where it is.
    ctrl()->DispatcheActionDicoPerso(code);
    if (code == kActionAjouterMot && monFenDicoPerso->panneauEdition())
        monFenDicoPerso->panneauEdition()->graphie()->setFocus(Qt::OtherFocusReason);
}

void ListeMotVC::creerMot() {
    PanneauEditionVC* panneau = monFenDicoPerso->panneauEdition();
    // Taking the focus away makes the field handle its loss of focus while the previous word is
    // still the one being edited. Otherwise the setFocus below would do nothing on a field that
    // already had the focus.
    if (panneau && panneau->graphie()->hasFocus())
        panneau->graphie()->clearFocus();
    if (ctrl())
        ctrl()->DispatcheActionDicoPerso(kActionAjouterMot);
    if (panneau)
        panneau->graphie()->setFocus(Qt::OtherFocusReason);
}
