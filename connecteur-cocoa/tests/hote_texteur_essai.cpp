// hote-texteur-essai: a text host of another program, for the tests of the connector. It publishes a
// scripted host (HoteTexteurEssai.h gives the options) on the session bus under the bus name of its
// registered name (--nom, where "%pid%" stands for its own process id, as a mail client's connector
// names its texts), prints "pret" once it owns that name, then one line per message received. With
// --demande <event> ("Corr" …) it then asks the program for that work on its text, as a connector
// does: one request on "com.tolvane.Quillane" with its name ("txtr"), its process id ("pid "), a
// title ("titr", the --titre value) and a caller ("QuiA").
// It ends when its standard input closes (the test that started it is gone) or when killed.
//
// Exit status: 2 for a bad command line, 4 when the name cannot be published.

#include "HoteTexteurEssai.h"

#include "connecteur-cocoa/bus/AdaptateurQuilProtoTexteur.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>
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
    QString demande;
    QString titre = QStringLiteral("Message");
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "valeur manquante après %s\n", option.c_str());
            return 2;
        }
        const std::string valeur = argv[++i];
        if (option == "--nom") {
            std::string remplace = valeur;
            const std::string marque = "%pid%";
            if (const std::size_t ou = remplace.find(marque); ou != std::string::npos)
                remplace.replace(ou, marque.size(), std::to_string(::getpid()));
            nom = UniChaine::DepuisUTF8(remplace);
        } else if (option == "--demande") {
            demande = QString::fromStdString(valeur);
        } else if (option == "--titre") {
            titre = QString::fromStdString(valeur);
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
    if (!demande.isEmpty()) {
        QDBusMessage requete = QDBusMessage::createMethodCall(
            QStringLiteral("com.tolvane.Quillane"), QStringLiteral("/com/tolvane/Quillane"),
            QStringLiteral("com.tolvane.Quillane.Requetes"), QStringLiteral("Requete"));
        QVariantMap parametres;
        parametres.insert(QStringLiteral("txtr"), QString::fromStdString(nom.EnUTF8()));
        parametres.insert(QStringLiteral("pid "), QVariant::fromValue<qint32>(static_cast<qint32>(::getpid())));
        parametres.insert(QStringLiteral("titr"), titre);
        parametres.insert(QStringLiteral("QuiA"), QStringLiteral("ModuleCourrielEssai"));
        parametres.insert(QStringLiteral("Vers"), QVariant::fromValue<qint32>(9));
        requete << QStringLiteral("QulQ") << demande << parametres;
        // Without waiting: the program asks this host for its text while it serves the request.
        QDBusConnection::sessionBus().send(requete);
        Ecris("demande " + demande.toStdString());
    }
    return QCoreApplication::exec();
}
