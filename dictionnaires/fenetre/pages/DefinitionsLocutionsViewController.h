#pragma once

// DefinitionsLocutionsViewController: the page view of the definitions and phrases (dictionary type
// 17), of the quotations (8) and the history (9), and the content of a definition popover. It shows
// its controller's page XML in its main web view and, in the definitions layout, the controller's
// precisions in a details web view below it. On top of the base page it
//   - keeps the text the user selects in the main web view and hands it to its controller;
//   - saves into a navigation state, and restores from it, the scroll position and the state of the
//     page's disclosure arrows;
//   - holds back the scripts that arrive while one of its web views loads a page, and runs them in the
//     main web view once its page has loaded (a new page drops them);
//   - asks before following a link to the encyclopaedia from the definitions or the unknown-word page.
//
// Page functions it calls (the definitions sheets' script, Definitions.js): dispatch_zoom(f),
// mets_positions_fleches(s), donne_positions_fleches(). Scripts are asynchronous here: the arrow state
// is read again after each load and each click in the page, so that filling a state reads a value at
// once. Main thread only.

#include "dictionnaires/fenetre/pages/ConfirmationWikipedia.h"
#include "dictionnaires/fenetre/pages/OuvrageViewController.h"
#include "dictionnaires/fenetre/pages/PhylactereViewController.h"

#include <QPointF>
#include <QSplitter>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>


class DefinitionsLocutionsViewController : public OuvrageViewController, public IPagePhylactere {
    Q_OBJECT
public:
    // The factory names of the two layouts (the page-view factory, FabriqueVuesPagesWeb).
    static constexpr const char* kClasse = "DefinitionsLocutionsViewController";
    static constexpr const char* kClasseCitationsHistorique = "DefinitionsLocutionsViewController.CitationsHistorique";

    // The definitions page: main web view over the details web view.
    static std::unique_ptr<DefinitionsLocutionsViewController> definitionsLocutionsViewController(QWidget* parent = nullptr);
    // The quotations and history page: the main web view alone.
    static std::unique_ptr<DefinitionsLocutionsViewController> citationsHistoriqueViewController(QWidget* parent = nullptr);
    // The content of a definition popover: the quotations layout, on the popover's ready web view; a
    // popover XML that names no sheet goes through the popover contents' sheet. Registered under
    // kClassePagePhylactere, so that the popovers use it.
    static std::unique_ptr<DefinitionsLocutionsViewController>
    definitionsLocutionsViewControllerPourPhylactere(QWidget* parent = nullptr);

    ~DefinitionsLocutionsViewController() override;

    QuilWebView* monWebView() const { return maWebView; }
    QuilWebView* monWVPrecisions() const { return monWebViewPrecisions; }
    QSplitter* monSplitView() const { return monSplit; }

    // ---- Page
    void afficheDocument(const UniChaine& xml) override;
    void affichePrecisions();
    void metsModePhylactere() override;
    int typeDictionnaire();
    // Told once the main web view's page has loaded (the popover sizes itself then).
    void setDelegateDidFinishLoad(std::function<void(QuilWebView&)> delegue) override {
        monDelegueFinChargement = std::move(delegue);
    }
    void setOuvrageParent(OuvrageViewController* parent) override { monOuvrageParent = parent; }
    QuilWebView* DonneWebViewPrincipale() override { return maWebView; }
    bool estDansPhylactere() const { return monDisposition == eDisposition::kPhylactere; }
    OuvrageViewController* ouvrageParent() const { return monOuvrageParent; }

    // ---- Selection: the text selected in the main web view when it holds a letter or a digit.
    const std::optional<UniChaine>& selectionHTML() const { return maSelectionHTML; }
    void setSelectionHTML(const std::optional<UniChaine>& selection) { maSelectionHTML = selection; }
    void webViewAChangeSelection(const QString& texte);

    // ---- What the next load applies
    void metsPositionsFleches(const UniChaine& positions) { mesPositionsFlechesAAppliquer = positions; }
    void metsAllerAuxLocutionsFautives(bool aller) { monAllerAuxLocutionsFautives = aller; }
    void prendsPositionDefilement(double y) { maPosAvantRafraichissement = QPointF(0, y); }
    // The arrow state the page last reported (read after each load and each click).
    const UniChaine& positionsFleches() const { return mesPositionsFleches; }
    double positionDefilement() const;
    void scrollAuPremierSurlignement();
    void scrollAuxLocutionsFautives();

    // ---- Scripts held back while a web view loads (emptied by a new page).
    const QStringList& javaScriptEnAttente() const { return monJavaScriptEnAttente; }
    bool ChargementPrincipalEnCours() const { return monChargementPrincipal; }
    bool ChargementPrecisionsEnCours() const { return monChargementPrecisions; }

