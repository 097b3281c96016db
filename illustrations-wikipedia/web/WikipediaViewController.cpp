/*
 * Shows the encyclopaedia's pages in a web view with its own profile and keeps the view in step
 * with the article's controller. An address goes from chargePageWikipedia to Charge, which starts
 * the load; on success ChargementTermine leads to TermineLaPage, which runs the display scripts,
 * has the controller complete the page and restores the scroll position. Charge raises
 * monNumeroChargement, and the answers that come back from the page are dropped when the number
 * they captured is no longer current. The controller can vanish at any time, so it is reached
 * through ctrlWikipedia(), which may give null.
 */
#include "illustrations-wikipedia/web/WikipediaViewController.h"

#include "dictionnaires/controle/HotesWikipedia.h"
#include "fondation/CentreNotifications.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/qt/SchemasInternes.h"
#include "fondrel/AdressesURL.h"
#include "fondrel/LitteralJS.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "illustrations-wikipedia/CtrlWikipedia.h"
#include "illustrations-wikipedia/PolitiqueWikipedia.h"
#include "illustrations-wikipedia/web/GestionnaireSchemaWikipedia.h"
#include "lexivor/XMLGenerateurOuvrage.h"
#include "vitrane/noyau/DDOMDocument.h"

#include <QDebug>
#include <algorithm>
#include <QFile>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace {

// One opener for all the controllers of the process, empty until MetsOuvreurNavigateur fills it.
// Returned by reference so that the setter and OuvreNavigateur use the same object.
WikipediaViewController::OuvreurNavigateur& OuvreurDuNavigateur() {
    static WikipediaViewController::OuvreurNavigateur ouvreur;
    return ouvreur;
}

constexpr int kDelaiDefilementMs = 500;
constexpr int kLectureDefilementMs = 250;

// The "wikipedia" form of a web address (https, or http for a loopback host of the tests).
QUrl AdresseDuSchema(const UniChaine& adresse) {
    // mid(5) and mid(4) cut "https" and "http" but keep the colon, so the scheme's name takes
    // their place in front of "://". An address already in the scheme passes unchanged.
    QString texte = VersQString(adresse);
    if (texte.startsWith(QLatin1String("https:"), Qt::CaseInsensitive))
        texte = QLatin1String(ProtocolWikipedia::kSchema) + texte.mid(5);
    else if (texte.startsWith(QLatin1String("http:"), Qt::CaseInsensitive))
        texte = QLatin1String(ProtocolWikipedia::kSchema) + texte.mid(4);
    return QUrl(texte);
}

// The web form of a navigation's address; empty for a scheme the browser is not given.
UniChaine AdresseWeb(const QUrl& url) {
    const QString schema = url.scheme().toLower();
    if (schema == QLatin1String(ProtocolWikipedia::kSchema)) {
        RequeteWikipedia requete;
        requete.url = url;
        return DepuisQString(requete.DonneURLHttp().toString(QUrl::FullyEncoded));
    }
    if (schema == QLatin1String("http") || schema == QLatin1String("https"))
        return DepuisQString(url.toString(QUrl::FullyEncoded));
    return UniChaine();
}

// Both sides are fully encoded first, so an accented letter written as such equals its
// percent-encoded form.
bool MemeAdresse(const QUrl& a, const QUrl& b) {
    return a.toString(QUrl::FullyEncoded).compare(b.toString(QUrl::FullyEncoded), Qt::CaseInsensitive) == 0;
}


// A script of the display folder; empty (and a line in the log) when it is missing.
QString LisScript(const UniChemin& chemin) {
    QFile fichier(VersQString(chemin));
    if (!fichier.open(QIODevice::ReadOnly)) {
        qInfo().noquote() << "Wikipédia : script absent, passé :" << fichier.fileName();
        return QString();
    }
    return QString::fromUtf8(fichier.readAll());
}

