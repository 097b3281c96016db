// The integration programs: Jonctel's usage run in process (under 50 ms), and the executor answering its
// first call after the bus started it on demand (under 500 ms), on a private bus whose service folder
// holds the built activation file; between two runs the client leaves and the executor ends.
// Run with 2>/dev/null: the integration's journal writes to standard error.

#include "IACLIntegrateur.h"
#include "brindel/IALog.h"
#include "brindel/executeur/IAExecuteurAction.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

void JonctelAide(benchmark::State& etat) {
    IALog_ journal("");
    IAEnvironnementIntegration environnement;
    environnement.journal = &journal;
    for (auto _ : etat) {
        std::ostringstream sortie, erreurs;
        benchmark::DoNotOptimize(ExecuteJonctel({"Jonctel", "-texteurs", "aide"}, sortie, erreurs, environnement));
    }
}
BENCHMARK(JonctelAide)->Unit(benchmark::kMillisecond);

void ExecuteurPremierAppel(benchmark::State& etat) {
    namespace fs = std::filesystem;
    static int argc = 1;
    static char nom[] = "bench_integration";
    static char* argv[] = {nom, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    const fs::path dossier = fs::temp_directory_path() / "bench-executeur";
    fs::create_directories(dossier / "vide");
    std::ofstream(dossier / "bus.conf")
        << "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen><auth>EXTERNAL</auth>"
           "<servicedir>" DOSSIER_SERVICES "</servicedir><policy context=\"default\"><allow send_destination=\"*\"/>"
           "<allow own=\"*\"/></policy></busconfig>\n";
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("BRINDEL_RACINE"), QString::fromStdString((dossier / "vide").string()));
    environnement.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromStdString((dossier / "etat").string()));
    QProcess demon;
    demon.setProcessEnvironment(environnement);
    demon.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--config-file=") + QString::fromStdString((dossier / "bus.conf").string()),
                 QStringLiteral("--print-address=1"), QStringLiteral("--nofork")});
    demon.waitForStarted();
    while (!demon.canReadLine() && demon.waitForReadyRead(10000)) {
    }
    const QString adresse = QString::fromUtf8(demon.readLine()).trimmed();
    QDBusConnection observateur = QDBusConnection::connectToBus(adresse, QStringLiteral("observateur"));
    const auto Pris = [&] {
        return observateur.interface()->isServiceRegistered(QLatin1String(IAExecuteurActionNomEnregistrement)).value();
    };
    QDBusMessage appel = QDBusMessage::createMethodCall(
        QLatin1String(IAExecuteurActionNomEnregistrement), QLatin1String(kCheminExecuteurAction),
        QLatin1String(kInterfaceExecuteurAction), QStringLiteral("Execute"));
    appel << QStringLiteral("inconnu-writer") << true;
    int n = 0;
    for (auto _ : etat) {
        const QString nomClient = QStringLiteral("client%1").arg(++n);
        {
            QDBusConnection client = QDBusConnection::connectToBus(adresse, nomClient);
            const QDBusMessage reponse = client.call(appel, QDBus::Block, 30000);
            if (reponse.errorName() != QLatin1String(kErreurExecuteurAction))
                etat.SkipWithError(reponse.errorMessage().toStdString().c_str());
        }
        etat.PauseTiming();
        QDBusConnection::disconnectFromBus(nomClient);
        const QDeadlineTimer delai(30000);
        while (Pris() && !delai.hasExpired())
            QThread::msleep(5);
        etat.ResumeTiming();
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("observateur"));
    demon.terminate();
    demon.waitForFinished();
    fs::remove_all(dossier);
}
BENCHMARK(ExecuteurPremierAppel)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
