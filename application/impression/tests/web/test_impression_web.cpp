#include "application/impression/UtilitairesImpressionWeb.h"

#include "fondation/qt/impression/tests/OutilsPdf.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QWebEngineView>

#include <memory>
#include <optional>

namespace {

QString CheminEssai(const char* nom) {
    return QDir(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_IMPRESSION)).filePath(QString::fromUtf8(nom));
}

// A view showing `html`, and its print to a PDF file followed to the end.
class ImpressionWeb : public ::testing::Test {
protected:
    struct Fin {
        std::optional<bool> succes;
        int appels = 0;
        bool avantLeRetour = false; // the callback ran before ImprimeWebView returned
    };

    void Charge(const QString& html) {
        monVue.resize(600, 400);
        QSignalSpy charge(&monVue, &QWebEngineView::loadFinished);
        monVue.setHtml(html);
        ASSERT_TRUE(charge.wait(60000));
    }

    Fin ImprimeEnPdf(const QString& chemin, const QString& titre = {},
                     const DecorationsImpressionWeb& decorations = {}) {
        QFile::remove(chemin);
        auto imprimante = std::make_shared<QPrinter>(QPrinter::HighResolution);
        imprimante->setOutputFormat(QPrinter::PdfFormat);
        imprimante->setOutputFileName(chemin);
        Fin fin;
        QEventLoop boucle;
        UtilitairesImpressionWeb::ImprimeWebView(
            imprimante, monVue,
            [&](bool succes) {
                fin.succes = succes;
                ++fin.appels;
                boucle.quit();
            },
            titre, decorations);
        fin.avantLeRetour = fin.succes.has_value();
        // A guard against a stuck engine only; nothing is measured.
        QTimer::singleShot(120000, &boucle, &QEventLoop::quit);
        if (!fin.succes)
            boucle.exec();
        return fin;
    }

    QWebEngineView monVue;
};

// The callback comes once the engine has written the pages, not when the call returns.
TEST_F(ImpressionWeb, LaFinVientQuandLeMoteurATermine) {
    if (!OutilsPdfPresents())
        GTEST_SKIP() << "poppler-utils absent";
    Charge(QStringLiteral("<html><body><h1>Page du guide</h1><p>Un paragraphe imprimé.</p></body></html>"));
    const QString chemin = CheminEssai("web.pdf");
    const Fin fin = ImprimeEnPdf(chemin);
    EXPECT_FALSE(fin.avantLeRetour);
    ASSERT_TRUE(fin.succes.has_value());
    EXPECT_TRUE(*fin.succes);
    EXPECT_EQ(fin.appels, 1);
    EXPECT_EQ(DonneNombrePagesPdf(chemin), 1);
    // The page as a reader sees it: ink on the paper.
    const QString png = CheminEssai("web");
    ASSERT_TRUE(EcrisPngPremierePage(chemin, png));
    const QImage image(png + QStringLiteral(".png"));
    ASSERT_FALSE(image.isNull());
    bool encre = false;
    for (int y = 0; y < image.height() && !encre; ++y)
        for (int x = 0; x < image.width() && !encre; ++x)
            encre = qGray(image.pixel(x, y)) < 128;
    EXPECT_TRUE(encre);
}

