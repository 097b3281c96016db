#include "fondation/qt/QuilWebView.h"

#include "fondation/qt/ArrierePlanWeb.h"
#include "fondation/qt/GestionnaireSchemaPages.h"
#include "fondation/qt/SchemasInternes.h"
#include "fondrel/LitteralJS.h"
#include "fondrel/Valeur.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHash>
#include <QMimeData>
#include <QRegularExpression>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineFindTextResult>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include <utility>

namespace {

// What the page tells the program: posted on the channel, in the program's script world, which the
// page's own scripts do not share. Link clicks are taken from the engine (the page does not follow
// them) so that the policy knows a click from a navigation of the page's scripts; links cannot be
// dragged and nothing can be dropped on the page.
constexpr const char* kScriptPont = R"(
(function () {
    if (window.__quillanePont) return;
    window.__quillanePont = true;
    var pont = null, attente = [], sequence = 0;
    function poste(m) { if (pont) pont.message(m); else attente.push(m); }
    new QWebChannel(qt.webChannelTransport, function (canal) {
        pont = canal.objects.pont;
        attente.forEach(function (m) { pont.message(m); });
        attente = [];
    });
    function lienDe(e) {
        var n = e.target;
        while (n && n.nodeType !== 1) n = n.parentNode;
        return n && n.closest ? n.closest('a[href]') : null;
    }
    document.addEventListener('click', function (e) {
        var a = lienDe(e);
        if (!a || e.defaultPrevented || e.button !== 0) return;
        e.preventDefault();
        poste({genre: 'lien', href: a.href, sequence: ++sequence});
    }, true);
    document.addEventListener('mouseup', function (e) {
        poste({genre: 'clic', x: e.pageX, y: e.pageY, nombre: e.detail, alt: e.altKey, bouton: e.button,
               sequence: ++sequence});
    }, true);
    document.addEventListener('mousemove', function (e) {
        poste({genre: 'souris', x: e.pageX, y: e.pageY});
    }, true);
    document.addEventListener('contextmenu', function (e) {
        var a = lienDe(e);
        poste({genre: 'menu', x: e.pageX, y: e.pageY, lien: a ? a.href : ''});
    }, true);
    document.addEventListener('selectionchange', function () {
        var s = window.getSelection();
        poste({genre: 'selection', texte: s ? s.toString() : ''});
    });
    document.addEventListener('dragstart', function (e) { if (lienDe(e)) e.preventDefault(); }, true);
    document.addEventListener('dragover', function (e) { e.preventDefault(); e.dataTransfer.dropEffect = 'none'; }, true);
    document.addEventListener('drop', function (e) { e.preventDefault(); e.stopPropagation(); }, true);
})();
)";

QString SourceScriptPont() {
    static const QString source = [] {
        QFile canal(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        QString texte;
        if (canal.open(QIODevice::ReadOnly))
            texte = QString::fromUtf8(canal.readAll());
        return texte + QLatin1Char('\n') + QString::fromLatin1(kScriptPont);
    }();
    return source;
}

// The channel's object: every report goes through the reader that drops malformed ones.
class PontQuilWebView : public QObject {
    Q_OBJECT
public:
    explicit PontQuilWebView(QuilWebView& vue) : QObject(&vue), maVue(vue) {}
    Q_INVOKABLE void message(const QVariantMap& message) { maVue.RecoisMessage(message); }

private:
    QuilWebView& maVue;
};

QList<QPointer<QuilWebView>>& VuesVivantes() {
    static QList<QPointer<QuilWebView>> vues;
    return vues;
}

} // namespace

// ---- PageQuilWebView ------------------------------------------------------------------------------

namespace {

// The page of a new window the engine asks for: it shows nothing; its first navigation tells the
// address, which goes to the view's delegate.
class PageNouvelleFenetre : public QWebEnginePage {
public:
    PageNouvelleFenetre(QuilWebView& vue, QWebEngineProfile* profil) : QWebEnginePage(profil, &vue), maVue(&vue) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        if (maVue && maVue->DonneDelegue() && !url.isEmpty())
            maVue->DonneDelegue()->NouvelleFenetreDemandee(*maVue, url);
        maVue = nullptr;
        deleteLater();
        return false;
    }

private:
    QPointer<QuilWebView> maVue;
};

} // namespace