// The flag picks the folder: Base.js lies in the base folder, ouvrage.js and
// findAndReplaceDOMText.js in the dictionaries' display folder.
UniChemin CheminAffichage(const char* nom, bool dictionnaires) {
    UniChemin chemin = dictionnaires ? XMLGenerateurOuvrage::DonneCheminCompletAffichageDictionnaires()
                                     : XMLGenerateurOuvrage::DonneDossierDeBase();
    chemin.AjouteComposantChemin(nom);
    return chemin;
}

} // namespace

std::unique_ptr<IVuePage> WikipediaViewController::Cree(QWidget* parent) {
    return std::make_unique<WikipediaViewController>(parent);
}

// Passing an empty function brings back the default route, LanceUnURL.
void WikipediaViewController::MetsOuvreurNavigateur(OuvreurNavigateur ouvreur) { OuvreurDuNavigateur() = std::move(ouvreur); }

WikipediaViewController::WikipediaViewController(QWidget* parent) {
    // A profile of its own: the "wikipedia" scheme served by our loader, the banner blocked, a cache in
    // memory that starts empty. Off the record: nothing of the encyclopaedia is kept on disk.
    monProfil = new QWebEngineProfile(this);
    monGestionnaire = new GestionnaireSchemaWikipedia(this);
    // Must precede the first load, the waiting page at the end of this constructor, which is
    // itself an address of the scheme.
    monGestionnaire->InstalleSur(*monProfil);
    monWebView = new QuilWebView(monProfil, parent);
    enregistreWebView(monWebView, true);
    MetsVuePrincipale(monWebView);

    // One attempt per start: EssaieDefilement starts the timer again itself while the page is too
    // short.
    monTimerDefilement.setSingleShot(true);
    connect(&monTimerDefilement, &QTimer::timeout, this, [this] {
        if (monEssaiDefilement)
            monEssaiDefilement();
    });
    monTimerLecture.setInterval(kLectureDefilementMs);
    connect(&monTimerLecture, &QTimer::timeout, this, &WikipediaViewController::LisDefilement);
    connect(monWebView->page(), &QWebEnginePage::scrollPositionChanged, this, [this](const QPointF& position) {
        // Brings the engine's position to the unit of window.scrollY, which LisDefilement stores
        // in the same field: 300 at zoom 1.5 becomes 200. The floor of 0.01 avoids a division by
        // zero.
        maPositionDefilement = position.y() / std::max(0.01, monWebView ? monWebView->zoomFactor() : 1.0);
    });
    connect(monWebView->page(), &QWebEnginePage::selectionChanged, this,
            [this] { SelectionChangee(monWebView ? monWebView->page()->selectedText() : QString()); });
    connect(monGestionnaire, &GestionnaireSchemaWikipedia::echec, this,
            [this](int code, bool principale, const QUrl&) { EchecChargement(code, principale); });
    affichePageAttente();
}

WikipediaViewController::~WikipediaViewController() {
    // The timers stop and the delegate is removed before the base class deletes the view, so that
    // the view does not call back into a controller half destroyed.
    monTimerDefilement.stop();
    monTimerLecture.stop();
    // The page goes before its profile (the base deletes the view, the profile is a child).
    if (monWebView)
        monWebView->MetsDelegue(nullptr);
}

// monCtrl is a plain pointer, valid just as long as the handle can still be locked. Other methods
// must come through here and test for null, again in each delayed callback.
CtrlWikipedia* WikipediaViewController::ctrlWikipedia() const { return maPoignee.lock() ? monCtrl : nullptr; }

// The kinds are 0 for the adult page, 1 for the waiting page and 2 for the error page, as the
// three affichePage methods use them; EstPageLocale tries the same range.
QUrl WikipediaViewController::DonneAdressePageLocale(int genre) {
    return QUrl(QLatin1String(ProtocolWikipedia::kSchema) + QStringLiteral("://") +
                QString::fromUtf16(HotesWikipedia::kHoteInterne) + QLatin1Char('/') +
                VersQString(CtrlWikipedia::DonneNomPageLocale(genre)) + QStringLiteral(".html"));
}

