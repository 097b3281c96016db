#pragma once

// OuvrageViewController: the base of every page view of a work (the dictionaries' pages, the note,
// the illustrated dictionary, the encyclopaedia). A Qt controller that owns its view and its web
// views (QuilWebView): it shows a page XML through the style sheet the XML names, routes the links of
// its pages (popover, selection menu, results, last state, or the page controller's own handling),
// decides where its web views may go, prints their header and footer, and keeps one record per web
// view it registered (DonneesWebViewDelegate).
//
// The page talks back only through navigations (links of the "quildico" scheme) and the reports of
// the web view's channel; the program talks to the page only through scripts. Every page's sheet
// imports the base sheet of the display folder, which defines the functions the program calls:
// getSelectionRects(), afficherMenuSelection(), getRectMenuSelection(), cacherMenuSelection() and
// cache_bouton_i(id).
//
// Main thread only.

#include "dictionnaires/fenetre/IOuvrageView.h"
#include "dictionnaires/fenetre/pages/SelectionPage.h"
#include "dictionnaires/fenetre/pages/PolitiqueNavigationPage.h"
#include "fondation/qt/QuilWebView.h"
#include "fondation/qt/impression/DecorationsImpressionWeb.h"
#include "fondrel/UniChaine.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DCPopoverWrapper;
class QMenu;

// What the page knows of each of its web views.
class DonneesWebViewDelegate {
public:
    QPointer<QuilWebView> webView;
    // Rectangles of the current selection in the document, then the selection-menu button once shown.
    std::vector<QRectF> selectionAreas;
    QPointF mouseLocation;
    bool mouseInSelection = false;
    // The pending timer that shows the selection-menu button (owned by the page view).
    QPointer<QObject> timerApparitionMenu;
    // The main web view of the page; a secondary one shows definitions beside it.
    bool principal = true;
    // The hover test over the rectangles the page pushed (selectionAreas and mouseInSelection follow it).
    SurvolSelection survol;
};

Q_DECLARE_METATYPE(ContexteSelection)

// A script run once, in its web view, when the last owner lets it go.
class StExecuteJavaScript {
public:
    static std::shared_ptr<StExecuteJavaScript> stExecuteJavaScript(const QString& javaScript, QuilWebView* webView);
    StExecuteJavaScript(const QString& javaScript, QuilWebView* webView);
    ~StExecuteJavaScript();
    StExecuteJavaScript(const StExecuteJavaScript&) = delete;
    StExecuteJavaScript& operator=(const StExecuteJavaScript&) = delete;

private:
    QPointer<QuilWebView> maWebView;
    QString monJavaScript;
};

class OuvrageViewController : public QObject, public IOuvrageView, public IDelegueQuilWebView {
    Q_OBJECT
public:
    // A page's side panel (definitions, examples) shows its text at eleven twelfths of the page's zoom.
    static constexpr double kRapportZoomPanneauSecondaire = 0.9166667;

    explicit OuvrageViewController(QWidget* parent = nullptr);
    ~OuvrageViewController() override;

    // ---- Showing a page
    // Stops a load under way (when asked), resets the background and loads the page XML turned into
    // HTML, with the display folder as its base.
    static void afficheXMLDansWebView(QuilWebView* webView, const UniChaine& xml, bool arreteChargement = true);
    // The HTML of a page XML: through the sheet its xml-stylesheet instruction names in the sheets
    // folder; through the generic sheet when the instruction is missing or names no sheet there. When
    // no sheet gives anything (not XML), the text as it stands.
    static UniChaine appliqueDicosQuillaneXSLT(const UniChaine& xml);
    static constexpr const char* kFeuilleGenerique = "Generique.xsl";

    // ---- Web views
    void enregistreWebView(QuilWebView* webView, bool principal = true);
    DonneesWebViewDelegate* donneesAvecWebView(const QuilWebView* webView);
    CtrlDictionnaires* ctrlDicoAvecDonneesWebViewDelegate(const DonneesWebViewDelegate* donnees);
    const std::vector<std::unique_ptr<DonneesWebViewDelegate>>& mesWebViews() const { return mesDonnees; }

    // ---- Links
    // An internal link for a page controller: this page's controller when the text is given and the
    // page has one, else the definitions controller of the window's library. Always false.
    virtual bool webViewLienCliquay(QuilWebView* webView, const std::optional<UniChaine>& lien);
    // Routes a link of the page (its type given by the link-type numbering).
    void routeLien(QuilWebView* webView, const UniChaine& lien, int typeLien);
    // The popover of a link of type 6; a second click on the same link closes it.
    void ouvrePhylactere(QuilWebView* webView, const UniChaine& lien);
    void popoverDidClose(DCPopoverWrapper* popover);
    // The content of a link's popover (the definitions page's popovers); null: no popover.
    using CreateurPhylactere = std::function<QWidget*(const UniChaine& lien, OuvrageViewController& parent)>;
    static void MetsCreateurPhylactere(CreateurPhylactere createur);
    // Opening outside the program (the browser, or the application of a file); tests watch it.
    using OuvreurExterieur = std::function<void(const QUrl& adresse)>;
    static void MetsOuvreurExterieur(OuvreurExterieur ouvreur);

