/*
 * Builds and wires the window of the language guides: two stacked layouts, the toolbar, the
 * proposal popup and the window's events. initAvecFen is the way in: it makes the window and its
 * controller, hooks the observers to the guides controller, lets awakeFromNib assemble the
 * widgets, then calls windowDidLoad for the text size, the frame and the column widths. The order
 * matters, since each step uses pointers set by the one before without checking them again. Both
 * layouts need an article view from the page factory; if either is missing, assembly stops early
 * and the whole window is discarded. The toolbar takes widgets kept as members, so these exist
 * before their items are described.
 */
#include "guides/qt/FenGuidesCocoa.h"

#include "application/Appli.h"
#include "application/RestaurationFenetresPropriete.h"
#include "fondation/BullesDAide.h"
#include "fondation/qt/FabriqueVuesPages.h"
#include "fondation/qt/MakeToolbarItem.h"
#include "fondation/qt/MemoireCadreFenetre.h"
#include "fondation/qt/PontsFenetres.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "guides/CtrlGuidesImpl.h"
#include "guides/ItemGrammaire.h"
#include "guides/qt/ArticleOutlineView.h"
#include "guides/qt/FenGuidesImpl.h"
#include "lexivor/ArborescenceGuide.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/XMLGenerateurOuvrage.h"
#include "recherche/AffichagePropositionGuides.h"
#include "recherche/DropTargetSearchField.h"
#include "recherche/FenProposition.h"
#include "vitrane/DCBasculeLangue.h"
#include "vitrane/DCBoutonSegmente.h"
#include "vitrane/DFiltreRechercheClavier.h"

#include <QCloseEvent>
#include <QToolButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace {

// The identifiers are plain char constants in the header; this makes them QStrings that can be
// compared and put into lists. Latin-1 maps each byte to one character, which is enough for ASCII
// names.
QString IdGuides(const char* identifiant) {
    return QString::fromLatin1(identifiant);
}

// DonneBulleDAide fills its first argument rather than returning the text, so this wraps it into
// an expression that can initialise a field of ValeursClasse.
QString BulleDAide(std::uint32_t numero) {
    UniChaine texte;
    DonneBulleDAide(texte, numero);
    return VersQString(texte);
}

// Untagged text in `police` with a paragraph that truncates its tail; "i" through `italique`.
InterpreteurChaineSemantique Interpreteur(const PoliceTexte& police, bool tronque,
                                          InterpreteurChaineSemantique::FonctionBalise italique,
                                          std::optional<StyleParagraphe> paragraphe = {}) {
    InterpreteurChaineSemantique interpreteur;
    AttributsTexte base;
    base.police = police;
    // A paragraph given by the caller wins over `tronque`, which is then not looked at. With
    // neither, the paragraph stays as AttributsTexte sets it by default.
    if (paragraphe) {
        base.paragraphe = *paragraphe;
    } else if (tronque) {
        StyleParagraphe style;
        style.coupure = StyleParagraphe::kTronqueFin;
        base.paragraphe = style;
    }
    interpreteur.MetsFonction(UniChaine(), InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(base));
    interpreteur.MetsFonction(UniChaine("i"), std::move(italique));
    return interpreteur;
}

PoliceTexte Police(const char* famille, double taille, bool italique = false, int graisse = PoliceTexte::kGraisseNormale) {
    PoliceTexte police;
    police.famille = UniChaine(famille);
    police.taille = taille;
    police.italique = italique;
    police.graisse = graisse;
    return police;
}

} // namespace

// Three components only, so QColor makes the colour fully opaque; a translucent highlight would
// need a fourth argument.
QColor DonneCouleurSurlignage() {
    return QColor(XMLGenerateurOuvrage::DonneCouleurSurlignesRouge(), XMLGenerateurOuvrage::DonneCouleurSurlignesVert(),
                  XMLGenerateurOuvrage::DonneCouleurSurlignesBleu());
}