bool WikipediaViewController::EstPageLocale(const QUrl& url) const {
    for (int genre = 0; genre < 3; ++genre)
        if (MemeAdresse(url, DonneAdressePageLocale(genre)))
            return true;
    return false;
}

// ---- IOuvrageView -------------------------------------------------------------------------------

bool WikipediaViewController::prendsOuvrage(CtrlDictionnaires* ctrl) {
    // No controller means keep the current one, and answers true. The answer is false when the
    // controller is already held or is of another type.
    if (!ctrl)
        return true;
    CtrlWikipedia* courant = ctrlWikipedia();
    if (ctrl == courant)
        return false;
    auto* wikipedia = dynamic_cast<CtrlWikipedia*>(ctrl);
    if (!wikipedia)
        return false;
    // The view is about to show another controller's page, so the one being left must load its own
    // again when it comes back. This has to happen before monCtrl is replaced.
    if (courant)
        courant->MarqueARafraichir();
    monCtrl = wikipedia;
    maPoignee = wikipedia->DonnePoignee();
    monGestionnaire->MetsCtrlWikipedia(maPoignee);
    return true;
}

void WikipediaViewController::afficheToi(CtrlDictionnaires* ctrl) {
    if (ctrl && ctrl->EstSecondaire())
        return;
    // The answer is not used: when the same controller is shown again, its address may have
    // changed, and chargePageWikipedia finds out whether a load is needed.
    prendsOuvrage(ctrl);
    if (CtrlWikipedia* wikipedia = ctrlWikipedia())
        chargePageWikipedia(wikipedia->DonneAdresse());
}

// The position is stored as a whole number, the fraction cut: 812.6 becomes 812.
void WikipediaViewController::remplisEtat(EtatAbstrait* etat, CtrlDictionnaires*) {
    if (etat)
        etat->MetsDefilement(static_cast<std::int32_t>(positionDefilement()));
}

IClientBarreRecherche* WikipediaViewController::clientRecherche() { return monWebView.data(); }

// The optional is filled even when no controller is held; it then contains a null pointer, which
// is not the same as an empty optional.
std::optional<CtrlDictionnaires*> WikipediaViewController::monOuvrage() {
    return static_cast<CtrlDictionnaires*>(ctrlWikipedia());
}

std::vector<int> WikipediaViewController::ouvragesPourMenuContextuel() { return {CtrlDictionnaires::kTypeDefinitions}; }

// ---- Loading --------------------------------------------------------------------------------------

void WikipediaViewController::chargePageWikipedia(const UniChaine& adresse) {
    CtrlWikipedia* ctrl = ctrlWikipedia();
    // Five characters or fewer, such as "https" alone, cannot name a page.
    if (adresse.Longueur() <= 5 || !ctrl || !monWebView)
        return;
    // The controller takes the address first and the URL is built from what it gives back, not
    // from the argument.
    ctrl->MetsAdresse(adresse);
    const QUrl url = AdresseDuSchema(ctrl->DonneAdresse());
    if (!url.isValid())
        return;
    if (MemeAdresse(url, monAdresseChargee)) {
        // The page is already shown: only its scroll position comes back.
        if (ctrl->DonnePositionDefilement() > 0) {
            prendsPositionDefilement(ctrl->DonnePositionDefilement());
            // Cleared once handed over, so that showing the page again later does not jump back to
            // an old position.
            ctrl->MetsPositionDefilement(0);
        }
        return;
    }
    // The order counts: the load under way stops, then debuterChargement speaks to the page still
    // on screen, and Charge replaces that page.
    annulerChargement();
    debuterChargement();
    Charge(url);
}

// The typeof test keeps the script from throwing on a page that does not define getVersion; it
// then gives false and loadPage is not called.
void WikipediaViewController::debuterChargement() {
    CentreNotifications::DonneCentreParDefaut().PosteNotification(kNotificationOpDicosRecherche, this);
    // The waiting page tells by getVersion() that it is the one shown, and shows the load under way.
    if (monWebView && EstPageLocale(monWebView->url()))
        monWebView->page()->runJavaScript(
            QStringLiteral("(typeof getVersion === 'function' && getVersion()) ? (loadPage(), true) : false"));
}

