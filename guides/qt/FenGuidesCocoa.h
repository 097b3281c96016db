#pragma once

// FenGuidesCocoa: the window controller of the language guides, on the module windows' controller
// (text size, shared toolbar items, language). Its window holds a toolbar (history arrows, favourites,
// headword field, side bars, text size, dictionaries) and two layouts in a stacked widget: with the
// side bars (the list of guides and the article tree beside the article, in a splitter) and without
// them (the article alone). The article is a page view of the page views' module (IVueArticleGuide),
// one per layout. The window's close button only hides it.
//
// The guides controller (CtrlGuidesImpl, owned by the module FenGuidesImpl) tells the window through
// its observer, which calls the slots below only when the window declares them.
//
// Owned by its window (a child of it), which the module owns. Main thread only.

#include "fondation/qt/FenetreModuleMasquable.h"
#include "fondation/qt/QuilZoomWindowController.h"
#include "fondation/InterpreteurChaineSemantique.h"
#include "guides/qt/IVueArticleGuide.h"
#include "lexivor/IdArticle.h"
#include "recherche/AffichageProposition.h"
#include "recherche/RangeeProposition.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class AffichagePropositionGuides;
class ArborescenceGuide;
class ArticleOutlineView;
class CelluleListeDicosEtGuides;
class CtrlGuidesImpl;
class DBarreRecherche;
class DCBasculeLangue;
class DCBoutonSegmente;
class DFiltreRechercheClavier;
class DropTargetSearchField;
class ElementMenuRiche;
class EtatAbstrait;
class FenFavorisGuides;
class FenGuidesCocoa;
class FenGuidesImpl;
class FenProposition;
class ItemGrammaire;
class ItemResultatRechercheGuide;
class MemoireCadreFenetre;
class ModeleArbreArticles;
class ModeleListeGuides;
class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTableView;
class QWidget;

// The colour of the matched parts of the proposal rows, the highlight colour of the articles.
QColor DonneCouleurSurlignage();

// The guides window: its close button goes to the controller, which hides it.
class FenetreGuides : public FenetreModuleMasquable {
    Q_OBJECT
public:
    FenetreGuides();
};

