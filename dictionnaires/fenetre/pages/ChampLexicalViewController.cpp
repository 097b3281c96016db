/*
 * Drives a page that shows one set of results twice, as an outline of rows and as a word cloud,
 * with a definition beside them. afficheToi is the way in: a secondary controller only fills the
 * definition, while a primary one redoes the title, the cloud and the rows. A selection in the
 * outline travels the other way: the controller takes the word first, then its definitions are
 * refreshed and the matching sense is selected. Rows point into the controller's results, so a
 * display replaces them all. State restoring and printing each change the views temporarily and
 * depend on the order of their steps.
 */
#include "dictionnaires/fenetre/pages/ChampLexicalViewController.h"

#include "application/Appli.h"
#include "application/StockagesPrefs.h"
#include "application/impression/UtilitairesImpression.h"
#include "dictionnaires/controle/CtrlChampLexical.h"
#include "dictionnaires/controle/EtatChampLexical.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "dictionnaires/fenetre/pages/ChLexDataSource.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "dictionnaires/fenetre/pages/OutlineSensCategories.h"
#include "fondation/BullesDAide.h"
#include "fondation/StJetonCompteur.h"
#include "fondation/qt/AttrStringPourHTMLRapide.h"
#include "fondation/qt/Boutons.h"
#include "fondation/qt/DLevelIndicatorCell.h"
#include "fondation/qt/DOutlineView.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/ResultatsChLex.h"
#include "vitrane/CouleurFondView.h"
#include "vitrane/DCToolbarTronqueeAvecMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QTextDocument>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Initialising this constant registers Cree under kClasse, which is how the factory can make the
// page. The value true carries nothing; the constructor mentions the constant just to count it as
// used.
const bool gEnregistreChampLexical = [] {
    FabriqueVuesPagesWeb::Instance().EnregistreClasse(ChampLexicalViewController::kClasse, ChampLexicalViewController::Cree);
    return true;
}();

// One static pointer handed out by reference, so MetsDefautsUtilisateur and DefautsChLex share it.
// It is not owned: whoever sets it keeps the object alive until it is replaced or set back to
// null.
IDefautsUtilisateur*& DefautsImposesChLex() {
    static IDefautsUtilisateur* defauts = nullptr;
    return defauts;
}

// The user defaults of the divider: the ones set, else the application's (made in `stock`).
IDefautsUtilisateur* DefautsChLex(std::unique_ptr<IDefautsUtilisateur>& stock) {
    if (DefautsImposesChLex())
        return DefautsImposesChLex();
    Appli* appli = Appli::DonneAppli();
    // Without an application or its preferences the result is null, and both divider methods then
    // leave things as they are.
    if (!appli || !appli->DonnePrefs())
        return nullptr;
    // The returned pointer belongs to `stock` and dies with the caller's unique_ptr, so callers
    // keep `stock` in scope for as long as they use it.
    stock = std::make_unique<DefautsUtilisateurPrefs>(*appli->DonnePrefs());
    return stock.get();
}

const DescripteurTri kTriForceDescendant{UniChaine("Force"), false};
// Width of the strength column.
constexpr int kLargeurForceChLex = 90;

} // namespace

// ---------------------------------------------------------------------------------------------------
// Construction

ChampLexicalViewController::ChampLexicalViewController(QWidget* parent)
    : ChampLexicalViewController(new ChLexDataSource(nullptr), new ChLexDelegate(nullptr), parent) {}

// The base class needs the source and the delegate before this page's members exist, so the public
// constructor makes them with a null page and the body links them afterwards. That link comes
// before ConstruisVues, because ConstruisVolet already configures both; enregistreWebView comes
// after it, because it is passed views made during the construction.
ChampLexicalViewController::ChampLexicalViewController(ChLexDataSource* source, ChLexDelegate* delegue, QWidget* parent)
    : PageOutlineFiltree(source, delegue, parent, {25, 26, 27, 28, 29, 30}), maSource(source), monDelegue(delegue) {
    (void)gEnregistreChampLexical;
    source->setParent(this);
    delegue->setParent(this);
    source->setMonTab(this);
    delegue->setMonTab(this);
    ConstruisVues(parent);
    enregistreWebView(maVueNuage, true);
    enregistreWebView(maVueDef, false);
    MetsVuePrincipale(maVue);
}