// ---------------------------------------------------------------------------------------------------
// FenetreGuides

// The identifier saved at quit: the window comes back at the next start.
FenetreGuides::FenetreGuides() : FenetreModuleMasquable(FenGuidesCocoa::kIdentifiantFenetre) {}

// ---------------------------------------------------------------------------------------------------
// FenGuidesCocoa: set-up

const FenGuidesCocoa::ValeursClasse& FenGuidesCocoa::initialize() {
    // The lambda runs once, at the first call, and later calls return the same object. The
    // translated texts are therefore those of the interface language at that first call and do not
    // follow a later change. Callers may keep references into it, as it lives until the program
    // ends.
    static const ValeursClasse valeurs = [] {
        ValeursClasse v;
        v.recherche = _TrQ("Recherche");
        v.historique = _TrQ("Historique");
        v.favoris = _TrQ("Favoris");
        v.barresLaterales = _TrQ("Barres latérales");
        v.bulleVedette = BulleDAide(7);
        v.bulleArticlePrecedent = BulleDAide(2);
        v.bulleArticleSuivant = BulleDAide(1);
        v.bulleFavoris = BulleDAide(16);
        v.bulleMasquerBarres = BulleDAide(9);
        v.bulleAfficherBarres = BulleDAide(8);
        const auto italique = InterpreteurChaineSemantique::CreeFonctionItalique();
        // The tree's titles: the interface font; the sections under a guide in the desktop's sans
        // serif with an italic face of its own.
        v.titresArbre = Interpreteur(Police("", 12), true, italique);
        v.titresArbreSecond = Interpreteur(Police("Helvetica Neue", 12, false, PoliceTexte::kGraisseMoyenne), true,
                                           InterpreteurChaineSemantique::CreeFonctionConvertirFonte(
                                               [](const PoliceTexte* police) {
                                                   // Works on a copy of the font in force, so its
                                                   // family, size and weight survive and only the
                                                   // italic flag changes. Without a font it starts from
                                                   // the 12-point face at normal weight, not the medium
                                                   // weight of the untagged text.
                                                   PoliceTexte p = police ? *police : Police("Helvetica Neue", 12);
                                                   p.italique = true;
                                                   return p;
                                               }));
        StyleParagraphe resumes;
        // Lines of the 11-point summaries are held to 14 points with nothing added between them.
        // As this paragraph is passed explicitly, the summaries get no tail truncation from
        // Interpreteur.
        resumes.hauteurLigneMax = 14;
        resumes.interligne = 0;
        v.resumesListeGuides = Interpreteur(Police("Helvetica Neue", 11), false, italique, resumes);
        v.menusHistorique = Interpreteur(Police("", 0), false, italique);
        return v;
    }();
    return valeurs;
}

