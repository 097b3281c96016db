#include "correcteur/panneaux/web/PagePanneauDetails.h"

#include "correcteur/panneaux/PanneauDetails.h"
#include "fondation/qt/ArrierePlanWeb.h"
#include "fondrel/LitteralJS.h"
#include "fondrel/Valeur.h"

#include <QTimer>

#include <utility>
#include <QWebChannel>
#include <QWebEngineView>

PagePanneauDetails::PagePanneauDetails(PanneauDetails* panneau, QObject* parent)
    : QWebEnginePage(parent), monPanneau(panneau) {
    connect(this, &QWebEnginePage::loadStarted, this, [this] { maPageChargee = false; });
    connect(this, &QWebEnginePage::loadFinished, this, &PagePanneauDetails::finChargement);
}

QWebEngineView* PagePanneauDetails::CreeVue(PanneauDetails* panneau, QWidget* parent) {
    auto* vue = new QWebEngineView(parent);
    vue->setPage(new PagePanneauDetails(panneau, vue));
    vue->setContextMenuPolicy(Qt::NoContextMenu);
    ConfigureArrierePlan(vue);
    return vue;
}

QString PagePanneauDetails::TexteDuLien(const QUrl& lien) {
    return QUrl::fromPercentEncoding(lien.toEncoded(QUrl::RemoveScheme));
}

bool PagePanneauDetails::acceptNavigationRequest(const QUrl& url, NavigationType type, bool cadrePrincipal) {
    if (type != NavigationTypeLinkClicked)
        return QWebEnginePage::acceptNavigationRequest(url, type, cadrePrincipal);
    // The panel acts once the page has finished handling the click.
    const QString texte = TexteDuLien(url);
    QTimer::singleShot(0, this, [panneau = monPanneau, texte] {
        if (panneau)
            panneau->lienCliquay(texte);
    });
    return false;
}

void PagePanneauDetails::chargeRessource(const QString& nom) {
    maPageChargee = false;
    load(QUrl(QStringLiteral("qrc:/pages/") + nom));
}

void PagePanneauDetails::exposeObjet(const QString& nom, QObject* objet) {
    if (!monCanal) {
        monCanal = new QWebChannel(this);
        setWebChannel(monCanal);
    }
    monCanal->registerObject(nom, objet);
}

QString PagePanneauDetails::ScriptAppel(const QString& fonction, const std::vector<sdd::Valeur>& arguments) {
    QString script = fonction + QLatin1Char('(');
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i)
            script += QLatin1Char(',');
        script += QString::fromStdString(EnLitteralJS(arguments[i]));
    }
    return script + QStringLiteral(");");
}

void PagePanneauDetails::appelle(const QString& fonction, const std::vector<sdd::Valeur>& arguments) {
    const QString script = ScriptAppel(fonction, arguments);
    if (maPageChargee)
        runJavaScript(script);
    else
        mesAppelsEnAttente << script;
}

void PagePanneauDetails::finChargement(bool reussi) {
    maPageChargee = reussi;
    if (!reussi)
        return;
    const QStringList appels = std::exchange(mesAppelsEnAttente, {});
    for (const QString& script : appels)
        runJavaScript(script);
    emit pageChargee();
}