// The delegate is a child of this page and is told about it through setMonTab. Detaching it first
// keeps the outline from calling back into a page that is being destroyed.
ChampLexicalViewController::~ChampLexicalViewController() {
    // The views go with the page base (maVue), once this page's filters no longer see their events.
    maListeView()->setDelegate(nullptr);
    // A cloud refresh may still be pending at the next turn of the event loop; it must not fire
    // during the teardown.
    monMinuteurNuage->stop();
}

std::unique_ptr<IVuePage> ChampLexicalViewController::Cree(QWidget* parent) {
    return std::make_unique<ChampLexicalViewController>(parent);
}

// Null goes back to the application's preferences. The constructor reads the divider's share, so
// defaults meant for a page's initial position have to be set before that page is created.
void ChampLexicalViewController::MetsDefautsUtilisateur(IDefautsUtilisateur* defauts) { DefautsImposesChLex() = defauts; }

// Builds from the outside in. The panes must exist before ConstruisVolet fills the first one, both
// places of the cloud before ConstruisNuage, and both panes must be in the splitter before the
// saved share is applied, since sizes go by pane index.
void ChampLexicalViewController::ConstruisVues(QWidget* parent) {
    maVue = new QWidget(parent);
    maVue->setObjectName(QStringLiteral("ChampLexicalView"));
    auto* page = new QVBoxLayout(maVue);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The filter bar of the outline over the whole page: it stays while the cloud is maximised.
    monFondRecherche()->setParent(maVue);
    monFondRecherche()->MetsStyle(7);
    page->addWidget(monFondRecherche());

    // The body: the split view and, over it, the place of the maximised cloud (same cell).
    monCorps = new QWidget(maVue);
    auto* corps = new QGridLayout(monCorps);
    corps->setContentsMargins(0, 0, 0, 0);
    monSplitPrincipal = new QSplitter(Qt::Horizontal, monCorps);
    monSplitPrincipal->setObjectName(QStringLiteral("splitPrincipal"));
    monPremierPanneau = new QWidget(monSplitPrincipal);
    monPremierPanneau->setObjectName(QStringLiteral("vue1"));
    monPremierPanneau->setMinimumWidth(kLargeurMinPremierPanneau);
    monDernierPanneau = new QWidget(monSplitPrincipal);
    monDernierPanneau->setObjectName(QStringLiteral("vue2"));
    monDernierPanneau->setMinimumWidth(kLargeurMinDernierPanneau);
    monSplitPrincipal->addWidget(monPremierPanneau);
    monSplitPrincipal->addWidget(monDernierPanneau);
    // The outline's pane may be dragged down to zero width, the state PrepareImpression tests for.
    // The other pane may not, so the definition and the small cloud keep their minimum width.
    monSplitPrincipal->setCollapsible(0, true);
    monSplitPrincipal->setCollapsible(1, false);
    monSplitPrincipal->setStretchFactor(0, 1);
    monSplitPrincipal->setStretchFactor(1, 1);
    maPlaceMaximisee = new QWidget(monCorps);
    maPlaceMaximisee->setObjectName(QStringLiteral("conteneurNuageMaximisay"));
    // It shares the split view's grid cell and would lie over it if it were shown from the start.
    maPlaceMaximisee->hide();
    maPlaceMaximisee->installEventFilter(this);
    corps->addWidget(monSplitPrincipal, 0, 0);
    corps->addWidget(maPlaceMaximisee, 0, 0);
    page->addWidget(monCorps, 1);

    ConstruisVolet(monPremierPanneau);

    // The last pane: the definition, the small cloud under it.
    auto* droite = new QVBoxLayout(monDernierPanneau);
    droite->setContentsMargins(0, 0, 0, 0);
    droite->setSpacing(0);
    maVueDef = new QuilWebView(monDernierPanneau);
    maVueDef->setObjectName(QStringLiteral("monWVDef"));
    maPlaceMinimisee = new QWidget(monDernierPanneau);
    maPlaceMinimisee->setObjectName(QStringLiteral("conteneurNuageMinimisay"));
    maPlaceMinimisee->installEventFilter(this);
    droite->addWidget(maVueDef, 1);
    // Added without stretch: its height is the fixed one set by AjusteHauteurNuageMinimise, and
    // the definition takes what is left.
    droite->addWidget(maPlaceMinimisee);
    monDernierPanneau->installEventFilter(this);

    ConstruisNuage();
    RetablisPositionDivider();
    // The page starts with the options bar closed; retablisEtat opens it when the restored filter
    // uses a degree or a value.
    afficheBarreOptions(false);
}