// The constructor is private, so controllers are made here. It returns null when no article view
// can be created; otherwise the window and its controller are fully set up but not shown by this
// method.
FenGuidesCocoa* FenGuidesCocoa::initAvecFen(FenGuidesImpl& module, std::optional<bool> multilingue) {
    initialize();
    auto* fenetre = new FenetreGuides;
    auto* controleur = new FenGuidesCocoa(fenetre, module);
    fenetre->MetsDelegue(controleur);
    CtrlGuidesImpl* ctrl = module.DonneCtrlGuidesImpl();
    // Must come before awakeFromNib, which reads the language and the article tree through this
    // pointer without testing it.
    controleur->setCtrlGuides(ctrl);
    // Both hold the window controller only as long as it lives.
    ctrl->MetsObservateurListe(new ListeObserverImpl(controleur));
    ctrl->MetsObservateur(new CtrlGuidesObserverImpl(controleur));
    const PrefsLingPub* prefsLing = PrefsLingPub::Commun();
    // An explicit value wins, even false: passing false hides the switch although two languages
    // are available. Without one, the shared preferences decide, and missing preferences count as
    // one language.
    controleur->monAffichageMultilingue = multilingue.value_or(prefsLing && prefsLing->SontDeuxLanguesDisponibles());
    controleur->monDossierGuides = VersQString(CtrlGuidesImpl::DonneCheminGuides(ctrl->DonneLangue()));
    // Made before awakeFromNib because the toolbar built there takes this button as the view of
    // its side bars item. It has no parent yet.
    controleur->monBoutonBarresLaterales = new QPushButton(QStringLiteral("◧"));
    controleur->monBoutonBarresLaterales->setObjectName(QStringLiteral("boutonBarresLaterales"));
    controleur->monBoutonBarresLaterales->setToolTip(initialize().bulleMasquerBarres);
    controleur->monBoutonBarresLaterales->adjustSize();
    controleur->awakeFromNib(controleur->monAffichageMultilingue);
    if (!controleur->maVueAvecListe || !controleur->maVueSansListe) {
        // No article view (the page views' module is missing): no window.
        ctrl->MetsObservateur(nullptr);
        ctrl->MetsObservateurListe(nullptr);
        delete fenetre;
        return nullptr;
    }
    // Only reached with both article views in place: windowDidLoad uses them, the splitter and the
    // headword field without null checks.
    controleur->windowDidLoad();
    controleur->installeCommandes();
    return controleur;
}

FenGuidesCocoa::FenGuidesCocoa(FenetreGuides* fenetre, FenGuidesImpl& module)
    : QuilZoomWindowController(fenetre), maFenetre(fenetre), maFenGuides(module) {}

// The popup and the article views have this controller as their delegate. They are unhooked while
// its members still exist, so that nothing they report during their own destruction reaches a
// half-destroyed object. The null tests cover a controller dropped by initAvecFen before the popup
// or one of the views was made.
FenGuidesCocoa::~FenGuidesCocoa() {
    if (monFenProposition)
        monFenProposition->setMonDeleguay(nullptr);
    for (IVueArticleGuide* vue : {maVueAvecListe.get(), maVueSansListe.get()})
        if (vue)
            vue->MetsDelegue(nullptr);
}

// Asks the page factory for a page of the article class and checks that it really has the article
// interface. Null comes back without a factory, without a page, or for a page of another type;
// awakeFromNib tests for that.
std::unique_ptr<IVueArticleGuide> FenGuidesCocoa::CreeVueArticle(QWidget* parent) {
    IFabriqueVuesPages* fabrique = DonneFabriqueVuesPages();
    std::unique_ptr<IVuePage> page = fabrique ? fabrique->CreeVuePage(IVueArticleGuide::kClasse, parent) : nullptr;
    auto* article = dynamic_cast<IVueArticleGuide*>(page.get());
    // On this path `page` still owns the object and destroys it, so a page of the wrong type does
    // not leak.
    if (!article)
        return nullptr;
    // Ownership moves from the page pointer to the article pointer, both of which designate the
    // same object. Without the release it would be deleted twice.
    page.release();
    std::unique_ptr<IVueArticleGuide> vue(article);
    vue->MetsDelegue(this);
    return vue;
}

// creerBarreOutils adds the items in this order, so it is also the order on screen. The flexible
// space pushes the side bars, text size and dictionaries items to the far end.
QStringList FenGuidesCocoa::toolbarDefaultItemIdentifiers() {
    return {IdGuides(kIdNavigation), IdGuides(kIdFavoris), IdGuides(kIdVedette), IdGuides(kIdEspaceFlexible),
            IdGuides(kIdBarresLaterales), IdGuides(kIdTaille), IdGuides(kIdDictionnaires)};
}

// Has to contain each default identifier; the two it adds are the separator and the fixed space.
QStringList FenGuidesCocoa::toolbarAllowedItemIdentifiers() {
    return {IdGuides(kIdNavigation), IdGuides(kIdFavoris), IdGuides(kIdVedette), IdGuides(kIdTaille),
            IdGuides(kIdDictionnaires), IdGuides(kIdBarresLaterales), IdGuides(kIdSeparateur), IdGuides(kIdEspace),
            IdGuides(kIdEspaceFlexible)};
}

