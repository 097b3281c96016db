// The executor as the integration view meets it: on a private session bus whose service folder holds
// the built activation file, the time from a call to its answer while the bus starts the executor on
// demand (under 500 ms). Each round waits until the previous executor, left by its client, has given up
// its name. Run with 2>/dev/null: the bus daemon is chatty.

#include "BusPriveExecuteur.h"
#include "brindel/executeur/IAExecuteurAction.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QThread>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A private bus daemon that starts services from the build tree, with its journal folder of its own.
class BusPrive {
public:
    BusPrive() {
        static int argc = 1;
        static char nom[] = "bench";
        static char* argv[] = {nom, nullptr};
        static QCoreApplication application(argc, argv);
        dossier = fs::temp_directory_path() / ("bench-executeur-" + std::to_string(QCoreApplication::applicationPid()));
        fs::create_directories(dossier);
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromStdString((dossier / "etat").string()));
        adresse = LanceBusPriveExecuteur(demon, dossier, environnement);
    }
    ~BusPrive() {
        QDBusConnection::disconnectFromBus(QStringLiteral("observateur"));
        demon.terminate();
        demon.waitForFinished(10000);
        fs::remove_all(dossier);
    }
    // Until no executor holds the name (false when one still does after 30 s).
    bool AttendsNomLibre() {
        QDBusConnection observateur = QDBusConnection::connectToBus(adresse, QStringLiteral("observateur"));
        const QDeadlineTimer delai(30000);
        while (observateur.interface()->isServiceRegistered(QLatin1String(IAExecuteurActionNomEnregistrement)) &&
               !delai.hasExpired())
            QThread::msleep(5);
        return !delai.hasExpired();
    }

    fs::path dossier;
    QProcess demon;
    QString adresse;
};

void ExecuteurPremierAppel(benchmark::State& etat) {
    BusPrive bus;
    if (bus.adresse.isEmpty()) {
        etat.SkipWithError("pas de dbus-daemon");
        return;
    }
    QDBusMessage appel = QDBusMessage::createMethodCall(
        QLatin1String(IAExecuteurActionNomEnregistrement), QLatin1String(kCheminExecuteurAction),
        QLatin1String(kInterfaceExecuteurAction), QStringLiteral("Execute"));
    // No such word processor: the executor searches the machine and answers with an error.
    appel << QStringLiteral("inconnu-writer") << true;
    int tour = 0;
    for (auto _ : etat) {
        if (!bus.AttendsNomLibre()) {
            etat.SkipWithError("l'exécuteur précédent ne s'arrête pas");
            break;
        }
        const QString nom = QStringLiteral("client-%1").arg(++tour);
        {
            QDBusConnection client = QDBusConnection::connectToBus(bus.adresse, nom);
            const auto debut = std::chrono::steady_clock::now();
            const QDBusMessage reponse = client.call(appel, QDBus::Block, 30000);
            const auto fin = std::chrono::steady_clock::now();
            etat.SetIterationTime(std::chrono::duration<double>(fin - debut).count());
            if (reponse.errorName() != QLatin1String(kErreurExecuteurAction)) {
                etat.SkipWithError(reponse.errorMessage().toStdString().c_str());
                break;
            }
        }
        // The client leaves: the executor ends.
        QDBusConnection::disconnectFromBus(nom);
    }
}
BENCHMARK(ExecuteurPremierAppel)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
