// Draws a hand-written HTML guide into the PDF that the Help menu hands to the desktop. Run by the
// build: quillane-genere-pdf <guide.html> <guide.pdf>.

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

int main(int argc, char** argv) {
    // The build has no display, and needs none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage : quillane-genere-pdf <guide.html> <guide.pdf>\n");
        return 2;
    }
    QFile source(arguments.at(1));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s : %s\n", qPrintable(arguments.at(1)), qPrintable(source.errorString()));
        return 1;
    }
    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(source).absoluteFilePath()));
    document.setHtml(QString::fromUtf8(source.readAll()));

    // Written whole or not at all: a build stopped halfway leaves no half guide behind.
    QSaveFile sortie(arguments.at(2));
    if (!sortie.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "%s : %s\n", qPrintable(arguments.at(2)), qPrintable(sortie.errorString()));
        return 1;
    }
    {
        QPdfWriter pdf(&sortie);
        pdf.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        pdf.setCreator(QStringLiteral("Quillane"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));
        document.print(&pdf);
    }
    if (!sortie.commit()) {
        std::fprintf(stderr, "%s : %s\n", qPrintable(arguments.at(2)), qPrintable(sortie.errorString()));
        return 1;
    }
    return 0;
}