// Runs once from initAvecFen, after setCtrlGuides and after the side bars button is made. It may
// return before the toolbar and the popup exist, when an article view is missing; the caller then
// deletes the window.
void FenGuidesCocoa::awakeFromNib(bool multilingue) {
    // No painting while the window is put together.
    maFenetre->setUpdatesEnabled(false);
    CtrlGuidesImpl* ctrl = monCtrlGuides;
    MetsLangue(ctrl->DonneLangue());
    maLangueMenuFavoris = ctrl->DonneLangue();

    // The layout with the side bars: list of guides | article tree | article, in a splitter; the
    // layout without them: the article alone. Each has its article view.
    monTabView = new QStackedWidget(maFenetre);
    monTabView->setObjectName(QStringLiteral("tabView"));
    monSplitView = new QSplitter(Qt::Horizontal, monTabView);
    monSplitView->setObjectName(QStringLiteral("maSplitView"));
    // A pane dragged to its minimum width stops there instead of snapping shut; hiding the side
    // bars goes through toggleBarresLaterales.
    monSplitView->setChildrenCollapsible(false);

    auto* colonneListe = new QWidget(monSplitView);
    colonneListe->setObjectName(QStringLiteral("colonneListe"));
    auto* rangeesListe = new QVBoxLayout(colonneListe);
    rangeesListe->setContentsMargins(0, 0, 0, 0);
    rangeesListe->setSpacing(0);
    // With a single language the switch and its bar are not made and both members stay null, so
    // users of basculeLangue() and barreSelectionLangue() must allow for that.
    if (multilingue) {
        maBasculeLangue = DCBasculeLangue::CreeDansBarre(static_cast<int>(Traductions::DonneLanguePourApplicationCourante()),
                                                         DonneLangue(), colonneListe, maBarreSelectionLangue);
        maBasculeLangue->setObjectName(QStringLiteral("basculeLangue"));
        maBasculeLangue->metsAction([this](int langue) {
            // Zero and the language already shown are ignored, so clicking the active button
            // reloads nothing. The button itself is passed on because toggleLangue takes the
            // language from its sender.
            if (langue != 0 && langue != DonneLangue())
                toggleLangue(maBasculeLangue->bouton(langue));
        });
        rangeesListe->addWidget(maBarreSelectionLangue);
    }
    // The panel exists before creeListeEtArbre, which takes both columns and makes the list and
    // the tree. Neither maListeGuides nor monArbreArticles may be laid out before that call.
    monPanneauArborescence = new QWidget(monSplitView);
    creeListeEtArbre(colonneListe, monPanneauArborescence);
    monPanneauListe = maListeGuides;
    rangeesListe->addWidget(maListeGuides, 1);
    colonneListe->setMinimumWidth(kLargeurMinListe);
    colonneListe->setMaximumWidth(kLargeurMaxListe);

    monPanneauArborescence->setObjectName(QStringLiteral("panneauArborescence"));
    auto* rangeesArbre = new QVBoxLayout(monPanneauArborescence);
    rangeesArbre->setContentsMargins(0, 0, 0, 0);
    rangeesArbre->setSpacing(0);
    maBarreTitreArborescence = new QWidget(monPanneauArborescence);
    maBarreTitreArborescence->setObjectName(QStringLiteral("barreTitreArborescence"));
    auto* titre = new QHBoxLayout(maBarreTitreArborescence);
    titre->setContentsMargins(6, 2, 6, 2);
    monEtiquetteGuideCourant = new QLabel(maBarreTitreArborescence);
    monEtiquetteGuideCourant->setObjectName(QStringLiteral("etiquetteGuideCourant"));
    monBoutonDevoilement = new QPushButton(QStringLiteral("▾"), maBarreTitreArborescence);
    monBoutonDevoilement->setObjectName(QStringLiteral("boutonDevoilement"));
    // Being checkable, the button passes its new state to the clicked signal, which becomes
    // `devoile`. That signal comes from clicks and not from setChecked, so code may set the state
    // without calling devoileArborescence again.
    monBoutonDevoilement->setCheckable(true);
    monBoutonDevoilement->setFlat(true);
    monBoutonDevoilement->setFixedWidth(22);
    connect(monBoutonDevoilement, &QPushButton::clicked, this, [this](bool devoile) { devoileArborescence(devoile); });
    titre->addWidget(monEtiquetteGuideCourant, 1);
    titre->addWidget(monBoutonDevoilement);
    rangeesArbre->addWidget(maBarreTitreArborescence);
    rangeesArbre->addWidget(monArbreArticles, 1);
    monPanneauArborescence->setMinimumWidth(kLargeurMinArbre);
    monPanneauArborescence->setMaximumWidth(kLargeurMaxArbre);
    monPanneauActuel = monPanneauArborescence;

    auto* colonneArticle = new QWidget(monSplitView);
    colonneArticle->setObjectName(QStringLiteral("colonneArticle"));
    colonneArticle->setLayout(new QVBoxLayout);
    colonneArticle->layout()->setContentsMargins(0, 0, 0, 0);
    colonneArticle->setMinimumWidth(kLargeurMinArticle);
    maVueAvecListe = CreeVueArticle(colonneArticle);
    if (maVueAvecListe)
        colonneArticle->layout()->addWidget(maVueAvecListe->DonneVue());
    // This order gives the panes their indexes: 0 the list, 1 the tree, 2 the article. The stretch
    // factors below, the sizes in windowDidLoad and ajusteLimitesSplitView all rely on it.
    monSplitView->addWidget(colonneListe);
    monSplitView->addWidget(monPanneauArborescence);
    monSplitView->addWidget(colonneArticle);
    // When the window widens, the extra width goes to the article and the two side columns keep
    // theirs, within their limits.
    monSplitView->setStretchFactor(0, 0);
    monSplitView->setStretchFactor(1, 0);
    monSplitView->setStretchFactor(2, 1);
    // The first page added to a stacked widget becomes its current one, so the layout with the
    // side bars is index 0 and the one shown at first. This agrees with monContentView being set
    // to maVueAvecListe below.
    monTabView->addWidget(monSplitView);

    auto* seul = new QWidget(monTabView);
    seul->setObjectName(QStringLiteral("articleSansListe"));
    seul->setLayout(new QVBoxLayout);
    seul->layout()->setContentsMargins(0, 0, 0, 0);
    maVueSansListe = CreeVueArticle(seul);
    if (maVueSansListe)
        seul->layout()->addWidget(maVueSansListe->DonneVue());
    monTabView->addWidget(seul);
    monPanneauRecherche = new QWidget(maFenetre);
    monPanneauRecherche->setObjectName(QStringLiteral("panneauRecherche"));
    monPanneauRecherche->hide();
    maFenetre->setCentralWidget(monTabView);
    // Painting is still switched off and neither toolbar nor popup exists at this point; the
    // window is unusable and initAvecFen throws it away.
    if (!maVueAvecListe || !maVueSansListe)
        return;
    monContentView = maVueAvecListe.get();

    monMenuCtxlWebView = new QMenu(maFenetre);
    monMenuCtxlArborescence = new QMenu(maFenetre);
    setArborescence(ctrl->DonneArborescence(ctrl->DonneLangue()));
    creerBarreOutils();
    ajustePoliceCaracteresGuide();
    metsTitre(VersQString(CtrlGuidesImpl::DonneTitreFenetre()));
    // The main menu's Find item (Édition > Rechercher), replayed after a change of layout.
    // menuWidget(), not menuBar(): that one would make the window an empty bar of its own, and the
    // application then gives it none of its menus (nor their keys) when it shows.
    if (auto* barre = qobject_cast<QMenuBar*>(maFenetre->menuWidget()))
        for (QAction* menu : barre->actions())
            if (menu->menu() && menu->text().remove(QLatin1Char('&')) == _TrQ("Édition"))
                for (QAction* sousMenu : menu->menu()->actions())
                    if (sousMenu->menu() && sousMenu->text().remove(QLatin1Char('&')) == _TrQ("Rechercher"))
                        monMenuItemRechercher = sousMenu->menu()->actions().value(0);
    // Called once both views and the toolbar are there, but before the popup and the keyboard
    // filter: monFenProposition and monFiltreClavier are still null during this call.
    regleCouranteAChangay();
    maFenetre->setUpdatesEnabled(true);

    auto presentation = AffichagePropositionGuides::presentationPropositionAvecCtrlGuides(ctrl);
    // The plain pointer is taken before the move, since `presentation` is empty afterwards. The
    // popup receives the ownership, so this pointer is good only while the popup keeps its
    // presentation.
    monAffichageProposition = presentation.get();
    monFenProposition = new FenProposition(maVedette, std::move(presentation), this);
    monFenProposition->setMonDeleguay(this);
    // Typing where nothing takes the keys searches the guides.
    monFiltreClavier = new DFiltreRechercheClavier(maFenetre);
    // The target is the field made by creerBarreOutils, so the filter cannot be set up before the
    // toolbar.
    monFiltreClavier->MetsChampCible(maVedette);
    monFiltreClavier->MetsRaccourcisChamp(true);
}