void ChampLexicalViewController::ConstruisVolet(QWidget* volet) {
    auto* disposition = new QVBoxLayout(volet);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    disposition->addWidget(monFondOptions());
    disposition->addWidget(maListeView(), 1);

    // The word and its strength, drawn as a bar from 0 to 1; the rows also carry their category.
    maSource->MetsColonnes({{kClefPremiereDOV, QString(), DescripteurTri(kClefPremiereDOV.DonneNom(), true)},
                            {kClefForceDOV, QString(), kTriForceDescendant}});
    auto* force = new DLevelIndicatorCell(maListeView());
    force->setMinValue(0);
    force->setMaxValue(1);
    // Column 1 is the strength because it comes second in MetsColonnes; the two orders must stay
    // in step. The view does not take ownership of an item delegate, hence the outline as its
    // parent.
    maListeView()->setItemDelegateForColumn(1, force);
    // Left on, the last section would take up the spare width and override its Fixed mode. Off,
    // the word column absorbs it: in a header 400 wide the strength keeps 90 and the word gets
    // 310.
    maListeView()->header()->setStretchLastSection(false);
    maListeView()->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    maListeView()->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    maListeView()->header()->resizeSection(1, kLargeurForceChLex);
    monDelegue->prendsFonteDefaut(PoliceTexte{});
}

void ChampLexicalViewController::setCtrlFen(FenDictionnairesCocoa* fenetre) {
    PageOutlineFiltree::setCtrlFen(fenetre);
    maListeView()->setMenu(fenetre ? fenetre->menuCtxlTableView() : nullptr);
}

// Resizing runs as a chain: the last pane sets the height of the small place, whose own Resize
// then places the cloud's container, and a Resize of the web view asks for a new cloud, since its
// layout depends on the view's size. A Show alone does not ask for one. Events are observed here
// and the base class decides whether they are consumed.
bool ChampLexicalViewController::eventFilter(QObject* objet, QEvent* evenement) {
    const QEvent::Type type = evenement->type();
    if (type == QEvent::Resize || type == QEvent::Show) {
        if (objet == monDernierPanneau)
            AjusteHauteurNuageMinimise();
        else if (objet == maPlaceMinimisee || objet == maPlaceMaximisee)
            PlaceConteneurNuage();
        else if (objet == maVueNuage && type == QEvent::Resize)
            afficheNuage_();
    }
    return PageOutlineFiltree::eventFilter(objet, evenement);
}

void ChampLexicalViewController::AjusteHauteurNuageMinimise() {
    // 0.71 × the pane's width + 24, but never more than half its height.
    const double voulue = kRapportHauteurNuage * monDernierPanneau->width() + kHauteurSupNuage;
    // For a pane 400 wide and 800 high, 0.71 × 400 + 24 = 308 is under the ceiling of 400, so the
    // place is 308 high. At 500 high the ceiling of 250 wins and the definition keeps the other
    // half.
    const double plafond = monDernierPanneau->height() / 2.0;
    maPlaceMinimisee->setFixedHeight(static_cast<int>(std::floor(std::min(voulue, plafond))));
}