void WikipediaViewController::Charge(const QUrl& url) {
    if (!monWebView)
        return;
    // Attempts of a scroll position stop when another address is shown.
    monTimerDefilement.stop();
    monEssaiDefilement = nullptr;
    monTimerLecture.stop();
    maPositionDefilement = 0;
    // Raised before the load starts, so that answers still on their way from the previous page no
    // longer match.
    ++monNumeroChargement;
    // Both addresses are set before load(): the handler compares a failing request with the main
    // one, and chargePageWikipedia compares the next address asked with monAdresseChargee.
    monAdresseChargee = url;
    monGestionnaire->MetsAdressePrincipale(url);
    monWebView->load(url);
}

void WikipediaViewController::annulerChargement() {
    if (monWebView)
        monWebView->ArreteChargement();
}

void WikipediaViewController::affichePageAttente() { Charge(DonneAdressePageLocale(1)); }
void WikipediaViewController::affichePageErreur() { Charge(DonneAdressePageLocale(2)); }
void WikipediaViewController::affichePageAdulte() { Charge(DonneAdressePageLocale(0)); }

void WikipediaViewController::EchecChargement(int code, bool principale) {
    // The engine finishes with the failed request first.
    QTimer::singleShot(0, this, [this, code, principale, numero = monNumeroChargement] {
        // Another load has begun since the failure, which therefore concerns a page no longer
        // wanted.
        if (numero != monNumeroChargement)
            return;
        // A local page that cannot be served is not replaced by another: nothing would end it.
        const bool pageLocale = EstPageLocale(monAdresseChargee);
        // Tested before `principale`: a refusal with this code replaces the whole page even when
        // it struck a secondary request.
        if (code == ProtocolWikipedia::kErreurAdulte) {
            if (!pageLocale)
                affichePageAdulte();
            return;
        }
        // A picture or script that failed leaves the page as it is; the error page is for the
        // page's own address.
        if (!principale || pageLocale)
            return;
        affichePageErreur();
        // Shown next time, the page loads again.
        if (CtrlWikipedia* ctrl = ctrlWikipedia())
            ctrl->MarqueARafraichir();
    });
}

void WikipediaViewController::ChargementTermine(QuilWebView& vue, bool reussi) {
    OuvrageViewController::ChargementTermine(vue, reussi);
    // Failures are not handled here: those of the scheme reach EchecChargement through the
    // handler's signal.
    if (!reussi || &vue != monWebView.data())
        return;
    if (EstPageLocale(vue.url())) {
        emit pageLocaleAffichee(vue.url());
        return;
    }
    TermineLaPage();
}

