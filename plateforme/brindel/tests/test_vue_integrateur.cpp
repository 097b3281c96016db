// The integration view offscreen, against an executor on the test run's session bus (its own
// connection, as another process would have it), over a made-up machine whose unopkg is the made-up
// one: checking changes the observed property with its signal, installing goes through the executor
// and ends with termine, a failing action shows its message; a picture of the view. The executor
// serves only its own user and asks to stop once its last client left. The module gives the view
// through its factory.

#include "ApplicationGraphiqueEssai.h"
#include "InstallationFactice.h"

#include "brindel/executeur/IAExecuteurAction.h"
#include "brindel/vue/IAVueIntegrateurQt.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QSignalSpy>

#include <dlfcn.h>

#include <cstdlib>

namespace {

// A call from another connection, answered while the event loop turns (the executor lives on this
// thread, as it would in its own program).
QDBusMessage Appelle(QDBusConnection& client, const QDBusMessage& appel) {
    // A blocking call would hold the thread on which the executor has to answer, and could only
    // time out.
    QDBusPendingCallWatcher attente(client.asyncCall(appel, 30000));
    // The spy is in place before the state is tested, and the wait is skipped if the reply is
    // already there, as no second signal would come to end it.
    QSignalSpy fini(&attente, &QDBusPendingCallWatcher::finished);
    if (!attente.isFinished())
        fini.wait(30000);
    return attente.reply();
}

// Counts the view's calls, so that tests can tell one notification from none or from two.
struct DelegueEssai final : IAVueIntegrateurDeleguay {
    int termines = 0;
    int aucune = 0;
    void termine() override { ++termines; }
    void aucuneIntegrationDisponible() override { ++aucune; }
    bool peutQuitter() override { return false; }
    bool aUnBoutonInstaller() override { return false; }
};

// The view and the executor share this thread but talk over the session bus, so a test must let
// the event loop turn for an action to progress.
class VueIntegrateurEssai : public InstallationFactice {
protected:
    void SetUp() override {
        // Google Test still runs TearDown after a skip; there is then no executor to stop and no
        // saved variable to put back.
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "pas de bus de session";
        InstallationFactice::SetUp();
        AssureApplicationGraphique();
        CreeDebian("4:7.4.7-1");
        // A second installation beside Debian's, so that a view lists two applications.
        CreeInstallation(racine / "opt/libreoffice7.6", "BuildVersion=7.6.4.1");
        executeur = std::make_unique<IAExecuteurAction>(environnement);
        ASSERT_TRUE(executeur->enregistre(ConnexionExecuteur()));
    }
    void TearDown() override {
        // The executor goes first, while its connection and the log it was given still exist. Qt
        // keeps a named connection until it is told to drop it, so without the next line the
        // following test would get this one again.
        executeur.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("brindel-executeur"));
        InstallationFactice::TearDown();
    }
    // Asking again for the same name gives the same connection, which lets a test replace the
    // executor on it.
    static QDBusConnection ConnexionExecuteur() {
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("brindel-executeur"));
    }
    // A view that found the made-up machine's applications.
    std::unique_ptr<IAVueIntegrateurQt> Vue() {
        auto vue = std::make_unique<IAVueIntegrateurQt>(environnement);
        // Set before the search, which may already have something to tell the delegate.
        vue->setDeleguay(&delegue);
        vue->interfaceInstallation(nullptr);
        QSignalSpy recherche(vue.get(), &IAVueIntegrateurQt::rechercheTerminee);
        vue->lanceRechercheComplete(nullptr);
        // The wait only sees signals emitted while it runs, so the search must finish from the
        // event loop and not inside the call above.
        EXPECT_TRUE(recherche.wait(30000));
        return vue;
    }

    std::unique_ptr<IAExecuteurAction> executeur;
    DelegueEssai delegue;
};

