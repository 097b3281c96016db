/*
 * Shows the controller's detections either as an outline or as a table of words in context, and
 * keeps the outline's open rows and selection across rebuilds. rafraichisListeDetections takes the
 * root, sets the margins, fills the view the mode calls for, then brings it to the front of the
 * stack. The outline's expanded and collapsed signals write a row's state into its ObjetDetection,
 * and section titles are also saved in the preferences. monRetablissement mutes those handlers
 * while the code itself opens rows; monDemantelement stops them, and refreshes, once teardown has
 * begun.
 */
#include "correcteur/panneaux/DetectionsView.h"

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/ElementLDD.h"
#include "correcteur/fenetre/qt/IFenCorrecteurCocoa.h"
#include "correcteur/panneaux/CelluleCorr.h"
#include "correcteur/panneaux/ModeleDetections.h"
#include "correcteur/panneaux/ObjetDetection.h"
#include "correcteur/panneaux/TableContexte.h"
#include "correcteur/panneaux/TableViewCorr.h"
#include "fondation/qt/CelluleTableVue.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Which rows count as the same one across a rebuild: their row objects, by address.
bool Contient(const std::vector<const ObjetDetection*>& objets, const ObjetDetection* objet) {
    return std::find(objets.begin(), objets.end(), objet) != objets.end();
}

} // namespace

DetectionsView::DetectionsView(QWidget* parent)
    : PanneauDetails(parent), monModele(new ModeleDetections(this)), maTableDetections(new OutlineViewCorr),
      maPlaceBarreRecherche(new QWidget), maPlaceBarreStyle(new QWidget), monConteneurDetections(new QWidget),
      maVueDetectionsAvecContexte(new QWidget), mesBindings(std::make_unique<DetectionsViewBindings>()) {
    setObjectName(QStringLiteral("detectionsView"));
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    maPlaceBarreRecherche->setObjectName(QStringLiteral("placeBarreRecherche"));
    maPlaceBarreStyle->setObjectName(QStringLiteral("placeBarreStyle"));
    for (QWidget* place : {maPlaceBarreRecherche, maPlaceBarreStyle}) {
        auto* disposition = new QVBoxLayout(place);
        disposition->setContentsMargins(0, 0, 0, 0);
        place->hide();
        colonne->addWidget(place);
    }
    monConteneurDetections->setObjectName(QStringLiteral("conteneurDetections"));
    colonne->addWidget(monConteneurDetections, 1);
    maPile = new QStackedLayout(monConteneurDetections);
    maPile->setContentsMargins(0, 0, 0, 0);
    maTableDetections->setObjectName(QStringLiteral("tableDetections"));
    maVueDetectionsAvecContexte->setObjectName(QStringLiteral("vueDetectionsAvecContexte"));
    new QVBoxLayout(maVueDetectionsAvecContexte);
    maVueDetectionsAvecContexte->layout()->setContentsMargins(0, 0, 0, 0);
    // Both views were created without a parent; adding them to the stack makes them children of
    // monConteneurDetections, which then owns them.
    maPile->addWidget(maTableDetections);
    maPile->addWidget(maVueDetectionsAvecContexte);
    maPile->setCurrentWidget(maTableDetections);

    // The outline: its look, its cells, its questions to the list.
    maTableDetections->awakeFromNib();
    maTableDetections->InstalleCellulesDetections();
    maTableDetections->setModel(monModele);
    maTableDetections->MetsDelegate(this);
    maTableDetections->setHeaderHidden(true);
    // The row's text takes what the correction column leaves; the correction column has a width of
    // its own (fitting it to its contents would lay out a thousand rows at every rebuild).
    maTableDetections->header()->setStretchLastSection(false);
    // The per-column modes need columns that already exist, so the model must be set before these
    // calls.
    maTableDetections->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    maTableDetections->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    maTableDetections->header()->resizeSection(1, kLargeurColonneCorrection);
    maTableDetections->setSelectionMode(QAbstractItemView::ExtendedSelection);
    maTableDetections->assistant()->MetsCible(this);
    maTableDetections->MetsDataSource(this);
    // A choice made in a row's pop-up comes back through the model to outlineViewSetObjectValue,
    // and the model gets that call's result.
    monModele->MetsReceveurChoix([this](const QModelIndex& index, const QVariant& valeur) {
        return outlineViewSetObjectValue(valeur, index);
    });
    construisBarreRecherche();
    construisBarreStyle();
    construisTableContexte();
    connect(maTableDetectionsAvecContexte->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { tableViewSelectionDidChange(); });

    connect(maTableDetections, &QTreeView::expanded, this,
            [this](const QModelIndex& item) { itemDidExpand(item); });
    connect(maTableDetections, &QTreeView::collapsed, this,
            [this](const QModelIndex& item) { itemDidCollapse(item); });
    // The selection model exists only once setModel has run, and another setModel would bring a
    // new one without this connection.
    connect(maTableDetections->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionAChange(); });
}

