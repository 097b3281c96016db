// Tests over a real session bus (the test run provides one); skipped when there is none.

#include "AgentQuillaneEssai.h"
#include "ServicesRequetesEssai.h"

#include "application/dbus/InterfaceAgentQuillaneMac.h"
#include "application/dbus/ReouvertureAgent.h"
#include "application/dbus/ServiceRequetesDBus.h"
#include "envoibus/EnvoiSynchrone.h"
#include "envoibus/tests/ApplicationEssai.h"
#include "fondrel/Fils.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

using Bus = EssaiSurLeBus;

// ---- The program's service

class ServiceRequetes : public Bus {
protected:
    void SetUp() override {
        Bus::SetUp();
        // A skip raised in the base SetUp only leaves that function, so the derived SetUp has to
        // test for it before it touches the bus.
        if (IsSkipped())
            return;
        // The default main loop outlives a single test. Work still queued from an earlier one is
        // dropped here, otherwise it would run during this test's first turn.
        sdd::DonneBouclePrincipaleParDefaut().RetireEnAttente();
        monService = std::make_unique<ServiceRequetesDBus>(mesRequetes);
        // The previous test's service may have held the same bus name a moment ago, so
        // registration waits until the name is free.
        AttendsNomLibre(QLatin1String(kNomBusQuillane));
        ASSERT_TRUE(monService->Enregistre());
        // A separately named connection gets its own unique name on the bus, so the requests reach
        // the service as those of another peer although both live in this process.
        monClient =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client-essai"));
        ASSERT_TRUE(monClient.isConnected());
    }
    void TearDown() override {
        // This also runs after a skipped SetUp: resetting an empty pointer does nothing. Otherwise
        // the service goes first, while the client connection is still open.
        monService.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("client-essai"));
    }

    // Sends a request as a connector would and waits for the reply while the main loop runs.
    QDBusMessage Envoie(const QString& classe, const QString& evenement, const QVariantMap& parametres) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            QLatin1String(kNomBusQuillane), QLatin1String(kCheminObjetRequetes),
            QLatin1String(kInterfaceRequetes), QStringLiteral("Requete"));
        // The order of the arguments is part of the call: class, event, then the map of parameters
        // keyed by four-character codes.
        message << classe << evenement << parametres;
        // The call must be asynchronous. The service is created in this same thread, so a blocking
        // wait could keep it from handling the request it is supposed to answer.
        QDBusPendingCallWatcher attente(monClient.asyncCall(message));
        QEventLoop boucle;
        QObject::connect(&attente, &QDBusPendingCallWatcher::finished, &boucle, &QEventLoop::quit);
        // The signal is connected before this test, and the loop is entered only while the reply
        // is still missing; the finished signal then ends it.
        if (!attente.isFinished())
            boucle.exec();
        // A refusal comes back the same way as a success, as a message of type ErrorMessage, which
        // is why the tests look at the type or the error name.
        return attente.reply();
    }
    // Receiving a request only queues it. The service to mesServices happens in this turn, so a
    // test can look at the state before and after.
    void TourDeBoucle() { sdd::DonneBouclePrincipaleParDefaut().TraiteEvenements(); }

    // The declaration order matters: mesServices refers to maRequete, mesRequetes to both, and
    // monService to mesRequetes. Members are destroyed in reverse, so each one goes before what it
    // refers to.
    RequeteTexteur maRequete;
    ServicesRequetesEssai mesServices{maRequete};
    RequetesTexteursCocoa mesRequetes{mesServices, &maRequete};
    std::unique_ptr<ServiceRequetesDBus> monService;
    // The connection made in SetUp replaces this initial value; the member merely needs some name
    // to be constructed with.
    QDBusConnection monClient{QStringLiteral("")};
};