TEST_F(VueIntegrateurEssai, CocherChangeLaProprieteEtIntegrerSeTermine) {
    const auto vue = Vue();
    ASSERT_EQ(vue->nombreApplications(), 2);
    EXPECT_EQ(vue->etatAffiche(0), QStringLiteral("Non installé"));
    // What lacks a connector is offered checked.
    EXPECT_TRUE(vue->view()->property("aAuMoinsUneApplicationCochee").toBool());

    // The signal is looked up by its text at run time, so renaming it or changing its argument
    // makes this test fail rather than the build.
    QSignalSpy change(vue->view(), SIGNAL(aAuMoinsUneApplicationCocheeChange(bool)));
    vue->cocher(false);
    ASSERT_EQ(change.size(), 1);
    // Taking the signal out empties the spy, so each later count covers only what happened since.
    EXPECT_FALSE(change.takeFirst().at(0).toBool());
    EXPECT_TRUE(vue->aucuneApplicationCochee());
    vue->cocher(false);
    EXPECT_TRUE(change.isEmpty()) << "no change, no signal";
    vue->cocher(true);
    ASSERT_EQ(change.size(), 1);
    EXPECT_TRUE(change.takeFirst().at(0).toBool());

    QSignalSpy termine(vue.get(), &IAVueIntegrateurQt::termine);
    vue->integrer(nullptr);
    EXPECT_EQ(delegue.termines, 0) << "integrer does not block";
    ASSERT_TRUE(termine.wait(60000));
    EXPECT_EQ(delegue.termines, 1);
    EXPECT_EQ(vue->etatAffiche(0), QStringLiteral("Installé"));
    EXPECT_EQ(vue->etatAffiche(1), QStringLiteral("Installé"));
    EXPECT_TRUE(vue->message().isEmpty()) << vue->message().toStdString();
    // The searches and the confirmations also call unopkg, so only the add commands are counted.
    int ajouts = 0;
    for (const std::vector<std::string>& argv : Appels())
        ajouts += argv.size() > 1 && argv[1] == "add";
    EXPECT_EQ(ajouts, 2) << "one installation per checked application, by the executor";

    vue->resize(560, 260);
    // Written beside the temporary tree, not in it, so the picture is still there after TearDown.
    const fs::path image = fs::path(BRINDEL_DOSSIER_ESSAIS) / "vue-integrateur.png";
    ASSERT_TRUE(vue->grab().save(QString::fromStdString(image.string())));
    // A floor that an empty or cut-off file would miss, not an expected size.
    EXPECT_GT(fs::file_size(image), 1000u);
}

TEST_F(VueIntegrateurEssai, UneActionQuiEchoueMontreSonMessage) {
    const auto vue = Vue();
    ::setenv("FAUX_UNOPKG_MODE", "echec", 1);
    QSignalSpy termine(vue.get(), &IAVueIntegrateurQt::termine);
    vue->integrer(nullptr);
    // The mode was set after the search, which therefore saw a working unopkg. A failed action
    // still ends with termine, so a caller waiting for it is not left hanging.
    ASSERT_TRUE(termine.wait(60000));
    EXPECT_EQ(vue->etatAffiche(0), QStringLiteral("Échec"));
    EXPECT_TRUE(vue->message().contains(QStringLiteral("Le profil est verrouillé"))) << vue->message().toStdString();
}

TEST_F(VueIntegrateurEssai, RienNEstCocheTermineAussitot) {
    const auto vue = Vue();
    vue->cocher(false);
    QSignalSpy termine(vue.get(), &IAVueIntegrateurQt::termine);
    vue->integrer(nullptr);
    // No event loop has turned since integrer, so the signal came from within the call, unlike
    // when there is work for the executor.
    EXPECT_EQ(termine.size(), 1);
    EXPECT_EQ(delegue.termines, 1);
}

TEST_F(VueIntegrateurEssai, SansTraitementDeTexteLeDelegueLeSait) {
    // The dpkg status file stays and still lists Writer as installed: the record without the
    // folder must not count.
    fs::remove_all(racine / "usr");
    fs::remove_all(racine / "opt");
    const auto vue = Vue();
    EXPECT_EQ(vue->nombreApplications(), 0);
    EXPECT_EQ(delegue.aucune, 1);
}

