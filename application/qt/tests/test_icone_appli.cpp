// The program's icon: the installed theme's (even under a prefix the desktop does not search), else the
// build tree's pictures; the application then carries it for its windows and its tray icon.

#include "FixtureCtrlApp.h"

#include "application/qt/IconeAppli.h"
#include "fondrel/EmplacementsProgramme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Checks that DonneIconeAppli can build an icon from either of its two sources, the folder of icon
// themes passed first or the build tree's picture folder passed second, and that
// InstalleIconeAppli gives the application a drawable one. A test passes an empty QString for the
// source it leaves out. Each test calls AssureApplicationQt first, because QIcon and QPixmap need
// a live application object.
QString DossierArbre() {
    return QString::fromStdString(sdd::DonneDossierIconesProgramme());
}

TEST(IconeAppli, LArbreDeConstructionDonneSesImagesDeToutesTailles) {
    essai::AssureApplicationQt();
    ASSERT_FALSE(DossierArbre().isEmpty()) << "the build tree names its icons";
    const QIcon icone = DonneIconeAppli(QString(), DossierArbre());
    ASSERT_FALSE(icone.isNull());
    EXPECT_TRUE(icone.availableSizes().contains(QSize(16, 16)));
    EXPECT_TRUE(icone.availableSizes().contains(QSize(512, 512)));
    // With both sources empty, a desktop theme that has this icon could still supply it, so the
    // null result is checked only where no such theme entry exists.
    if (!QIcon::hasThemeIcon(QLatin1String(kNomIconeAppli))) {
        EXPECT_TRUE(DonneIconeAppli(QString(), QString()).isNull()) << "nothing to show: no icon";
    }
}

TEST(IconeAppli, LeThemeDUneInstallationSertMemeHorsDesCheminsDuBureau) {
    essai::AssureApplicationQt();
    QTemporaryDir installation(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS "/installation-XXXXXX"));
    ASSERT_TRUE(installation.isValid());
    const QString themes = installation.filePath(QStringLiteral("share/icons"));
    const QString apps = themes + QStringLiteral("/hicolor/48x48/apps");
    ASSERT_TRUE(QDir().mkpath(apps));
    // In a theme the folder 48x48 states the size and the file bears the bare icon name, so the
    // copy drops "-48". QFile::copy creates no folders, hence the mkpath before it.
    ASSERT_TRUE(QFile::copy(QDir(DossierArbre()).filePath(QStringLiteral("com.tolvane.Quillane-48.png")),
                            apps + QStringLiteral("/com.tolvane.Quillane.png")));

    const QIcon icone = DonneIconeAppli(themes, QString());
    EXPECT_FALSE(icone.isNull());
    EXPECT_FALSE(icone.pixmap(48, 48).isNull());
    EXPECT_TRUE(icone.availableSizes().contains(QSize(48, 48)));
}

TEST(IconeAppli, LApplicationPorteLIcone) {
    essai::AssureApplicationQt();
    // The window icon belongs to the whole process, so it is kept here and put back at the end for
    // the tests that follow.
    const QIcon avant = QApplication::windowIcon();
    ASSERT_TRUE(InstalleIconeAppli());
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_FALSE(QApplication::windowIcon().pixmap(32, 32).isNull());
    QApplication::setWindowIcon(avant);
}

} // namespace
