// hote-texteur-essai: a text host of another program, for the tests of the connector. It publishes a
// scripted host (HoteTexteurEssai.h gives the options) on the session bus under the bus name of its
// registered name (--nom), prints "pret" once it owns that name, then one line per message received.
// It ends when its standard input closes (the test that started it is gone) or when killed.
//
// Exit status: 2 for a bad command line, 4 when the name cannot be published.

#include "HoteTexteurEssai.h"

#include "connecteur-cocoa/bus/AdaptateurQuilProtoTexteur.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QSocketNotifier>

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

void Ecris(const std::string& ligne) {
    std::fputs((ligne + "\n").c_str(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ScriptHoteTexteur script;
    UniChaine nom;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "valeur manquante après %s\n", option.c_str());
            return 2;
        }
        const std::string valeur = argv[++i];
        if (option == "--nom") {
            nom = UniChaine::DepuisUTF8(valeur);
        } else if (!script.LisOption(option, valeur)) {
            std::fprintf(stderr, "option inconnue ou mal formée : %s %s\n", option.c_str(), valeur.c_str());
            return 2;
        }
    }
    if (nom.EstVide()) {
        std::fprintf(stderr, "--nom manque\n");
        return 2;
    }

    HoteTexteurEssai hote(std::move(script), Ecris);
    AdaptateurQuilProtoTexteur adaptateur(hote);
    if (!adaptateur.Publie(QDBusConnection::sessionBus(), nom))
        return 4;

    QSocketNotifier entree(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entree, &QSocketNotifier::activated, [&] {
        char tampon[256];
        if (::read(STDIN_FILENO, tampon, sizeof tampon) <= 0)
            QCoreApplication::quit();
    });
    Ecris("pret");
    return QCoreApplication::exec();
}