void WikipediaViewController::TermineLaPage() {
    QWebEnginePage* page = monWebView->page();
    // Reading the position starts once an article is loaded and runs until Charge stops it, so the
    // local pages are not polled.
    monTimerLecture.start();
    // The display folder's scripts: the selection menu's functions, then the page's link to it.
    for (const auto& [nom, dictionnaires] : {std::pair{"Base.js", false}, std::pair{"ouvrage.js", true}}) {
        const QString script = LisScript(CheminAffichage(nom, dictionnaires));
        if (!script.isEmpty())
            page->runJavaScript(script);
    }
    const int numero = monNumeroChargement;
    const QUrl adresse = monWebView->url();
    // toHtml answers later, when this controller may be deleted or another page loading. The
    // QPointer is tested first, because the number cannot be read from a deleted object.
    page->toHtml([this, numero, adresse, vivant = QPointer<WikipediaViewController>(this)](const QString& html) {
        if (!vivant || numero != monNumeroChargement || !monWebView)
            return;
        QWebEnginePage* page = monWebView->page();
        CtrlWikipedia* ctrl = ctrlWikipedia();
        if (ctrl) {
            // The parser completes the page; its edits are replayed as one script.
            DDOMDocument document(html.toStdString());
            // The controller works on a parsed copy of the page. The live page changes when the
            // recorded edits run in it as a script; with no edits nothing is sent.
            ctrl->CompletePage(document);
            const std::string edits = document.DonneScript();
            if (!edits.empty())
                page->runJavaScript(QString::fromStdString(edits));
        }
        const QString marque = LisScript(CheminAffichage("findAndReplaceDOMText.js", true));
        if (!marque.isEmpty() && ctrl) {
            const UniChaine mot = ctrl->DonneNomPage(ctrl->DonneAdresse());
            page->runJavaScript(marque);
            // The word goes in as a JavaScript literal, so that a quote or apostrophe in it, as in
            // "L'Avare", does not end the string early. The typeof test skips the call if the
            // script did not define the function.
            page->runJavaScript(QStringLiteral("if (typeof marquerMotQuillane === 'function') marquerMotQuillane(%1);")
                                    .arg(QString::fromStdString(EnLitteralJS(sdd::Valeur(mot)))));
        }
        CentreNotifications::DonneCentreParDefaut().PosteNotification(kNotificationOpDicosRecherche, this);
        // Restored after the edits and the marking were sent, since they can change the page's
        // height.
        if (ctrl && ctrl->DonnePositionDefilement() > 0) {
            prendsPositionDefilement(ctrl->DonnePositionDefilement());
            ctrl->MetsPositionDefilement(0);
        }
        // After the scripts above: they run in order.
        page->runJavaScript(QStringLiteral("true"), [this, numero, adresse, vivant](const QVariant&) {
            if (vivant && numero == monNumeroChargement)
                emit pageTerminee(adresse);
        });
    });
}

// ---- Scroll position -------------------------------------------------------------------------------

double WikipediaViewController::positionDefilement() const { return maPositionDefilement; }

void WikipediaViewController::LisDefilement() {
    if (!monWebView)
        return;
    monWebView->page()->runJavaScript(QStringLiteral("window.scrollY"),
                                      [this, vivant = QPointer<WikipediaViewController>(this),
                                       numero = monNumeroChargement](const QVariant& y) {
                                          // An invalid answer would read as 0 and wipe out the
                                          // last known position, so it is ignored.
                                          if (vivant && numero == monNumeroChargement && y.isValid())
                                              maPositionDefilement = y.toDouble();
                                      });
}

void WikipediaViewController::prendsPositionDefilement(double y) {
    if (monWebView)
        EssaieDefilement(y, monWebView->url());
}

void WikipediaViewController::EssaieDefilement(double y, const QUrl& adresse) {
    if (!monWebView || !MemeAdresse(monWebView->url(), adresse))
        return;
    // The script gives -1 while the page is shorter than y, otherwise the position really reached.
    // With y at 1200 and a height of 800, it gives -1 and a new attempt follows 500 ms later. Once
    // the height is 1300 in a 600-pixel window, the scroll stops at 700, and 700 is accepted and
    // stored.
    const QString script = QStringLiteral(
        "(function (y) { var d = document.documentElement, b = document.body;"
        " var h = Math.max(d ? d.scrollHeight : 0, b ? b.scrollHeight : 0);"
        " if (h < y) return -1; window.scrollTo(0, y); return window.scrollY; })(%1)")
                               .arg(y);
    monWebView->page()->runJavaScript(script, [this, y, adresse, vivant = QPointer<WikipediaViewController>(this),
                                               numero = monNumeroChargement](const QVariant& fait) {
        if (!vivant || numero != monNumeroChargement)
            return;
        if (fait.toDouble() >= 0) {
            maPositionDefilement = fait.toDouble();
            return;
        }
        // Not tall enough yet: again in a while, as long as the same address is shown.
        monEssaiDefilement = [this, y, adresse] { EssaieDefilement(y, adresse); };
        monTimerDefilement.start(kDelaiDefilementMs);
    });
}

