#pragma once

// FenDictionnairesCocoaQt: the window controller of the dictionaries (the FenDictionnairesCocoa the
// pages see), on the module windows' controller (text size, shared toolbar items, language). Its
// window holds a toolbar with the headword field, a splitter with the list of works and the stack of
// pages, a scope bar (homographs), a bar of language buttons and the note. The window's close button
// only hides it; a key no widget took goes to the headword field.
//
// Owned by its window (a child of it), which the module owns. Main thread only.

#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "fondation/qt/FenetreModuleMasquable.h"
#include "fondation/qt/QuilZoomWindowController.h"
#include "fondation/OptionRecherche.h"
#include "recherche/AffichageProposition.h"
#include "recherche/QuilSearchField.h"

#include <QPointer>

#include "fondation/DirectionBalayage.h"
#include "dictionnaires/fenetre/MenusDictionnaires.h"
#include "fondation/CentreNotifications.h"
#include "vitrane/DCToolbarTronqueeAvecMenu.h"

#include <map>
#include <memory>
#include <optional>

class AffichagePropositionDetaillee;
class DBarreRecherche;
class DCBasculeLangue;
class DCBoutonSegmente;
class DCBoutonYosemite;
class QPainter;
class QRectF;
class QStackedWidget;
struct DecorationsImpressionWeb;
class DFiltreRechercheClavier;
class EtatAbstrait;
class ICtrlBibliothequeObserver;
class FenBibliothequeImpl;
class IFenOuvrages;
class FenListeOuvrages;
class FenNote;
class IVuePage;
class FenPileOuvrages;
class FenFavoris;
class FenProposition;
class FenDictionnairesCocoaQt;
class ElementMenuRiche;
class IFavori;
class QAction;
class QKeyEvent;
class MemoireCadreFenetre;
class QSplitter;
class QuilToolbarItem;

// The dictionaries window: its close button goes to the controller, which hides it.
class FenetreDictionnaires : public FenetreModuleMasquable {
    Q_OBJECT
public:
    FenetreDictionnaires();
};

