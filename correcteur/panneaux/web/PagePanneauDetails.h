#pragma once

// PagePanneauDetails: the web page of a details panel. A click on a link never leaves the page: the
// link (without its scheme, every percent escape decoded) goes to the panel's `lienCliquay` on the
// next turn of the event loop, which opens the guides at the article it names. Every other navigation
// (the panel loading its own page) goes on as usual. The engine hands the page only the links of the
// schemes it knows how to load: the panels' pages write their links with one of them (https).
//
// Main thread only.

#include "fondation/qt/AppelsPageWeb.h"

#include <QPointer>
#include <QStringList>
#include <QWebEnginePage>

#include <vector>

class PanneauDetails;
class QWebChannel;
class QWebEngineView;

namespace sdd {
class Valeur;
}

class PagePanneauDetails : public QWebEnginePage {
    Q_OBJECT
public:
    explicit PagePanneauDetails(PanneauDetails* panneau, QObject* parent = nullptr);

    // A view of a panel: this page, no context menu, the window's background around the page.
    static QWebEngineView* CreeVue(PanneauDetails* panneau, QWidget* parent);
    // "guide:Accord%20du%20participe" gives "Accord du participe".
    static QString TexteDuLien(const QUrl& lien);

    // ---- Pages of the program's resources that the panel drives
    // Loads a page of the program's resources (":/pages/<nom>").
    void chargeRessource(const QString& nom);
    // The page has finished loading (successfully) since the last load began.
    bool estChargee() const { return mesAppels.EstChargee(); }
    // `objet` becomes the page's `nom` through a web channel (the page's script reaches it with
    // qwebchannel.js); the only objects the page can reach are the ones exposed here.
    void exposeObjet(const QString& nom, QObject* objet);
    // Calls the page's function with each argument written as a literal (never pasted as text). Calls
    // made before the page has loaded wait, in order, and run once it has.
    void appelle(const QString& fonction, const std::vector<sdd::Valeur>& arguments);
    // The script text of such a call (what runs).
    static QString ScriptAppel(const QString& fonction, const std::vector<sdd::Valeur>& arguments);

signals:
    void pageChargee();

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool cadrePrincipal) override;

private:
    void finChargement(bool reussi);

    QPointer<PanneauDetails> monPanneau;
    QWebChannel* monCanal = nullptr;
    AppelsPageWeb mesAppels;
};
