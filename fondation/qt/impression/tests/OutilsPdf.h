#pragma once

// Reading a printed PDF back with poppler's tools, run with argument lists. Tests skip when the
// tools are not installed.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

inline bool OutilsPdfPresents() {
    for (const char* outil : {"pdftotext", "pdfinfo", "pdftoppm"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(outil)).isEmpty())
            return false;
    return true;
}

// The standard output of a tool that ended well; none otherwise.
inline std::optional<QString> LanceOutilPdf(const QString& outil, const QStringList& arguments) {
    QProcess processus;
    processus.start(QStandardPaths::findExecutable(outil), arguments);
    if (!processus.waitForFinished(120000) || processus.exitStatus() != QProcess::NormalExit ||
        processus.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(processus.readAllStandardOutput());
}

// −1 when the file cannot be read.
inline int DonneNombrePagesPdf(const QString& chemin) {
    const std::optional<QString> infos = LanceOutilPdf(QStringLiteral("pdfinfo"), {chemin});
    if (!infos)
        return -1;
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(*infos);
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// The text of one page (1-based), or of every page for 0; blanks as laid out on paper.
inline QString DonneTextePdf(const QString& chemin, int page = 0) {
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    arguments << chemin << QStringLiteral("-");
    return LanceOutilPdf(QStringLiteral("pdftotext"), arguments).value_or(QString());
}

// The first page as <prefixe>.png, for review only.
inline bool EcrisPngPremierePage(const QString& chemin, const QString& prefixe) {
    return LanceOutilPdf(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                          QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                          QStringLiteral("1"), QStringLiteral("-singlefile"), chemin, prefixe})
        .has_value();
}

// Pixels of a pure red on every page of a PDF (drawn as <prefixe>-<page>.png); −1 when a page cannot
// be drawn.
inline int CompteRougePdf(const QString& chemin, const QString& prefixe) {
    const int pages = DonneNombrePagesPdf(chemin);
    int rouges = 0;
    for (int page = 1; page <= pages; ++page) {
        const QString png = QStringLiteral("%1-%2").arg(prefixe).arg(page);
        if (!LanceOutilPdf(QStringLiteral("pdftoppm"),
                           {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"),
                            QString::number(page), QStringLiteral("-l"), QString::number(page),
                            QStringLiteral("-singlefile"), chemin, png}))
            return -1;
        const QImage image(png + QStringLiteral(".png"));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                    ++rouges;
            }
    }
    return rouges;
}