// Needs both segmented buttons, hence the call from creerBarreOutils just after they are made.
// Segment 1 of the favourites button ends up with the arrow of its menu; the star on segment 0 is
// left alone.
void FenGuidesCocoa::configurationYosemite() {
    monBoutonFavoris->setLabel(QString(), 1);
    monBoutonFavoris->setLabel(QStringLiteral("▾"), 1);
    mesBoutonsNavigation->setFixedHeight(25);
}

// Makes the widgets first and the items last, because toolbarItemForItemIdentifier only picks up
// the members filled here. An item described too early would get a null view.
void FenGuidesCocoa::creerBarreOutils() {
    const ValeursClasse& valeurs = initialize();
    maVedette = new DropTargetSearchField;
    maVedette->setObjectName(QStringLiteral("vedette"));
    maVedette->setFixedSize(240, 23);
    maVedette->setPlaceholderText(valeurs.recherche);
    connect(maVedette, &DropTargetSearchField::actionChamp, this, [this] { vedetteChangee(); });

    // Made once: another call keeps this menu with its shortcuts. A second pair of actions with
    // the same keys in one window would make Qt report the shortcut as ambiguous and trigger
    // neither.
    if (!monMenuNaviguer) {
        monMenuNaviguer = new QMenu(valeurs.historique, maFenetre);
        QAction* precedent = monMenuNaviguer->addAction(_TrQ("Article précédent"));
        precedent->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left));
        // The tag tells the two history commands apart by something other than their translated
        // text: 101 is back, 102 is forward.
        precedent->setData(kTagArticlePrecedent);
        connect(precedent, &QAction::triggered, this, [this, precedent] { cmdFlecheGauche(precedent); });
        QAction* suivant = monMenuNaviguer->addAction(_TrQ("Article suivant"));
        suivant->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
        suivant->setData(kTagArticleSuivant);
        connect(suivant, &QAction::triggered, this, [this, suivant] { cmdFlecheDroite(suivant); });
    }
    monMenuFavoris = new QMenu(QStringLiteral("Favoris"), maFenetre);
    monMenuFavoris->setObjectName(QStringLiteral("menuFavoris"));

    mesBoutonsNavigation = new DCBoutonSegmente(2);
    mesBoutonsNavigation->setObjectName(QStringLiteral("boutonsNavigation"));
    mesBoutonsNavigation->setLabel(QStringLiteral("◀"), 0);
    mesBoutonsNavigation->setLabel(QStringLiteral("▶"), 1);
    // Both arrows start disabled. Segment 0 is back and segment 1 forward, the same numbering as
    // menuHistorique.
    mesBoutonsNavigation->setEnabled(false, 0);
    mesBoutonsNavigation->setEnabled(false, 1);
    mesBoutonsNavigation->setToolTip(valeurs.bulleArticlePrecedent, 0);
    mesBoutonsNavigation->setToolTip(valeurs.bulleArticleSuivant, 1);
    monBoutonFavoris = new DCBoutonSegmente(2);
    monBoutonFavoris->setObjectName(QStringLiteral("boutonFavoris"));
    monBoutonFavoris->setLabel(QStringLiteral("★"), 0);
    // Only the second segment carries the menu; the star beside it is left to the item's action,
    // which toggles the current article as a favourite.
    monBoutonFavoris->setMenu(monMenuFavoris, 1);
    configurationYosemite();

    DonneBarreOutils()->setObjectName(IdGuides(kIdentifiantBarreOutils));
    for (const QString& identifiant : toolbarDefaultItemIdentifiers()) {
        // Shared items are tried first, and the window's own are made only for identifiers the
        // base controller does not take. The dictionaries item, for instance, has no branch in
        // toolbarItemForItemIdentifier and can only come from here. An identifier unknown to both
        // is passed over without an error.
        if (AjouteElementPartage(identifiant))
            continue;
        if (QuilToolbarItem* element = toolbarItemForItemIdentifier(identifiant, true))
            DonneBarreOutils()->addAction(element);
    }
    // Found again through the toolbar because this shared item was not made here. monBoutonDico
    // stays null if the item is absent, is of another class, or shows something that is not a
    // button.
    if (QAction* dico = DonneElement(IdGuides(kIdDictionnaires)))
        if (auto* element = dynamic_cast<QuilToolbarItem*>(dico))
            monBoutonDico = qobject_cast<QAbstractButton*>(element->DonneVue());
}

