#pragma once

// WikipediaViewController: the encyclopaedia's page of the dictionaries window (type 10). It shows
// the page of its controller (CtrlWikipedia) in a web view of a profile of its own, where the
// "wikipedia" scheme is served by the loader (GestionnaireSchemaWikipedia). It shows local pages while
// waiting, on errors and for blocked adult content, decides which clicked links stay in the page and
// which go to the user's browser, finishes each loaded page with the display folder's scripts and the
// parser, restores the scroll position of a page taken from the history, and passes the selected text
// to its controller.
//
// Local pages (the data folder's "wikipedia"): "PageAttenteWiki", "PageErreurWiki" and
// "PageAdulteWiki" followed by the interface language's code, served under the internal host. The
// waiting page offers getVersion() (non-empty: it is the one shown) and loadPage() (a load begins).
//
// Scripts run asynchronously: each step that needs a page's answer goes on in its callback. Main
// thread only.

#include "dictionnaires/fenetre/pages/OuvrageViewController.h"

#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class CtrlWikipedia;
class GestionnaireSchemaWikipedia;
class QWebEngineProfile;

class WikipediaViewController : public OuvrageViewController {
    Q_OBJECT
public:
    static constexpr const char* kClasse = "WikipediaViewController";
    // The page as the stack of pages makes it (the page views module registers it with its factory,
    // EnregistrementPageWikipedia.cpp).
    static std::unique_ptr<IVuePage> Cree(QWidget* parent);

    explicit WikipediaViewController(QWidget* parent = nullptr);
    ~WikipediaViewController() override;

    // Where links leaving the encyclopaedia go (LanceUnURL unless set); tests observe it.
    using OuvreurNavigateur = std::function<void(const QUrl& adresse)>;
    static void MetsOuvreurNavigateur(OuvreurNavigateur ouvreur);

    // ---- IOuvrageView
    bool prendsOuvrage(CtrlDictionnaires* ctrl) override;
    void afficheToi(CtrlDictionnaires* ctrl) override;
    void remplisEtat(EtatAbstrait* etat, CtrlDictionnaires* ctrl) override;
    IClientBarreRecherche* clientRecherche() override;
    std::optional<CtrlDictionnaires*> monOuvrage() override;
    std::vector<int> ouvragesPourMenuContextuel() override;
    bool cacheCopyrightImpression() const override { return true; }

    // ---- The page
    void chargePageWikipedia(const UniChaine& adresse);
    void annulerChargement();
    void affichePageAttente();
    void affichePageErreur();
    void affichePageAdulte();
    // The vertical scroll of the page shown.
    double positionDefilement() const;
    // Scrolls to y once the page is that tall, trying again every 0.5 s while it shows the same address.
    void prendsPositionDefilement(double y);
    // The selected text; empty when there is none or it has no letter or digit.
    const UniChaine& selectionHTML() const { return maSelectionHTML; }
    // The address last loaded as the page (our scheme), a local page's included.
    const QUrl& adresseChargee() const { return monAdresseChargee; }
    QuilWebView* webView() const { return monWebView; }
    // The page's controller; null when there is none or it is gone.
    CtrlWikipedia* ctrlWikipedia() const;

    // ---- IDelegueQuilWebView
    bool DecideNavigation(QuilWebView& vue, const QUrl& url, int type, bool principal) override;
    void ChargementTermine(QuilWebView& vue, bool reussi) override;
    void NouvelleFenetreDemandee(QuilWebView& vue, const QUrl& url) override;
    void MessagePage(QuilWebView& vue, const MessagePageWeb& message) override;

    // The local page of that kind (0 adult, 1 waiting, 2 error) under the internal host.
    static QUrl DonneAdressePageLocale(int genre);

signals:
    // A page of the encyclopaedia was loaded and completed (its scripts run).
    void pageTerminee(const QUrl& adresse);
    // A local page (waiting, error, adult content) is shown.
    void pageLocaleAffichee(const QUrl& adresse);

private:
    void debuterChargement();
    void Charge(const QUrl& url);
    void EchecChargement(int code, bool principale);
    void TermineLaPage();
    void SelectionChangee(const QString& texte);
    void EssaieDefilement(double y, const QUrl& adresse);
    void LisDefilement();
    void OuvreNavigateur(const QUrl& adresse);
    bool EstPageLocale(const QUrl& url) const;

    QWebEngineProfile* monProfil = nullptr;
    GestionnaireSchemaWikipedia* monGestionnaire = nullptr;
    QPointer<QuilWebView> monWebView;
    // The controller, reached through its weak handle: it may go before the page.
    std::weak_ptr<CtrlWikipedia> maPoignee;
    CtrlWikipedia* monCtrl = nullptr;
    // Counts the loads: a script's answer for an earlier page is dropped.
    int monNumeroChargement = 0;
    UniChaine maSelectionHTML;
    QUrl monAdresseChargee;
    // The pending new attempt of a scroll position.
    QTimer monTimerDefilement;
    // The page's scroll, read by script while a page of the encyclopaedia is shown: the engine's own
    // figure is not kept up to date without a compositor.
    QTimer monTimerLecture;
    double maPositionDefilement = 0;
    std::function<void()> monEssaiDefilement;
};
