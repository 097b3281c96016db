#include "correcteur/panneaux/web/PagePanneauDetails.h"

#include "correcteur/panneaux/PanneauDetails.h"
#include "fondation/qt/ArrierePlanWeb.h"

#include <QTimer>
#include <QWebEngineView>

PagePanneauDetails::PagePanneauDetails(PanneauDetails* panneau, QObject* parent)
    : QWebEnginePage(parent), monPanneau(panneau) {}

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
