/*
 * Builds the dictionaries window, its toolbar, split view, pages and note, and drives lookups from
 * it. Text typed, proposals chosen and words clicked in a page all end in lanceNouvelleRecherche,
 * which hands them to the library controller; the library then answers through an observer that
 * updates the headword field. Construction runs in two steps, awakeFromNib for the frame with
 * placeholders and windowDidLoad for the real pages. Teardown goes through liberePagesEtListe,
 * which must run while the library controller is still alive. Navigation state, text size and the
 * width of the list are saved along the way.
 */
#include "dictionnaires/fenetre/FenDictionnairesCocoaQt.h"
#include "dictionnaires/fenetre/FenListeOuvrages.h"
#include "dictionnaires/fenetre/pages/FenPileOuvrages.h"
#include "fondation/IFenOuvrages.h"

#include "application/DocumentAppli.h"
#include "application/DocumentCorrige.h"
#include "application/Appli.h"
#include "application/RestaurationFenetresPropriete.h"
#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/fenetre/FenBibliothequeImpl.h"
#include "dictionnaires/fenetre/FenNote.h"
#include "fondation/ICtrlBibliothequeObserver.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondation/qt/FabriqueVuesPages.h"
#include "fondation/qt/MakeToolbarItem.h"
#include "fondation/qt/MemoireCadreFenetre.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/PrefsLingPub.h"
#include "recherche/AffichagePropositionDetaillee.h"
#include "recherche/FenProposition.h"
#include "vitrane/DAlerteCentrageNatif.h"
#include "vitrane/DCBasculeLangue.h"
#include "vitrane/DCBoutonSegmente.h"
#include "vitrane/DFiltreRechercheClavier.h"

#include <QCloseEvent>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <cmath>