TEST_F(VueIntegrateurEssai, LExecuteurRefuseUnAutreUtilisateurEtSArreteQuandSonClientPart) {
    {
        // The block limits the life of this handle; as long as one is held, the connection stays
        // open even after disconnectFromBus.
        QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client"));
        QDBusMessage appel = QDBusMessage::createMethodCall(
            QLatin1String(IAExecuteurActionNomEnregistrement), QLatin1String(kCheminExecuteurAction),
            QLatin1String(kInterfaceExecuteurAction), QStringLiteral("Execute"));
        appel << QStringLiteral("libreoffice-writer") << true;

        // The executor is told to serve another user id than the caller's, which stands for a
        // foreign caller without needing a second account.
        executeur->metsUidLocal(::getuid() + 1);
        QDBusMessage reponse = Appelle(client, appel);
        EXPECT_EQ(reponse.errorName(), QLatin1String(kErreurExecuteurAccesRefuse));
        EXPECT_TRUE(Appels().empty()) << "nothing ran";

        executeur->metsUidLocal(::getuid());
        reponse = Appelle(client, appel);
        EXPECT_EQ(reponse.type(), QDBusMessage::ReplyMessage) << reponse.errorMessage().toStdString();
        // An unknown application gives an error of the action, not a refusal: the caller remains
        // an accepted client and the executor goes on running.
        appel.setArguments({QStringLiteral("inconnu-writer"), true});
        reponse = Appelle(client, appel);
        EXPECT_EQ(reponse.errorName(), QLatin1String(kErreurExecuteurAction));
        EXPECT_FALSE(executeur->estArretay());
    }
    QSignalSpy arret(executeur.get(), &IAExecuteurAction::arretay);
    // The last reference gone, the connection closes: the client has left the bus.
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    ASSERT_TRUE(arret.wait(10000));
    EXPECT_TRUE(executeur->estArretay());
}

// Whether the executor stops by itself once its wait for an accepted client has passed: after a refused
// caller alone (who stays on the bus), and after an accepted one.
TEST_F(VueIntegrateurEssai, SansClientAccepteLExecuteurSArreteDeLuiMeme) {
    // The user id the executor serves, the error the call must get, and whether the executor must
    // then stop while the caller is still connected.
    struct Cas {
        uid_t uidLocal;
        const char* erreur;
        bool sArrete;
    };
    // Both calls end in an error, but only the first is refused access. The second is accepted and
    // merely names an unknown application, which is enough to keep the executor alive.
    for (const Cas& cas : {Cas{::getuid() + 1, kErreurExecuteurAccesRefuse, true},
                           Cas{::getuid(), kErreurExecuteurAction, false}}) {
        // The old executor has to be gone before a new one asks for the same name on the same
        // connection.
        executeur.reset();
        executeur = std::make_unique<IAExecuteurAction>(environnement);
        executeur->metsUidLocal(cas.uidLocal);
        executeur->metsDelaiSansClient(std::chrono::milliseconds(300));
        ASSERT_TRUE(executeur->enregistre(ConnexionExecuteur()));
        QSignalSpy arret(executeur.get(), &IAExecuteurAction::arretay);
        {
            QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client"));
            QDBusMessage appel = QDBusMessage::createMethodCall(
                QLatin1String(IAExecuteurActionNomEnregistrement), QLatin1String(kCheminExecuteurAction),
                QLatin1String(kInterfaceExecuteurAction), QStringLiteral("Execute"));
            appel << QStringLiteral("inconnu-writer") << true;
            EXPECT_EQ(Appelle(client, appel).errorName(), QLatin1String(cas.erreur));
            // Up to ten seconds for a stop that must come; 1.5 seconds, five times the 300 ms
            // delay, to conclude that none will.
            EXPECT_EQ(arret.wait(cas.sArrete ? 10000 : 1500), cas.sArrete) << cas.erreur;
            EXPECT_EQ(executeur->estArretay(), cas.sArrete) << cas.erreur;
        }
        // Lets the first case's client leave the bus, so that the second case starts with a new
        // connection.
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    }
}

TEST_F(VueIntegrateurEssai, LeSecondExecuteurNePrendPasLeNom) {
    IAExecuteurAction second(environnement);
    // The executor made in SetUp holds the name on its own connection; the default session
    // connection is a different one, so the bus sees two rivals for it.
    EXPECT_FALSE(second.enregistre(QDBusConnection::sessionBus()));
}

TEST(ModuleVueIntegrateur, LaFabriqueDonneUneVueAvecSaPropriete) {
    AssureApplicationGraphique();
    // All symbols are resolved at once, so a module with a missing one fails here and not at some
    // later call.
    void* module = ::dlopen(BRINDEL_MODULE_VUE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << ::dlerror();
    auto fabrique = reinterpret_cast<FabriqueVueIntegrateur>(::dlsym(module, kSymboleFabriqueVueIntegrateur));
    ASSERT_NE(fabrique, nullptr);
    IAVueIntegrateur* vue = fabrique(nullptr);
    ASSERT_NE(vue, nullptr);
    // No search has run on this view, so it has no application that could be checked.
    EXPECT_TRUE(vue->aucuneApplicationCochee());
    EXPECT_TRUE(vue->view()->property("aAuMoinsUneApplicationCochee").isValid());
    // The caller owns what the factory returns. The view's code lies in the module, so it is
    // deleted while that is still loaded.
    delete vue;
}

} // namespace
