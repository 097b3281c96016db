// The installation assistant of the connectors: started from Quillane's Help menu, it shows the pane
// plug-ins of the installation (the connectors' pane among them). "--prefixe-cible DIR" looks for the
// installation under another prefix.

#include "AssistantInstallation.h"
#include "VersionQuillane.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Raccordel %s\n", QUILLANE_VERSION_TEXTE);
        return 0;
    }
    QApplication application(argc, argv);
    std::string prefixe = AssistantInstallation::PrefixeProgramme();
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--prefixe-cible") == 0)
            prefixe = argv[++i];
    // The panes work on this machine: another one is given in process only (tests), never by the
    // command line or the environment, since its folders decide which programs the panes run.
    AssistantInstallation assistant(prefixe, AssistantInstallation::DossierPanneauxProgramme(prefixe), true);
    assistant.show();
    return application.exec();
}