// Fills one description according to the identifier and hands it to MakeToolbarItem. The views are
// existing members, not new widgets, so each one can serve a single item at a time.
QuilToolbarItem* FenGuidesCocoa::toolbarItemForItemIdentifier(const QString& identifiant, bool insere) {
    const ValeursClasse& valeurs = initialize();
    DescriptionElementBarreOutils description;
    description.identifiant = identifiant;
    description.cible = this;
    if (identifiant == IdGuides(kIdVedette)) {
        description.libelle = description.libellePalette = valeurs.recherche;
        description.bulle = valeurs.bulleVedette;
        description.vue = maVedette;
        // The same handler as the field's own actionChamp signal, so a search started from the
        // item and one started from the field behave alike.
        description.action = [this](QObject*) { vedetteChangee(); };
    } else if (identifiant == IdGuides(kIdNavigation)) {
        description.libelle = description.libellePalette = valeurs.historique;
        description.vue = mesBoutonsNavigation;
        description.menu = monMenuNaviguer;
        description.action = [this](QObject* emetteur) { cmdNaviguer(emetteur); };
    } else if (identifiant == IdGuides(kIdFavoris)) {
        description.libelle = valeurs.favoris;
        // The help text doubles as the palette label, which has room for a longer wording than the
        // short label under the item.
        description.libellePalette = description.bulle = valeurs.bulleFavoris;
        description.vue = monBoutonFavoris;
        description.menu = monMenuFavoris;
        description.action = [this](QObject* emetteur) { toggleElementActuelFavori(emetteur); };
    } else if (identifiant == IdGuides(kIdBarresLaterales)) {
        description.libelle = valeurs.barresLaterales;
        // No help text is put in the description: the button already received its own in
        // initAvecFen.
        description.vue = monBoutonBarresLaterales;
        description.action = [this](QObject*) { toggleBarresLaterales(); };
    } else {
        // Null means "not one of ours"; creerBarreOutils tests for it before adding the item.
        return nullptr;
    }
    return MakeToolbarItem(insere, description, this);
}

