#pragma once

// QuilWebView: the web view of the program's generated pages (the dictionaries' pages, the note, the
// guides' articles, the encyclopaedia). Over a plain web view it
//   - loads a generated HTML string through the "quilpage" scheme, with a folder as its base
//     (ChargeHTML), so that the page's relative pictures, scripts and sheets resolve there;
//   - hands every navigation to its delegate's policy: the engine refuses unknown schemes, and a
//     link the user clicks is not followed by the engine but reported as a link click (type 0); what
//     reaches the policy otherwise is the page's own navigation (type 5), a form, a reload…;
//   - runs scripts with a result callback, queued until the page has loaded;
//   - hears the page over a web channel in the program's own script world (selection, mouse moves,
//     clicks with their count, Alt and a sequence number, the context-menu point and link);
//   - zooms its text (setTextSizeMultiplier), takes a shared settings set by name, finds text for a
//     find bar, lets no link be dragged and nothing be dropped on it, and cleans what is copied from
//     it (plain text and script-free HTML).
//
// Navigation types given to the policy: 0 link clicked, 1 form submitted, 2 back or forward,
// 3 reload, 5 other. Main thread only.

#include "fondation/qt/JeuxReglagesWeb.h"
#include "fondation/qt/AppelsPageWeb.h"
#include "fondation/qt/MessagesPageWeb.h"
#include "vitrane/DBarreRecherche.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

class QWebEngineLoadingInfo;

#include <functional>
#include <vector>

class QMimeData;
class QuilWebView;

// The folder host of the program's display files (XMLGenerateurOuvrage::DonneDossierDeBase).
inline constexpr const char* kHoteAffichage = "affichage";

class IDelegueQuilWebView {
public:
    virtual ~IDelegueQuilWebView() = default;
    // Whether the engine may go to `url`; `principal`: the main frame. Returning false drops it.
    virtual bool DecideNavigation(QuilWebView& vue, const QUrl& url, int type, bool principal) = 0;
    virtual void ChargementTermine(QuilWebView& vue, bool reussi) {}
    virtual void MessagePage(QuilWebView& vue, const MessagePageWeb& message) {}
    // The page asked for a new window (a link's target, a middle click): the view opens none; the
    // address it would have shown comes here.
    virtual void NouvelleFenetreDemandee(QuilWebView& vue, const QUrl& url) {}
};


class PageQuilWebView : public QWebEnginePage {
    Q_OBJECT
public:
    explicit PageQuilWebView(QuilWebView& vue);
    // On a profile of its own (its schemes, its cache, its interceptor); the profile outlives the page.
    PageQuilWebView(QuilWebView& vue, QWebEngineProfile* profil);
    // The Part's numbering of a navigation of the engine.
    static int TypeNavigation(NavigationType type);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool principal) override;
    // A throwaway page that hands its first address to the delegate and goes.
    QWebEnginePage* createWindow(WebWindowType) override;
    // A page's script alerts are never shown: the program's pages have none, an outside page's would
    // stop the user with a dialog of the page.
    void javaScriptAlert(const QUrl&, const QString&) override {}

private:
    void Prepare();
    QuilWebView& maVue;
};

class QuilWebView : public QWebEngineView, public IClientBarreRecherche {
    Q_OBJECT
public:
    explicit QuilWebView(QWidget* parent = nullptr);
    // The same on a profile of its own (not owned; it must outlive the view).
    QuilWebView(QWebEngineProfile* profil, QWidget* parent);
    ~QuilWebView() override;

    void MetsDelegue(IDelegueQuilWebView* delegue) { monDelegue = delegue; }
    IDelegueQuilWebView* DonneDelegue() const { return monDelegue; }

    // ---- Pages
    // Loads a generated page whose relative addresses start in the folder of `hote`.
    void ChargeHTML(const QString& html, const QString& hote = QString::fromLatin1(kHoteAffichage));
    // A page the program generated is shown (not an outside page the view went to).
    bool AfficheUnePageGeneree() const;
    bool EstEnTrainDeCharger() const { return monChargementEnCours; }
    void ArreteChargement();

    // ---- Scripts: run now when the page has loaded, else once it has, in order.
    using RappelScript = std::function<void(const QVariant& resultat)>;
    void ExecuteJavaScript(const QString& script, RappelScript rappel = {});

    // ---- Text size and shared settings
    void setTextSizeMultiplier(double facteur) { setZoomFactor(facteur); }
    double textSizeMultiplier() const { return zoomFactor(); }
    void MetsJeuReglages(const QString& nom);
    const QString& DonneNomJeuReglages() const { return monJeu; }
    static JeuReglagesWeb& DonneJeuReglages(const QString& nom);
    // Applies the set again to every view that took it.
    static void AppliqueJeuReglages(const QString& nom);

    // ---- Page reports
    // The last button released and not yet followed by a mouse move.
    const std::optional<MessagePageWeb>& DernierClic() const { return monDernierClic; }
    const QString& DonneSelection() const { return maSelection; }
    // Handles a report as if the page had sent it (the channel's entry).
    void RecoisMessage(const QVariantMap& message);

    // ---- IClientBarreRecherche
    void ChercheTexte(const QString& texte, const OptionsRecherche& options,
                      std::function<void(bool trouve)> resultat) override;
    void SurligneTout(const QString& texte, bool respecteCasse, std::function<void(int nombre)> resultat) override;
    void DonneSelection(std::function<void(const QString& selection)> resultat) override;

signals:
    void chargementTermine(bool reussi);

private:
    friend class PageQuilWebView;
    void Prepare();
    void Applique(const JeuReglagesWeb& jeu);
    void NavigationAcceptee(const QUrl& adresse);
    void FinChargement(const QWebEngineLoadingInfo& info);
    void ChargementAcheve(bool reussi);
    void VerifieDocumentAcheve(int generation, int essai);
    void NettoiePressePapier();

    PageQuilWebView* maPage = nullptr;
    IDelegueQuilWebView* monDelegue = nullptr;
    QUrl maPageGeneree;
    QUrl monChargementPropre;
    bool monChargementEnCours = false;
    bool monNavigationAcceptee = false;
    // The page the accepted navigation goes to, and a count of accepted navigations: an end that
    // belongs to another navigation (refused, or replaced) is told apart by them.
    QUrl monAdresseAcceptee;
    int maGenerationNavigation = 0;
    AppelsPageWeb mesAppels;
    QString monJeu;
    std::optional<MessagePageWeb> monDernierClic;
    QString maSelection;
    bool monNettoyageEnCours = false;
};

// A script that brings the element named `ancre` (id or name) into view.
QString FonctionJSPourDefilerAAncre(const QString& ancre);
// What a copy from a page leaves on the clipboard: its plain text, and its HTML without scripts,
// event attributes, frames or "javascript:" addresses. Null when `donnees` is null.
QMimeData* NettoiePressePapierVenantDeWebView(const QMimeData* donnees);
