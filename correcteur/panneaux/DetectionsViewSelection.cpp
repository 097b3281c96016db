// The list of detections in the user's work: its selection both ways between the list and the
// controller, the moves of the arrows with the truncated groups they open, the clicks, double clicks
// and context menus of the outline, the choices of its pop-ups, and the copy of its rows.

#include "application/documents/FormatRTF.h"
#include "application/documents/qt/ConversionTexteRiche.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/DrapeauPendant.h"
#include "correcteur/controle/ElementLDD.h"
#include "correcteur/fenetre/qt/IFenCorrecteurCocoa.h"
#include "correcteur/panneaux/CelluleCorr.h"
#include "correcteur/panneaux/CellulesDetections.h"
#include "correcteur/panneaux/DetectionsView.h"
#include "correcteur/panneaux/ModeleDetections.h"
#include "correcteur/panneaux/ObjetDetection.h"
#include "correcteur/panneaux/TableContexte.h"
#include "correcteur/panneaux/TableViewCorr.h"
#include "fondation/qt/CelluleTableVue.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextDocument>

#include <algorithm>

namespace {

// Accepts null and answers false for it, so the callers below can pass the result of
// DonneParentVisible without testing it first.
bool EstRegroupementLangue(const ElementLDD* element) {
    return element && element->DonneTypeRangee() == ElementLDD::kRangeeRegroupementLangue;
}

// Where the user's event happened in the outline's viewport, and on the screen (none for a key).
std::optional<std::pair<QPoint, QPoint>> PositionsDe(const QInputEvent* evenement) {
    // dynamic_cast of a null pointer gives null, so a null event goes through both tests and comes
    // out with no positions.
    if (const auto* souris = dynamic_cast<const QMouseEvent*>(evenement))
        return std::pair{souris->position().toPoint(), souris->globalPosition().toPoint()};
    if (const auto* menu = dynamic_cast<const QContextMenuEvent*>(evenement))
        return std::pair{menu->pos(), menu->globalPos()};
    // doubleClicDetection relies on this empty answer: without a point it cannot tell which cell
    // was meant, and it does nothing.
    return std::nullopt;
}

} // namespace

// ---- Selection: from the list to the controller

const QInputEvent* DetectionsView::evenementCourant() const {
    // The outline is asked first, then the table with context. The result is null when neither is
    // handling an event of the user, and transmetsSelection reads that null as a change made by
    // the program.
    if (const QInputEvent* evenement = maTableDetections->assistant()->DonneEvenementUtilisateur())
        return evenement;
    return maTableDetectionsAvecContexte->assistant()->DonneEvenementUtilisateur();
}

// Every mode but kModeContexte gets the outline. The casts give both branches one type, which the
// conditional operator needs.
QAbstractItemView* DetectionsView::tableCourante() const {
    return monModeListeDetections == kModeContexte
               ? static_cast<QAbstractItemView*>(maTableDetectionsAvecContexte)
               : static_cast<QAbstractItemView*>(maTableDetections);
}

// The rows are noted in the model for every change, whoever made it and whatever the mode. Only
// the second half, which tells the controller, depends on the mode and on a current sentence.
void DetectionsView::selectionAChange() {
    if (monDemantelement)
        return;
    // The rows selected now, found again after the next rebuild.
    std::vector<const ObjetDetection*> objets;
    // selectedRows(0) gives one index for each selected row instead of one for each cell, so a row
    // with two columns is noted once. Indexes without an object are left out.
    for (const QModelIndex& index : maTableDetections->selectionModel()->selectedRows(0))
        if (const ObjetDetection* objet = monModele->ObjetDe(index))
            objets.push_back(objet);
    monModele->MetsSelection(std::move(objets));
    // The outline's selection means something to the controller only while it has a sentence.
    CtrlCorrecteurImpl* controleur = ctrlCorrecteur();
    if (!controleur || !controleur->DonnePhraseCourante() || monModeListeDetections != kModeOutline)
        return;
    transmetsSelection();
}