DetectionsView::~DetectionsView() {
    // The outline goes before the model it reads.
    maTableDetections->MetsDelegate(nullptr);
}

// ---- What the window calls

void DetectionsView::setFenCorrecteur(IFenCorrecteurCocoa* fenetre) {
    PanneauDetails::setFenCorrecteur(fenetre);
    // A null window also withdraws the preferences, so the model does not keep a pointer obtained
    // from the previous window.
    MetsDefautsUtilisateur(fenetre ? fenetre->defautsUtilisateur() : nullptr);
}

void DetectionsView::MetsDefautsUtilisateur(IDefautsUtilisateur* defauts) {
    monModele->defauts().MetsDefauts(defauts);
}

void DetectionsView::setCtrlCorrecteur(CtrlCorrecteurImpl* controleur) {
    // The base class must take the controller first, since the refresh at the end reads it back
    // through ctrlCorrecteur(). A null controller is accepted: the size factor is skipped and the
    // list shows maRacineSansControleur.
    PanneauDetails::setCtrlCorrecteur(controleur);
    mesBindings->setCtrlCorrecteur(controleur);
    maTableDetections->MetsCtrlCorrecteur(controleur);
    monModele->valeurs().MetsConseil([](int section) { return CtrlCorrecteurImpl::DonneConseil(section); });
    // Rows whose values an earlier list built keep them only at this list's size.
    if (controleur)
        controleur->MetsFacteurTailleTexte(textSizeMultiplier());
    rafraichisListeDetections();
}

void DetectionsView::rafraichisListeDetections() {
    if (monDemantelement)
        return;
    CtrlCorrecteurImpl* controleur = ctrlCorrecteur();
    maRacine = controleur ? controleur->DonneRacineListeDetections() : maRacineSansControleur;
    const bool modeStyle = controleur && controleur->EstEnModeStyle();
    setAfficherBarreStyle(modeStyle);
    rafraichisBarreStyle();
    // The repetitions of the style mode leave room for their own marks at the left.
    const bool repetitions = modeStyle && controleur->DonnePanneauStyle() == 0;
    maMargeGauche = repetitions ? 15 : 5;
    // The margin goes to the values before either view is filled, so that the rows built below
    // already use it.
    monModele->valeurs().MetsMargeGauche(maMargeGauche);
    maTableDetections->setContentsMargins(0, repetitions ? 2 : 0, 0, 0);
    const int mode = controleur && controleur->EstPrismeDeMots() ? kModeContexte : kModeOutline;
    if (mode == kModeContexte)
        rafraichisDetectionsAvecContexte();
    else
        rafraichisDetections();
    // Out of the table's mode, the table has no rows.
    if (mode != kModeContexte)
        monModeleContexte->MetsRacine(nullptr);
    // The stack turns only after the new view has been filled, and only when the mode really
    // changes; an ordinary refresh leaves the visible page alone.
    if (mode != monModeListeDetections) {
        monModeListeDetections = mode;
        maPile->setCurrentWidget(mode == kModeContexte ? maVueDetectionsAvecContexte
                                                       : static_cast<QWidget*>(maTableDetections));
    }
}

