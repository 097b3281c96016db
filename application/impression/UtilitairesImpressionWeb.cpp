#include "application/impression/UtilitairesImpressionWeb.h"

#include "fondrel/EcritureAtomique.h"
#include "fondrel/UniChaine.h"

#include <QFile>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdio>
#include <exception>
#include <string_view>

namespace {

// A printer that only writes a PDF file: the engine's own document can go there as it stands.
bool EcritUnFichierPdf(const QPrinter& imprimante) {
    return imprimante.outputFormat() == QPrinter::PdfFormat && !imprimante.outputFileName().isEmpty();
}

} // namespace

void UtilitairesImpressionWeb::ImprimeWebView(std::shared_ptr<QPrinter> imprimante, QWebEngineView& vue,
                                              UtilitairesImpression::FinImpression fin,
                                              const QString& titrePrincipal) {
    UtilitairesImpression::PrepareImprimante(*imprimante, 0, 0);
    // The engine lays its pages out inside the margins only outside the full-page mode.
    imprimante->setFullPage(false);
    imprimante->setDocName(titrePrincipal.isEmpty() ? vue.window()->windowTitle() : titrePrincipal);
    // Lives as long as the print: the end comes either from the engine or from the view's end.
    auto* garde = new QObject(&vue);
    auto termine = std::make_shared<bool>(false);
    auto termine_avec = [termine, fin = std::move(fin)](bool succes) {
        if (*termine)
            return;
        *termine = true;
        if (fin)
            fin(succes);
    };
    QObject::connect(garde, &QObject::destroyed, [termine_avec]() mutable { termine_avec(false); });

    if (EcritUnFichierPdf(*imprimante)) {
        // The engine's PDF covers the whole document with its text as text. Its print on a printer
        // goes through an image of each page: right on paper, but a PDF made that way holds no text
        // and weighs megabytes a page.
        const UniChemin chemin =
            UniChemin::DepuisNatif(QFile::encodeName(imprimante->outputFileName()).toStdString());
        QPointer<QObject> suivi(garde);
        vue.page()->printToPdf(
            [suivi, chemin, termine_avec](const QByteArray& pdf) mutable {
                if (!suivi)
                    return; // the view ended first
                bool succes = false;
                if (!pdf.isEmpty()) {
                    try {
                        sdd::EcritFichierAtomique(chemin, std::string_view(pdf.constData(), pdf.size()));
                        succes = true;
                    } catch (const std::exception& erreur) {
                        std::fprintf(stderr, "Quillane: %s\n", erreur.what());
                    }
                }
                termine_avec(succes);
                suivi->deleteLater();
            },
            imprimante->pageLayout(), imprimante->pageRanges());
        return;
    }

    QObject::connect(&vue, &QWebEngineView::printFinished, garde,
                     [garde, imprimante, termine_avec](bool succes) mutable {
                         termine_avec(succes);
                         garde->deleteLater();
                     });
    vue.print(imprimante.get());
}

void UtilitairesImpressionWeb::imprimeLeWebView(QWebEngineView& vue, QWidget* fenetre,
                                                UtilitairesImpression::FinImpression fin,
                                                const QString& titrePrincipal) {
    std::shared_ptr<QPrinter> imprimante = UtilitairesImpression::CreeImprimante();
    UtilitairesImpression::PrepareImprimante(*imprimante, 0, 0);
    auto* dialogue = new QPrintDialog(imprimante.get(), fenetre);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->setOption(QAbstractPrintDialog::PrintShowPageSize, true);
    QPointer<QWebEngineView> suivi(&vue);
    QObject::connect(dialogue, &QDialog::finished, dialogue,
                     [imprimante, suivi, fin = std::move(fin), titrePrincipal](int resultat) {
                         if (resultat == QDialog::Accepted && suivi)
                             ImprimeWebView(imprimante, *suivi, fin, titrePrincipal);
                         else if (fin)
                             fin(false);
                     });
    dialogue->open();
}