    // ---- Text size: both web views, then the page's dispatch_zoom.
    void setTextSizeMultiplier(double multiplicateur);
    std::optional<double> textSizeMultiplier() const override;

    // ---- The encyclopaedia: asked before opening (ConfirmationWikipedia), then the base routing.
    void confirmationOuvertureWikipedia(const QUrl& lien);
    void ouvertureWikipedia(const QUrl& lien);
    // How the question is put; the window-modal alert by default (tests put their answer).
    using QuestionWikipedia = std::function<void(QWidget* fenetre, std::function<void(ReponseQuestionWikipedia)> reponse)>;
    static void MetsQuestionWikipedia(QuestionWikipedia question);
    // The user defaults the confirmation reads (the application's when none is set).
    static void MetsDefautsUtilisateur(IDefautsUtilisateur* defauts);

    // ---- IOuvrageView
    bool prendsOuvrage(CtrlDictionnaires* ctrl) override;
    void afficheToi(CtrlDictionnaires* ctrl) override;
    void ajusteOptionsDansControleur(CtrlDictionnaires* ctrl) override;
    void retablisEtat(const EtatAbstrait* etat, CtrlDictionnaires* ctrl) override;
    void remplisEtat(EtatAbstrait* etat, CtrlDictionnaires* ctrl) override;
    void executeJavaScript(const UniChaine& script) override;
    IClientBarreRecherche* clientRecherche() override;
    std::optional<CtrlDictionnaires*> monOuvrage() override { return monCtrl; }
    bool webViewLienCliquay(QuilWebView* webView, const std::optional<UniChaine>& lien) override;
    // The context menu of the main web view over an encyclopaedia link ("div.lien_wikipedia", found by
    // the page at the menu's point) while the library has the encyclopaedia: its one item opens the
    // article in the browser. Elsewhere, none: the lookup items of the selection.
    std::optional<std::vector<QAction*>> webViewMenuContextuel(QWidget* webView) override;
    // A double click with Alt looks the word up in the definitions, whatever page shows it (from a
    // popover too, which then closes); without Alt the base's lookup.
    std::optional<bool> webViewDoubleCliquay(QWidget* webView) override;
    // The item's action: the address in the user's browser.
    void wikipediaNavigateurExterne(const QUrl& adresse);
    // The address of the article an encyclopaedia anchor ("wikipedia:<article>") names, in the
    // language of the library's encyclopaedia; none without one (no encyclopaedia, another anchor).
    std::optional<QUrl> adresseArticleWikipedia(const UniChaine& href) const;

    // ---- IVuePage
    void MetsFacteurTexte(double facteur) override { setTextSizeMultiplier(facteur); }
    // Only a page whose controller has results prints.
    void Imprime(std::shared_ptr<QPrinter> imprimante, const QString& titre, std::function<void(bool)> fin) override;

    // ---- IDelegueQuilWebView
    bool DecideNavigation(QuilWebView& vue, const QUrl& url, int type, bool principal) override;
    void ChargementTermine(QuilWebView& vue, bool reussi) override;
    void MessagePage(QuilWebView& vue, const MessagePageWeb& message) override;

protected:
    // kPageComposee: both web views are made without a view of the page; the subclass places them
    // in its own view (MetsVuePrincipale).
    enum class eDisposition { kDefinitions, kCitationsHistorique, kPhylactere, kPageComposee };
    DefinitionsLocutionsViewController(eDisposition disposition, QWidget* parent);
    // The user defaults the page reads: the ones set (MetsDefautsUtilisateur), else the application's
    // (made in `stock`); null without either.
    static IDefautsUtilisateur* DonneDefautsUtilisateur(std::unique_ptr<IDefautsUtilisateur>& stock);

private:
    void DefileAAncre(const UniChaine& ancre);
    void LisPositionsFleches();
    void ExecuteDansPrincipale(const QString& script);
    void MetsArrierePlan(QuilWebView* vue);

    eDisposition monDisposition;
    bool monSansArrierePlan = false;
    // The article's address of the context menu being built (found by the page before the menu).
    std::optional<QUrl> monArticleMenu;
    QPointer<QuilWebView> maWebView;
    QPointer<QuilWebView> monWebViewPrecisions;
    QPointer<QSplitter> monSplit;
    CtrlDictionnaires* monCtrl = nullptr;
    std::optional<UniChaine> maSelectionHTML;
    UniChaine mesPositionsFlechesAAppliquer;
    UniChaine mesPositionsFleches;
    bool monAllerAuxLocutionsFautives = false;
    QPointF maPosAvantRafraichissement;
    QStringList monJavaScriptEnAttente;
    // A page given to a web view and not loaded yet (the engine tells its start late).
    bool monChargementPrincipal = false;
    bool monChargementPrecisions = false;
    std::function<void(QuilWebView&)> monDelegueFinChargement;
    QPointer<OuvrageViewController> monOuvrageParent;
};