// Counterpart of selectionAChange for the table with context. It notes no rows in the model, and a
// change that comes while another mode is shown goes no further.
void DetectionsView::tableViewSelectionDidChange() {
    if (monDemantelement || monModeListeDetections != kModeContexte)
        return;
    transmetsSelection();
}

// Last step of both selection handlers. Three things stop a change here: the flag the list raises
// around its own changes, a missing controller, and the absence of a user event.
void DetectionsView::transmetsSelection() {
    CtrlCorrecteurImpl* controleur = ctrlCorrecteur();
    if (ignoreChgmtSel || !controleur)
        return;
    // A change made while no event of the user is handled (its time stamp would be the click time,
    // monTempsClic, 0) is the program's own: a reload, a selection the controller asked for.
    if (!evenementCourant())
        return;
    // The elements are gathered before the controller is called, as its answer may change the
    // selection they are read from.
    std::vector<ElementLDD*> elements;
    donneDetectionsSelectionnees(elements);
    // While this flag is up, selectionneDetectionDansListe returns at once. Without it, a
    // controller that answers by selecting the same detection would make the list select and
    // centre a row the user has just clicked.
    const DrapeauPendant provoque(jeProvoqueChgmtSel, true);
    controleur->SelectionListeDetectionsAChange(elements);
}

