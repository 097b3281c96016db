#include "application/qt/IconeAppli.h"

#include "fondrel/EmplacementsProgramme.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kTailles[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// Adds the pictures that exist among the sizes, the file of a size named by `fichier`.
template <typename F> void AjouteImages(QIcon& icone, F fichier) {
    for (const int taille : kTailles) {
        const QString chemin = fichier(taille);
        if (QFileInfo(chemin).isFile())
            icone.addFile(chemin, QSize(taille, taille));
    }
}

} // namespace

QIcon DonneIconeAppli(const QString& dossierThemes, const QString& dossierArbre) {
    const QString nom = QLatin1String(kNomIconeAppli);
    // The desktop's theme first: it may draw the program's icon its own way.
    QIcon icone = QIcon::fromTheme(nom);
    if (!icone.isNull())
        return icone;
    // Installed under a prefix the desktop does not search, the program still finds its own pictures.
    if (!dossierThemes.isEmpty()) {
        const QDir hicolor(QDir(dossierThemes).filePath(QStringLiteral("hicolor")));
        AjouteImages(icone, [&](int taille) {
            return hicolor.filePath(QStringLiteral("%1x%1/apps/%2.png").arg(taille).arg(nom));
        });
    }
    if (icone.isNull() && !dossierArbre.isEmpty()) {
        const QDir arbre(dossierArbre);
        AjouteImages(icone, [&](int taille) { return arbre.filePath(QStringLiteral("%1-%2.png").arg(nom).arg(taille)); });
    }
    return icone;
}

bool InstalleIconeAppli() {
    const QIcon icone = DonneIconeAppli(QString::fromStdString(sdd::DonneDossierThemesIconesProgramme()),
                                        QString::fromStdString(sdd::DonneDossierIconesProgramme()));
    if (icone.isNull())
        return false;
    QApplication::setWindowIcon(icone);
    return true;
}