PageQuilWebView::PageQuilWebView(QuilWebView& vue) : QWebEnginePage(&vue), maVue(vue) { Prepare(); }

PageQuilWebView::PageQuilWebView(QuilWebView& vue, QWebEngineProfile* profil)
    : QWebEnginePage(profil, &vue), maVue(vue) {
    Prepare();
}

QWebEnginePage* PageQuilWebView::createWindow(WebWindowType) {
    auto* page = new PageNouvelleFenetre(maVue, profile());
    // Never shown: gone in any case once the engine is done with it.
    QTimer::singleShot(10000, page, &QObject::deleteLater);
    return page;
}

void PageQuilWebView::Prepare() {
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    auto* canal = new QWebChannel(this);
    canal->registerObject(QStringLiteral("pont"), new PontQuilWebView(maVue));
    setWebChannel(canal, QWebEngineScript::ApplicationWorld);
    QWebEngineScript script;
    script.setName(QStringLiteral("quillane-pont"));
    script.setSourceCode(SourceScriptPont());
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    scripts().insert(script);
}

int PageQuilWebView::TypeNavigation(NavigationType type) {
    switch (type) {
    case NavigationTypeFormSubmitted:
        return 1;
    case NavigationTypeBackForward:
        return 2;
    case NavigationTypeReload:
        return 3;
    default:
        // A click the page's script did not catch comes as a link too: the engine does not tell it
        // from a navigation of the page's scripts, so both count as the page's own.
        return 5;
    }
}

bool PageQuilWebView::acceptNavigationRequest(const QUrl& url, NavigationType type, bool principal) {
    bool accepte;
    if (principal && !maVue.monChargementPropre.isEmpty() && url == maVue.monChargementPropre) {
        // The program's own load.
        maVue.monChargementPropre.clear();
        accepte = true;
    } else if (!maVue.monDelegue) {
        accepte = type != NavigationTypeLinkClicked && url.scheme() == QLatin1String(kSchemaPages);
    } else {
        accepte = maVue.monDelegue->DecideNavigation(maVue, url, TypeNavigation(type), principal);
    }
    // A navigation refused leaves the page as it was, scripts and all.
    if (accepte && principal)
        maVue.NavigationAcceptee(url);
    return accepte;
}

// ---- QuilWebView ----------------------------------------------------------------------------------

QuilWebView::QuilWebView(QWidget* parent) : QWebEngineView(parent) {
    maPage = new PageQuilWebView(*this);
    Prepare();
}

QuilWebView::QuilWebView(QWebEngineProfile* profil, QWidget* parent) : QWebEngineView(parent) {
    maPage = new PageQuilWebView(*this, profil);
    Prepare();
}

void QuilWebView::Prepare() {
    setPage(maPage);
    setAcceptDrops(false);
    // A window that holds no web view changes the shared sets through this.
    MetsAppliqueurJeuxReglagesWeb(&QuilWebView::AppliqueJeuReglages);
    VuesVivantes().append(this);
    connect(maPage, &QWebEnginePage::loadStarted, this, [this] { monChargementEnCours = true; });
    connect(maPage, &QWebEnginePage::loadingChanged, this, &QuilWebView::FinChargement);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &QuilWebView::NettoiePressePapier);
    ReinitialiseArrierePlan(this);
}

QuilWebView::~QuilWebView() {
    VuesVivantes().removeAll(QPointer<QuilWebView>(this));
    VuesVivantes().removeAll(QPointer<QuilWebView>());
    if (!maPageGeneree.isEmpty())
        GestionnaireSchemaPages::Instance().RetirePage(maPageGeneree);
}

void QuilWebView::ChargeHTML(const QString& html, const QString& hote) {
    GestionnaireSchemaPages& gestionnaire = GestionnaireSchemaPages::Instance();
    maPageGeneree = gestionnaire.AjoutePage(hote, html.toUtf8(), maPageGeneree);
    monChargementPropre = maPageGeneree;
    // From now on scripts are for the new page: the engine reports the navigation only later, and a
    // script run in between would reach the page that is going away.
    mesAppels.ChargementCommence();
    load(maPageGeneree);
}

bool QuilWebView::AfficheUnePageGeneree() const {
    return !maPageGeneree.isEmpty() && url().adjusted(QUrl::RemoveFragment) == maPageGeneree;
}

void QuilWebView::ArreteChargement() {
    if (monChargementEnCours)
        maPage->triggerAction(QWebEnginePage::Stop);
    monChargementEnCours = false;
}