// Rebuilds the outline in three steps: note the selected and current rows by their row objects,
// reset the model and reopen the rows from their stored state, then select again the rows that
// were found and can be seen.
void DetectionsView::rafraichisDetections() {
    OutlineViewCorr& outline = *maTableDetections;
    // Reduced indentation when the first row is no title: the rows start at the left edge.
    bool reduit = false;
    if (maRacine && maRacine->DonneNombreEnfantsVisibles() >= 1) {
        ElementLDD* premier = maRacine->DonneEnfant(0);
        reduit = premier && !premier->EstTitreDeSection() && !premier->EstTitre();
    }
    outline.setReduitIndentation(reduit);

    // Stays raised from before the reset until the selection is back, so that the passing changes
    // made by the rebuild can be told from the user's own.
    ignoreChgmtSel = true;
    // The rows selected, as the list last saw them: the tree may have changed since, so the selection's
    // own row numbers no longer say which rows they were.
    mesARetrouver = monModele->DonneSelection();
    const bool avaitSelection = !mesARetrouver.empty();
    // The row the arrows move from, found again like the selection.
    const ObjetDetection* courant = monModele->ObjetDe(outline.currentIndex());

    monModele->MetsRacine(maRacine);
    monModele->Reinitialise();
    std::vector<QModelIndex> retrouves;
    // expand() emits its signal at once. With the flag raised, itemDidExpand returns immediately,
    // so reopening rows neither rewrites their state nor saves sections in the preferences.
    monRetablissement = true;
    retablisEtatOuvertureTriangleRecursif(QModelIndex(), avaitSelection ? &retrouves : nullptr);
    monRetablissement = false;
    mesARetrouver.clear();

    if (avaitSelection) {
        // A row stands in the outline only while every row above it is open.
        QItemSelection selection;
        for (const QModelIndex& index : retrouves) {
            // The recursion also collects rows inside closed ones, hence this climb: a found row
            // whose grandparent is closed is left out even if its parent is open.
            bool visible = true;
            for (QModelIndex p = index.parent(); p.isValid() && visible; p = p.parent())
                visible = outline.isExpanded(p);
            if (visible)
                selection.select(index, index.siblingAtColumn(monModele->columnCount() - 1));
        }
        if (selection.isEmpty())
            outline.selectionModel()->clearSelection();
        else
            outline.selectionModel()->select(selection,
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The first selected row becomes current by default; the former current row takes its
        // place if it was found and is selected again. NoUpdate moves the current row without
        // touching the selection just made. When nothing was selected before the rebuild, this
        // whole block is skipped and the current row is not restored.
        QModelIndex nouveauCourant =
            selection.isEmpty() ? QModelIndex() : QModelIndex(selection.front().topLeft());
        for (const QModelIndex& index : retrouves)
            if (courant && monModele->ObjetDe(index) == courant && selection.contains(index))
                nouveauCourant = index;
        if (nouveauCourant.isValid())
            outline.selectionModel()->setCurrentIndex(nouveauCourant, QItemSelectionModel::NoUpdate);
    }
    ignoreChgmtSel = false;
}

// Walks the whole tree depth first, closed rows included, so that a row hidden for now already has
// its own state when its parent opens. The rows to find again are added to `retrouves` from top to
// bottom; it is null when there was no selection to restore.
void DetectionsView::retablisEtatOuvertureTriangleRecursif(const QModelIndex& item,
                                                           std::vector<QModelIndex>* retrouves) {
    const int n = monModele->rowCount(item);
    for (int i = 0; i < n; ++i) {
        // Asked through the model, so that missing row objects are made.
        const QModelIndex enfant = monModele->index(i, 0, item);
        ObjetDetection* objet = monModele->ObjetDe(enfant);
        if (!objet)
            continue;
        if (retrouves && Contient(mesARetrouver, objet))
            retrouves->push_back(enfant);
        ElementLDD* element = objet->monElementLDD();
        // Language groupings are opened whatever their stored state, in line with
        // outlineViewShouldCollapseItem, which refuses to fold them.
        if (objet->estOuvert() || element->DonneTypeRangee() == ElementLDD::kRangeeRegroupementLangue)
            maTableDetections->expand(enfant);
        retablisEtatOuvertureTriangleRecursif(enfant, retrouves);
    }
}

void DetectionsView::itemDidExpand(const QModelIndex& item) {
    if (monRetablissement || monDemantelement)
        return;
    ObjetDetection* objet = monModele->ObjetDe(item);
    if (!objet)
        return;
    // Children that were open before their parent was folded open again with it. Each expand()
    // here emits the signal for the child, so this handler runs for it in turn and the reopening
    // goes down level by level.
    const int n = monModele->rowCount(item);
    for (int i = 0; i < n; ++i) {
        const QModelIndex enfant = monModele->index(i, 0, item);
        const ObjetDetection* o = monModele->ObjetDe(enfant);
        if (o && o->estOuvert() && !maTableDetections->isExpanded(enfant))
            maTableDetections->expand(enfant);
    }
    // The state is read back from the outline rather than assumed, so what is stored, and saved
    // for a section title, is what the outline really shows.
    objet->setEstOuvert(maTableDetections->isExpanded(item));
    if (objet->monElementLDD()->EstTitreDeSection())
        enregistreEtatOuverture(*objet);
}

bool DetectionsView::outlineViewShouldCollapseItem(const QModelIndex& item) const {
    // Leaves, language groupings and rows without an element answer false, and itemDidCollapse
    // then opens them again.
    ElementLDD* element = monModele->ElementDe(item);
    return element && !element->EstFeuille() &&
           element->DonneTypeRangee() != ElementLDD::kRangeeRegroupementLangue;
}

void DetectionsView::itemDidCollapse(const QModelIndex& item) {
    if (monRetablissement || monDemantelement)
        return;
    ObjetDetection* objet = monModele->ObjetDe(item);
    if (!objet)
        return;
    // A row that may not fold opens again at once.
    if (!outlineViewShouldCollapseItem(item)) {
        // The flag keeps itemDidExpand from handling this forced opening as if the user had asked
        // for it; the stored state stays as it was.
        monRetablissement = true;
        maTableDetections->expand(item);
        monRetablissement = false;
        return;
    }
    // Folded away with a closed ancestor, the row keeps its own state.
    for (ElementLDD* ancetre = objet->monElementLDD()->DonneParentVisible(); ancetre && ancetre != maRacine;
         ancetre = ancetre->DonneParentVisible()) {
        // Take an open row B under section A. Closing A stores A as closed; if B then collapses
        // too, the climb meets the closed A and returns, so B stays marked open and itemDidExpand
        // reopens it along with A. An ancestor without a row object ends the climb, and the row's
        // own closing is then recorded.
        const ObjetDetection* o = ObjetDetection::DonneObjetDe(ancetre);
        if (!o)
            break;
        if (!o->estOuvert())
            return;
    }
    objet->setEstOuvert(false);
    if (objet->monElementLDD()->EstTitreDeSection())
        enregistreEtatOuverture(*objet);
}

void DetectionsView::enregistreEtatOuverture(ObjetDetection& objet) {
    ElementLDD* element = objet.monElementLDD();
    const int section = element->DonneSection();
    // Sections numbered 10 and above are saved under their filter instead of their number; if such
    // a section has no filter, nothing is saved.
    if (section >= 10) {
        if (const Prisme* filtre = element->DonneFiltre())
            monModele->defauts().EnregistreSectionStyle(*filtre, objet.estOuvert());
    } else {
        monModele->defauts().EnregistreSection(section, objet.estOuvert());
    }
}

void DetectionsView::preparationEnCasDeDestructionMalpropre() {
    if (monDemantelement)
        return;
    // Raised first, so that any signal sent while the links are being cut finds the handlers
    // already silent. It is not lowered again here, and a second call returns at once.
    monDemantelement = true;
    maTableDetections->MetsDelegate(nullptr);
    maTableDetections->MetsDataSource(nullptr);
    maRacine = nullptr;
    // Silently: the window goes, and nothing more is laid out in it.
    monModele->Oublie();
}

void DetectionsView::setTextSizeMultiplier(double facteur) {
    PanneauDetails::setTextSizeMultiplier(facteur);
    // The values and the cells take the new factor before the rows are rebuilt; otherwise the
    // rebuild would still use the old size. During teardown the factor is stored but nothing is
    // refreshed.
    monModele->valeurs().MetsTextSizeMultiplier(facteur);
    if (auto* cellules = maTableDetections->DonneDelegueCellules())
        cellules->MetsMultiplicateurTaille(facteur);
    if (monDemantelement)
        return;
    // The controller marks its rows changed; the heights of every row change with the fonts.
    if (CtrlCorrecteurImpl* controleur = ctrlCorrecteur())
        controleur->MetsFacteurTailleTexte(facteur);
    if (monModeListeDetections == kModeOutline)
        rafraichisDetections();
    else
        rafraichisDetectionsAvecContexte();
}

// ---- The outline's questions

std::optional<bool> DetectionsView::outlineViewDessineTriangle(OutlineViewCorr&, const QModelIndex& rangee) {
    // The answer is always a definite yes or no, never an empty optional: a row without an element
    // gets no triangle.
    ElementLDD* element = monModele->ElementDe(rangee);
    return element && element->EstTitre();
}

int DetectionsView::outlineViewLevelForItem(OutlineViewCorr&, const QModelIndex& item) {
    ElementLDD* element = monModele->ElementDe(item);
    if (!element)
        return 0;
    int niveau = 0;
    // Only ancestors count, not the row itself, and the root is left out. A row below two
    // indenting ancestors and one that does not indent is at level 2.
    for (ElementLDD* p = element->DonneParentVisible(); p && p != maRacine; p = p->DonneParentVisible())
        if (p->EstNiveauIndentation())
            ++niveau;
    return niveau;
}

bool DetectionsView::outlineViewShouldSelectItem(OutlineViewCorr&, const QModelIndex& item) {
    ElementLDD* element = monModele->ElementDe(item);
    // An index without an element cannot be selected.
    return element && element->EstSelectionnable();
}

double DetectionsView::outlineViewHeightOfRowByItem(OutlineViewCorr& outline, const QModelIndex& item) {
    ElementLDD* element = monModele->ElementDe(item);
    // An index without an element takes the ordinary row height. Scaling comes before rounding: a
    // base of 18 at factor 1.25 gives 22.5, hence a height of 23.
    const double base = element && element->EstTitreDeSection() ? kHauteurTitreSection : outline.rowHeight();
    return std::round(textSizeMultiplier() * base);
}