// ---------------------------------------------------------------------------------------------------
// The page's controller

std::optional<CtrlDictionnaires*> ChampLexicalViewController::monOuvrage() { return monCtrl; }

// Keeps the pointer without owning it and displays nothing; the display is left to afficheToi.
bool ChampLexicalViewController::prendsOuvrage(CtrlDictionnaires* ctrl) {
    if (!ctrl)
        return true;
    auto* champ = dynamic_cast<CtrlChampLexical*>(ctrl);
    if (champ == monCtrl)
        return false;
    monCtrl = champ;
    return true;
}

// A null controller displays again the one already held. The secondary case returns early, so
// showing a definition leaves monCtrl, the rows and the cloud alone.
void ChampLexicalViewController::afficheToi(CtrlDictionnaires* ctrl) {
    if (!maVue)
        return;
    if (ctrl && ctrl->EstSecondaire()) {
        afficheDocumentDef(ctrl->DonneXML());
        return;
    }
    if (ctrl)
        monCtrl = dynamic_cast<CtrlChampLexical*>(ctrl);
    if (!monCtrl)
        return;
    afficheTitre(monCtrl->DonneTitre(UniChaine(), 1));
    maSource->MetsTitreColonne(kClefForceDOV, VersQString(InterfaceAnalex::DonneChaineForce(monCtrl->DonneLangue())));
    // The controller remembers whether its cloud was maximised; the page takes that setting over
    // without animation before the cloud is asked for.
    afficherNuageMaximisay(monCtrl->monNuageMaximisay, false);
    afficheNuage_();
    // Restoring a state, the list comes without its default selection: the state's follows.
    afficheListe(!jeRetablisUnEtat);
    ajusteHistoriqueNavigationNuage();
}

void ChampLexicalViewController::afficheTitre(const UniChaine& titre) {
    // The spaces leave room for the revealer; markup would fold them.
    monTitre = TexteAttribue(UniChaine(u"   "));
    monTitre += AttrStringPourHTMLRapide(titre, 2, 5);
    // A column heading takes plain text, so the attributes are dropped here; monTitre keeps them
    // for the print of a window without results.
    maSource->MetsTitreColonne(kClefPremiereDOV, VersQString(monTitre.DonneTexte()));
}

void ChampLexicalViewController::afficheDocumentDef(const UniChaine& xml) {
    afficheXMLDansWebView(maVueDef, xml);
    maVueDef->update();
}

// The outline takes the factor as it is, the definition the factor times its own ratio. The cloud
// is not scaled here.
void ChampLexicalViewController::MetsFacteurTexte(double facteur) {
    maVueDef->setTextSizeMultiplier(facteur * kRapportZoomDefinition);
    monDelegue->outlineViewSetTextSizeMultiplier(*maListeView(), static_cast<float>(facteur));
}

// Only the definition offers itself as search client, and only while it or a widget inside it has
// the focus.
IClientBarreRecherche* ChampLexicalViewController::clientRecherche() {
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == maVueDef || maVueDef->isAncestorOf(focus)))
        return maVueDef;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// The outline

void ChampLexicalViewController::afficheListe(bool selectionParDefaut) {
    const ResultatsChLex* resultats = monCtrl ? monCtrl->DonneResultats() : nullptr;
    // The rows point into the controller's results: without results they go too (an empty root).
    std::shared_ptr<LigneDOV> racine = resultats ? ConstruisRacineChLex(*resultats, *monCtrl)
                                                 : LignesHautOutline(0).CreeRacine();
    // The window is not redrawn over the intermediate states.
    maListeView()->setUpdatesEnabled(false);
    remplaceRacine(std::move(racine), selectionParDefaut);
    maListeView()->setUpdatesEnabled(true);
    remplisFiltresNuage();
    remplisFiltresSens();
    metsBoutonsBarreFiltres();
    // Comes last, so that the new rows and the refilled filters are in place when the selection
    // changes.
    if (selectionParDefaut)
        selectionDeDefaut();
}