void FenGuidesCocoa::windowDidLoad() {
    // The text size of the articles, kept in the guides' dictionary of the user defaults.
    RestaureFacteurEchelle(UniChaine(kCleReglages));
    // Read after the restoration, otherwise the default factor would be applied. Both views get
    // it, including the hidden one, so a change of layout keeps the text size.
    monMultiplicateurApplique = DonneMultiplicateurTaille();
    for (IVueArticleGuide* vue : {maVueAvecListe.get(), maVueSansListe.get()})
        vue->MetsFacteurTexte(monMultiplicateurApplique);
    // Connected only now, so a change signalled while the saved factor was being restored does not
    // run changerTailleFenetre.
    connect(this, &QuilZoomWindowController::changerTaille, this, &FenGuidesCocoa::changerTailleFenetre);
    maFenetre->resize(960, 640);
    maMemoireCadre = new MemoireCadreFenetre(maFenetre, UniChaine(kNomCadre), nullptr, QSize(960, 640));
    // 420 is the sum of the two side columns, 200 and 220. At a width of 960 the article gets 540;
    // at 800 the remainder would be 380, so its minimum of 446 is used. The width is read after
    // the frame memory is created, to take the window as it then stands.
    monSplitView->setSizes({200, 220, std::max(kLargeurMinArticle, maFenetre->width() - 420)});
    ajusteLimitesSplitView();
    maVedette->setFocus();
    // Brought back at the next start when open at quit.
    maFenetre->setProperty(kProprieteFenetreRestaurable, true);
    MetsImpression([this] { printFenetre(); });
}

