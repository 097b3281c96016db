// The agent of a host text over the test run's session bus, with the scripted host program: the host
// must be a process of our user and the process its name tells; zones read, corrections written and
// read back; a killed host or one slower than the time-out breaks the connection until the correction
// ends and the zones are read again.

#include "envoibus/tests/ApplicationEssai.h"
#include "ProcessusHoteEssai.h"

#include "connecteur-cocoa/TexteurCocoa.h"
#include "connecteur-cocoa/bus/AccesBusHotesTexteur.h"
#include "connecteur-cocoa/bus/NomsBusTexteur.h"
#include "connecteur-cocoa/bus/ProxyQuilProtoTexteur.h"
#include "connecteur-cocoa/interfaces/ServicesProgramme.h"
#include "fondrel/Alertes.h"
#include "ChainesEssai.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The program's side as the connector meets it in these tests: no registry of local texts, French
// as the language, and alerts kept for the test to read instead of being shown.
class ServicesEssai final : public InterfaceServicesProgramme {
public:
    // Titles of the alerts in order of arrival, without their body text; a test compares the size
    // after two requests to prove that the second one raised no further alert.
    std::vector<std::string> alertes;

    InterfaceRegistreTexteursLocaux* DonneRegistreTexteursLocaux() override { return nullptr; }
    eLangue DonneLangueInterface() override { return kFrancais; }
    void AfficheAlerte(int, const UniChaine& titre, const UniChaine&) override {
        alertes.push_back(titre.EnUTF8());
    }
    bool ExclureTexteReprisCourriel() override { return true; }
    bool EnvoieCourrielParWebSocket(const UniChaine&, const UniChaine&) override { return false; }
};

// The %pid% part has to become the host's own process id before an agent reads the name: the tests
// expect DonnePid() to equal hote.Pid().
const char* const kNomCourriel = "Mail-%pid%-Message à corriger, avec un nom assez long pour un courriel";

class TexteurCocoaSurLeBus : public EssaiSurLeBus {
protected:
    // With `pidRequete` at 0 the agent learns the process from the name alone. When both are given
    // and differ, the name wins: the test that passes 4242 with a name telling 1 expects
    // DonnePid() to return 1.
    std::unique_ptr<TexteurCocoa> Agent(const UniChaine& nom, std::int32_t pidRequete = 0) {
        auto agent = std::make_unique<TexteurCocoa>(U("identificateur"), acces);
        agent->Initialise(pidRequete, UniChaine(), nom);
        return agent;
    }
    // In the first zone 5 and 11 bound the word `manger`, the range that the correction tests
    // replace. `drapeauxSujet` is put after the `s` of the second zone, so `jm` gives the flags
    // `sjm`.
    static QStringList DeuxZones(const char* drapeauxSujet = "j") {
        return {QStringLiteral("--zone"), QStringLiteral("1:5:11:s:Il a manger une pomme."),
                QStringLiteral("--zone"),
                QStringLiteral("2:0:5:s%1:Objet : été").arg(QLatin1String(drapeauxSujet))};
    }

    // The order of these members matters: `acces` holds the address of `services`, so `services`
    // must be built before it and destroyed after it.
    ServicesEssai services;
    AccesBusHotesTexteur acces{&services};
    ProcessusHoteEssai hote;
};

