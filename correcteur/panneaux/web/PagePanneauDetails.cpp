/*
 * Links a web page and its panel in both directions. Link clicks are stopped and handed to the
 * panel as text, while calls to the page's script go through mesAppels, which the load signals
 * keep informed of whether they can run. Exposed objects share one channel, made at first need.
 */
#include "correcteur/panneaux/web/PagePanneauDetails.h"

#include "correcteur/panneaux/PanneauDetails.h"
#include "fondation/qt/AppelsPageWeb.h"
#include "fondation/qt/ArrierePlanWeb.h"
#include "fondrel/Valeur.h"

#include <QTimer>

#include <utility>
#include <QWebChannel>
#include <QWebEngineView>

PagePanneauDetails::PagePanneauDetails(PanneauDetails* panneau, QObject* parent)
    : QWebEnginePage(parent), monPanneau(panneau) {
    connect(this, &QWebEnginePage::loadStarted, this, [this] { mesAppels.ChargementCommence(); });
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
    // Nothing runs if the page, the timer's context, goes first, and the QPointer covers a panel
    // that goes first.
    QTimer::singleShot(0, this, [panneau = monPanneau, texte] {
        if (panneau)
            panneau->lienCliquay(texte);
    });
    return false;
}

void PagePanneauDetails::chargeRessource(const QString& nom) {
    // Said before load, without waiting for loadStarted, so that a call made right after this one
    // waits for the new page.
    mesAppels.ChargementCommence();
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
    return AppelsPageWeb::ScriptAppel(fonction, arguments);
}

void PagePanneauDetails::appelle(const QString& fonction, const std::vector<sdd::Valeur>& arguments) {
    mesAppels.Execute(*this, ScriptAppel(fonction, arguments));
}

void PagePanneauDetails::finChargement(bool reussi) {
    // The waiting calls are dealt with before the signal, so those that its receivers make come
    // after them.
    mesAppels.ChargementTermine(*this, reussi);
    if (reussi)
        emit pageChargee();
}