class FenDictionnairesCocoaQt : public QuilZoomWindowController,
                                public IDelegueFenetreModule,
                                public FenDictionnairesCocoa,
                                public QuilSearchFieldDelegate,
                                public FenPropositionDelegate,
                                public IDCToolbarTronqueeAvecMenuDelegue {
    Q_OBJECT
public:
    // Split view limits, in points: the list of works, the pages.
    static constexpr int kLargeurMinListe = 185;
    static constexpr int kLargeurMaxListe = 640;
    static constexpr int kLargeurMinPages = 446;
    static constexpr const char* kNomCadre = "Dictionnaires9";
    static constexpr const char* kNomSplitView = "DictionnairesSplitView9";
    static constexpr const char* kIdentifiantBarreOutils = "Dictionnaires.BarreOutils9";
    static constexpr const char* kCleReglages = "bibliotheque";
    static constexpr const char* kIdentifiantFenetre = "Dictionnaires";
    // The window's own toolbar items.
    static constexpr const char* kIdVedette = "Vedette";
    static constexpr const char* kIdNavigation = "Navigation";
    static constexpr const char* kIdMotHasard = "MotHasard";
    static constexpr const char* kIdRechercheAvancee = "RechercheAvancee";
    static constexpr const char* kIdFavoris = "Favoris";
    static constexpr const char* kIdRemplacement = "Remplacement";
    // The property of a menu entry that holds what it stands for (a replacement word, a selection).
    static constexpr const char* kProprieteObjet = "objetRepresente";

    // The window and its controller, set up (the module owns the window). `multilingue`: the language
    // bar is shown (empty: the shared linguistic preferences say).
    static FenDictionnairesCocoaQt* Cree(FenBibliothequeImpl& module, std::optional<bool> multilingue = {});
    ~FenDictionnairesCocoaQt() override;

    FenetreDictionnaires* fenetre() const { return maFenetre; }
    FenBibliothequeImpl& module() const { return monModule; }
    QuilSearchField* vedette() const { return maVedette; }
    QSplitter* splitView() const { return monSplitView; }
    QWidget* listeOuvrages() const { return maListeOuvrages; }
    QWidget* pileOuvrages() const { return maPileOuvrages; }
    QWidget* scopeBar() const { return maScopeBar; }
    QWidget* barreSelectionLangue() const { return maBarreSelectionLangue; }
    QWidget* vueNote() const { return maVueNote; }
    // The note under the pages: its view goes into the note area; it gets the library's note at every
    // refresh and the text size. Not owned; null: no note shown.
    void metsNoteDelegue(FenNote* note);
    FenNote* noteDelegue() const { return monNoteDelegue; }
    FenProposition* maFenProposition() const { return monFenProposition; }
    // The list of works and the stack of pages take their places in the split view; the list also
    // relays the works' calls (null until it is placed).
    void metsListeOuvrages(QWidget* liste, IFenOuvrages* delegue);
    void metsPileOuvrages(QWidget* pile);
    IFenOuvrages* listeOuvragesDelegue() const { return maListeOuvragesDelegue; }
    AffichagePropositionDetaillee* affichageProposition() const;
    bool affichageMultilingue() const { return monAffichageMultilingue; }
    static QStringList toolbarDefaultItemIdentifiers();
    static QStringList toolbarAllowedItemIdentifiers();

    // ---- FenDictionnairesCocoa (the pages' side)
    CtrlBibliothequeImpl* monCtrlBibliotheque() override;
    // Looks the element's word up in the work of its tag, in the window's language; an element that
    // carries no word does nothing.
    void motCliquePourDef(const ElementRecherche& element) override;
    // A word of a page's lookup item, or of a double click in a popover: a new lookup in that work.
    void motCliquePourDef(const UniChaine& mot, int typeDictionnaire) override;
    QWidget* DonneFenetre() override;

    // ---- Window delegate
    // The close button: hides (after leaving full screen), lets the document go.
    // The close button outside full screen (in full screen the window first leaves it).
    void windowShouldClose() override;
    void windowDidBecomeKey() override;
    void fenetreRedimensionnee() override { ajusteLimitesSplitView(); }
    bool fermerEnQuittantPleinEcran() const { return maFenetre->fermerEnQuittantPleinEcran(); }

    // ---- Text size: stores and applies a changed multiplier; an unchanged one writes nothing.
    void changerTailleFenetre();
    double multiplicateurApplique() const { return monMultiplicateurApplique; }

    // ---- Split view: the list of works within its limits and at most half the width.
    void ajusteLimitesSplitView();
    void sauveSplitView() const;

    // ---- Headword, lookups and proposals
    void metsTitre(const UniChaine& titre);
    void ajustePlaceholderVedette();
    // The field's action (Enter): looks its text up.
    void afficherResultats();
    // A lookup of a word (with its word result, or the text alone); a refused one shows its alert.
    void lanceNouvelleRecherche(const UniChaine& mot, const InterfaceAnalex_MotResultat* motResultat, int ouvrage,
                                const OptionRecherche& options);
    void lanceNouvelleRechercheAvecProposition(const CtrlBibliotheque::MotResultat* proposition,
                                               const UniChaine& requete, int ouvrage);
    void changePropositionsTerminay(std::vector<std::unique_ptr<CtrlBibliotheque::MotResultat>> propositions,
                                    const UniChaine& chaine, const InterfaceAnalex::OptionProposition& options);
    void retablisEtat(EtatAbstrait* etat);
    void ajusteBoutonRemplacement();
    void ajustePoliceCaracteresDictionnaires();
    void rafraichisToi();
    // The list of works and the stack of pages go while the window is still whole (the pages' views
    // take themselves out of it).
    void liberePagesEtListe();
    FenListeOuvrages* listeOuvragesVC() const { return maListeOuvragesVC.get(); }
    FenPileOuvrages* pileOuvragesVC() const { return maPileOuvragesVC.get(); }
    void archiveTonEtat();
    // The library's current request: a special one shows as a token with its long form.
    void requeteDidChange();

    // ---- QuilSearchFieldDelegate
    void vedetteRecoitMotResultat(const QString& formeTexte) override;

    // ---- FenPropositionDelegate
    bool fenPropositionDemandeDesPropositionsPour(FenProposition& fen, const UniChaine& texte) override;
    void fenPropositionAChoisitProposition(FenProposition& fen, const RangeeProposition& rangee,
                                           bool& onFerme) override;

    // ---- Headword field and history navigation
    // The field validated: the text looked up once its proposals come, the request shown before it
    // kept among the recent ones. An empty field does nothing.
    void vedetteChangee();
    // The field's cancel button: off a page that cannot show a word (the advanced search), back to the
    // last ordinary state first.
    void effacerVedette();
    // The field's search button: the recent searches and the proposals of the search mode.
    void menuRecherche();
    // Moves in the history from a sender: the arrows (their selected segment), the menu bar's items
    // (tags 101, 102) or an entry of the back or forward menu (steps by its place).
    void cmdNaviguer(QObject* emetteur);
    // A horizontal swipe: the back or forward command, when it may be used.
    bool swipeWithEvent(eDirectionBalayage direction) override;
    // Back and forward possible: the arrows and the menu bar's items follow these.
    bool peutReculer();
    bool peutAvancer();
    void ajusteFleches();
    DCBoutonSegmente* boutonsNavigation() const { return mesBoutonsNavigation; }

    // ---- Replacement in the calling document
    // The words the page of a controller offers (a page posted them); a selected text goes to the page.
    void motsRemplacement(const Notification& notification);
    // The replace button, an entry of its menu, a page's item: the word in place of the document's
    // selection. A sender that carries no word does nothing.
    void remplaceDansTexteur(QObject* emetteur);
    void remplaceDansTexteur(const UniChaine& mot) override;
    // The text the user selected in the pages (a web view's selection, a table's row, a text edit's
    // selected ranges joined by a space), else empty.
    UniChaine donneSelectionReelle();
    bool permetRemplacementDansTexteur() override;
    std::vector<UniChaine> chainesRemplacement() override;
    long indexChaineRemplacement() const { return mesMotsRemplacement.index; }
    // The replace button's tooltip, asked when the tooltip is about to show.
    QString bulleBoutonRemplacement();
    DCBoutonSegmente* boutonRemplacement() const { return monBoutonRemplacement; }

    // ---- Favourites
    bool motActuelEstFavori();
    void ajouteAuxFavoris();
    void retireDesFavoris();
    void toggleElementActuelFavori();
    // The favourites button: its menu segment opens the menu of the window's language, the other
    // one adds or removes the page shown.
    void cmdFavoris(QObject* emetteur);
    void afficherFavorisAutreLangue();
    void consulterMotFavori(int tag);
    void consulterResultatFavori(int tag);
    void ajusteEtatFavoris();
    void listeDidChange() { ajusteEtatFavoris(); }
    void modifierLesFavoris();
    void favorisSheetDidEnd();
    FenFavoris* fenFavoris() const;
    std::vector<std::shared_ptr<IFavori>> donneFavorisPourLangue(int langue);
    int langueMenuFavoris() const { return maLangueMenuFavoris; }
    void setLangueMenuFavoris(int langue) { maLangueMenuFavoris = langue; }
    DCBoutonSegmente* boutonFavoris() const { return monBoutonFavoris; }

    // ---- Menus and tooltips
    QMenu* menuFavoris() const { return monMenuFavoris; }
    QMenu* menuRemplacement() const { return monMenuRemplacement; }
    // The back (segment 0) and forward (segment 1) menus of the arrows.
    QMenu* menuHistorique(int segment) const;
    // The favourites or replacement menu rebuilt as it opens; any other menu is left alone.
    void menuWillOpen(QMenu* menu);
    // The back or forward menu filled as it opens.
    void menuNeedsUpdate(QMenu* menu);
    // A history menu given its titles, nearest first.
    void remplisMenuHistorique(QMenu* menu, const std::vector<UniChaine>& titres);
    // The other-language entry white while highlighted, blue otherwise.
    void menuWillHighlightItem(QMenu* menu, QAction* element);
    ElementMenuRiche* menuFavorisChgmtLangue() const;
    const std::vector<std::shared_ptr<IFavori>>& motsFavorisMenu() const { return mesMotsFavoris; }
    const std::vector<std::shared_ptr<IFavori>>& resultatsFavorisMenu() const { return mesResultatsFavoris; }
    // A work's title for a word, with the word in bold markup (for CreeElementMenuBalise).
    UniChaine titrePourTypeDictionnaire(int type, const UniChaine& mot) override;
    // The contextual menu of a web view wired to the window: the lookup of its selection in the
    // definitions when there is one, then the window's own entries.
    QMenu* menuContextuelWebView(QWidget* webView, const UniChaine& selection);
    void ajouteItemsMenuCtxlWebView(QMenu* menu, QWidget* webView) override;
    QMenu* menuCtxlTableView() override { return monMenuCtxlTableView; }
    // A menu entry whose data is an address: on the clipboard, as text and as a link.
    void copyLink(QObject* emetteur);
    // A mouse report of a web view wired to the window: the left button's release of a double click
    // looks the selection up in the definitions, once per event.
    void webViewMouseDidMove(quint64 numeroEvenement, int nombreClics, bool relachementGauche,
                             const UniChaine& selection);
    bool validateMenuItem(QAction* element) override;
    bool validateToolbarItem(const QuilToolbarItem& element) override;

    // ---- Commands (FenDictionnairesCommandes.cpp)
    // The language command: from a button of the language switch (its language), the homographs bar's
    // other-language button (DCBoutonTexteYosemite) or anything else (null included): the lookup runs
    // again in the language chosen.
    void toggleLangue(QObject* emetteur);
    // The same from the language switch's button of that language.
    void toggleLangue(int langueBouton);
    // The window's language (the works' menus, the criteria menus follow it).
    void setLangue(int langue);
    // The random word: the button's menu part opens the kinds; a kind's item draws that kind and is
    // remembered; anything else draws the kind drawn last.
    void choisirMotHasard(QObject* emetteur);
    QMenu* menuHasard() const { return monMenuHasard; }
    int typeMotHasard() const { return monTypeMotHasard; }
    // The search command: the filter of the co-occurrences, families and lexical-field pages takes the
    // focus; on another page the page's search bar (made on first use) shows, hides or takes the focus
    // as the sender's tag says.
    void actionPanneauRecherche(QObject* emetteur);
    // The pages' search bars by work type; a new word empties and hides them.
    std::map<unsigned, QPointer<DBarreRecherche>>& barresRecherche() { return mesBarresRecherche; }
    DBarreRecherche* barreRecherchePourType(int type) const;
    void rafraichisSurlignage() override;
    // A criterion of the criteria menus (the item's data: its identifier): added to the criteria shown
    // on the advanced-search page, else searched alone.
    void rechercheAvecCritere(const UniChaine& identifiant);
    // Printing: whether the page shown may be printed; the note shown; the note as it prints.
    bool impressionEstActive();
    bool uneNoteEstAffichee() override;
    TexteAttribue notePourImpression() override;
    bool EstImpressionPossible() const override;
    void printFenetre() override;
    void runPageLayout();
    // Reveals or hides every section of the page shown.
    void masquerOuDevoilerTout();
    // The page shown, when the stack has one.
    IOuvrageView* pageAffichee() const;
    // The current work's type.
    int typeDictionnaireCourant();

    // ---- Keys, search bars, criteria menu and fonts (FenDictionnairesTouches.cpp)
    bool performKeyEquivalent(const QKeyEvent& evenement) override;
    // The search bar of the page shown, when it has one and it is open, sits above the page; a bar of
    // a page left goes.
    void ajusteBarresDeRecherche();
    // The criteria of the advanced search, in the toolbar's button and in the application's menu, for
    // the window's language.
    void rafraichisMenuCriteres() override;
    QMenu* menuCriteresBase() const { return monMenuCriteresBase; }
    QMenu* menuCriteresAppli() const { return monMenuCriteresAppli; }
    void reinitialisePanneauRecherche(QObject*) {}

    // ---- Homographs bar and page layout
    // The library's word changed: the bar's buttons, the layout, the arrows, the search bars.
    void motCourantDidChange();
    // The bar's buttons for the library's word, the bar shown or hidden and the page placed.
    void ajusteBarreHomographes();
    // The button of one entry ("name, category"; the long category or the short one).
    DCBoutonYosemite* boutonAvecMotResultat(const CtrlBibliotheque::MotResultat* entree, bool categLongue);
    // A button per entry of the window's language (tag: its index in the library's list; none for a
    // single one), then the other language's button when that language has entries.
    QList<QWidget*> boutonsHomographesAvecCategLongue(bool categLongue);
    // The overflow menu's buttons: short categories.
    QList<QWidget*> toolbarTronqueeAvecMenuBoutonsTronques(DCToolbarTronqueeAvecMenu* barre) override;
    // The works-list layout (tab 0: the page under the bar, above the note) or the results layout
    // (tab 1: the page alone); the page gets the focus.
    void afficherBarreHomographes(bool afficher, bool listeOuvrages);
    // The note took a new height: the page ends above it and a one-point line.
    void tailleNoteDidChange();
    void metsFocusSurOuvrage() override;
    // A language the word was found in, in a multilingual window: the window follows it.
    void ajusteBoutonsLangue(int langue);
    // A homograph button: that entry shown (the search bars stay); a click that turned it off turns
    // it back on.
    void selectionneHomographe(QObject* emetteur);
    bool onAChoisiHomographe() const { return monOnAChoisiHomographe; }
    void setOnAChoisiHomographe(bool choisi) { monOnAChoisiHomographe = choisi; }
    DCToolbarTronqueeAvecMenu* barreHomographes() const { return maBarreHomographes; }
    QStackedWidget* tabContenuOuResultats() const { return monTabContenuOuResultats; }
    QWidget* conteneurPileOuvragesContenu() const { return monConteneurPileOuvragesContenu; }
    QWidget* conteneurPileOuvragesListeResultats() const { return monConteneurPileOuvragesListeResultats; }
    bool barreHomographesAffichee() const { return maBarreHomographesAffichee; }

    // ---- Printing of the web views whose delegate is the window: the header and footer bands, in
    // the web view's coordinates at the print scale `echelle` (20, and 44 for the footer while a
    // note is shown, divided by it), drawn through the application's page decorations with the note
    // of uneNoteEstAffichee and notePourImpression.
    double webViewHeaderHeight(double echelle);
    double webViewFooterHeight(double echelle);
    void webViewDrawHeaderInRect(QPainter& peintre, const QRectF& rect, const QString& titre, int page,
                                 double echelle);
    void webViewDrawFooterInRect(QPainter& peintre, const QRectF& rect, double echelle);
    // The bands and note of a print at that scale, in points of paper, for the web print.
    DecorationsImpressionWeb decorationsImpression(double echelle);

public slots:
    // The application menu's find and criteria items, reached by name for the active window.
    void actionPanneauRecherche(QAction* element);
    void rechercheAvecCritere(QAction* element);
    // The menu bar's items (tags 101, 102, 103), reached by name.
    void cmdFlecheGauche(QAction* element);
    void cmdFlecheDroite(QAction* element);
    void collerDansVedette(QAction* element);
    // The application's Personal dictionary and Settings items, answered by the window in front: the
    // personal dictionaries open on the page's selection or word (else the current headword), the
    // settings on the interface's family.
    void doCmdDicoPersonnel(QAction* element);
    void cmdReglages(QAction* element);

private:
    FenDictionnairesCocoaQt(FenetreDictionnaires* fenetre, FenBibliothequeImpl& module);
    void awakeFromNib(bool multilingue);
    void creerBarreOutils();
    void windowDidLoad();
    void restaureSplitView();

    FenetreDictionnaires* maFenetre;
    FenBibliothequeImpl& monModule;
    QuilSearchField* maVedette = nullptr;
    DCBoutonSegmente* mesBoutonsNavigation = nullptr;
    DCBoutonSegmente* monBoutonMotHasard = nullptr;
    DCBoutonSegmente* monBoutonFavoris = nullptr;
    DCBoutonSegmente* monBoutonRemplacement = nullptr;
    QWidget* monBoutonCriteres = nullptr;
    QSplitter* monSplitView = nullptr;
    QWidget* maListeOuvrages = nullptr;
    // The page view, once placed, is the stack's own (it may go first).
    QPointer<QWidget> maPileOuvrages;
    IFenOuvrages* maListeOuvragesDelegue = nullptr;
    std::unique_ptr<FenPileOuvrages> maPileOuvragesVC;
    std::unique_ptr<FenListeOuvrages> maListeOuvragesVC;
    std::unique_ptr<IFenOuvrages> monRelaisListe;
    QWidget* maScopeBar = nullptr;
    QWidget* maBarreSelectionLangue = nullptr;
    DCBasculeLangue* maBasculeLangue = nullptr;
    QWidget* maVueNote = nullptr;
    FenNote* monNoteDelegue = nullptr;
    // The note's page view (its view lives in the note area).
    std::unique_ptr<IVuePage> maNoteVC;
    FenProposition* monFenProposition = nullptr;
    DFiltreRechercheClavier* monFiltreClavier = nullptr;
    MemoireCadreFenetre* maMemoireCadre = nullptr;
    ICtrlBibliothequeObserver* monObservateur = nullptr; // the library's list holds it too
    bool monAffichageMultilingue = false;
    double monMultiplicateurApplique = 1.0;
    // Set while the window is being built: no refresh reaches it.
    bool monAutoAffichage = false;

    // ---- Menus, favourites and replacement
    void creeMenus();
    void observeFavoris();
    void observeMotsRemplacement();
    void consulteFavori(const std::vector<std::shared_ptr<IFavori>>& menu, int tag, bool changeLangue);
    void naviguePour(EtatAbstrait* etat);
    // The calling document, dropped when its host has gone; whether one remains.
    bool verifieDocument();
    QMenu* monMenuFavoris = nullptr;
    QMenu* monMenuRemplacement = nullptr;
    QMenu* monMenuArriere = nullptr;
    QMenu* monMenuAvant = nullptr;
    QMenu* monMenuCtxlWebView = nullptr;
    QMenu* monMenuCtxlTableView = nullptr;
    QPointer<ElementMenuRiche> monMenuFavorisChgmtLangue;
    std::vector<std::shared_ptr<IFavori>> mesMotsFavoris;
    std::vector<std::shared_ptr<IFavori>> mesResultatsFavoris;
    int maLangueMenuFavoris = 1;
    QPointer<FenFavoris> maFenFavoris;
    MotsRemplacement mesMotsRemplacement;
    AbonnementNotification monAbonnementMotsRemplacement;

    // ---- Commands, keys, search bars and criteria
    void creeMenuHasard();
    // The enabling of the commands of FenDictionnairesCommandes.cpp; empty for another item.
    std::optional<bool> valideElementCommande(QAction* element);
    void collerDansVedetteParLeChamp();
    // The shared settings of the pages' and the note's web views, from the dictionaries' font.
    void ajustePolicesPages();
    void basculeLangueClavier();
    QMenu* monMenuHasard = nullptr;
    int monTypeMotHasard = 0;
    std::map<unsigned, QPointer<DBarreRecherche>> mesBarresRecherche;
    QPointer<DBarreRecherche> maBarreAffichee;
    QMenu* monMenuCriteresBase = nullptr;
    QMenu* monMenuCriteresAppli = nullptr;

    // ---- Homographs bar and page layout
    void creeConteneursPages(QWidget* parent);
    // Bar, page and note at their places in the container that holds the page.
    void placeVuesConteneur();
    void observeNote();
    DCToolbarTronqueeAvecMenu* maBarreHomographes = nullptr;
    QStackedWidget* monTabContenuOuResultats = nullptr;
    QWidget* monConteneurPileOuvragesContenu = nullptr;
    QWidget* monConteneurPileOuvragesListeResultats = nullptr;
    bool maBarreHomographesAffichee = false;
    bool monOnAChoisiHomographe = false;
};