    void afficheMotRemplacement(CtrlDictionnaires* ctrl);
    void afficheMotRemplacement();

    // ---- Printing: the header and footer of the page's web views at the print scale (20 points, and
    // 44 for the footer while the window shows a note), the note, and the copyright hidden on the
    // encyclopaedia's pages.
    double webViewHeaderHeight(double echelle) const;
    double webViewFooterHeight(double echelle) const;
    DecorationsImpressionWeb DonneDecorationsImpression(double echelle = 1) const;
    virtual bool cacheCopyrightImpression() const { return false; }

    const UniChaine& clePhylactere() const { return maClePhylactere; }
    void setClePhylactere(const UniChaine& cle) { maClePhylactere = cle; }
    bool simpleClicDejaTraite() const { return monSimpleClicDejaTraite; }
    void setSimpleClicDejaTraite(bool traite) { monSimpleClicDejaTraite = traite; }

    // The widget the window places (owned: deleted with the controller).
    void MetsVuePrincipale(QWidget* vue) { maVue = vue; }

    // ---- IVuePage
    QWidget* DonneVue() override { return maVue; }
    void MetsFacteurTexte(double facteur) override;
    IClientBarreRecherche* DonneClientRecherche() override { return clientRecherche(); }
    bool EstEnTrainDeCharger() const override;
    // The main web view's pages with DonneDecorationsImpression, through the printer of web views the
    // module sets (MetsImprimeurWeb); without one the print fails.
    void Imprime(std::shared_ptr<QPrinter> imprimante, const QString& titre, std::function<void(bool)> fin) override;
    using ImprimeurWeb = std::function<void(std::shared_ptr<QPrinter> imprimante, QuilWebView& vue, const QString& titre,
                                            const DecorationsImpressionWeb& decorations, std::function<void(bool)> fin)>;
    static void MetsImprimeurWeb(ImprimeurWeb imprimeur);
    // What prints the module's web views (empty until the module set it); the guides' article prints
    // through it too.
    static const ImprimeurWeb& DonneImprimeurWeb();

    // ---- IOuvrageView: the base's answers
    void setCtrlFen(FenDictionnairesCocoa* fenetre) override { monCtrlFen = fenetre; }
    FenDictionnairesCocoa* ctrlFen() const override { return monCtrlFen; }
    bool prendsOuvrage(CtrlDictionnaires*) override { return false; }
    void prendsCtrlDefSecondaire(CtrlDictionnaires*) override {}
    void ajusteOptionsDansControleur(CtrlDictionnaires*) override {}
    void afficheToi(CtrlDictionnaires*) override {}
    void retablisEtat(const EtatAbstrait*, CtrlDictionnaires*) override {}
    void remplisEtat(EtatAbstrait*, CtrlDictionnaires*) override {}
    void executeJavaScript(const UniChaine&) override {}
    IClientBarreRecherche* clientRecherche() override { return nullptr; }
    std::optional<CtrlDictionnaires*> monOuvrage() override { return std::nullopt; }
    std::optional<std::vector<QAction*>> webViewMenuContextuel(QWidget*) override { return std::nullopt; }
    std::optional<bool> webViewDoubleCliquay(QWidget*) override { return std::nullopt; }
    // The definitions, then the page's own work when it has a controller.
    std::vector<int> ouvragesPourMenuContextuel() override;

    // The first steps of a page's prendsOuvrage: no controller (kAucun), the one the page holds
    // (kDejaTenu), or another one (kNouveau), the one held before then marked for refresh.
    enum class ePriseOuvrage { kAucun, kDejaTenu, kNouveau };
    static ePriseOuvrage PriseOuvrage(CtrlDictionnaires* tenu, CtrlDictionnaires* ctrl);

    // The text zoom of the page: its main web view's; none without one.
    virtual std::optional<double> textSizeMultiplier() const;
    // A selection worth handing to a controller holds a letter or a digit (punctuation alone is not).
    static bool TexteALettreOuChiffre(const QString& texte);

    // ---- Selection and lookup menus
    // The selection of a web view changed: its rectangles again, its text to the web view's
    // controller, the words offered for replacement announced.
    virtual void webViewSelectionDidChange(QuilWebView* webView);
    // The web view was resized: the rectangles again.
    void webViewFrameDidChange(QuilWebView* webView);
    // Asks the page for its selection's rectangles ("getSelectionRects()"); they arrive in
    // prendsRectanglesSelection, then the hover test runs at the last mouse position.
    void rafraichirSelectionAreasAvecDonnees(DonneesWebViewDelegate* donnees);
    void prendsRectanglesSelection(DonneesWebViewDelegate* donnees, const QVariant& reponse);
    // The hover test: resting SurvolSelection::kDelaiBoutonMs on the selection shows the menu button.
    void afficheMenuSelectionAvecDonnees(DonneesWebViewDelegate* donnees);
    void montrerBoutonMenu(DonneesWebViewDelegate* donnees);
    void cacherBoutonMenuAvecDonnees(DonneesWebViewDelegate* donnees);
    // The selected text (with a letter or digit) to the controller, when the page has one.
    void prendsSelectionAvecWebView(QuilWebView* webView, CtrlDictionnaires* ctrl);