void QuilWebView::ExecuteJavaScript(const QString& script, RappelScript rappel) {
    mesAppels.Execute(*maPage, script, std::move(rappel));
}

void QuilWebView::NavigationAcceptee(const QUrl& adresse) {
    monNavigationAcceptee = true;
    monAdresseAcceptee = adresse.adjusted(QUrl::RemoveFragment);
    ++maGenerationNavigation;
    mesAppels.ChargementCommence();
}

void QuilWebView::FinChargement(const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
        return;
    monChargementEnCours = false;
    // The end of a navigation that was refused while nothing else loads: the page shown is still there.
    if (!monNavigationAcceptee)
        return;
    const bool reussi = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
    if (reussi || info.url().adjusted(QUrl::RemoveFragment) == monAdresseAcceptee) {
        // Ours (a success elsewhere is ours too: the accepted page was redirected).
        ChargementAcheve(reussi);
        return;
    }
    // The end of another navigation: one refused while ours was loading, or one ours replaced. The
    // engine may then never report ours apart (its document already complete), so the document is
    // asked.
    VerifieDocumentAcheve(maGenerationNavigation, 0);
}

void QuilWebView::VerifieDocumentAcheve(int generation, int essai) {
    QPointer<QuilWebView> vue(this);
    // The document's own address, not the page's: the page gives the address asked for as soon as the
    // load starts, while the document answering may still be the one before (or the empty one of a
    // view that never showed a page), itself complete.
    maPage->runJavaScript(QStringLiteral("[document.readyState, location.href]"), QWebEngineScript::ApplicationWorld,
                          [vue, generation, essai](const QVariant& reponse) {
        if (!vue || !vue->monNavigationAcceptee || vue->maGenerationNavigation != generation)
            return;
        const QVariantList etat = reponse.toList();
        if (etat.size() == 2 && etat[0].toString() == QLatin1String("complete") &&
            QUrl(etat[1].toString()).adjusted(QUrl::RemoveFragment) == vue->monAdresseAcceptee) {
            vue->ChargementAcheve(true);
            return;
        }
        // Still loading, or not yet the accepted page: its own end normally comes; looked at again
        // meanwhile, for a few seconds.
        if (essai < 100)
            QTimer::singleShot(50, vue, [vue, generation, essai] {
                if (vue)
                    vue->VerifieDocumentAcheve(generation, essai + 1);
            });
    });
}

void QuilWebView::ChargementAcheve(bool reussi) {
    monNavigationAcceptee = false;
    mesAppels.ChargementTermine(*maPage, reussi);
    if (monDelegue)
        monDelegue->ChargementTermine(*this, reussi);
    emit chargementTermine(reussi);
}

JeuReglagesWeb& QuilWebView::DonneJeuReglages(const QString& nom) { return DonneJeuReglagesWeb(nom); }

void QuilWebView::MetsJeuReglages(const QString& nom) {
    monJeu = nom;
    Applique(DonneJeuReglages(nom));
}

void QuilWebView::AppliqueJeuReglages(const QString& nom) {
    const JeuReglagesWeb& jeu = DonneJeuReglages(nom);
    for (const QPointer<QuilWebView>& vue : VuesVivantes())
        if (vue && vue->monJeu == nom)
            vue->Applique(jeu);
}

void QuilWebView::Applique(const JeuReglagesWeb& jeu) {
    QWebEngineSettings* reglages = maPage->settings();
    if (!jeu.policeStandard.isEmpty())
        reglages->setFontFamily(QWebEngineSettings::StandardFont, jeu.policeStandard);
    if (!jeu.policeSansSerif.isEmpty())
        reglages->setFontFamily(QWebEngineSettings::SansSerifFont, jeu.policeSansSerif);
    reglages->setFontSize(QWebEngineSettings::DefaultFontSize, jeu.taillePolice);
    reglages->setFontSize(QWebEngineSettings::MinimumFontSize, jeu.taillePoliceMinimale);
    reglages->setAttribute(QWebEngineSettings::AutoLoadImages, jeu.imagesChargees);
}

