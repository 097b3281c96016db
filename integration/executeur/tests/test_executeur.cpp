// The executor as the bus starts it: a private session bus whose service folder holds the built
// activation file; the first call starts it, a second executor finds the name taken and ends at once
// with 255, the executor ends once its last client has left, a caller of another user is refused (and
// an executor started for that caller alone ends by itself), and no variable of its environment tells
// it where to look for word processors.

#include "ApplicationEssai.h"
#include "BusPriveExecuteur.h"
#include "brindel/executeur/IAExecuteurAction.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class ExecuteurSurBusPrive : public ::testing::Test {
protected:
    void SetUp() override {
        AssureApplication();
        dossier = fs::path(DOSSIER_ESSAIS) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dossier);
        // A made-up upstream LibreOffice whose unopkg leaves a mark, under the folder named by the
        // variable that once steered the search.
        const fs::path programme = dossier / "machine/opt/libreoffice24.2/program";
        fs::create_directories(programme);
        std::ofstream(programme / "soffice") << "#!/bin/sh\nexit 99\n";
        std::ofstream(programme / "libswlo.so");
        std::ofstream(programme / "unopkg") << "#!/bin/sh\ntouch '" << (dossier / "unopkg-lance").string() << "'\n";
        fs::permissions(programme / "unopkg", fs::perms::owner_all, fs::perm_options::add);
        // What the started executor inherits: the variable, a journal in the test's folder.
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("BRINDEL_RACINE"), QString::fromStdString((dossier / "machine").string()));
        environnement.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromStdString((dossier / "etat").string()));
        adresse = LanceBusPriveExecuteur(demon, dossier, environnement);
        ASSERT_FALSE(adresse.isEmpty()) << demon.readAllStandardError().toStdString();
    }
    void TearDown() override {
        if (pidExecuteur > 0)
            ::kill(pidExecuteur, SIGKILL);
        for (const char* nom : {"client", "observateur"})
            QDBusConnection::disconnectFromBus(QLatin1String(nom));
        demon.terminate();
        demon.waitForFinished(10000);
        fs::remove_all(dossier);
    }
    QDBusConnection Connexion(const char* nom) { return QDBusConnection::connectToBus(adresse, QLatin1String(nom)); }
    static QDBusMessage Appel(const QString& identificateur) {
        QDBusMessage appel = QDBusMessage::createMethodCall(
            QLatin1String(IAExecuteurActionNomEnregistrement), QLatin1String(kCheminExecuteurAction),
            QLatin1String(kInterfaceExecuteurAction), QStringLiteral("Execute"));
        appel << identificateur << true;
        return appel;
    }
    bool NomPris() {
        return Connexion("observateur").interface()->isServiceRegistered(QLatin1String(IAExecuteurActionNomEnregistrement));
    }

    fs::path dossier;
    QProcess demon;
    QString adresse;
    pid_t pidExecuteur = 0;
};

TEST_F(ExecuteurSurBusPrive, LePremierAppelLeDemarreEtLeDernierClientLArrete) {
    ASSERT_FALSE(NomPris());
    {
        QDBusConnection client = Connexion("client");
        ASSERT_TRUE(client.isConnected());
        const QDBusMessage reponse = client.call(Appel(QStringLiteral("inconnu-writer")), QDBus::Block, 30000);
        // The executor answered: the action failed, there is no such word processor.
        EXPECT_EQ(reponse.errorName(), QLatin1String(kErreurExecuteurAction)) << reponse.errorMessage().toStdString();
        ASSERT_TRUE(NomPris());
        pidExecuteur = static_cast<pid_t>(
            client.interface()->servicePid(QLatin1String(IAExecuteurActionNomEnregistrement)).value());

        // A second one finds the name taken.
        QProcess second;
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adresse);
        environnement.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromStdString((dossier / "etat").string()));
        second.setProcessEnvironment(environnement);
        second.start(QStringLiteral(CHEMIN_EXECUTEUR), {});
        ASSERT_TRUE(second.waitForFinished(30000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 255);
        EXPECT_TRUE(NomPris()) << "the first one still serves";
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    const QDeadlineTimer delai(30000);
    while (NomPris() && !delai.hasExpired())
        QThread::msleep(20);
    EXPECT_FALSE(NomPris()) << "the executor ended with its last client";
    const fs::path processus = "/proc/" + std::to_string(pidExecuteur);
    while (fs::exists(processus) && !delai.hasExpired())
        QThread::msleep(20);
    EXPECT_FALSE(fs::exists(processus)) << "the process is over";
    pidExecuteur = 0;
    std::ifstream journal(dossier / "etat/tolvane/Quillane/brindel.log");
    const std::string texte((std::istreambuf_iterator<char>(journal)), {});
    EXPECT_NE(texte.find("Demarrage de l'executeur"), std::string::npos) << texte;
}

TEST_F(ExecuteurSurBusPrive, UnAppelantDUnAutreUtilisateurEstRefuse) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "il faut être root pour appeler sous un autre utilisateur";
    QProcess appel;
    appel.setProcessChannelMode(QProcess::MergedChannels);
    appel.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                 QStringLiteral("dbus-send"), QStringLiteral("--bus=") + adresse, QStringLiteral("--print-reply"),
                 QStringLiteral("--dest=") + QLatin1String(IAExecuteurActionNomEnregistrement),
                 QLatin1String(kCheminExecuteurAction),
                 QLatin1String(kInterfaceExecuteurAction) + QStringLiteral(".Execute"),
                 QStringLiteral("string:libreoffice-writer"), QStringLiteral("boolean:true")});
    ASSERT_TRUE(appel.waitForFinished(30000));
    const std::string sortie = appel.readAll().toStdString();
    EXPECT_NE(sortie.find(kErreurExecuteurAccesRefuse), std::string::npos) << sortie;
    // Started for that call, whose caller never became a client: it ends by itself.
    const QDeadlineTimer delai(60000);
    while (NomPris() && !delai.hasExpired())
        QThread::msleep(50);
    if (NomPris())
        pidExecuteur = static_cast<pid_t>(Connexion("observateur")
                                              .interface()
                                              ->servicePid(QLatin1String(IAExecuteurActionNomEnregistrement))
                                              .value());
    EXPECT_EQ(pidExecuteur, 0) << "the executor still serves nobody";
}

TEST_F(ExecuteurSurBusPrive, LEnvironnementNeDitPasOuChercher) {
    QDBusConnection client = Connexion("client");
    const QDBusMessage reponse = client.call(Appel(QStringLiteral("libreoffice24.2-writer")), QDBus::Block, 30000);
    EXPECT_EQ(reponse.errorName(), QLatin1String(kErreurExecuteurAction));
    EXPECT_TRUE(reponse.errorMessage().contains(QStringLiteral("« libreoffice24.2-writer » n’est installé")))
        << reponse.errorMessage().toStdString();
    EXPECT_FALSE(fs::exists(dossier / "unopkg-lance")) << "the made-up unopkg never ran";
    if (NomPris())
        pidExecuteur = static_cast<pid_t>(
            client.interface()->servicePid(QLatin1String(IAExecuteurActionNomEnregistrement)).value());
}

} // namespace