class FenGuidesCocoa : public QuilZoomWindowController,
                       public IDelegueVueArticleGuide,
                       public IDelegueFenetreModule,
                       public FenPropositionDelegate {
    Q_OBJECT
public:
    // The frame kept, the toolbar, the window's restoration identifier, the user-defaults dictionary.
    static constexpr const char* kNomCadre = "Guides9";
    static constexpr const char* kIdentifiantBarreOutils = "Guides.BarreOutils9";
    static constexpr const char* kIdentifiantFenetre = "Guides";
    static constexpr const char* kCleReglages = "guides";
    static constexpr const char* kCleRecherchesRecentes = "guides.recherchesRecentes";
    // The window's own toolbar items.
    static constexpr const char* kIdVedette = "Vedette";
    static constexpr const char* kIdNavigation = "Navigation";
    static constexpr const char* kIdFavoris = "Favoris";
    static constexpr const char* kIdBarresLaterales = "BarresLaterales";
    // Split view limits, in points: the list of guides, the tree, the article.
    static constexpr int kLargeurMinListe = 160;
    static constexpr int kLargeurMaxListe = 640;
    static constexpr int kLargeurMinArbre = 180;
    static constexpr int kLargeurMaxArbre = 640;
    static constexpr int kLargeurMinArticle = 446;
    // The tags of the history commands.
    static constexpr int kTagArticlePrecedent = 101;
    static constexpr int kTagArticleSuivant = 102;
    static constexpr int kTagCollerDansVedette = 103;
    // Where Debian puts jQuery (libjs-jquery); the articles' scripts may use it.
    static constexpr const char* kCheminJQuery = "/usr/share/javascript/jquery/jquery.min.js";

    // ---- Set-up and life (the window, loaded and set up; null when it cannot be made). `multilingue`:
    // the language switch is shown (empty: the shared linguistic preferences say).
    static FenGuidesCocoa* initAvecFen(FenGuidesImpl& module, std::optional<bool> multilingue = {});
    ~FenGuidesCocoa() override;

    // The class-wide texts and markup interpreters, made once.
    struct ValeursClasse {
        QString recherche, historique, favoris, barresLaterales;
        QString bulleVedette, bulleArticlePrecedent, bulleArticleSuivant, bulleFavoris;
        QString bulleMasquerBarres, bulleAfficherBarres;
        InterpreteurChaineSemantique titresArbre, titresArbreSecond, resumesListeGuides, menusHistorique;
    };
    static const ValeursClasse& initialize();

    FenetreGuides* fenetre() const { return maFenetre; }
    FenGuidesImpl& fenGuides() const { return maFenGuides; }
    CtrlGuidesImpl* ctrlGuides() const { return monCtrlGuides; }
    void setCtrlGuides(CtrlGuidesImpl* ctrl) { monCtrlGuides = ctrl; }
    bool affichageMultilingue() const { return monAffichageMultilingue; }
    DropTargetSearchField* vedette() const { return maVedette; }
    QSplitter* maSplitView() const { return monSplitView; }
    QStackedWidget* tabView() const { return monTabView; }
    QTableView* listeGuidesView() const { return maListeGuides; }
    ArticleOutlineView* arbreArticlesView() const { return monArbreArticles; }
    QWidget* panneauListe() const { return monPanneauListe; }
    QWidget* panneauArborescence() const { return monPanneauArborescence; }
    QWidget* panneauRecherche() const { return monPanneauRecherche; }
    QWidget* barreSelectionLangue() const { return maBarreSelectionLangue; }
    DCBasculeLangue* basculeLangue() const { return maBasculeLangue; }
    DCBoutonSegmente* boutonsNavigation() const { return mesBoutonsNavigation; }
    DCBoutonSegmente* boutonFavoris() const { return monBoutonFavoris; }
    QPushButton* boutonBarresLaterales() const { return monBoutonBarresLaterales; }
    QMenu* menuFavoris() const { return monMenuFavoris; }
    QMenu* sMenuNaviguer() const { return monMenuNaviguer; }
    FenProposition* maFenProposition() const { return monFenProposition; }
    AffichagePropositionGuides* affichageProposition() const { return monAffichageProposition; }
    FenFavorisGuides* maFenFavoris() const { return monFenFavoris; }
    bool terminaisonDesactivee() const { return monTerminaisonDesactivee; }
    // Automatic termination: the program never quits by itself on this desktop (it does not quit when
    // its last window closes), so nothing is held or given back; the flag only records the request.
    void setTerminaisonDesactivee(bool desactivee) { monTerminaisonDesactivee = desactivee; }
    int langueMenuFavoris() const { return maLangueMenuFavoris; }
    void setLangueMenuFavoris(int langue) { maLangueMenuFavoris = langue; }
    DBarreRecherche* barreRechercheContenu() const { return maBarreRechercheContenu; }
    const ArborescenceGuide* arborescence() const { return monArborescence; }
    ItemGrammaire* racineGuides() const { return maRacineGuides.get(); }
    // The guides folder of the window's language (empty: the language has no guides).
    const QString& monURLGrammaire() const { return monDossierGuides; }
    // The article view in use, and those of the two layouts.
    IVueArticleGuide* contentView() const { return monContentView; }
    IVueArticleGuide* webViewAffAvecListe() const { return maVueAvecListe.get(); }
    IVueArticleGuide* webViewAffSansListe() const { return maVueSansListe.get(); }
    const QUrl& lienAncreEnAttente() const { return monLienAncreEnAttente; }
    static QStringList toolbarDefaultItemIdentifiers();
    static QStringList toolbarAllowedItemIdentifiers();

    // ---- Window frame
    void setArborescence(const ArborescenceGuide* arborescence);
    int indexGuideActif() const { return monIndexGuideActif; }
    void setIndexGuideActif(int index);
    void scrollerStyleAChangay();
    void synchroniseSelection();
    void creerBarreOutils();
    // The toolbar item of one of the window's own identifiers (null for any other).
    QuilToolbarItem* toolbarItemForItemIdentifier(const QString& identifiant, bool insere);
    void configurationYosemite();

    // ---- Favourites menu and recent searches (the favourites button and menu, the sheet)
    void ajusteEtatFavoris();
    Q_INVOKABLE void listeDidChange();
    bool articleActuelEstFavori() const;
    void ajouteAuxFavoris();
    void retireDesFavoris();
    void toggleElementActuelFavori(QObject* emetteur);
    void toggleClickedElementFavori();
    void consulterFavoris(QAction* element);
    void afficherFavorisAutreLangue();
    void modifierLesFavoris();
    void favorisSheetDidEnd(int codeRetour);
    std::vector<int> donneIndexsFavorisPourLangue(int langue) const;
    void sauvegarderRechercheRecente();
    Q_INVOKABLE void videRecherchesRecentes();
    // The headword field's recent searches, the oldest first (kept in the user defaults), and their limit.
    const std::vector<UniChaine>& recherchesRecentes() const { return mesRecherchesRecentes; }
    void setRecherchesRecentes(std::vector<UniChaine> recentes);
    // The headword field's magnifier: the menu of the recent searches (the latest first), one chosen
    // searched again, and the command that forgets them.
    QMenu* menuRecherchesRecentes();
    int maximumRecents() const { return monMaximumRecents; }
    void setMaximumRecents(int maximum) { monMaximumRecents = maximum; }
    void menuWillOpen(QMenu* menu);
    void menuWillHighlightItem(QMenu* menu, QAction* element);
    void menuDidClose(QMenu* menu);
    // The favourites menu's other-language line of its last build (null when it had none).
    ElementMenuRiche* menuFavorisChgmtLangue() const;
    QMenu* menuCtxlArborescence() const { return monMenuCtxlArborescence; }
    bool menuCtxlArboEstOuvert() const { return monMenuCtxlArboEstOuvert; }
    // The back (segment 0) and forward (segment 1) menus of the history arrows.
    QMenu* menuHistorique(int segment) const;

    // ---- Navigation and commands
    // The close button: hides (after leaving full screen), lets the document go.
    // The close button outside full screen (in full screen the window first leaves it).
    void windowShouldClose() override;
    void windowWillClose();
    void windowDidBecomeKey() override;
    void windowDidEnterFullScreen() override;
    void fenetreRedimensionnee() override { ajusteLimitesSplitView(); }
    // The article keeps at least half of the split view's width.
    void ajusteLimitesSplitView();
    Q_INVOKABLE void rafraichisToi();
    void metsTitre(const QString& titre);
    void cmdNaviguer(QObject* emetteur);
    void ajusteFleches();
    // Back: the current entry is not the first, or the page shown is not recorded yet; forward: an
    // entry follows the current one.
    bool retourPossible() const;
    bool avancePossible() const;
    void retablisEtat(const EtatAbstrait* etat);
    void menuNeedsUpdate(QMenu* menu);
    // The entries of a history menu, nearest step first, titled from `titres`.
    void remplisMenuHistorique(QMenu* menu, const std::vector<UniChaine>& titres);
    // A horizontal swipe: the menu bar's back or forward item, as its key would (with its enabling).
    bool swipeWithEvent(eDirectionBalayage direction) override;
    bool performKeyEquivalent(const QKeyEvent& evenement) override;
    bool validateMenuItem(QAction* element) override;
    // `emetteur`: a language button (its language), another object (the other language) or null (the
    // caller opens what it wants).
    void toggleLangue(QObject* emetteur);
    void metsLangueInterface(int langue);
    void doCmdDictionnaire(QObject* emetteur);
    void doCmdDicoPersonnel(QObject* emetteur);
    void cmdReglages();
    // The article's selected text, else the headword field's, its line breaks made spaces.
    QString texteSelectionne() const;
    bool guidesDisponibles() const { return !monDossierGuides.isEmpty(); }

    // ---- Article view
    Q_INVOKABLE void regleCouranteAChangay();
    // The controller's current article: its file, or its highlighted HTML.
    void chargeContenuArticleCourant();
    void chargeFichier(const QString& nomFichier);
    void chargeHTML(const QString& html, const QString& nomFichier);
    void enregistreEtatPourHistorique();
    void scrollAuPremierSurlignement();
    void ajustePoliceCaracteresGuide();
    void changerTailleFenetre();
    void actionPanneauRecherche(QObject* emetteur);
    void cacheBarreRecherche();
    // Prints the article for the window (the print dialog); tests print through imprimeArticle.
    void printFenetre() override;
    void runPageLayout();
    void imprimeArticle(std::shared_ptr<QPrinter> imprimante, std::function<void(bool)> fin);
    // The double click handled last, for the whole program (a number reported again is ignored).
    static qint64 dernierDoubleClicTraite();

    // ---- IDelegueVueArticleGuide (the article view's reports)
    bool DecideNavigationArticle(const QUrl& url, int type) override;
    void ArticleCharge() override;
    void DoubleClicArticle(qint64 sequence, bool alt, const QString& selection) override;

    // ---- Guides list and article tree
    // Per language: the last article chosen in each guide (by the guide's row) and the last guide used.
    // Numbers rather than items: the items go with the tree at each change of language.
    struct DerniersArticles {
        std::map<int, int> articleParGuide;
        int dernierIndexGuide = -1;
    };
    const std::map<int, DerniersArticles>& derniersArticles() const { return mesDerniersArticles; }
    // The row of the guide that holds the node of that number; −1 when none does.
    int indexGuideAvecIdentificateur(int numero) const;
    void montreOuvragePourNoRegle(int regle);
    void rafraichisEtiquetteGuideCourant();
    // The active guide's item: the child of the root at the active row (null outside the guides).
    ItemGrammaire* itemGuideActif() const;
    // The values of a guide's cell: title, summary (its children but "Introduction"), icon, count.
    QVariantMap tableViewValeurPourRangee(int rangee) const;
    void tableViewSelectionDidChange();
    // A tree row's attributed title, and its height.
    TexteAttribue outlineViewObjectValue(const ItemGrammaire& item) const;
    int outlineViewHeightOfRow(const ItemGrammaire& item) const;
    void outlineViewSelectionDidChange();
    // Up and Down walk the articles, Left folds a section shown in full; true when handled.
    bool outlineViewKeyDownEvent(QKeyEvent& evenement);
    void selectionneArticleSuivant(ArticleOutlineView* arbre, bool changementGuide);
    void selectionneArticlePrecedent(ArticleOutlineView* arbre, bool changementGuide);
    void devoileArborescence(bool devoile);
    // Tag 0: the next guide, any other the previous, wrapping at both ends; with no guide selected,
    // next is the first and previous the last; an empty list does nothing.
    void cmdChangeOuvrage(int tag);
    // The tree's action, for the row clicked last.
    void cliqueLigne();
    void toggleBarresLaterales();

    // ---- Search and proposals
    // Puts the word into the headword field and opens its first hit in the guides.
    Q_INVOKABLE void metsVedette(const QString& mot);
    void vedetteChangee();
    // Builds the rows of the text (and of the other language when both show); shows them in the
    // popup, or opens the first valid hit.
    void lanceNouvelleRecherche(const QString& texte, int langue, bool afficheResultats);
    std::vector<RangeeProposition> donnePropositionsPourChaine(const QString& texte, int langue);
    // The first row's hit of a language; null without a row or when it is invalid.
    std::shared_ptr<const ItemResultatRechercheGuide> donnePremierePropositionPourLangue(int langue) const;
    // The rows and hits of the last search, per language (none for a language it did not build).
    const std::vector<RangeeProposition>* listePropositions(int langue) const;
    const std::vector<std::shared_ptr<const ItemResultatRechercheGuide>>* resultatsRecherche(int langue) const;
    // Typing where nothing takes the keys goes to the headword field (Ctrl+Alt+F and Ctrl+V too).
    DFiltreRechercheClavier* noResponderFor() const { return monFiltreClavier; }

    // ---- FenPropositionDelegate (the popup under the headword field)
    bool fenPropositionDemandeDesPropositionsPour(FenProposition& fen, const UniChaine& texte) override;
    void fenPropositionDemandeDesPropositionsPourAvecLangue(FenProposition& fen, const UniChaine& texte,
                                                            int langue) override;
    unsigned fenPropositionDemandeNbPropositionsPourLangue(FenProposition& fen, int langue) override;
    void fenPropositionAChoisitProposition(FenProposition& fen, const RangeeProposition& rangee, bool& onFerme) override;
    // Enter chose, or editing ended: the search joins the recent ones.
    void fenPropositionGereSauvegardesRecentes(FenProposition& fen) override;

public slots:
    // The menu bar's history items and paste into the headword field (by these slots' names).
    void cmdFlecheGauche(QAction* element);
    void cmdFlecheDroite(QAction* element);
    void collerDansVedette(QAction* element);
    // The main menu's find item (Édition > Rechercher): the article's find bar.
    void actionPanneauRecherche(QAction* element);
    // The application's Personal dictionary and Settings items, answered by the window in front.
    void doCmdDicoPersonnel(QAction* element) { doCmdDicoPersonnel(static_cast<QObject*>(element)); }
    void cmdReglages(QAction*) { cmdReglages(); }

private:
    FenGuidesCocoa(FenetreGuides* fenetre, FenGuidesImpl& module);
    // The menus' and the field's wiring of the favourites, history and recent searches.
    void installeCommandes();
    // The dictionaries window on the selection (texteSelectionne), on that work (0: its choice).
    void ouvreDictionnairesSurSelection(int ouvrage);
    void awakeFromNib(bool multilingue);
    void windowDidLoad();
    std::unique_ptr<IVueArticleGuide> CreeVueArticle(QWidget* parent);
    void ChargeJQuery();
    // The list of guides and the article tree, made in their columns.
    void creeListeEtArbre(QWidget* colonneListe, QWidget* panneauArborescence);
    void ouvreArticle(const ItemGrammaire& item);
    // Selects the guide's row and shows its tree, opening nothing.
    void choisisGuideSansOuvrir(int index);
    // The hit of an item opened as the current one (the window's language following it).
    void ouvreResultat(const ItemResultatRechercheGuide& item);

    FenetreGuides* maFenetre;
    FenGuidesImpl& maFenGuides;
    CtrlGuidesImpl* monCtrlGuides = nullptr;
    QString monDossierGuides;
    DropTargetSearchField* maVedette = nullptr;
    QMenu* monMenuNaviguer = nullptr;
    QMenu* monMenuFavoris = nullptr;
    int maLangueMenuFavoris = 0;
    FenFavorisGuides* monFenFavoris = nullptr;
    QPushButton* monBoutonBarresLaterales = nullptr;
    DCBasculeLangue* maBasculeLangue = nullptr;
    QAbstractButton* monBoutonDico = nullptr;
    AffichagePropositionGuides* monAffichageProposition = nullptr;
    FenProposition* monFenProposition = nullptr;
    const ArborescenceGuide* monArborescence = nullptr;
    std::unique_ptr<ItemGrammaire> maRacineGuides;
    int monIndexGuideActif = -1;
    DCBoutonSegmente* mesBoutonsNavigation = nullptr;
    DCBoutonSegmente* monBoutonFavoris = nullptr;
    QSplitter* monSplitView = nullptr;
    QStackedWidget* monTabView = nullptr;
    QTableView* maListeGuides = nullptr;
    ModeleListeGuides* monModeleListe = nullptr;
    CelluleListeDicosEtGuides* maCelluleGuide = nullptr;
    ArticleOutlineView* monArbreArticles = nullptr;
    ModeleArbreArticles* monModeleArbre = nullptr;
    // While the window itself changes the selections (nothing opens).
    bool monSelectionSilencieuse = false;
    std::map<int, DerniersArticles> mesDerniersArticles;
    std::map<int, std::vector<std::shared_ptr<const ItemResultatRechercheGuide>>> mesResultatsRecherche;
    std::map<int, std::vector<RangeeProposition>> mesListesPropositions;
    DFiltreRechercheClavier* monFiltreClavier = nullptr;
    QWidget* monPanneauListe = nullptr;
    QWidget* monPanneauArborescence = nullptr;
    QWidget* monPanneauRecherche = nullptr;
    QWidget* monPanneauActuel = nullptr;
    QLabel* monEtiquetteGuideCourant = nullptr;
    QWidget* maBarreTitreArborescence = nullptr;
    QWidget* maBarreSelectionLangue = nullptr;
    QPushButton* monBoutonDevoilement = nullptr;
    QMenu* monMenuCtxlWebView = nullptr;
    QMenu* monMenuCtxlArborescence = nullptr;
    std::unique_ptr<IVueArticleGuide> maVueAvecListe;
    std::unique_ptr<IVueArticleGuide> maVueSansListe;
    IVueArticleGuide* monContentView = nullptr;
    QAction* monMenuItemRechercher = nullptr;
    DBarreRecherche* maBarreRechercheContenu = nullptr;
    QUrl monLienAncreEnAttente;
    MemoireCadreFenetre* maMemoireCadre = nullptr;
    bool monAffichageMultilingue = false;
    bool monTerminaisonDesactivee = false;
    bool monMenuCtxlArboEstOuvert = false;
    QMenu* monMenuArriere = nullptr;
    QMenu* monMenuAvant = nullptr;
    QMenu* monMenuRecentes = nullptr;
    QPointer<ElementMenuRiche> monElementAutreLangue;
    std::vector<UniChaine> mesRecherchesRecentes;
    int monMaximumRecents = 10;
    double monMultiplicateurApplique = 1.0;
};