void QuilWebView::RecoisMessage(const QVariantMap& message) {
    const std::optional<MessagePageWeb> lu = LisMessagePageWeb(message);
    if (!lu)
        return;
    switch (lu->genre) {
    case MessagePageWeb::kClic:
        monDernierClic = lu;
        break;
    case MessagePageWeb::kSouris:
        monDernierClic.reset();
        break;
    case MessagePageWeb::kSelection:
        maSelection = lu->texte;
        break;
    case MessagePageWeb::kLien: {
        // A link click: the policy's type 0, in the main frame.
        const QUrl url(lu->lien);
        if (url.isValid() && monDelegue && monDelegue->DecideNavigation(*this, url, 0, true))
            load(url);
        break;
    }
    case MessagePageWeb::kMenuContextuel:
        break;
    }
    if (monDelegue)
        monDelegue->MessagePage(*this, *lu);
}

void QuilWebView::ChercheTexte(const QString& texte, const OptionsRecherche& options,
                               std::function<void(bool trouve)> resultat) {
    QWebEnginePage::FindFlags drapeaux;
    if (options.respecteCasse)
        drapeaux |= QWebEnginePage::FindCaseSensitively;
    if (options.enArriere)
        drapeaux |= QWebEnginePage::FindBackward;
    maPage->findText(texte, drapeaux, [resultat = std::move(resultat)](const QWebEngineFindTextResult& r) {
        if (resultat)
            resultat(r.numberOfMatches() > 0);
    });
}

void QuilWebView::SurligneTout(const QString& texte, bool respecteCasse, std::function<void(int nombre)> resultat) {
    // The engine marks every occurrence of the text it finds.
    QWebEnginePage::FindFlags drapeaux;
    if (respecteCasse)
        drapeaux |= QWebEnginePage::FindCaseSensitively;
    maPage->findText(texte, drapeaux, [resultat = std::move(resultat)](const QWebEngineFindTextResult& r) {
        if (resultat)
            resultat(r.numberOfMatches());
    });
}

void QuilWebView::DonneSelection(std::function<void(const QString& selection)> resultat) {
    if (resultat)
        resultat(selectedText());
}

void QuilWebView::NettoiePressePapier() {
    // Only a copy made in this view: the focus is in it.
    if (monNettoyageEnCours || (!hasFocus() && !(focusWidget() && isAncestorOf(focusWidget()))))
        return;
    QClipboard* pressePapier = QApplication::clipboard();
    const QMimeData* donnees = pressePapier->mimeData();
    if (!donnees || !donnees->hasHtml())
        return;
    monNettoyageEnCours = true;
    pressePapier->setMimeData(NettoiePressePapierVenantDeWebView(donnees));
    monNettoyageEnCours = false;
}

QString FonctionJSPourDefilerAAncre(const QString& ancre) {
    const QString nom =
        QString::fromStdString(EnLitteralJS(sdd::Valeur(UniChaine::DepuisUTF8(ancre.toStdString()))));
    return QStringLiteral("(function(){var n=%1;var e=document.getElementById(n)||document.getElementsByName(n)[0];"
                          "if(e){e.scrollIntoView();return true;}return false;})()")
        .arg(nom);
}

QMimeData* NettoiePressePapierVenantDeWebView(const QMimeData* donnees) {
    if (!donnees)
        return nullptr;
    auto* propres = new QMimeData();
    if (donnees->hasText())
        propres->setText(donnees->text());
    if (donnees->hasHtml()) {
        QString html = donnees->html();
        static const QRegularExpression elements(
            QStringLiteral("<(script|iframe|object|embed|frame|frameset|style)\\b[^>]*>.*?</\\1\\s*>|"
                           "<(script|iframe|object|embed|frame|frameset|base|meta|link)\\b[^>]*/?>"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression evenements(
            QStringLiteral("\\s+on[a-z]+\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]+)"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression adressesScript(
            QStringLiteral("(href|src|action|formaction)\\s*=\\s*([\"']?)\\s*(javascript|vbscript|data):[^\"'\\s>]*\\2"),
            QRegularExpression::CaseInsensitiveOption);
        // Repeated until stable: a removal must not join pieces into a new element.
        for (QString avant; avant != html;) {
            avant = html;
            html.remove(elements);
            html.remove(evenements);
            html.replace(adressesScript, QStringLiteral("\\1=\"\""));
        }
        propres->setHtml(html);
        if (!donnees->hasText())
            propres->setText(html.remove(QRegularExpression(QStringLiteral("<[^>]*>"))));
    }
    return propres;
}

#include "QuilWebView.moc"