// Fills elements from the top of the list to the bottom in both modes, because the selection model
// gives rows in the order they were selected. Rows without an element are skipped.
void DetectionsView::donneDetectionsSelectionnees(std::vector<ElementLDD*>& elements) {
    if (monModeListeDetections == kModeContexte) {
        QModelIndexList rangees = maTableDetectionsAvecContexte->selectionModel()->selectedRows(0);
        std::sort(rangees.begin(), rangees.end(),
                  [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
        for (const QModelIndex& index : rangees)
            if (ElementLDD* element = monModeleContexte->ElementDe(index.row()))
                elements.push_back(element);
        return;
    }
    // In the outline, row() counts within the parent only: the first row of two different sections
    // is 0 in both. The vertical position on screen is what orders rows of different parents.
    QModelIndexList rangees = maTableDetections->selectionModel()->selectedRows(0);
    std::sort(rangees.begin(), rangees.end(), [this](const QModelIndex& a, const QModelIndex& b) {
        return maTableDetections->visualRect(a).y() < maTableDetections->visualRect(b).y();
    });
    for (const QModelIndex& index : rangees)
        if (ElementLDD* element = monModele->ElementDe(index))
            elements.push_back(element);
}

// May give null: estVisibleEtOuvert and ouvreAscendants both test for an element without an object
// before they ask the outline about it.
ObjetDetection* DetectionsView::ObjetDe(const ElementLDD* element) {
    return ObjetDetection::DonneObjetDe(element);
}

// Goes from the element to its object, then to the object's place in the model. The index is
// invalid when there is no such row, so test it before use.
QModelIndex DetectionsView::IndexDe(const ElementLDD* element) const {
    return monModele->IndexDe(ObjetDe(element));
}

// ---- Selection: from the controller to the list

void DetectionsView::deselectionneTout() {
    // The flag keeps transmetsSelection from sending the emptied selection back to the controller.
    const DrapeauPendant ignore(ignoreChgmtSel, true);
    tableCourante()->selectionModel()->clearSelection();
}

// Replaces the whole selection with this one row and makes it the current index too, which is
// where examineRangees starts from at the next arrow key.
void DetectionsView::selectionneRangee(const QModelIndex& index) {
    {
        // The inner block limits the flag to the selection change itself; it is down again before
        // the list scrolls.
        const DrapeauPendant ignore(ignoreChgmtSel, true);
        tableCourante()->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                      QItemSelectionModel::Rows);
    }
    centreSelectionDansListe();
}

// Works on the outline whatever the mode, and takes out this one row: the other selected rows
// stay, and nothing is scrolled. An element without a row is ignored.
void DetectionsView::deselectionneDetectionDansListe(ElementLDD* element) {
    const QModelIndex index = IndexDe(element);
    if (!index.isValid())
        return;
    const DrapeauPendant ignore(ignoreChgmtSel, true);
    maTableDetections->selectionModel()->select(index,
                                                QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void DetectionsView::selectionneDetectionDansListe(ElementLDD* element, bool ouvreFermeParent) {
    // The controller answers a selection the list handed it: the list has it already.
    if (jeProvoqueChgmtSel || monDemantelement)
        return;
    // A null element is the request to select nothing.
    if (!element) {
        deselectionneTout();
        return;
    }
    QModelIndex rangee;
    if (monModeListeDetections == kModeContexte) {
        // In the table with context the element's index is directly its row number. A negative one
        // leaves the row invalid, which empties the selection at the end.
        const int index = element->DonneIndex();
        rangee = index >= 0 ? monModeleContexte->index(index, 0) : QModelIndex();
    } else {
        // A click on the case count of a bubble shows or hides the identical cases.
        if (ouvreFermeParent) {
            // When the parent is open it is folded, and the element loses its visible row; the
            // climb below then puts the selection on the parent. When it is closed, the whole
            // chain above the element is opened instead.
            ElementLDD* parent = element->DonneParentVisible();
            if (parent && estVisibleEtOuvert(parent)) {
                if (const QModelIndex index = IndexDe(parent); index.isValid())
                    maTableDetections->collapse(index);
            } else {
                ouvreAscendants(element);
            }
        }
        // From here on the work is done on the row that stands for the element: the element itself
        // if it can be seen, otherwise the nearest ancestor that can.
        ElementLDD* premier = donnePremierAscendantVisible(element);
        // When the climb ends on a section title, the section is closed and no detection in it can
        // be shown as selected, so the selection is emptied.
        if (premier->EstTitreDeSection()) {
            deselectionneTout();
            return;
        }
        // The first parent that is no language group lending its rows: when it shows only its first
        // rows and the row is not among them, it shows them all (the controller rebuilds the list).
        for (ElementLDDParent* parent = premier->DonneParentVisible(); parent;
             parent = parent->DonneParentVisible()) {
            if (parent->EstRegroupementLangue())
                if (ElementLDDParent* dessus = parent->DonneParentVisible();
                    dessus && dessus->EnfantsTousTransparents(parent))
                    continue;
            // The visible list, and so the row's index in it, up to date.
            parent->DonneNombreEnfantsVisibles();
            // The limit is also the index of the truncation row. With a limit of 3, rows 0 to 2
            // are shown and need nothing; a row of index 3 or more makes child 3 the one to
            // toggle, provided it really is a truncation row.
            const int limite = parent->DonneLimiteTroncage();
            if (parent->DonneModeTroncage() == ElementLDDParent::kTroncageReduit &&
                premier->DonneIndex() >= limite)
                if (CtrlCorrecteurImpl* controleur = ctrlCorrecteur())
                    if (ElementLDD* troncage = parent->DonneEnfant(limite);
                        troncage && troncage->EstTroncage())
                        controleur->BasculeTroncage(troncage);
            // Only the nearest parent that passes the test above is looked at; truncated groups
            // higher up are left as they are.
            break;
        }
        // The index is looked up after the toggle. One taken earlier would belong to the list as
        // it was before the rebuild.
        rangee = IndexDe(premier);
    }
    // An element that has no row clears the selection, so that the list does not keep showing an
    // earlier detection as the selected one.
    if (!rangee.isValid())
        deselectionneTout();
    else
        selectionneRangee(rangee);
}

// Climbs until it finds an element whose parent is open, and returns that element. For a case
// under a detection, itself in a language group of a closed section, it goes from the case to the
// detection, jumps over the group, finds the section closed and returns the section title. The
// element must not be null.
ElementLDD* DetectionsView::donnePremierAscendantVisible(ElementLDD* element) {
    ElementLDD* parent = element->DonneParentVisible();
    if (EstRegroupementLangue(parent))
        parent = parent->DonneParentVisible();
    // An element without a parent has nothing above it that could hide it, so it is returned as it
    // is.
    if (!parent || estVisibleEtOuvert(parent))
        return element;
    return donnePremierAscendantVisible(parent);
}

// True when the element and all its ancestors are open, which is what its children need in order
// to be seen.
bool DetectionsView::estVisibleEtOuvert(ElementLDD* element) {
    // The root counts as open without asking the outline, and the climb through the parents ends
    // here.
    if (element == maRacine)
        return true;
    ElementLDD* parent = element->DonneParentVisible();
    if (parent && !estVisibleEtOuvert(parent))
        return false;
    // A language group never folds; a lone one lends its rows to its parent and has no row of its own.
    if (!ObjetDe(element) || EstRegroupementLangue(element))
        return true;
    // An element that has an object but no row in the model counts as closed.
    const QModelIndex index = IndexDe(element);
    return index.isValid() && maTableDetections->isExpanded(index);
}

// Opens the chain from the top down to the element. An element without a parent is not opened
// itself and ends the recursion.
void DetectionsView::ouvreAscendants(ElementLDD* element) {
    ElementLDD* parent = element->DonneParentVisible();
    if (!parent)
        return;
    // The ancestors come first, so each row is opened when the rows above it are open already.
    ouvreAscendants(parent);
    // The test applies to the starting element as well: one with visible children is opened too,
    // while a single case without children is left alone.
    if (element->DonneNombreEnfantsVisibles() >= 1 && ObjetDe(element))
        if (const QModelIndex index = IndexDe(element); index.isValid())
            maTableDetections->expand(index);
}

void DetectionsView::initScroll() {
    tableCourante()->scrollToTop();
}

// With several rows selected, the topmost one is centred; with none, the list stays where it is.
void DetectionsView::centreSelectionDansListe() {
    QAbstractItemView* table = tableCourante();
    QModelIndexList rangees = table->selectionModel()->selectedRows(0);
    if (rangees.isEmpty())
        return;
    // The sort goes by position and not by row number, since row numbers of the outline start
    // again at 0 under each parent.
    std::sort(rangees.begin(), rangees.end(), [table](const QModelIndex& a, const QModelIndex& b) {
        return table->visualRect(a).y() < table->visualRect(b).y();
    });
    table->scrollTo(rangees.front(), QAbstractItemView::PositionAtCenter);
}

// ---- Keyboard

void DetectionsView::navigueDansListe(int sens) {
    // The key the user would type, handled as the user's; the outline does not ask the list about the
    // truncated groups it passes.
    QKeyEvent touche(QEvent::KeyPress, sens == -1 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
    const DrapeauPendant synthetique(maNavigationSynthetique, true);
    // sendEvent handles the key before it returns, so the flag is still up when the outline
    // reports the move, and the key can live on the stack. Any sens other than -1 was sent as the
    // down arrow.
    QCoreApplication::sendEvent(tableCourante(), &touche);
}

// Only an arrow typed by the user looks for a truncated group ahead; a key sent by
// navigueDansListe does not.
void DetectionsView::outlineViewMoveDown(OutlineViewCorr&) {
    if (!maNavigationSynthetique)
        examineRangees(1);
}

void DetectionsView::outlineViewMoveUp(OutlineViewCorr&) {
    if (!maNavigationSynthetique)
        examineRangees(-1);
}

// Walks from the current row in the direction of the move, up to the first row that can be
// selected. If a reduced group's truncation row comes before it, the group is shown whole. Rows
// that cannot be selected, such as titles, are passed over.
void DetectionsView::examineRangees(int sens) {
    CtrlCorrecteurImpl* controleur = ctrlCorrecteur();
    OutlineViewCorr& outline = *maTableDetections;
    // The current index may be in the second column; the walk is made on the first.
    QModelIndex index = outline.currentIndex().siblingAtColumn(0);
    if (!controleur || !index.isValid())
        return;
    // indexBelow and indexAbove follow the rows as displayed, from one parent to the next, and
    // give an invalid index at either end of the list.
    for (index = sens > 0 ? outline.indexBelow(index) : outline.indexAbove(index); index.isValid();
         index = sens > 0 ? outline.indexBelow(index) : outline.indexAbove(index)) {
        ElementLDD* element = monModele->ElementDe(index);
        if (!element)
            return;
        if (element->EstTroncage()) {
            ElementLDDParent* parent = element->DonneParentVisible();
            if (parent && parent->DonneModeTroncage() == ElementLDDParent::kTroncageReduit) {
                controleur->BasculeTroncage(element);
                // The walk must stop here: the toggle rebuilds the list, and the index it was
                // following no longer stands for a row.
                return;
            }
        }
        if (element->EstSelectionnable())
            return;
    }
}

// ouvert is written only when the answer is true; on false it keeps the value the caller gave it.
bool DetectionsView::selectionSurDetectionMultiple(bool& ouvert) const {
    if (monModeListeDetections != kModeOutline)
        return false;
    const QModelIndex index = indexCourant();
    ElementLDD* element = monModele->ElementDe(index);
    if (!element || element->DonneNombreCas() < 1)
        return false;
    ouvert = maTableDetections->isExpanded(index);
    return true;
}

// Valid only when exactly one row is selected; none or several give an invalid index. This is not
// the outline's own current index, which can exist with no row selected.
QModelIndex DetectionsView::indexCourant() const {
    const QModelIndexList rangees = maTableDetections->selectionModel()->selectedRows(0);
    return rangees.size() == 1 ? rangees.front() : QModelIndex();
}

void DetectionsView::afficherLesCasIdentiques() {
    const QModelIndex index = indexCourant();
    // indexCourant reads the outline even while the table with context is shown, hence the test of
    // the mode.
    if (index.isValid() && monModeListeDetections == kModeOutline)
        maTableDetections->expand(index);
}

void DetectionsView::masquerLesCasIdentiques() {
    const QModelIndex index = indexCourant();
    if (index.isValid() && monModeListeDetections == kModeOutline)
        maTableDetections->collapse(index);
}

// ---- Mouse

bool DetectionsView::outlineViewClicSurRangee(OutlineViewCorr& outline, const QModelIndex& rangee) {
    // The answer is true when the click toggled a truncation row or a section title, and false for
    // the other rows, which are left unchanged.
    ElementLDD* element = monModele->ElementDe(rangee);
    if (!element)
        return false;
    if (element->EstTroncage()) {
        CtrlCorrecteurImpl* controleur = ctrlCorrecteur();
        if (!controleur)
            return false;
        // The list is rebuilt: the row given is no longer the outline's.
        controleur->BasculeTroncage(element);
        return true;
    }
    if (!element->EstTitreDeSection())
        return false;
    // With Alt (Option), the rows below open or close with the title.
    const QInputEvent* evenement = evenementCourant();
    // The keys come from the event being handled, as they were at the time of the click. The
    // present state of the keyboard serves only when there is no such event.
    const Qt::KeyboardModifiers touches =
        evenement ? evenement->modifiers() : QGuiApplication::keyboardModifiers();
    const bool avecEnfants = touches.testFlag(Qt::AltModifier);
    if (outline.isExpanded(rangee)) {
        if (avecEnfants) {
            // The deepest rows first, while the rows above them are still open.
            std::vector<QModelIndex> descendants{rangee};
            // The vector grows while it is read, level by level. A title T with rows A and B,
            // where A holds A1, gives T, A, B, A1; read backwards, that folds A1, B, then A.
            for (std::size_t i = 0; i < descendants.size(); ++i) {
                // A copy is needed: push_back may move the vector's storage, and a reference into
                // it would then dangle.
                const QModelIndex parent = descendants[i];
                for (int j = 0, n = monModele->rowCount(parent); j < n; ++j)
                    descendants.push_back(monModele->index(j, 0, parent));
            }
            for (auto it = descendants.rbegin(); it != descendants.rend() - 1; ++it)
                if (outline.isExpanded(*it) && outlineViewShouldCollapseItem(*it))
                    outline.collapse(*it);
        }
        // The title was left out of the loop above, so it is folded here, without asking
        // outlineViewShouldCollapseItem.
        outline.collapse(rangee);
    } else if (avecEnfants) {
        outline.expandRecursively(rangee);
    } else {
        outline.expand(rangee);
    }
    return true;
}

// A negative column stands for a row whose single cell spans the outline; such a row qualifies
// unless it is a title. Otherwise only the second column does.
bool DetectionsView::colonnePeutAvoirOvalePourItem(int colonne, ElementLDD& element) {
    if (colonne < 0)
        return element.DonneSorteCellule() == 1 && !element.EstTitre();
    return colonne == 1;
}

void DetectionsView::doubleClicDetection(QObject* emetteur) {
    if (emetteur != maTableDetections)
        return;
    CtrlCorrecteurImpl* controleur = ctrlCorrecteur();
    const QInputEvent* evenement = evenementCourant();
    // The point comes from the mouse event still being handled, so this must be read during the
    // double click and not later.
    const auto positions = PositionsDe(evenement);
    if (!controleur || !positions)
        return;
    OutlineViewCorr& outline = *maTableDetections;
    // indexAt takes coordinates of the viewport, the first of the two positions; the menu below
    // takes the second, on the screen.
    const QModelIndex cellule = outline.indexAt(positions->first);
    ElementLDD* element = monModele->ElementDe(cellule.siblingAtColumn(0));
    if (!element || !element->EstSelectionnable())
        return;
    // A row of one cell spans the outline: it has no column of its own.
    const int colonne = element->DonneSorteCellule() == 1 ? -1 : cellule.column();
    if (colonnePeutAvoirOvalePourItem(colonne, *element))
        if (DelegueCellulesVues* cellules = outline.DonneDelegueCellules()) {
            QStyleOptionViewItem option;
            option.rect = outline.visualRect(cellule);
            option.widget = &outline;
            if (auto* correction =
                    dynamic_cast<CelluleCorrection*>(cellules->DonneCellule(cellule, option))) {
                // The point is brought from the viewport to the cell, then to the badge. A click
                // at (210, 48) in a cell that starts at (200, 40), with the badge at (6, 3), falls
                // at (4, 5) in the badge.
                const VueCelluleNbCas* badge = correction->vueNbCas();
                // A double click in the badge is two clicks on the badge.
                if (badge->clicEstDansOvale(QPointF(positions->first - option.rect.topLeft() - badge->pos())))
                    return;
            }
        }
    // The controller decides whether a menu follows: it receives the flag by reference, and no
    // menu opens if it leaves it false.
    bool ouvreMenu = false;
    controleur->DoubleCliqueDetection(ouvreMenu);
    if (ouvreMenu && fenCorrecteur())
        if (QMenu* menu = fenCorrecteur()->donneMenuContextuel(2))
            menu->popup(positions->second);
}

// Without a window to supply the menu, the delegate's default answer is used. Otherwise the
// outline takes the focus before the menu is requested.
QMenu* DetectionsView::outlineViewMenuForItem(OutlineViewCorr& outline, const QModelIndex& item) {
    if (!fenCorrecteur())
        return OutlineViewCorrDelegate::outlineViewMenuForItem(outline, item);
    outline.setFocus(Qt::PopupFocusReason);
    return fenCorrecteur()->donneMenuContextuel(1);
}

QMenu* DetectionsView::outlineViewMenuPourAucuneRangee(OutlineViewCorr& outline) {
    if (!fenCorrecteur())
        return OutlineViewCorrDelegate::outlineViewMenuPourAucuneRangee(outline);
    outline.setFocus(Qt::PopupFocusReason);
    return fenCorrecteur()->donneMenuContextuel(3);
}

// ---- Pop-ups of corrections

bool DetectionsView::outlineViewSetObjectValue(const QVariant& valeur, const QModelIndex& item) {
    ObjetDetection* objet = monModele->ObjetDe(item);
    const int type = valeur.typeId();
    // The type is checked because toInt would turn a text that is no number into 0, and choice 0
    // would then be ticked. Any other type is refused and the cell stays as it was.
    const bool nombre = type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong ||
                        type == QMetaType::ULongLong || type == QMetaType::Double;
    if (!objet || !nombre)
        return false;
    // The cell's own value: that of its column, else the row's one pop-up.
    auto& valeurs = objet->objectValues();
    auto it = valeurs.find(item.column() == 1 ? kColonne2 : kColonne1);
    // This tests whether a choice is present, not its value: a current choice of 0 counts.
    if (it == valeurs.end() || !it->second.choixCourant)
        it = std::find_if(valeurs.begin(), valeurs.end(),
                          [](const auto& v) { return v.second.choixCourant.has_value(); });
    if (it == valeurs.end())
        return false;
    const int choix = valeur.toInt();
    it->second.choixCourant = choix;
    // The element is read out before the controller is called, and neither the entry nor the
    // object is used after that call.
    ElementLDD* element = it->second.element;
    maTableDetections->viewport()->update();
    if (CtrlCorrecteurImpl* controleur = ctrlCorrecteur(); controleur && element)
        controleur->CocheDetection(element, choix, false);
    // The choice is kept in the cell and reported as accepted even when there is no controller or
    // element to pass it to.
    return true;
}

// ---- Copy

bool DetectionsView::outlineViewWriteItemsToPasteboard(OutlineViewCorr&,
                                                       const std::vector<QModelIndex>& items,
                                                       QMimeData& donnees) {
    const AttributsTexte defaut = ValeursDetections::DonneAttributsDefaut();
    TexteAttribue texte;
    for (const QModelIndex& item : items) {
        if (ObjetDetection* objet = monModele->ObjetDe(item)) {
            // Done before the values are read, so that the copy takes the row's present content.
            monModele->valeurs().PrendsDonneesSiChange(*objet);
            const auto& valeurs = objet->objectValues();
            if (const auto it = valeurs.find(kColonne1); it != valeurs.end())
                texte += it->second.texte;
            if (const auto it = valeurs.find(kColonne2); it != valeurs.end()) {
                texte.AjouteFin(UniChaine("\t"), defaut);
                const ValeurCellule& correction = it->second;
                // A cell with a pop-up is copied with all its choices, not just the current one: a
                // menu of three gives "a/b/c".
                if (correction.choixCourant) {
                    for (std::size_t i = 0; i < correction.menu.size(); ++i) {
                        if (i > 0)
                            texte.AjouteFin(UniChaine("/"), defaut);
                        texte.AjouteFin(correction.menu[i].DonneTexte(), defaut);
                    }
                } else {
                    texte += correction.texte;
                }
            }
        }
        // With several rows, each one ends with a line break, the last included; a single row has
        // none, so it can be pasted inside a line.
        if (items.size() > 1)
            texte.AjouteFin(UniChaine("\n"), defaut);
    }
    // Nothing has been put in donnees at this point, so a refused copy leaves it untouched.
    if (texte.EstVide())
        return false;
    // The document's own RTF writer, over the formatting the text view would hold.
    QTextDocument document;
    RemplisQTextDocument(document, texte);
    const std::string rtf = FormatRTF::Ecris(DonneTexteRiche(document));
    donnees.setData(QStringLiteral("text/rtf"), QByteArray::fromStdString(rtf));
    // The plain text goes along with the RTF for destinations that take no formatting; it has the
    // same tabs and line breaks.
    donnees.setText(VersQString(texte.DonneTexte()));
    return true;
}
