#pragma once

// The documentation window: a local HTML document (the news of the version, a help page), one window
// per document path for the whole run. Links that leave the document (web, mail) open in the
// browser; the window takes the page's title.

#include "application/fenetres/AdressesWeb.h"
#include "fondrel/Alertes.h"

#include <QWidget>

#include <functional>

class QTextBrowser;
class QTextDocument;

class FenNouveautes : public QWidget {
    Q_OBJECT
public:
    // Registered window of the path, or a new one registered under it. With HTML text, a new
    // window shows it with the path as base; a registered window keeps its content.
    static FenNouveautes* DocumentationAvecChemin(const UniChemin& chemin);
    static FenNouveautes* DocumentationAvecHtml(const UniChaine& html, const UniChemin& chemin);
    static void MontreDocumentationAvecChemin(const UniChemin& chemin);
    static void MontreDocumentationAvecHtml(const UniChaine& html, const UniChemin& chemin);
    // False when no window is registered for the path; else whether it shows (asking for it
    // checks the file again).
    static bool DocumentationEstVisible(const UniChemin& chemin);
    // Closes and forgets every window (at quit).
    static void OublieToutes();

    const UniChemin& DonneDocumentation() const { return monFichierDocumentation; }
    // The window, or null after an alert when the document file is gone. Checked at each request.
    QWidget* DonneFenetre();
    // Shows the window when DonneFenetre gives one.
    void Montre();
    // Hands the page to the print hook.
    void PrintFenetre();
    QTextBrowser* DonneVue() const { return monWebView; }

    // Hooks: how alerts show (a message box unless replaced), how links leave for the browser, and
    // how a page prints (nothing happens until the printing code is connected).
    using AfficheurAlerte = std::function<void(const DAlerteInfo&)>;
    using Impression = std::function<void(const QTextDocument& page, const QString& titre)>;
    static void MetsAfficheurAlerte(AfficheurAlerte afficheur);
    static void MetsLanceurURL(LanceurURL lanceur);
    static void MetsImpression(Impression impression);

private:
    FenNouveautes(const UniChemin& chemin, std::optional<UniChaine> html);
    void Charge();
    void SuisLien(const QUrl& url);

    QTextBrowser* monWebView = nullptr;
    UniChemin monFichierDocumentation;
    std::optional<UniChaine> monHtmlDocumentation;
};

// Opens (or brings back) the documentation window of a file.
void OuvreFenNouveautes(const UniChemin& chemin);
