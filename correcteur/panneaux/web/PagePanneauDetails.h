#pragma once

// PagePanneauDetails: the web page of a details panel. A click on a link never leaves the page: the
// link (without its scheme, every percent escape decoded) goes to the panel's `lienCliquay` on the
// next turn of the event loop, which opens the guides at the article it names. Every other navigation
// (the panel loading its own page) goes on as usual. The engine hands the page only the links of the
// schemes it knows how to load: the panels' pages write their links with one of them (https).
//
// Main thread only.

#include <QPointer>
#include <QWebEnginePage>

class PanneauDetails;
class QWebEngineView;

class PagePanneauDetails : public QWebEnginePage {
    Q_OBJECT
public:
    explicit PagePanneauDetails(PanneauDetails* panneau, QObject* parent = nullptr);

    // A view of a panel: this page, no context menu, the window's background around the page.
    static QWebEngineView* CreeVue(PanneauDetails* panneau, QWidget* parent);
    // "guide:Accord%20du%20participe" gives "Accord du participe".
    static QString TexteDuLien(const QUrl& lien);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool cadrePrincipal) override;

private:
    QPointer<PanneauDetails> monPanneau;
};