void ChampLexicalViewController::selectionDeDefaut() {
    // The revealer and every row are opened first, so that the first leaf lies on a visible row.
    // The scroll comes after the selection, which may itself have moved the list.
    metsDevoileur(true);
    maListeView()->ouvreToutesLesLignes(true);
    if (maListeView()->numberOfRows() > 0)
        maListeView()->selectionnePremiereFeuille();
    else
        selectionAChange();
    maListeView()->scrollToTop();
}

void ChampLexicalViewController::selectionAChange() {
    if (!monCtrl)
        return;
    LigneDOV* item = maListeView()->donneItemSelectionne();
    // With nothing selected the controller keeps its last word, and the definition stays as it is.
    if (!item)
        return;
    // The controller must hold the new word before its definitions are refreshed; the other way
    // round they would be refreshed for the previous one.
    prendsSelectionListe();
    if (CtrlDictionnaires* definitions = monCtrl->DonneCtrlDefinitions())
        definitions->Rafraichis();
    // False because the selection comes from the list: the list must not be driven again by its
    // own change.
    selectionneLeSens(DonneSensChLex(item), false);
}

void ChampLexicalViewController::prendsSelectionListe() {
    synchroniseSelectionAvecOuvrage();
    afficheMotRemplacement();
}

void ChampLexicalViewController::synchroniseSelectionAvecOuvrage() {
    if (!monCtrl)
        return;
    const EntreeChLex* entree = DonneEntreeChLex(maListeView()->donneItemSelectionne());
    UniChaine texte;
    monCtrl->DonneTexteSelection(entree, texte);
    // A selected row without an entry, or no selection, passes a null word, so the controller does
    // not keep a word the list no longer shows as selected.
    monCtrl->MetsSelection(entree ? entree->DonneMotResultat() : nullptr, texte);
}

void ChampLexicalViewController::doubleCliqueLigne(bool alt) {
    const EntreeChLex* entree = DonneEntreeChLex(maListeView()->DonneItemClique());
    if (!monCtrl || !entree || !entree->DonneMotResultat())
        return;
    // Cloned before the window is called: the call may replace the results, and a plain pointer
    // into them would then dangle. For the same reason `entree` is not used after it.
    std::unique_ptr<InterfaceAnalex_MotResultat> courant;
    if (const InterfaceAnalex_MotResultat* mot = monCtrl->DonneMotResultat())
        courant = mot->Clone();
    ElementRecherche element;
    // Alt asks for the definitions explicitly; 0 names no type.
    element.tag = alt ? CtrlDictionnaires::kTypeDefinitions : 0;
    element.objet = std::shared_ptr<const InterfaceAnalex_MotResultat>(entree->DonneMotResultat()->Clone());
    if (FenDictionnairesCocoa* fenetre = ctrlFen())
        fenetre->motCliquePourDef(element);
    // The window may show another field meanwhile: the sense of that field holding this page's word.
    if (courant)
        SelectionneSensDuMot(courant.get(), true);
}

void ChampLexicalViewController::SelectionneSensDuMot(const InterfaceAnalex_MotResultat* mot, bool aussiListe) {
    const ResultatsChLex* resultats = monCtrl ? monCtrl->DonneResultats() : nullptr;
    if (resultats && mot)
        selectionneLeSens(resultats->DonneSensDe(*mot), aussiListe);
}

QMenu* ChampLexicalViewController::menuPourItem(LigneDOV* item) {
    // Done before the menu is built, so that the controller's selection matches the list. The
    // menu's word still comes from `item`, and a row without a word gives a null word and an empty
    // text.
    prendsSelectionListe();
    const EntreeChLex* entree = DonneEntreeChLex(item);
    const InterfaceAnalex_MotResultat* mot = entree ? entree->DonneMotResultat() : nullptr;
    return menuRechercheLigne(mot, mot ? entree->DonneMot() : UniChaine(), CtrlDictionnaires::kTypeChampLexical);
}

