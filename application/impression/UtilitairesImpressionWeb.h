#pragma once

// Printing of web views, apart so that only the windows showing pages link Qt WebEngine. The whole
// document is printed, however little of it the view shows. A printer that writes a PDF file gets the
// engine's own PDF (text stays text; the file is replaced atomically); any other gets the engine's
// page images. The web engine prints on its own time: the end callback runs once the pages are
// written (or the print failed), never before.

#include "application/impression/UtilitairesImpression.h"
#include "application/impression/VuesImpression.h"
#include "fondation/qt/impression/DecorationsImpressionWeb.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWebEngineView;
class QWidget;

class UtilitairesImpressionWeb {
public:
    UtilitairesImpressionWeb() = delete;

    // Through the print dialog, window-modal on `fenetre`; margins are the paper's edges only; the
    // job is named after the main title, else the window's title.
    static void imprimeLeWebView(QWebEngineView& vue, QWidget* fenetre,
                                 UtilitairesImpression::FinImpression fin = {},
                                 const QString& titrePrincipal = {});
    // On a ready printer, kept alive until the end. A view destroyed before the end ends the print
    // with false.
    static void ImprimeWebView(std::shared_ptr<QPrinter> imprimante, QWebEngineView& vue,
                               UtilitairesImpression::FinImpression fin, const QString& titrePrincipal = {});
    // The same with the page views' decorations on every page (header, note, footer), drawn by
    // UtilitairesImpression in the room the engine's pages leave them. In a PDF file both stay text:
    // the decorations are laid over the engine's pages (qpdf); without qpdf the pages print bare.
    static void ImprimeWebView(std::shared_ptr<QPrinter> imprimante, QWebEngineView& vue,
                               UtilitairesImpression::FinImpression fin, const QString& titrePrincipal,
                               const DecorationsImpressionWeb& decorations);
    // The decorations of `nombrePages` pages of `miseEnPage` (its margins: where the engine's pages
    // start), as a PDF of their own.
    static QByteArray PdfDecorations(const QPageLayout& miseEnPage, int nombrePages, const QString& titre,
                                     const DecorationsImpressionWeb& decorations);

    // Snapshots of the views for ImpressionAvancee: each view is laid out at `largeur` points (the
    // printable width), then given its whole document's size, drawn by the engine at that size and
    // taken, then given its size back. `fin` gets them, in order, once the last one is taken; a view
    // gone meanwhile gives an empty snapshot. The engine draws on its own time: `fin` never runs
    // before the call returns.
    using FinCliches = std::function<void(std::vector<ImpressionAvancee::Cliche> cliches)>;
    static void PrendsClichesEntiers(const std::vector<QWebEngineView*>& vues, double largeur, FinCliches fin);
};