// A page much longer than the view prints whole, down to its last paragraph.
TEST_F(ImpressionWeb, UnePageLongueSImprimeEnEntier) {
    if (!OutilsPdfPresents())
        GTEST_SKIP() << "poppler-utils absent";
    QString html = QStringLiteral("<html><body>");
    for (int i = 1; i <= 200; ++i)
        html += QStringLiteral("<p>Paragraphe numéro %1 de la page.</p>").arg(i);
    Charge(html + QStringLiteral("</body></html>"));
    const QString chemin = CheminEssai("web-longue.pdf");
    const Fin fin = ImprimeEnPdf(chemin, QStringLiteral("Page longue"));
    ASSERT_TRUE(fin.succes.has_value());
    EXPECT_TRUE(*fin.succes);
    EXPECT_GT(DonneNombrePagesPdf(chemin), 1);
    const QString texte = DonneTextePdf(chemin);
    EXPECT_TRUE(texte.contains(QStringLiteral("Paragraphe numéro 1 de la page.")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Paragraphe numéro 200 de la page.")))
        << texte.right(300).toStdString();
}

// A PDF that cannot be written ends the print with false, after the engine, and leaves nothing.
TEST_F(ImpressionWeb, UnFichierImpossibleAEcrireFinitEnEchec) {
    Charge(QStringLiteral("<html><body><p>Texte.</p></body></html>"));
    const QString chemin = CheminEssai("dossier-absent/web.pdf");
    const Fin fin = ImprimeEnPdf(chemin);
    EXPECT_FALSE(fin.avantLeRetour);
    ASSERT_TRUE(fin.succes.has_value());
    EXPECT_FALSE(*fin.succes);
    EXPECT_FALSE(QFile::exists(chemin));
}

// ---- Snapshots of whole pages (the stacked print of several views)

// A page three times as long as its view: the print shows it down to its last line (red), which the
// view does not show.
TEST_F(ImpressionWeb, LesVuesEmpileesPrennentLeurPageEntiere) {
    if (!OutilsPdfPresents())
        GTEST_SKIP() << "poppler-utils absent";
    QString html = QStringLiteral("<html><body style='margin:0'>");
    for (int i = 1; i <= 60; ++i)
        html += QStringLiteral("<p style='margin:0;height:20px'>Ligne %1 de la page.</p>").arg(i);
    html += QStringLiteral("<p style='margin:0;height:40px;background:#ff0000'>Dernière ligne.</p>");
    Charge(html + QStringLiteral("</body></html>"));
    monVue.show();
    const QSize taille = monVue.size();

    std::optional<std::vector<ImpressionAvancee::Cliche>> cliches;
    QEventLoop boucle;
    UtilitairesImpressionWeb::PrendsClichesEntiers({&monVue}, ImpressionAvancee::DonneLargeurImprimable(),
                                                   [&](std::vector<ImpressionAvancee::Cliche> pris) {
                                                       cliches = std::move(pris);
                                                       boucle.quit();
                                                   });
    EXPECT_FALSE(cliches.has_value());
    QTimer::singleShot(120000, &boucle, &QEventLoop::quit);
    if (!cliches)
        boucle.exec();
    ASSERT_TRUE(cliches.has_value());
    ASSERT_EQ(cliches->size(), 1u);
    EXPECT_EQ(monVue.size(), taille);
    EXPECT_GE((*cliches)[0].first.height(), 3 * taille.height());

    ImpressionAvancee vues(std::move(*cliches), std::vector<QString>{QStringLiteral("Page entière")},
                           QStringLiteral("Guide"));
    const QString chemin = CheminEssai("vues-entieres.pdf");
    QFile::remove(chemin);
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(chemin);
    ASSERT_TRUE(vues.Imprime(imprimante));
    EXPECT_TRUE(DonneTextePdf(chemin).contains(QStringLiteral("Page entière")));
    EXPECT_GT(CompteRougePdf(chemin, CheminEssai("vues-entieres")), 0) << "la dernière ligne";
}

// The page views' header, note and footer on every page, with the page's own text: all of it text.
TEST_F(ImpressionWeb, LesDecorationsDesPagesRestentDuTexte) {
    if (!OutilsPdfPresents() || QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        GTEST_SKIP() << "poppler-utils ou qpdf absent";
    Charge(QStringLiteral("<html><body><p>Contenu de la page</p><div style='height:2400px'></div>"
                          "<p>Fin du contenu</p></body></html>"));
    DecorationsImpressionWeb decorations;
    decorations.hauteurEnTete = 20;
    decorations.hauteurPied = 44;
    decorations.note = TexteAttribue(UniChaine(u"Note pour l’impression"));
    const QString chemin = CheminEssai("web-decore.pdf");
    const Fin fin = ImprimeEnPdf(chemin, QStringLiteral("Titre de l’essai"), decorations);
    ASSERT_TRUE(fin.succes.value_or(false));
    const int pages = DonneNombrePagesPdf(chemin);
    ASSERT_GE(pages, 2);
    for (int page = 1; page <= pages; ++page) {
        const QString texte = DonneTextePdf(chemin, page);
        EXPECT_TRUE(texte.contains(QStringLiteral("Titre de l’essai"))) << page << texte.toStdString();
        EXPECT_TRUE(texte.contains(UtilitairesImpression::DonneTextePage(page))) << page << texte.toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("Note pour l’impression"))) << page << texte.toStdString();
    }
    EXPECT_TRUE(DonneTextePdf(chemin, 1).contains(QStringLiteral("Contenu de la page")));
    EXPECT_TRUE(DonneTextePdf(chemin, pages).contains(QStringLiteral("Fin du contenu")));
    // The bands are free of the page's content: the header's rule sits above the first line.
    const QString premiere = DonneTextePdf(chemin, 1);
    EXPECT_LT(premiere.indexOf(QStringLiteral("Titre de l’essai")), premiere.indexOf(QStringLiteral("Contenu de la page")));
}

} // namespace
