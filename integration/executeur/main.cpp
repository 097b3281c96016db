// The executor: serves Brindel's integration actions on the user's session bus until its last client
// has left, or until a short wait without any accepted client. The bus starts it on demand
// (com.tolvane.Brindel.Executeur.service); a second one finds the name taken and ends at once. Always
// exits with −1, so that whoever started it need not tell apart.

#include "VersionQuillane.h"
#include "brindel/IALog.h"
#include "brindel/executeur/IAExecuteurAction.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Executeur %s\n", QUILLANE_VERSION_TEXTE);
        return 0;
    }
    QCoreApplication application(argc, argv);
    // This machine's folders, always: no option, variable or caller may point the executor at others,
    // since they decide which unopkg it runs for whoever calls.
    IAEnvironnementIntegration environnement;
    IALog_& journal = DonneJournal(environnement);
    journal.log("Demarrage de l'executeur");
    {
        IAExecuteurAction executeur(environnement);
        journal.log("Demarrage de l'executeur : executeur cree");
        if (executeur.enregistre(QDBusConnection::sessionBus())) {
            journal.log("Demarrage de l'executeur : enregistre");
            QObject::connect(&executeur, &IAExecuteurAction::arretay, &application, &QCoreApplication::quit,
                             Qt::QueuedConnection);
            journal.log("Demarrage de l'executeur : a l'ecoute des clients");
            while (!executeur.estArretay())
                application.exec();
        }
    }
    return -1;
}