    // The context of the web view's selection, computed by the page's script and checked here; the
    // answer comes once the page has answered (none: no selection, across blocks, malformed).
    using RappelContexte = std::function<void(std::optional<ContexteSelection> contexte)>;
    static void contextePourSelectionHTML(QuilWebView* webView, RappelContexte rappel);
    static std::optional<ContexteSelection> LisContextePage(const QVariant& reponse);
    // The href of the anchor of a Wikipedia link ("div.lien_wikipedia") under a point of the document
    // (the context menu's point); empty when there is none.
    static void ancreWikipediaAuPoint(QuilWebView* webView, QPointF point, std::function<void(const UniChaine& href)> rappel);

    // Looks up the word an object carries (a string, a selection context) in this page's work.
    void motCliquePourDef(const QVariant& objet);
    // The link text of a lookup of that object; none for any other object.
    static std::optional<UniChaine> decodeObjetPourRecherche(const QVariant& objet);

    // The lookup items and the replace item of a context; empty without one.
    std::vector<ElementMenuPage> elementsMenuPourContexte(const std::optional<ContexteSelection>& contexte);
    std::optional<ElementMenuPage> elementMenuRemplacementPourContexte(const ContexteSelection& contexte);
    // The items for the web view's current selection (the replacement words announced first).
    void elementsMenuPourWebView(QuilWebView* webView,
                                 std::function<void(std::vector<ElementMenuPage>, std::optional<ContexteSelection>)> rappel);
    // The actions of those items, children of `menu`, that run the lookups and replacements.
    void ajouteElementsAuMenu(QMenu* menu, const std::vector<ElementMenuPage>& elements,
                              const std::optional<ContexteSelection>& contexte);
    // The context menu of a web view at a point of its document, and the selection menu under the
    // page's button (a selection-menu link).
    void webViewContextMenu(QuilWebView* webView, const MessagePageWeb& message);
    void afficheMenuSelection(QuilWebView* webView);
    // The menu shown last (context or selection menu), while it lives.
    QMenu* dernierMenu() const;
    // A double click the page reported (button up, count 2), handled once per report.
    void webViewDoubleClic(QuilWebView& vue, const MessagePageWeb& message);

    // ---- IDelegueQuilWebView
    bool DecideNavigation(QuilWebView& vue, const QUrl& url, int type, bool principal) override;
    void ChargementTermine(QuilWebView& vue, bool reussi) override;
    void MessagePage(QuilWebView& vue, const MessagePageWeb& message) override;

signals:
    // "QuilDicoMotsRemplacementNotification": the words offered for replacement change.
    void motsRemplacement(CtrlDictionnaires* ctrl);
    // A selection-menu link: the menu opens under the page's button.
    void menuSelectionDemande(QuilWebView* webView);
    // The selection-menu button is shown, or hidden.
    void boutonMenuSelectionAffiche(QuilWebView* webView, bool affiche);
    // A word of a double click went to the dictionaries window (the page is not in it: a popover).
    void rechercheEnvoyeeALaFenetre(const UniChaine& mot);

protected:
    // The registered web views' resizes (webViewFrameDidChange).
    bool eventFilter(QObject* objet, QEvent* evenement) override;

    QPointer<QWidget> maVue;
    // Whether Alt was down in the double click being handled (read by webViewDoubleCliquay).
    bool doubleClicAvecAlt() const { return monDoubleClicAvecAlt; }
    // A new document in that view: its reports are numbered from 1 again and it has no selection. The
    // base calls it at the end of each load; a page that handles its loads itself calls it too.
    void PageRechargee(QuilWebView& vue);

    // Opens an address outside the program (the browser; the opener tests set).
    void OuvreDehors(const QUrl& adresse);

private:
    void AppliqueSurvol(DonneesWebViewDelegate* donnees, SurvolSelection::eAction action);
    void MontreMenu(QMenu* menu, QuilWebView* webView, QPointF pointDocument);
    // Whether the page's view is in the dictionaries window (not in a popover or the note).
    bool EstDansLaFenetreDictionnaires() const;

    FenDictionnairesCocoa* monCtrlFen = nullptr;
    bool monSimpleClicDejaTraite = false;
    bool monDoubleClicAvecAlt = false;
    std::vector<std::unique_ptr<DonneesWebViewDelegate>> mesDonnees;
    UniChaine maClePhylactere;
    // The popover that closed last, until the mouse moves: the click that closed it was maybe on its link.
    QString maCleFermeeParLeClic;
    QPointer<QMenu> monDernierMenu;
};