// ---------------------------------------------------------------------------------------------------
// States

void ChampLexicalViewController::remplisEtat(EtatAbstrait* etat, CtrlDictionnaires*) {
    // Copies what the views show at this moment. The word of origin read back by retablisEtat is
    // not filled in here.
    auto* champ = dynamic_cast<EtatChampLexical*>(etat);
    if (!champ)
        return;
    champ->monEtatOutline = maListeView()->donneEtat();
    champ->monEtatDevoileur = devoileurOuvert() ? 1 : 0;
    const EtatFiltre filtre = donneEtatFiltre();
    champ->maChaineRecherche = filtre.chaine;
    champ->monDegreRecherche = filtre.degre;
    champ->maValeurRecherche = filtre.valeur;
}

// Rows first, then what rests on them: reload and filter, the outline's state, the sense of
// origin, the revealer, and finally the selection handed to the controller with its definitions
// refreshed. Without a controller of this page's type, the state is applied to the rows already
// there.
void ChampLexicalViewController::retablisEtat(const EtatAbstrait* etat, CtrlDictionnaires* ctrl) {
    const auto* champ = dynamic_cast<const EtatChampLexical*>(etat);
    auto* ctrlChamp = dynamic_cast<CtrlChampLexical*>(ctrl);
    if (!maVue || !champ)
        return;
    if (ctrlChamp) {
        // The refresh and the filter in one reload; the page shown without a default selection.
        const std::unique_ptr<StJetonCompteur> jeton = maListeView()->creeJetonReloadData();
        monCtrl = ctrlChamp;
        // Makes afficheToi call afficheListe(false). It is lowered as soon as Rafraichis returns,
        // so it covers only a display made during that call.
        jeRetablisUnEtat = true;
        ctrlChamp->Rafraichis();
        jeRetablisUnEtat = false;
        metsEtatFiltre({champ->maChaineRecherche, champ->monDegreRecherche, champ->maValeurRecherche});
    }
    // Outside the block on purpose: the token has been released and the rows reloaded, so the
    // saved state meets the final rows.
    maListeView()->retablisEtat(champ->monEtatOutline);
    // A search text alone does not open the bar: a text with degree 0 and value 0 leaves it
    // closed.
    afficheBarreOptions(champ->maValeurRecherche != 0 || champ->monDegreRecherche != 0);
    if (champ->DonneMotOrigine())
        SelectionneSensDuMot(champ->DonneMotOrigine(), true);
    metsDevoileur(champ->monEtatDevoileur != 0);
    prendsSelectionListe();
    if (monCtrl)
        if (CtrlDictionnaires* definitions = monCtrl->DonneCtrlDefinitions())
            definitions->Rafraichis();
}

// ---------------------------------------------------------------------------------------------------
// Printing

bool ChampLexicalViewController::PrepareImpression() {
    // A first size of 0 means the outline's pane is collapsed. The answer must go back to
    // printOperationDidRun, which turns the page's updates on again only when told so; without
    // that call the page would stop repainting.
    const bool replie = monSplitPrincipal->sizes().value(0) == 0;
    if (replie) {
        // Opened for the print, without showing the move.
        maVue->setUpdatesEnabled(false);
        // The total leaves the last pane at least its minimum of 170: a splitter 1000 wide asks
        // for 250 and 750, one 300 wide counts as 420 and asks for 250 and 170.
        const int total = std::max(monSplitPrincipal->width(), 250 + kLargeurMinDernierPanneau);
        monSplitPrincipal->setSizes({250, total - 250});
    }
    // A maximised cloud hides the split view, and the outline to print is inside it.
    if (monNuageMaximisay) {
        monSplitPrincipal->show();
        monFondRecherche()->hide();
    }
    maLargeurPanneauImprime = monSplitPrincipal->sizes().value(0);
    return replie;
}