namespace {

// Follows the library's current request and headword for the window.
class CtrlBibliothequeObserverImpl : public ICtrlBibliothequeObserver {
public:
    // Holds the controller by reference, so it must be unregistered before the controller goes;
    // the controller's destructor does this and then deletes it.
    explicit CtrlBibliothequeObserverImpl(FenDictionnairesCocoaQt& controleur) : monControleur(controleur) {}
    // A new word or state shown: the current work's page is asked again (a work that computes nothing
    // on its own, the illustrated dictionary, shows the word only so), the homographs bar rebuilt.
    void MotCourantAChange() override { monControleur.motCourantDidChange(); }
    void RequeteAChange(const RequeteDictionnaire&) override { monControleur.requeteDidChange(); }

private:
    FenDictionnairesCocoaQt& monControleur;
};

QString Id(const char* identifiant) {
    return QString::fromLatin1(identifiant);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// FenetreDictionnaires

FenetreDictionnaires::FenetreDictionnaires() : FenetreModuleMasquable(FenDictionnairesCocoaQt::kIdentifiantFenetre) {}

// ---------------------------------------------------------------------------------------------------
// FenDictionnairesCocoaQt

FenDictionnairesCocoaQt* FenDictionnairesCocoaQt::Cree(FenBibliothequeImpl& module, std::optional<bool> multilingue) {
    auto* fenetre = new FenetreDictionnaires;
    auto* controleur = new FenDictionnairesCocoaQt(fenetre, module);
    // Set before the building starts, so that the window already has its delegate when its events
    // begin.
    fenetre->MetsDelegue(controleur);
    // The order is fixed: windowDidLoad uses the splitter, the headword field and the placeholders
    // that awakeFromNib creates.
    controleur->awakeFromNib(multilingue.value_or(PrefsLingPub::Commun()->SontDeuxLanguesDisponibles()));
    controleur->windowDidLoad();
    return controleur;
}

FenDictionnairesCocoaQt::FenDictionnairesCocoaQt(FenetreDictionnaires* fenetre, FenBibliothequeImpl& module)
    : QuilZoomWindowController(fenetre), maFenetre(fenetre), monModule(module) {}

FenDictionnairesCocoaQt::~FenDictionnairesCocoaQt() {
    // The module may have called this already. A second run finds the owned pointers empty and
    // frees nothing twice.
    liberePagesEtListe();
    if (CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque(); ctrl && monObservateur)
        ctrl->RetireObservateur(monObservateur);
    // The favourites' observer reaches this controller.
    if (CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque())
        ctrl->MetsObservateur(nullptr);
    // Deleted after its removal from the library controller, which would otherwise keep a dangling
    // pointer to it.
    delete monObservateur;
    // The popup calls its delegate back, so the link is cut before this object is gone.
    if (monFenProposition)
        monFenProposition->setMonDeleguay(nullptr);
}

CtrlBibliothequeImpl* FenDictionnairesCocoaQt::monCtrlBibliotheque() {
    return monModule.DonneCtrlBibliothequeImpl();
}

// Null when there is no popup yet, or when its presenter is of another type. Callers test the
// result before using it.
AffichagePropositionDetaillee* FenDictionnairesCocoaQt::affichageProposition() const {
    return monFenProposition ? dynamic_cast<AffichagePropositionDetaillee*>(monFenProposition->afficheurProposition())
                             : nullptr;
}

QStringList FenDictionnairesCocoaQt::toolbarDefaultItemIdentifiers() {
    return {Id(kIdNavigation), Id(kIdFavoris),     Id(kIdVedette),
            Id(kIdRechercheAvancee), Id(kIdMotHasard), Id(kIdEspaceFlexible),
            Id(kIdRemplacement), Id(kIdTaille),    Id(kIdGuides)};
}

QStringList FenDictionnairesCocoaQt::toolbarAllowedItemIdentifiers() {
    return {Id(kIdNavigation), Id(kIdFavoris), Id(kIdVedette), Id(kIdRechercheAvancee), Id(kIdMotHasard),
            Id(kIdRemplacement), Id(kIdTaille), Id(kIdGuides), Id(kIdSeparateur), Id(kIdEspace),
            Id(kIdEspaceFlexible)};
}

void FenDictionnairesCocoaQt::awakeFromNib(bool multilingue) {
    // No painting while the window is put together.
    maFenetre->setUpdatesEnabled(false);
    // Makes rafraichisToi return at once while the window is half built. It is raised again when
    // the toolbar and the views exist.
    monAutoAffichage = false;
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    // Takes up the word of the library's current state, so that the window opens on it. With no
    // state, the headword is left alone.
    if (EtatAbstrait* courant = ctrl->Navigue(0))
        ctrl->MetsVedette(courant->DonneMot());
    // Set before the language bar is created below, which reads DonneLangue() for its starting
    // position.
    MetsLangue(ctrl->DonneLangue());
    maLangueMenuFavoris = ctrl->DonneLangue();
    monAffichageMultilingue = multilingue;

    // The central area: the split view (list of works | pages); the language bar sits over the list
    // of works, the scope bar (homographs) over the page and the note under it.
    auto* centre = new QWidget(maFenetre);
    auto* colonne = new QVBoxLayout(centre);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    monSplitView = new QSplitter(Qt::Horizontal, centre);
    monSplitView->setObjectName(QStringLiteral("splitView"));
    monSplitView->setChildrenCollapsible(false);
    auto* gauche = new QWidget(monSplitView);
    gauche->setObjectName(QStringLiteral("colonneOuvrages"));
    auto* colonneGauche = new QVBoxLayout(gauche);
    colonneGauche->setContentsMargins(0, 0, 0, 0);
    colonneGauche->setSpacing(0);
    // In a single-language display the switch is never created here, and the list of works takes
    // the whole column.
    if (monAffichageMultilingue) {
        maBasculeLangue = DCBasculeLangue::CreeDansBarre(static_cast<int>(Traductions::DonneLanguePourApplicationCourante()),
                                                         DonneLangue(), gauche, maBarreSelectionLangue);
        maBasculeLangue->metsAction([this](int langue) { toggleLangue(langue); });
        colonneGauche->addWidget(maBarreSelectionLangue);
    }
    // Placeholder of the list of works until it is placed (metsListeOuvrages).
    maListeOuvrages = new QWidget(gauche);
    maListeOuvrages->setObjectName(QStringLiteral("listeOuvrages"));
    colonneGauche->addWidget(maListeOuvrages, 1);
    monSplitView->addWidget(gauche);
    // The page's containers, with placeholders of the stack of pages and of the note until they are
    // placed (metsPileOuvrages, metsNoteDelegue).
    creeConteneursPages(monSplitView);
    monSplitView->addWidget(monTabContenuOuResultats);
    gauche->setMinimumWidth(kLargeurMinListe);
    gauche->setMaximumWidth(kLargeurMaxListe);
    monTabContenuOuResultats->setMinimumWidth(kLargeurMinPages);
    // Extra width goes to the pages: the list has stretch 0 and the pages 1, so enlarging the
    // window leaves the list as it was where the limits allow.
    monSplitView->setStretchFactor(0, 0);
    monSplitView->setStretchFactor(1, 1);
    colonne->addWidget(monSplitView, 1);
    maFenetre->setCentralWidget(centre);

    // Title and toolbar are made while repainting is still off. The toolbar also creates
    // maVedette, which the proposals popup further down is attached to.
    metsTitre(ctrl->DonneTitreFenetre());
    creerBarreOutils();
    monAutoAffichage = true;
    maFenetre->setUpdatesEnabled(true);

    // The headword field's proposals.
    auto presentation = AffichagePropositionDetaillee::presentationPropositionAvecCtrlBibliotheque(ctrl);
    // Only 2 selects the second language; 0 or an unexpected value falls back to 1.
    presentation->setLangueResultats(DonneLangue() == 2 ? 2 : 1);
    // The presenter starts lookups by text alone, hence the null word result; the work and the
    // options are its own.
    presentation->MetsLanceNouvelleRecherche([this](const UniChaine& texte, int ouvrage, const OptionRecherche& options) {
        lanceNouvelleRecherche(texte, nullptr, ouvrage, options);
    });
    // The popup takes over the presenter. From here on it is reached through
    // affichageProposition().
    monFenProposition = new FenProposition(maVedette, std::move(presentation), this);
    monFenProposition->setMonDeleguay(this);
    monObservateur = new CtrlBibliothequeObserverImpl(*this);
    // Registered once the field and the popup exist, because a change of request writes to the
    // field. The library controller is given a plain pointer, and this object still deletes the
    // observer.
    ctrl->AjouteObservateur(monObservateur);
    observeFavoris();
    observeMotsRemplacement();
    // The button and the menus get their first state here, after the toolbar that holds them was
    // made.
    ajusteBoutonRemplacement();
    creeMenuHasard();
    rafraichisMenuCriteres();
}

void FenDictionnairesCocoaQt::creerBarreOutils() {
    // The field is created first: its placeholder, its toolbar element and later the popup and the
    // keyboard filter all use it.
    maVedette = new QuilSearchField;
    maVedette->setObjectName(QStringLiteral("vedette"));
    maVedette->setFixedSize(240, 23);
    maVedette->setReceveurMotResultat(this);
    maVedette->setCible([this](QuilSearchField&) { afficherResultats(); });
    // Enter (or a text dropped on the field) validates it; its buttons search and clear.
    connect(maVedette, &DropTargetSearchField::actionChamp, this, [this] { vedetteChangee(); });
    connect(maVedette->actionRecherche(), &QAction::triggered, this, [this] { menuRecherche(); });
    if (QAction* effacer = maVedette->actionAnnuler()) {
        // The field is emptied after the window left the advanced search, not before.
        disconnect(effacer, nullptr, maVedette, nullptr);
        connect(effacer, &QAction::triggered, this, [this] { effacerVedette(); });
    }
    ajustePlaceholderVedette();

    mesBoutonsNavigation = new DCBoutonSegmente(2);
    mesBoutonsNavigation->setObjectName(QStringLiteral("boutonsNavigation"));
    mesBoutonsNavigation->setLabel(QStringLiteral("◀"), 0);
    mesBoutonsNavigation->setLabel(QStringLiteral("▶"), 1);
    // Both arrows start disabled. ajusteFleches sets them once there is a history to move in.
    mesBoutonsNavigation->setEnabled(false, 0);
    mesBoutonsNavigation->setEnabled(false, 1);
    monBoutonMotHasard = new DCBoutonSegmente(2);
    monBoutonMotHasard->setObjectName(QStringLiteral("boutonMotHasard"));
    monBoutonMotHasard->setLabel(QStringLiteral("?"), 0);
    monBoutonFavoris = new DCBoutonSegmente(2);
    monBoutonFavoris->setObjectName(QStringLiteral("boutonFavoris"));
    monBoutonFavoris->setLabel(QStringLiteral("★"), 0);
    monBoutonRemplacement = new DCBoutonSegmente(2);
    monBoutonRemplacement->setObjectName(QStringLiteral("boutonRemplacement"));
    monBoutonRemplacement->setLabel(_TrQ("Remplacer"), 0);
    auto* criteres = new QPushButton(QStringLiteral("…"));
    criteres->setObjectName(QStringLiteral("boutonCriteres"));
    monBoutonCriteres = criteres;

    // Ties a toolbar identifier to its label, view and action. The table is local, and its values
    // are copied into each description, so nothing points to it after the method returns.
    struct Element {
        const char* identifiant;
        QString libelle;
        QWidget* vue;
        std::function<void(QObject*)> action;
    };
    const Element elements[] = {
        {kIdVedette, _TrQ("Recherche"), maVedette, [this](QObject*) { afficherResultats(); }},
        {kIdNavigation, _TrQ("Historique"), mesBoutonsNavigation, [this](QObject* e) { cmdNaviguer(e); }},
        {kIdMotHasard, _TrQ("Découvrir"), monBoutonMotHasard, {}}, // its segments send their command
        {kIdRechercheAvancee, _TrQ("Critères"), monBoutonCriteres, {}},
        {kIdFavoris, _TrQ("Favoris"), monBoutonFavoris, [this](QObject* e) { cmdFavoris(e); }},
        {kIdRemplacement, _TrQ("Remplacer"), monBoutonRemplacement, [this](QObject* e) { remplaceDansTexteur(e); }},
    };
    DonneBarreOutils()->setObjectName(Id(kIdentifiantBarreOutils));
    // The order on the toolbar comes from the default identifiers, not from the table.
    // AjouteElementPartage gets each identifier first; one that it refuses and that has no row, as
    // could happen to the flexible space, adds nothing.
    for (const QString& identifiant : toolbarDefaultItemIdentifiers()) {
        if (AjouteElementPartage(identifiant))
            continue;
        for (const Element& e : elements) {
            if (identifiant != Id(e.identifiant))
                continue;
            DescriptionElementBarreOutils description;
            description.identifiant = identifiant;
            description.libelle = e.libelle;
            description.libellePalette = e.libelle;
            // The controller is target and parent of the item, so the actions that capture this do
            // not outlive it.
            description.cible = this;
            description.action = e.action;
            description.vue = e.vue;
            DonneBarreOutils()->addAction(MakeToolbarItem(true, description, this));
        }
    }
    creeMenus();
}

void FenDictionnairesCocoaQt::windowDidLoad() {
    // Text size of the pages and the note, kept in the library's dictionary.
    RestaureFacteurEchelle(UniChaine(kCleReglages));
    // Remembered as already applied, so that changerTailleFenetre reacts to real changes and not
    // to the restored value.
    monMultiplicateurApplique = DonneMultiplicateurTaille();
    connect(this, &QuilZoomWindowController::changerTaille, this, &FenDictionnairesCocoaQt::changerTailleFenetre);
    // The default size comes first, then the object that remembers the frame, then the splitter.
    // restaureSplitView reads the window's width, so it has to come after both.
    maFenetre->resize(900, 600);
    maMemoireCadre = new MemoireCadreFenetre(maFenetre, UniChaine(kNomCadre), nullptr, QSize(900, 600));
    restaureSplitView();
    // Each move first recomputes the limit of the list and then stores the width, so the saved
    // value already respects it.
    connect(monSplitView, &QSplitter::splitterMoved, this, [this] {
        ajusteLimitesSplitView();
        sauveSplitView();
    });
    // Type-to-search: a key no widget took goes to the headword field.
    monFiltreClavier = new DFiltreRechercheClavier(maFenetre);
    monFiltreClavier->MetsChampCible(maVedette);
    // Brought back at the next start when open at quit.
    maFenetre->setProperty(kProprieteFenetreRestaurable, true);

    // The stack of pages, then the list of works over it and the library.
    maPileOuvragesVC = std::make_unique<FenPileOuvrages>(this, maFenetre);
    // The stack is new and knows nothing of the restored size, so it is told before it is shown.
    maPileOuvragesVC->setTextSizeMultiplier(monMultiplicateurApplique);
    metsPileOuvrages(maPileOuvragesVC->view());
    maListeOuvragesVC = std::make_unique<FenListeOuvrages>(maFenetre);
    // The relay holds the list by reference, which is why liberePagesEtListe destroys the relay
    // before the list.
    monRelaisListe = std::make_unique<RelaisListeOuvrages>(*maListeOuvragesVC);
    // The list is given its stack before it is given the library controller, so it has pages to
    // work on when the works arrive.
    maListeOuvragesVC->prendsPileOuvrages(maPileOuvragesVC.get());
    metsListeOuvrages(maListeOuvragesVC->view(), monRelaisListe.get());
    connect(maListeOuvragesVC.get(), &FenListeOuvrages::rafraichirFenetre, this, [this] {
        if (maListeOuvragesVC)
            maListeOuvragesVC->rafraichisToi();
        // Another page may be shown: its search bar, not the last page's.
        ajusteBarresDeRecherche();
    });
    if (CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque())
        maListeOuvragesVC->prendsCtrlBibliotheque(ctrl);
    // The note strip under the pages, a page view of the same module.
    if (IFabriqueVuesPages* fabrique = DonneFabriqueVuesPages()) {
        // Without a factory there is no note strip, and monNoteDelegue stays null; the methods
        // that use it test for that.
        maNoteVC = fabrique->CreeVuePage("FenNote", maVueNote);
        // The cast gives null if the created view is of another type. metsNoteDelegue accepts this
        // and leaves the strip empty.
        metsNoteDelegue(dynamic_cast<FenNote*>(maNoteVC.get()));
    }
}

void FenDictionnairesCocoaQt::liberePagesEtListe() {
    // Users go before what they use: the note's view leaves its layout before the note is
    // destroyed, and the relay pointer is cleared before the relay. From that point the module's
    // relayed calls stop at the null delegate.
    metsNoteDelegue(nullptr);
    maNoteVC.reset();
    maListeOuvragesDelegue = nullptr;
    // The list lets go of the stack while both still exist; the stack is destroyed last.
    if (maListeOuvragesVC)
        maListeOuvragesVC->prendsPileOuvrages(nullptr);
    monRelaisListe.reset();
    maListeOuvragesVC.reset();
    maPileOuvragesVC.reset();
}

void FenDictionnairesCocoaQt::metsListeOuvrages(QWidget* liste, IFenOuvrages* delegue) {
    // A null view, or the one already in place, leaves the layout untouched, but the delegate
    // below is replaced in either case. Passing a null delegate is therefore enough to cut the
    // relay.
    if (liste && maListeOuvrages && liste != maListeOuvrages) {
        auto* colonne = static_cast<QVBoxLayout*>(maListeOuvrages->parentWidget()->layout());
        // The new list takes the same place in the column as the old one. The layout does not
        // delete the widget it gives up, so this is done by hand.
        colonne->replaceWidget(maListeOuvrages, liste);
        delete maListeOuvrages;
        maListeOuvrages = liste;
    }
    maListeOuvragesDelegue = delegue;
}

void FenDictionnairesCocoaQt::metsPileOuvrages(QWidget* pile) {
    if (!pile || pile == maPileOuvrages)
        return;
    // The parent is read from the old view before that view is deleted. Without an old view the
    // container takes the new one.
    pile->setParent(maPileOuvrages ? maPileOuvrages->parentWidget() : monConteneurPileOuvragesContenu);
    delete maPileOuvrages.data();
    maPileOuvrages = pile;
    // Qt hides a widget when its parent changes, so it has to be shown again.
    pile->show();
    placeVuesConteneur();
}

// ---- Split view

void FenDictionnairesCocoaQt::ajusteLimitesSplitView() {
    QWidget* gauche = monSplitView->widget(0);
    const int moitie = monSplitView->width() / 2;
    // The list may take half the split view, within its two limits. The minimum is applied last,
    // so in a very narrow window, where half is smaller, the maximum does not drop below the
    // minimum.
    gauche->setMaximumWidth(std::max(kLargeurMinListe, std::min(kLargeurMaxListe, moitie)));
}

void FenDictionnairesCocoaQt::sauveSplitView() const {
    // Just the width of the list is kept; the pages' share is worked out again from the window's
    // width. Without a preferences service nothing is saved.
    if (IDefautsUtilisateur* defauts = DonneServices().defauts)
        defauts->MetsObjet(UniChaine(kNomSplitView), sdd::Valeur(static_cast<std::int64_t>(monSplitView->sizes().value(0))));
}

void FenDictionnairesCocoaQt::restaureSplitView() {
    // The width used when nothing is stored, or when the stored value is not an integer.
    int largeur = 220;
    if (IDefautsUtilisateur* defauts = DonneServices().defauts) {
        const sdd::Valeur valeur = defauts->DonneObjet(UniChaine(kNomSplitView));
        if (valeur.EstEntier())
            largeur = static_cast<int>(valeur.DonneEntier());
    }
    // A stored width may come from other limits, so it is brought back into the present ones.
    largeur = std::clamp(largeur, kLargeurMinListe, kLargeurMaxListe);
    // In a window 900 wide, a list of 220 leaves 680 for the pages, as long as both respect their
    // limits. The page minimum keeps the second size from becoming small or negative in a narrow
    // window.
    monSplitView->setSizes({largeur, std::max(kLargeurMinPages, maFenetre->width() - largeur)});
    ajusteLimitesSplitView();
}

// ---- Text size

void FenDictionnairesCocoaQt::changerTailleFenetre() {
    const double multiplicateur = DonneMultiplicateurTaille();
    // Differences of up to about 0.01 count as no change: from 1.0, a value of 1.005 is ignored
    // while 1.2 is saved and sent to the pages and the note. This avoids laying them out again for
    // rounding noise.
    if (std::fabs(multiplicateur - monMultiplicateurApplique) <= 0.01)
        return;
    EnregistreFacteurEchelle(UniChaine(kCleReglages));
    monMultiplicateurApplique = multiplicateur;
    if (maPileOuvragesVC)
        maPileOuvragesVC->setTextSizeMultiplier(multiplicateur);
    if (monNoteDelegue)
        monNoteDelegue->setTextSizeMultiplier(multiplicateur);
}

// ---- Window delegate

void FenDictionnairesCocoaQt::windowShouldClose() {
    // Closing merely hides the window. The controller, the pages and the current lookup remain,
    // and the module can show them again.
    maFenetre->hide();
    monModule.LibereAgentTexteur();
}

void FenDictionnairesCocoaQt::windowDidBecomeKey() {
    // A host gone meanwhile: the replace button no longer targets it.
    ajusteBoutonRemplacement();
}

// ---- Headword, lookups and proposals

void FenDictionnairesCocoaQt::metsTitre(const UniChaine& titre) {
    maFenetre->setWindowTitle(VersQString(titre));
}

void FenDictionnairesCocoaQt::ajustePlaceholderVedette() {
    if (maVedette)
        maVedette->setPlaceholderText(VersQString(DonneNomModeRecherche(
            static_cast<unsigned>(monModule.DonneCtrlBibliothequeImpl()->DonneModeRecherche()))));
}

void FenDictionnairesCocoaQt::afficherResultats() {
    OptionRecherche options;
    // The same options as for a word taken from a page or a proposal: flag 5 on, and the language
    // of the window. Work 0 leaves the page to be chosen.
    options.drapeaux[5] = true;
    options.langue = static_cast<eLangue>(DonneLangue());
    lanceNouvelleRecherche(DepuisQString(maVedette->text()), nullptr, 0, options);
}

void FenDictionnairesCocoaQt::lanceNouvelleRecherche(const UniChaine& mot, const InterfaceAnalex_MotResultat* motResultat,
                                                     int ouvrage, const OptionRecherche& options) {
    // The library works on a copy, so that a refused lookup can put the text back in the field as
    // it was asked.
    UniChaine texte = mot;
    DAlerteInfo alerte;
    if (monCtrlBibliotheque()->LanceNouvelleRecherche(texte, motResultat, ouvrage, alerte, options)) {
        // The history takes the page once the lookup is over, after the window was refreshed.
        ajusteFleches();
        return;
    }
    // Reached when the library refuses the lookup. The alert is shown only if the library filled
    // one in, and it is attached to the window only when that window is visible.
    maVedette->setStringValue(VersQString(mot));
    if (alerte.DonneTypeDialogue() != DAlerteInfo::kTypeDialogueAucun)
        DAlerteCentrageNatif(alerte, maFenetre->isVisible() ? maFenetre : nullptr);
}

void FenDictionnairesCocoaQt::motCliquePourDef(const ElementRecherche& element) {
    const auto langue = static_cast<eLangue>(DonneLangue());
    UniChaine vedette;
    std::unique_ptr<InterfaceAnalex_MotResultat> motResultat;
    if (const auto* texte = std::get_if<UniChaine>(&element.objet)) {
        vedette = *texte;
    } else if (const auto* mot = std::get_if<std::shared_ptr<const InterfaceAnalex_MotResultat>>(&element.objet)) {
        // An element may hold an empty pointer; there is then no word to look up.
        if (!*mot)
            return;
        // The lookup works on its own copy.
        motResultat = (*mot)->Clone();
        vedette = motResultat->DonneMot();
    } else if (const auto* contexte = std::get_if<ContexteSelection>(&element.objet)) {
        vedette = contexte->vedette;
        // Rebuilds the word result from the sentence and the position of the selection, so the
        // lookup can use the context and not just the bare word.
        motResultat = CreeMotResultatPourLangue(contexte->phrase, contexte->offset,
                                                static_cast<int>(contexte->vedette.Longueur()), langue);
    }
    // An element that holds nothing ends here. An empty headword alone does not stop the lookup
    // when a word result was built.
    if (vedette.EstVide() && !motResultat)
        return;
    OptionRecherche options;
    options.drapeaux[5] = true;
    options.langue = langue;
    // The result is lent to the lookup and destroyed when this method returns.
    lanceNouvelleRecherche(vedette, motResultat.get(), element.tag, options);
}

void FenDictionnairesCocoaQt::motCliquePourDef(const UniChaine& mot, int typeDictionnaire) {
    // Takes the options as built from the language alone and sets no flag here, unlike the
    // overload that receives an element.
    lanceNouvelleRecherche(mot, nullptr, typeDictionnaire, OptionRecherche(static_cast<eLangue>(DonneLangue())));
}

QWidget* FenDictionnairesCocoaQt::DonneFenetre() { return maFenetre; }

void FenDictionnairesCocoaQt::lanceNouvelleRechercheAvecProposition(const CtrlBibliotheque::MotResultat* proposition,
                                                                    const UniChaine& requete, int ouvrage) {
    OptionRecherche options;
    options.drapeaux[5] = true;
    options.langue = static_cast<eLangue>(DonneLangue());
    // Without a proposal the lookup runs on the text alone. The word result still belongs to the
    // proposal, which the caller keeps alive during the call.
    lanceNouvelleRecherche(requete, proposition ? proposition->monMotResultat : nullptr, ouvrage, options);
}

void FenDictionnairesCocoaQt::changePropositionsTerminay(
    std::vector<std::unique_ptr<CtrlBibliotheque::MotResultat>> propositions, const UniChaine& chaine,
    const InterfaceAnalex::OptionProposition& options) {
    UniChaine tapee = DepuisQString(maVedette->text());
    // The field's text is cleaned before the comparison, so that a difference the cleaning removes
    // does not make a valid reply look outdated.
    InterfaceAnalex::NettoieVedette(tapee);
    // The user typed on: these are for an older text.
    if (tapee != chaine)
        return;
    std::vector<RangeeProposition> rangees;
    rangees.reserve(propositions.size());
    for (auto& p : propositions) {
        RangeeProposition rangee;
        // Read before the proposal is moved into the row two lines below, after which p is null.
        // The row then shares ownership, so the proposal lives as long as the popup needs it.
        rangee.forme = p->monMot;
        rangee.ouvrage = UniChaine(kOuvrageDicos);
        rangee.proposition = std::shared_ptr<CtrlBibliotheque::MotResultat>(std::move(p));
        rangees.push_back(std::move(rangee));
    }
    const unsigned long bits = options.DonneValeur(rdico::BitsLanguesActives, 0);
    // The mask 6 keeps bits 2 and 4, for languages 1 and 2. A value of 2 gives language 1; 4 gives
    // 2; 6, with both set, gives 2 as well. With neither bit the presenter keeps its language.
    if (AffichagePropositionDetaillee* presentation = affichageProposition(); presentation && (bits & 6u)) {
        presentation->setLangueResultats((bits & 4u) ? 2 : 1);
        monFenProposition->setOnForceChangementLangue(true);
    }
    monFenProposition->metsPropositions(std::move(rangees), chaine);
}

bool FenDictionnairesCocoaQt::fenPropositionDemandeDesPropositionsPour(FenProposition& fen, const UniChaine& texte) {
    // A request from any other popup is declined, so that it is not answered with this window's
    // proposals.
    if (&fen != monFenProposition)
        return false;
    AffichagePropositionDetaillee* presentation = affichageProposition();
    if (presentation)
        presentation->setAfficherRecherchesRecentes(false);
    fen.setSelectionneElement(true);
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    // The popup's own result language, which may differ from the window's after a reply in the
    // other language.
    const unsigned langue = presentation ? static_cast<unsigned>(presentation->langueResultats()) : 0u;
    // The rows do not come back from this call. They arrive through changePropositionsTerminay,
    // which drops them if the field has changed in the meantime.
    monModule.DemandePropositions(texte, ctrl->DonneOptionsPropositionsMode(ctrl->DonneModeRecherche(), langue, texte));
    return true;
}

void FenDictionnairesCocoaQt::fenPropositionAChoisitProposition(FenProposition& fen, const RangeeProposition& rangee,
                                                                bool&) {
    if (&fen != monFenProposition)
        return;
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    // The search that follows the typing is stopped first, so that it does not compete with the
    // entry just chosen.
    ctrl->AnnuleRechercheALaFrappe();
    const InterfaceAnalex_MotResultat* motResultat = nullptr;
    UniChaine chaine;
    OptionRecherche options;
    if (rangee.proposition && rangee.proposition->monMotResultat) {
        motResultat = rangee.proposition->monMotResultat;
        chaine = motResultat->DonneMot();
        // The rule used when a lookup changes language: a result without an entry number sets flag
        // 5, one that names an entry leaves it off.
        options.drapeaux[5] = motResultat->DonneNumeroEntree() == 0;
    } else if (rangee.forme) {
        chaine = *rangee.forme;
    }
    // While the field shows an advanced search as a token, its text is not a typed headword, so
    // the choice is dropped before anything in the library is changed.
    if (maVedette->affichageJeton())
        return;
    // The results kept per language belong to the previous word and are emptied before the new
    // lookup fills them.
    ctrl->VideResultatsParLangue();
    // Stores what the user typed, which can differ from the chosen form in chaine: a few letters
    // in the field, the full word in the lookup.
    ctrl->MetsVedette(DepuisQString(maVedette->text()));
    AffichagePropositionDetaillee* presentation = affichageProposition();
    options.langue = static_cast<eLangue>(presentation ? presentation->langueResultats() : DonneLangue());
    lanceNouvelleRecherche(chaine, motResultat, 0, options);
    // Comes after the launch, because the request recorded is the one the library then holds as
    // current.
    ctrl->AjouteRequeteRecente(ctrl->DonneRequeteCourante());
}

void FenDictionnairesCocoaQt::retablisEtat(EtatAbstrait* etat) {
    // A null state restores nothing, but the arrows are still brought up to date.
    if (etat)
        monCtrlBibliotheque()->RetablisEtat(etat);
    ajusteFleches();
}

void FenDictionnairesCocoaQt::requeteDidChange() {
    if (!maVedette)
        return;
    const RequeteDictionnaireImpl& requete = monCtrlBibliotheque()->DonneRequeteCourante();
    const bool speciale = requete.EstRechercheAvancee();
    maVedette->setAffichageJeton(speciale);
    // Emptied for an ordinary request, so that the long form of an earlier advanced search does
    // not linger in the field.
    maVedette->setFormeLongue(speciale ? VersQString(requete.DonneFormeLongue()) : QString());
    maVedette->setStringValue(VersQString(requete.DonneTitre()));
}

void FenDictionnairesCocoaQt::ajustePoliceCaracteresDictionnaires() {
    ajustePolicesPages();
    // The placeholder used before the real stack is placed is not a page view; the cast then gives
    // null and the scale is skipped.
    if (auto* pile = dynamic_cast<IVuePage*>(maPileOuvrages.data()))
        pile->MetsFacteurTexte(DonneMultiplicateurTaille());
}

void FenDictionnairesCocoaQt::rafraichisToi() {
    // Refreshes asked for while awakeFromNib is still building the window are ignored.
    if (!monAutoAffichage)
        return;
    if (maListeOuvragesVC)
        maListeOuvragesVC->rafraichisToi();
    if (monNoteDelegue)
        monNoteDelegue->rafraichisToi(&monCtrlBibliotheque()->DonneNote());
    // Saved after the list and the note are refreshed; the favourites, arrows and search bars are
    // then set from the resulting state.
    monCtrlBibliotheque()->SauvegardeNavigation();
    ajusteEtatFavoris();
    ajusteFleches();
    ajusteBarresDeRecherche();
}

void FenDictionnairesCocoaQt::metsNoteDelegue(FenNote* note) {
    // The old view is taken out of the layout but not deleted: the note belongs to maNoteVC.
    if (monNoteDelegue && monNoteDelegue->view() && maVueNote->layout())
        maVueNote->layout()->removeWidget(monNoteDelegue->view());
    monNoteDelegue = note;
    if (!note || !note->view()) {
        // With no view to place, the strip is still told that its size changed, so that it can
        // adapt to the missing note.
        tailleNoteDidChange();
        return;
    }
    // The layout is created once and reused when another note replaces the first.
    if (!maVueNote->layout()) {
        auto* disposition = new QVBoxLayout(maVueNote);
        disposition->setContentsMargins(0, 0, 0, 0);
    }
    maVueNote->layout()->addWidget(note->view());
    // Changes of size reach only the note in place at the time, so a note placed later has to be
    // given the current size.
    note->setTextSizeMultiplier(monMultiplicateurApplique);
    observeNote();
}

void FenDictionnairesCocoaQt::archiveTonEtat() {
    // The module posts this call after the current work changes, so it runs once the switch is
    // over. The arrows follow, because archiving can change what there is to go back to.
    monCtrlBibliotheque()->ArchiveEtatCourant();
    ajusteFleches();
}

