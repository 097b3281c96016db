#include "VersionQuillane.h"
#include "application/MoteurLinguistique.h"
#include "application/qt/AfficheurAlertesQt.h"
#include "application/qt/CApp.h"
#include "application/qt/CtrlApp.h"
#include "application/qt/FabriqueModulesQt.h"
#include "fondrel/qt/BoucleQt.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The splash picture: installed beside the program's data, or in the source tree's data folder.
QString DonneImageSplash() {
    const QDir dossier(QCoreApplication::applicationDirPath());
    for (const QString& relatif :
         {QStringLiteral("../share/quillane/images/EcranChoc.png"), QStringLiteral("images/EcranChoc.png")}) {
        const QString chemin = dossier.filePath(relatif);
        if (QFileInfo::exists(chemin))
            return chemin;
    }
    return QString();
}

} // namespace

int main(int argc, char** argv) {
    // Answered before anything graphical exists: it must work without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Quillane %s\n", QUILLANE_VERSION_TEXTE);
            return 0;
        }
    }
    std::vector<std::string> arguments(argv, argv + argc);

    CApp* app = CApp::DonneInstance();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    sdd::InstalleBoucleQt();
    app->MetsImageSplash(DonneImageSplash());

    MoteurLexivor moteur;
    AfficheurAlertesQt afficheur;
    FabriqueModulesQt fabrique;
    ServicesCtrlApp services;
    services.moteur = &moteur;
    services.afficheur = &afficheur;
    services.fabrique = &fabrique;
    // The request server plugs in here (services.demarreServeurRequetes).
    CtrlApp delegue(services, arguments);

    delegue.AvantDemarrage();
    if (!delegue.EstEnFin())
        delegue.ApresDemarrage();
    const int code = delegue.EstEnFin() ? 0 : QApplication::exec();
    sdd::DesinstalleBoucleQt();
    return code;
}
