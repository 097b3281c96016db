/*
 * Keeps at most one Qt translator installed and swaps it when the language changes. The old one is
 * removed before the new catalogue is looked up, so a failed load leaves Qt's own English texts.
 */
#include "application/qt/TraductionsQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// The owner has to live beyond the call that fills it: installTranslator takes no ownership.
std::unique_ptr<QTranslator>& TraducteurInstalle() {
    static std::unique_ptr<QTranslator> traducteur;
    return traducteur;
}

} // namespace

QString DonneCatalogueQt(eLangue langue) {
    return langue == kFrancais ? QStringLiteral("qt_fr") : QString();
}

bool InstalleTraductionsQt(eLangue langue) {
    std::unique_ptr<QTranslator>& installe = TraducteurInstalle();
    if (installe) {
        QCoreApplication::removeTranslator(installe.get());
        installe.reset();
    }
    const QString catalogue = DonneCatalogueQt(langue);
    if (catalogue.isEmpty())
        return true;
    // "qt_fr" gathers the catalogues of Qt's modules (qtbase_fr and the others).
    auto traducteur = std::make_unique<QTranslator>();
    if (!traducteur->load(catalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(traducteur.get());
    // The move hands over ownership only; the address Qt was given stays the same.
    installe = std::move(traducteur);
    return true;
}