void ChampLexicalViewController::print() {
    QWidget* fenetre = maVue->window();
    if (!monCtrl || monCtrl->DonneNbResultats() == 0) {
        FenDictionnairesCocoa* ctrlFenetre = ctrlFen();
        UtilitairesImpression::imprimeFenetreSansContenu(fenetre, monTitre,
                                                         ctrlFenetre && ctrlFenetre->uneNoteEstAffichee());
        return;
    }
    const bool replie = PrepareImpression();
    // The print may end after the page is gone; the guarded pointer turns the callback into
    // nothing then.
    QPointer<ChampLexicalViewController> moi(this);
    UtilitairesImpression::imprimeLeTableView(*maListeView(), fenetre, [moi, replie](bool succes) {
        if (moi)
            moi->printOperationDidRun(succes, replie);
    });
}

void ChampLexicalViewController::Imprime(std::shared_ptr<QPrinter> imprimante, const QString& titre,
                                         std::function<void(bool)> fin) {
    bool succes = false;
    if (monCtrl && monCtrl->DonneNbResultats() > 0 && imprimante) {
        const bool replie = PrepareImpression();
        succes = UtilitairesImpression::ImprimeOutline(*imprimante, *maListeView(), titre);
        printOperationDidRun(succes, replie);
    }
    // Always after the call, as the other pages' prints.
    QTimer::singleShot(0, this, [fin = std::move(fin), succes] {
        if (fin)
            fin(succes);
    });
}

// Undoes PrepareImpression in the same way whether the print succeeded or not.
void ChampLexicalViewController::printOperationDidRun(bool, bool panneauReplie) {
    if (panneauReplie) {
        maVue->setUpdatesEnabled(true);
        // The divider back to the far left: the pane collapsed again.
        monSplitPrincipal->setSizes({0, std::max(monSplitPrincipal->width(), 1)});
    }
    if (monNuageMaximisay) {
        monSplitPrincipal->hide();
        monFondRecherche()->show();
    }
}

// ---------------------------------------------------------------------------------------------------
// The divider's share in the user defaults

void ChampLexicalViewController::EnregistrePositionDivider() {
    std::unique_ptr<IDefautsUtilisateur> stock;
    IDefautsUtilisateur* defauts = DefautsChLex(stock);
    const int largeur = monSplitPrincipal->width();
    if (!defauts || largeur <= 0)
        return;
    // The share is taken of the whole width: a pane of 250 in a splitter of 1000 is stored as
    // 0.25. The width test above also prevents a division by zero.
    const double part = static_cast<double>(monSplitPrincipal->sizes().value(0)) / largeur;
    defauts->MetsObjet(UniChaine(kClePositionDivider), sdd::Valeur(part));
}

void ChampLexicalViewController::RetablisPositionDivider() {
    std::unique_ptr<IDefautsUtilisateur> stock;
    IDefautsUtilisateur* defauts = DefautsChLex(stock);
    if (!defauts)
        return;
    const sdd::Valeur valeur = defauts->DonneObjet(UniChaine(kClePositionDivider));
    // A missing value or one that is not a real number becomes -1, which the range test below
    // rejects.
    const double part = valeur.EstReel() ? valeur.DonneReel() : -1;
    // The splitter shares its width in proportion, so the sizes need not be real pixels: 0.25
    // gives 250 and 750. A stored 0, a collapsed pane, is not applied and the default layout
    // stays.
    if (part > 0 && part < 1)
        monSplitPrincipal->setSizes({static_cast<int>(part * 1000), static_cast<int>((1 - part) * 1000)});
}

bool ChampLexicalViewController::ExecuteCommandePage(eCommandePage commande) {
    if (commande == eCommandePage::kPrint) {
        print();
        return true;
    }
    return PageOutlineFiltree::ExecuteCommandePage(commande);
}
