#pragma once

// The printers of the print dialogs that tests open: PDF files of the build folder instead of a real
// printer.

#include "application/impression/UtilitairesImpression.h"

#include <QFile>
#include <QPrinter>
#include <QString>

#include <memory>

// The next printers the dialogs make write `chemin` (removed first).
inline void DirigeImpressionsVersPdf(const QString& chemin) {
    QFile::remove(chemin);
    UtilitairesImpression::MetsFabriqueImprimante([chemin] {
        auto imprimante = std::make_shared<QPrinter>(QPrinter::HighResolution);
        imprimante->setOutputFormat(QPrinter::PdfFormat);
        imprimante->setOutputFileName(chemin);
        return imprimante;
    });
}