// Also runs at each resize of the window, through fenetreRedimensionnee. The window has its
// delegate before awakeFromNib, so a resize can arrive while the splitter is missing or
// incomplete, hence the test.
void FenGuidesCocoa::ajusteLimitesSplitView() {
    if (!monSplitView || monSplitView->count() < 3)
        return;
    // The article keeps at least half of the width.
    QWidget* article = monSplitView->widget(2);
    // For a splitter 1000 wide the minimum becomes 500; for 800, half would be 400 and the fixed
    // 446 applies. The two meet at 892.
    article->setMinimumWidth(std::max(kLargeurMinArticle, monSplitView->width() / 2));
}

// ---- Window delegate

void FenGuidesCocoa::windowShouldClose() {
    // Automatic termination has nothing to give back here (see setTerminaisonDesactivee).
    monTerminaisonDesactivee = false;
    // The window is hidden and not destroyed, so the controller, its article views and its
    // pointers remain valid for the next showing.
    maFenetre->hide();
    // Called at each close; its counterpart is VerifieAgentTexteur in windowDidBecomeKey, when the
    // window is used again.
    maFenGuides.LibereAgentTexteur();
}

// The sizes are all read before setSizes applies them. value() gives 0 for a pane that does not
// exist, so a splitter with fewer than three panes does no harm here.
void FenGuidesCocoa::windowDidEnterFullScreen() {
    // The side bars keep their width.
    if (monSplitView && monSplitView->count() > 0)
        monSplitView->setSizes({monSplitView->widget(0)->width(), monSplitView->sizes().value(1),
                                monSplitView->sizes().value(2)});
}

void FenGuidesCocoa::windowDidBecomeKey() {
    maFenGuides.VerifieAgentTexteur();
}

// Invokable by name, so its signature must stay without arguments. The title is asked for again
// each time and not cached, which is how a changed title reaches the window.
void FenGuidesCocoa::rafraichisToi() {
    metsTitre(VersQString(CtrlGuidesImpl::DonneTitreFenetre()));
}

void FenGuidesCocoa::metsTitre(const QString& titre) {
    maFenetre->setWindowTitle(titre);
}
