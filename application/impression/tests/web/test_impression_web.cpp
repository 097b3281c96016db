#include "application/impression/UtilitairesImpressionWeb.h"

#include "fondation/qt/impression/tests/OutilsPdf.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPrinter>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEngineView>

#include <memory>
#include <optional>

namespace {

// The callback comes once the engine has written the pages, not when the call returns.
TEST(ImpressionWeb, LaFinVientQuandLeMoteurATermine) {
    if (!OutilsPdfPresents())
        GTEST_SKIP() << "poppler-utils absent";
    QWebEngineView vue;
    vue.resize(600, 400);
    QSignalSpy charge(&vue, &QWebEngineView::loadFinished);
    vue.setHtml(
        QStringLiteral("<html><body><h1>Page du guide</h1><p>Un paragraphe imprimé.</p></body></html>"));
    ASSERT_TRUE(charge.wait(60000));

    const QString chemin =
        QDir(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_IMPRESSION)).filePath(QStringLiteral("web.pdf"));
    auto imprimante = std::make_shared<QPrinter>(QPrinter::HighResolution);
    imprimante->setOutputFormat(QPrinter::PdfFormat);
    imprimante->setOutputFileName(chemin);
    std::optional<bool> fin;
    int appels = 0;
    QEventLoop boucle;
    UtilitairesImpressionWeb::ImprimeWebView(imprimante, vue, [&](bool succes) {
        fin = succes;
        ++appels;
        boucle.quit();
    });
    EXPECT_FALSE(fin.has_value());
    // A guard against a stuck engine only; nothing is measured.
    QTimer::singleShot(120000, &boucle, &QEventLoop::quit);
    boucle.exec();
    ASSERT_TRUE(fin.has_value());
    EXPECT_TRUE(*fin);
    EXPECT_EQ(appels, 1);
    imprimante.reset();
    EXPECT_EQ(DonneNombrePagesPdf(chemin), 1);
    // The engine prints its pages as images: the page is checked for ink, not for text.
    const QString png =
        QDir(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_IMPRESSION)).filePath(QStringLiteral("web"));
    ASSERT_TRUE(EcrisPngPremierePage(chemin, png));
    const QImage image(png + QStringLiteral(".png"));
    ASSERT_FALSE(image.isNull());
    bool encre = false;
    for (int y = 0; y < image.height() && !encre; ++y)
        for (int x = 0; x < image.width() && !encre; ++x)
            encre = qGray(image.pixel(x, y)) < 128;
    EXPECT_TRUE(encre);
}

} // namespace