// ---- Selection --------------------------------------------------------------------------------------

void WikipediaViewController::MessagePage(QuilWebView& vue, const MessagePageWeb& message) {
    OuvrageViewController::MessagePage(vue, message);
    // The page's own report of its selection: the engine does not tell every change made by script.
    if (message.genre == MessagePageWeb::kSelection && &vue == monWebView.data())
        SelectionChangee(message.texte);
}

void WikipediaViewController::SelectionChangee(const QString& texte) {
    // The engine's signal and the page's own message can both report the same selection; this test
    // lets the controller hear of it once.
    if (DepuisQString(texte) == maSelectionHTML)
        return;
    // Punctuation alone is no selection.
    maSelectionHTML = TexteALettreOuChiffre(texte) ? DepuisQString(texte) : UniChaine();
    // An emptied selection is passed on too, so that the controller does not keep the former text.
    if (CtrlWikipedia* ctrl = ctrlWikipedia())
        ctrl->MetsSelection(nullptr, maSelectionHTML);
}

// ---- Navigation -------------------------------------------------------------------------------------

bool WikipediaViewController::DecideNavigation(QuilWebView& vue, const QUrl& url, int type, bool principal) {
    // The selection-menu link of our script: the base page's.
    if (url.scheme().compare(QLatin1String(kSchemaLiens), Qt::CaseInsensitive) == 0)
        return OuvrageViewController::DecideNavigation(vue, url, type, principal);
    DemandeNavigationWikipedia demande;
    demande.type = type;
    demande.schemaWikipedia = url.scheme().compare(QLatin1String(ProtocolWikipedia::kSchema), Qt::CaseInsensitive) == 0;
    // Empty for a scheme that is neither the encyclopaedia's nor a web one, which the decision
    // below gets to see.
    demande.adresseWeb = AdresseWeb(url);
    CtrlWikipedia* ctrl = ctrlWikipedia();
    // True lets the engine carry out the navigation itself; false stops it, and whatever replaces
    // it is started here.
    switch (DecideNavigationWikipedia(ctrl, demande)) {
    case eDecisionWikipedia::kUtilise:
        return true;
    case eDecisionWikipedia::kIgnore:
        return false;
    case eDecisionWikipedia::kOuvreNavigateur:
        OuvreNavigateur(QUrl(VersQString(demande.adresseWeb)));
        return false;
    case eDecisionWikipedia::kCharge:
        // Posted while the old page is still in place, because Charge puts the scroll position
        // that remplisEtat reads back to 0.
        CentreNotifications::DonneCentreParDefaut().PosteNotification(kQuilDicoArchiveEtatCourantNotification, this);
        // Once the engine is done with this navigation.
        QTimer::singleShot(0, this, [this, adresse = demande.adresseWeb] { chargePageWikipedia(adresse); });
        return false;
    case eDecisionWikipedia::kDefileDansLaPage:
        // The fragment is decoded before the lookup: "%C3%89tat" in the address becomes "État".
        vue.page()->runJavaScript(FonctionJSPourDefilerAAncre(url.fragment(QUrl::FullyDecoded)));
        return false;
    }
    return false;
}

// No second view is made: the address goes to the browser, or nowhere when its scheme has no web
// form.
void WikipediaViewController::NouvelleFenetreDemandee(QuilWebView&, const QUrl& url) {
    const UniChaine adresse = AdresseWeb(url);
    if (!adresse.EstVide())
        OuvreNavigateur(QUrl(VersQString(adresse)));
}

void WikipediaViewController::OuvreNavigateur(const QUrl& adresse) {
    const QString schema = adresse.scheme().toLower();
    // Checked here for both callers; an empty address, which has no scheme, stops at this point as
    // well.
    if (schema != QLatin1String("http") && schema != QLatin1String("https"))
        return;
    if (OuvreurDuNavigateur())
        OuvreurDuNavigateur()(adresse);
    else
        LanceUnURL(DepuisQString(adresse.toString(QUrl::FullyEncoded)));
}