// Follows two requests from the bus to the recorded services. "Dico" gives module 2, panel 17,
// while "Modu" takes its target from its two codes: OPrf gives module 7 and TIMC panel 2. The keys
// are four characters long, so "mot " and "pid " keep their trailing space.
TEST_F(ServiceRequetes, UneRequeteDuBusAtteintLeRepartiteur) {
    QVariantMap p;
    p.insert(QStringLiteral("mot "), QStringLiteral("chat"));
    p.insert(QStringLiteral("titr"), QStringLiteral("Lettre"));
    p.insert(QStringLiteral("pid "), 321);
    p.insert(QStringLiteral("Vers"), 9);
    ASSERT_EQ(Envoie(QStringLiteral("QulQ"), QStringLiteral("Dico"), p).type(), QDBusMessage::ReplyMessage);
    QVariantMap module;
    module.insert(QStringLiteral("----"), QStringLiteral("OPrf"));
    module.insert(QStringLiteral("Ouvr"), QStringLiteral("TIMC"));
    ASSERT_EQ(Envoie(QStringLiteral("QulQ"), QStringLiteral("Modu"), module).type(),
              QDBusMessage::ReplyMessage);
    // Both replies have already arrived here, so a successful reply means that the request was
    // accepted, not that it was served.
    EXPECT_TRUE(mesServices.servies.empty());
    TourDeBoucle();
    ASSERT_EQ(mesServices.servies.size(), 2u);
    EXPECT_EQ(mesServices.servies[0].module, 2);
    EXPECT_EQ(mesServices.servies[0].panneau, 17);
    EXPECT_EQ(mesServices.servies[0].mot, "chat");
    EXPECT_EQ(mesServices.servies[0].titre, "Lettre");
    EXPECT_EQ(mesServices.servies[0].pid, 321);
    EXPECT_EQ(mesServices.servies[1].module, 7);
    EXPECT_EQ(mesServices.servies[1].panneau, 2);
}

TEST_F(ServiceRequetes, UnAppelantDUnAutreUtilisateurEstRefuse) {
    // The caller's real user cannot be changed from a test, so the uid the service takes as local
    // is shifted by one instead; the genuine caller then looks like another user.
    monService->MetsUidLocal(getuid() + 1);
    const QDBusMessage reponse = Envoie(QStringLiteral("QulQ"), QStringLiteral("Corr"), QVariantMap());
    EXPECT_EQ(reponse.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reponse.errorName(), QLatin1String(kErreurAccesRefuse));
    // Without this turn an empty list would prove nothing, since an accepted request would not
    // have been served yet either.
    TourDeBoucle();
    EXPECT_TRUE(mesServices.servies.empty());
    EXPECT_FALSE(maRequete.AEnAttente());
}