TEST(ProprietaireHote, SeulUnProcessusDeNotreUtilisateurEtCeluiQueLeNomAnnonce) {
    struct Cas {
        long long uid;
        long long pid;
        std::int32_t pidAttendu;
        bool accepte;
    };
    // Our user is 1000 in these rows. An expected pid of 0 takes whichever process is known, a uid
    // or pid of -1 is refused because the owner is unknown, and user 0 is refused like another
    // foreign user.
    const Cas cas[] = {
        {1000, 4242, 4242, true}, {1000, 4242, 0, true},     {1001, 4242, 4242, false}, {-1, 4242, 0, false},
        {1000, -1, 0, false},     {1000, 4243, 4242, false}, {0, 4242, 4242, false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ProprietaireHoteEstAccepte(c.uid, c.pid, 1000, c.pidAttendu), c.accepte)
            << c.uid << " " << c.pid << " " << c.pidAttendu;
}

// The injected readings replace the answers about the name's owner while the host itself stays the
// same, so a refusal can come from nothing but the uid or pid read.
TEST_F(TexteurCocoaSurLeBus, LeProprietaireDuNomDecideSelonLesReponsesDuBus) {
    ASSERT_TRUE(hote.Demarre(kNomCourriel, DeuxZones()));
    const long long pidHote = hote.Pid();
    const long long uid = static_cast<long long>(::getuid());
    struct Cas {
        const char* nom;
        long long uidLu;
        long long pidLu;
        long long pidAttendu; // −2: the host's own
        bool connecte;
    };
    const Cas cas[] = {
        {"le bus tel quel", uid, pidHote, -2, true},
        {"sans processus attendu", uid, pidHote, 0, true},
        {"un autre utilisateur", uid + 1, pidHote, -2, false},
        {"utilisateur inconnu", -1, pidHote, -2, false},
        {"un autre processus", uid, pidHote + 1, -2, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new access for each row keeps the injected readings out of the fixture's `acces`,
        // which must still ask the real bus after the loop.
        AccesBusHotesTexteur injecte(&services);
        injecte.MetsLecturesProprietaire([&](const QString&) { return c.uidLu; },
                                         [&](const QString&) { return c.pidLu; });
        const auto attendu = static_cast<std::int32_t>(c.pidAttendu == -2 ? pidHote : c.pidAttendu);
        EXPECT_EQ(injecte.ConnecteHote(hote.Nom(), attendu) != nullptr, c.connecte);
    }
    // The live answers: the host is ours and is the process its name tells; not another one.
    EXPECT_NE(acces.ConnecteHote(hote.Nom(), static_cast<std::int32_t>(pidHote)), nullptr);
    EXPECT_EQ(acces.ConnecteHote(hote.Nom(), static_cast<std::int32_t>(pidHote) + 1), nullptr);
}

TEST_F(TexteurCocoaSurLeBus, UnNomQuiAnnonceUnAutreProcessusDonneUnAgentRompu) {
    // A process takes a name that tells another process (1) than its own.
    ASSERT_TRUE(
        hote.Demarre("Mail-1-Message à corriger, avec un nom assez long pour un courriel", DeuxZones()));
    auto agent = Agent(hote.Nom(), 4242);
    EXPECT_EQ(agent->DonnePid(), 1);
    EXPECT_TRUE(agent->EstGenerique()) << "never asked";
    // What the request returns is not looked at: the agent must end up broken and without zones,
    // and the host must not even have been asked for them.
    agent->AccepteRequete(U("9"), U("ModuleTexte"), 0);
    EXPECT_TRUE(agent->ConnexionEstRompue());
    EXPECT_TRUE(agent->DonneZonesHote().empty());
    EXPECT_FALSE(hote.ARecu(QStringLiteral("chercheLesZonesACorriger")));
}

TEST_F(TexteurCocoaSurLeBus, ZonesLuesCorrectionEcriteEtRelue) {
    ASSERT_TRUE(hote.Demarre(kNomCourriel, DeuxZones()));
    auto agent = Agent(hote.Nom());
    EXPECT_EQ(agent->DonnePid(), hote.Pid());
    ASSERT_FALSE(agent->EstGenerique());
    ASSERT_TRUE(agent->AccepteRequete(U("9"), U("ModuleTexte"), 0));
    ASSERT_EQ(agent->DonneZonesHote().size(), 2u);
    EXPECT_EQ(agent->DonneZoneCourante(), agent->DonneZonesHote()[1].get()) << "the second selected zone";

    InterfaceAgentTexteur::Zones zones;
    agent->DonneZones(zones);
    EXPECT_TRUE(zones[0]->PeutCorriger(5, 11, U("manger"), false));
    // `manger` has six characters and `mangé` five, so the sentence shrinks from 22 to 21 and the
    // range 5 to 11 now holds `mangé` and a blank, which no longer matches.
    zones[0]->RemplaceTexte(5, 11, U("mangé"), false);
    EXPECT_FALSE(agent->EstRompue());
    EXPECT_FALSE(zones[0]->PeutCorriger(5, 11, U("manger"), false)) << "the text changed";
    // A second proxy reads the host directly, so the result cannot come from what the agent
    // remembers of its zones.
    std::unique_ptr<ProxyQuilProtoTexteur> lecteur = ProxyQuilProtoTexteur::Cree(hote.Nom());
    ASSERT_TRUE(lecteur);
    lecteur->SelectionnePlage(0, 0, 1);
    EXPECT_EQ(lecteur->DonnePlage(0, 21), U("Il a mangé une pomme."));
    EXPECT_TRUE(hote.ARecu(QStringLiteral("replaceTextRangeFromNSString_to_with 5 11 mangé")));
}

TEST_F(TexteurCocoaSurLeBus, LesModificationsEnAttenteRefusentLeCorrecteurPasLesDictionnaires) {
    ASSERT_TRUE(hote.Demarre(kNomCourriel, DeuxZones("jm")));
    auto correcteur = Agent(hote.Nom());
    // The last argument makes the difference: 0 is the corrector's request, refused with one
    // alert, and 1 is the dictionaries' request, accepted below on the same host without another
    // alert.
    EXPECT_FALSE(correcteur->AccepteRequete(U("9"), U("ModuleTexte"), 0));
    ASSERT_EQ(services.alertes.size(), 1u);
    EXPECT_NE(services.alertes[0].find("modifications en attente"), std::string::npos);
    auto dictionnaires = Agent(hote.Nom());
    EXPECT_TRUE(dictionnaires->AccepteRequete(U("9"), U("ModuleTexte"), 1));
    EXPECT_EQ(services.alertes.size(), 1u);
}

TEST_F(TexteurCocoaSurLeBus, UnHoteTueRompLaConnexion) {
    ASSERT_TRUE(hote.Demarre(kNomCourriel, DeuxZones()));
    auto agent = Agent(hote.Nom());
    ASSERT_TRUE(agent->AccepteRequete(U("9"), U("ModuleTexte"), 0));
    EXPECT_FALSE(agent->ConnexionEstRompue());
    hote.Tue();
    InterfaceAgentTexteur::Zones zones;
    // The zones read before the kill are still handed out; the break is looked for after the
    // write, which no longer finds a host.
    agent->DonneZones(zones);
    zones[0]->RemplaceTexte(5, 11, U("mangé"), false);
    EXPECT_TRUE(agent->ConnexionEstRompue());
    agent->FinCorrection();
    agent->ActualiseZones(0);
    EXPECT_TRUE(agent->ConnexionEstRompue()) << "nobody to read";
}

TEST_F(TexteurCocoaSurLeBus, UnHotePlusLentQueLeDelaiRompJusquALaFinDeLaCorrection) {
    ASSERT_TRUE(hote.Demarre(kNomCourriel, DeuxZones() << QStringLiteral("--lent") << QStringLiteral("1500")
                                                       << QStringLiteral("--lent-sur")
                                                       << QStringLiteral("bringWindowToFront")));
    // Thirty for half a second means that the delay counts in sixtieths of a second; the host's
    // 1500 ms is three times as long.
    acces.MetsDelai(30); // half a second
    auto agent = Agent(hote.Nom());
    ASSERT_TRUE(agent->AccepteRequete(U("9"), U("ModuleTexte"), 0));
    EXPECT_TRUE(agent->ConnexionEstRompue()) << "no answer within the time-out";
    agent->ActualiseZones(0);
    EXPECT_TRUE(agent->ConnexionEstRompue()) << "the zones are kept: still broken";
    // The pause covers the host's whole delay: a reading started sooner could run into the
    // time-out again and leave the agent broken.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // the host answers again
    // FinCorrection must come before ActualiseZones, which keeps the zones and the broken state as
    // long as the correction runs.
    agent->FinCorrection();
    agent->ActualiseZones(0);
    EXPECT_FALSE(agent->EstRompue()) << "a new reading clears it";
}

} // namespace