TEST_F(ServiceRequetes, LesRequetesMalFormeesSontRejetees) {
    struct Cas {
        const char* classe;
        const char* evenement;
        const char* cle;
        QVariant valeur;
    };
    // Each row breaks one thing: an unknown class, an unknown event, a pid given as text, a word
    // given as a number, and a module code of five characters instead of four. A null key means
    // that the map is sent empty.
    const Cas cas[] = {
        {"XXXX", "Corr", nullptr, QVariant()},
        {"QulQ", "Nope", nullptr, QVariant()},
        {"QulQ", "Corr", "pid ", QVariant(QStringLiteral("douze"))},
        {"QulQ", "Dico", "mot ", QVariant(12)},
        {"QulQ", "Modu", "----", QVariant(QStringLiteral("OPrfX"))},
    };
    for (const Cas& c : cas) {
        QVariantMap p;
        if (c.cle)
            p.insert(QLatin1String(c.cle), c.valeur);
        const QDBusMessage reponse = Envoie(QLatin1String(c.classe), QLatin1String(c.evenement), p);
        EXPECT_EQ(reponse.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"))
            << c.classe << " " << c.evenement;
    }
    // One turn after the whole series shows that no rejected request was queued on the way.
    TourDeBoucle();
    EXPECT_TRUE(mesServices.servies.empty());
}

TEST_F(ServiceRequetes, UneFilePleineRefuseAvecLErreurOccupe) {
    QVariantMap p;
    p.insert(QStringLiteral("mot "), QStringLiteral("chat"));
    // No turn of the main loop is run between the sends, so the accepted requests pile up until
    // the limit is reached exactly.
    for (std::size_t i = 0; i < kMaxRequetesEnAttente; ++i)
        ASSERT_EQ(Envoie(QStringLiteral("QulQ"), QStringLiteral("Dico"), p).type(),
                  QDBusMessage::ReplyMessage);
    // This is request number kMaxRequetesEnAttente + 1. It is refused at once with the busy error,
    // and the requests already queued stay intact.
    const QDBusMessage reponse = Envoie(QStringLiteral("QulQ"), QStringLiteral("Dico"), p);
    EXPECT_EQ(reponse.errorName(), QLatin1String(kErreurOccupe));
    EXPECT_EQ(reponse.errorMessage(), DonneRaisonOccupe());
    TourDeBoucle();
    EXPECT_EQ(mesServices.servies.size(), kMaxRequetesEnAttente);
    // The turn emptied the queue, so the same request is accepted again: being full is a passing
    // state.
    EXPECT_EQ(Envoie(QStringLiteral("QulQ"), QStringLiteral("Dico"), p).type(), QDBusMessage::ReplyMessage);
}

// ---- The agent application

TEST_F(Bus, LesMessagesDeLAgentArriventEtSesReponsesReviennent) {
    // Calls the agent's operations one after the other and then compares what the agent recorded.
    // The host must stay alive to the end, since its record is read last.
    HoteAgentEssai hote;
    ASSERT_TRUE(hote.EstActif());
    InterfaceAgentQuillaneMac agent;
    EXPECT_TRUE(AgentEstDuMemeUtilisateur());
    EXPECT_TRUE(agent.AgentEstDisponible());

    UniChaine mention;
    // The boolean travels with the text and is recorded as 1 or 0. For "une faute" the agent
    // answers true and fills the mention; for "propre" it answers false.
    EXPECT_TRUE(agent.DetecteInterventionPourTexteCourriel(UniChaine("une faute"), true, mention));
    EXPECT_EQ(mention.EnUTF8(), "mention pour une faute");
    EXPECT_FALSE(agent.DetecteInterventionPourTexteCourriel(UniChaine("propre"), false, mention));
    EXPECT_EQ(agent.DonneConfigurationMenuQuillane().EnUTF8(), "menu-config");
    EXPECT_TRUE(agent.DonneSiCourrielEstTraite(UniChaine("traite")));
    EXPECT_FALSE(agent.DonneSiCourrielEstTraite(UniChaine("autre")));
    EXPECT_TRUE(agent.DonneSiCorrectionAEteDemandee(UniChaine("demande")));
    EXPECT_EQ(agent.DonneTexteDerniereCorrection(UniChaine("c1")).EnUTF8(), "texte de c1");
    EXPECT_TRUE(agent.LexivorEstChargee());
    EXPECT_EQ(agent.DonnePortServeurWebSocket(), 8765);
    agent.DesenregistreCorrectionDuTexteur(UniChaine("c1"));
    agent.EnregistreCorrectionDuTexteur(UniChaine("c2"), UniChaine("Bonjour"));
    agent.EnregistreCourrielTraite(UniChaine("c3"));
    agent.FermeModuleDuCourriel(UniChaine("c4"));
    agent.ActualiseListeRechargeDicoPerso(UniChaine("perso")); // unknown to this agent: nothing
    agent.LanceOuvrageQuillane(UniChaine("TSyn"), 9, UniChaine("Titre"), UniChaine("r"));
    // This operation and the next are free functions: they reach the same agent without going
    // through the interface object.
    LanceOuvrageQuillaneAvecPid(12, 3456);
    EXPECT_TRUE(EnvoieCourrielParWebSocket(UniChaine("c5"), UniChaine("Missivel")));

    // The whole list is compared, so order and absence count too. Plain queries such as the menu
    // configuration or the port leave no entry, and neither does the operation unknown to the
    // agent.
    const QStringList attendus = {
        QStringLiteral("detecte:une faute:1"),
        QStringLiteral("detecte:propre:0"),
        QStringLiteral("desenregistre:c1"),
        QStringLiteral("enregistreCorrection:c2:Bonjour"),
        QStringLiteral("enregistreCourriel:c3"),
        QStringLiteral("ferme:c4:1"),
        QStringLiteral("lanceOuvrage:TSyn:9:Titre:r"),
        QStringLiteral("lanceOuvrageAvecPid:12:3456"),
        QStringLiteral("websocket:c5:Missivel"),
    };
    EXPECT_EQ(hote.DonneAgent().DonneRecus(), attendus);
}

TEST_F(Bus, SansAgentChaqueOperationDonneSaReponseNeutre) {
    InterfaceAgentQuillaneMac agent;
    // The agent of the test process run just before may still answer for a moment.
    for (int essai = 0; essai < 250 && (AgentEstDuMemeUtilisateur() || agent.AgentEstDisponible()); ++essai)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The wait above lasts at most 250 times 20 ms, about five seconds, and stops as soon as
    // neither check finds an agent.
    EXPECT_FALSE(AgentEstDuMemeUtilisateur());
    EXPECT_FALSE(agent.AgentEstDisponible());
    EXPECT_FALSE(agent.LexivorEstChargee());
    EXPECT_EQ(agent.DonnePortServeurWebSocket(), 0);
    EXPECT_TRUE(agent.DonneTexteDerniereCorrection(UniChaine("c1")).EstVide());
    UniChaine mention("inchangée");
    // The neutral answer depends on the flag: false gives true, and true gives false. In both
    // cases the mention keeps the text it had before the call.
    EXPECT_TRUE(agent.DetecteInterventionPourTexteCourriel(UniChaine("t"), false, mention));
    EXPECT_FALSE(agent.DetecteInterventionPourTexteCourriel(UniChaine("t"), true, mention));
    EXPECT_EQ(mention.EnUTF8(), "inchangée");
    EXPECT_FALSE(EnvoieCourrielParWebSocket(UniChaine("c"), UniChaine("t")));
    // The lower-level call reports the absence as an error code, where the interface above turns
    // it into a neutral value.
    EXPECT_EQ(EnvoieEvenementAppleSynchrone(CreeMessageAgent("lexivorEstChargee"), nullptr, -1),
              kErreurEnvoiDestinataireAbsent);
}

// The reopen event goes to a running agent without waiting for it; without agent nothing is sent.
TEST_F(Bus, LaReouvertureArriveALAgentEnCoursEtSansAgentRienNePart) {
    {
        // The host lives only in this block. Its destruction at the closing brace sets up the
        // second half of the test, which needs a bus without agent.
        HoteAgentEssai hote;
        ASSERT_TRUE(hote.EstActif());
        EXPECT_EQ(EnvoieReouvertureAgent(false), 0);
        // Zero only says that the event was sent, so the record is polled for up to five seconds.
        // Sleeping does not run this thread's event loop; the agent has to receive the message
        // elsewhere.
        for (int essai = 0; essai < 250 && hote.DonneAgent().DonneRecus().isEmpty(); ++essai)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(hote.DonneAgent().DonneRecus(), QStringList{QStringLiteral("requete:aevt:rapp")});
    }
    // The agent's name may remain visible for a moment after the host is gone, and sending too
    // early would not meet the absent case.
    for (int essai = 0; essai < 250 && AgentEstDuMemeUtilisateur(); ++essai)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(EnvoieReouvertureAgent(false), kReouvertureAgentAbsent);
}

// ---- Sending from any thread

TEST_F(Bus, UnFilSecondaireEnvoieEtAttendSaReponse) {
    HoteAgentEssai hote;
    ASSERT_TRUE(hote.EstActif());
    // These starting values differ from the expected 0, 8765 and true, so a thread that achieved
    // nothing would make the test fail.
    int statut = -1;
    int port = 0;
    bool charge = false;
    std::thread fil([&] {
        QDBusMessage reponse;
        statut = EnvoieEvenementAppleSynchrone(CreeMessageAgent("donnePortServeurWebSocket"), &reponse, -1);
        if (statut == 0 && !reponse.arguments().isEmpty())
            port = reponse.arguments().front().toInt();
        // The interface object is created in the secondary thread as well, to cover this path and
        // not just the direct call.
        InterfaceAgentQuillaneMac agent;
        charge = agent.LexivorEstChargee();
    });
    // Joining before the checks is required: the thread writes these locals by reference, and the
    // join makes its writes visible here.
    fil.join();
    EXPECT_EQ(statut, 0);
    EXPECT_EQ(port, 8765);
    EXPECT_TRUE(charge);
}

TEST_F(Bus, UnPairQuiNeRepondPasDonneLErreurDeDelai) {
    HoteAgentEssai hote;
    ASSERT_TRUE(hote.EstActif());
    // Six ticks: a tenth of a second.
    EXPECT_EQ(EnvoieEvenementAppleSynchrone(CreeMessageAgent("neRepondsPas"), nullptr, 6),
              kErreurEnvoiDelaiDepasse);
    // Here the peer does answer, but with an error. The status differs from that of an expired
    // delay, and the error message is still handed back through the pointer.
    QDBusMessage reponse;
    EXPECT_EQ(EnvoieEvenementAppleSynchrone(CreeMessageAgent("methodeInconnue"), &reponse, -1),
              kErreurEnvoiNonTraite);
    EXPECT_EQ(reponse.type(), QDBusMessage::ErrorMessage);
}

} // namespace
