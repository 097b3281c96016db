// A text host of another program on the test run's session bus: the scripted host program answers the
// proxy, tells which messages it lacks, and a slow, dying or failing host gives the exception.

#include "connecteur-cocoa/bus/AdaptateurQuilProtoTexteur.h"
#include "connecteur-cocoa/bus/NomsBusTexteur.h"
#include "connecteur-cocoa/bus/ProxyQuilProtoTexteur.h"

#include "envoibus/EnvoiSynchrone.h"
#include "envoibus/tests/ApplicationEssai.h"
#include "fondrel/Exceptions.h"
#include "ChainesEssai.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

using sdd::exceptions::ExceptionModuleQuillane;

// Exercises the proxy and the adapter of a text host across a real bus, with the host in a child
// process. The fixture keeps one process and one text buffer: starting the host reads its output
// up to the ready line, and what it prints afterwards is the record of the messages it received. A
// test therefore starts the host, builds a proxy on the same registered name, sends its messages
// and compares the record last. Failures come back as an exception code, while a refusal or a nil
// answer is an ordinary return value.
class HoteSurLeBus : public EssaiSurLeBus {
protected:
    void TearDown() override {
        if (monHote.state() != QProcess::NotRunning) {
            // kill() returns before the process has ended. The wait lets it be gone before monHote
            // is destroyed.
            monHote.kill();
            monHote.waitForFinished(5000);
        }
    }

    // Starts the host program under `nom` with its script; false when it does not say it is ready.
    bool Demarre(const UniChaine& nom, QStringList script) {
        // `script` is a copy, so a caller's list, such as that of a table row, is left as it was.
        script << QStringLiteral("--nom") << QString::fromStdString(nom.EnUTF8());
        monHote.start(QStringLiteral(HOTE_TEXTEUR_ESSAI), script);
        if (!monHote.waitForStarted(5000))
            return false;
        // Output arrives in chunks of any size, so it is gathered until the whole line is there.
        // The 5 seconds bound each wait, not the loop, and a host that exits early also ends it
        // with false.
        while (!monSortie.contains(QStringLiteral("pret\n"))) {
            if (!monHote.waitForReadyRead(5000))
                return false;
            monSortie += QString::fromUtf8(monHote.readAllStandardOutput());
        }
        // The ready line must not remain, or Recus() would count it as a message.
        monSortie.clear();
        return true;
    }
    // The messages the host received so far, one per line.
    QStringList Recus() {
        // Returns on new output or after 100 ms of silence. The buffer is not emptied, so a second
        // call gives the earlier messages again, followed by the new ones.
        monHote.waitForReadyRead(100);
        monSortie += QString::fromUtf8(monHote.readAllStandardOutput());
        return monSortie.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QProcess monHote;
    QString monSortie;
};

TEST_F(HoteSurLeBus, LeFauxHoteRepondAuxMessagesDeLAgent) {
    const UniChaine nom = U("Mail-4242-Message à corriger");
    // A zone reads number, selection start, selection end, flags, text. "1:3:8:s:" gives zone 1
    // with a selection from 3 to 8; in "jm", j marks the subject and m pending changes.
    ASSERT_TRUE(Demarre(nom, {QStringLiteral("--zone"), QStringLiteral("1:3:8:s:Il a manger une pomme 😀."),
                              QStringLiteral("--zone"), QStringLiteral("2:0:0:jm:Objet : été"),
                              QStringLiteral("--id-agent"), QStringLiteral("QuilMail")}));
    std::unique_ptr<ProxyQuilProtoTexteur> hote = ProxyQuilProtoTexteur::Cree(nom);
    ASSERT_TRUE(hote);
    EXPECT_TRUE(hote->EstPresent());
    EXPECT_EQ(DonnePidProprietaireNom(hote->DonneNomBus()), monHote.processId());

    // Asking for a capability leaves no line in the host's record: `attendus` below has no entry
    // for it.
    ASSERT_TRUE(hote->RepondA(MessageTexteur::ChercheLesZonesACorriger));
    hote->MetsExclureTexteRepris(true);
    const std::vector<QuilProtoTexteur::Zone> zones = hote->ChercheLesZonesACorriger();
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[0].texte, U("Il a manger une pomme 😀."));
    EXPECT_EQ(zones[0].numero, 1);
    EXPECT_EQ(zones[0].debutSelection, 3);
    EXPECT_EQ(zones[0].finSelection, 8);
    // With an emoji in the text, this holds only if the host and UniChaine count in the same unit.
    EXPECT_EQ(zones[0].longueur, zones[0].texte.Longueur());
    EXPECT_TRUE(zones[0].aUneSelection);
    EXPECT_FALSE(zones[0].estSujet);
    EXPECT_FALSE(zones[0].suiviDesModifications);
    EXPECT_TRUE(zones[1].estSujet);
    EXPECT_FALSE(zones[1].aUneSelection);
    EXPECT_TRUE(zones[1].suiviDesModifications) << "the last zone tells of pending changes";
    EXPECT_EQ(hote->DonneIdAgentTexteur(), U("QuilMail"));

    // A correction: select, check, replace, read back.
    EXPECT_TRUE(hote->SelectionnePlage(5, 11, 1));
    // The end is exclusive: 5 to 11 covers the six characters of "manger". The third argument is
    // the text expected there, so "mangez" is refused.
    EXPECT_TRUE(hote->PeutCorrigerPlage(5, 11, U("manger")));
    EXPECT_FALSE(hote->PeutCorrigerPlage(5, 11, U("mangez")));
    // Six characters become five, so the corrected word now ends at 10 and the range 0 to 10 reads
    // "Il a mangé".
    EXPECT_TRUE(hote->RemplacePlageTexte(5, 11, U("mangé")));
    EXPECT_EQ(hote->DonnePlage(0, 10), U("Il a mangé"));
    EXPECT_EQ(hote->DonnePlage(0, 500), std::nullopt) << "nil, not an error";
    EXPECT_FALSE(hote->SelectionnePlage(0, 1, 9)) << "no such zone: 0";
    // Still 5 to 11: neither the shorter replacement nor the refused selection in zone 9 has moved
    // it.
    const std::optional<QuilProtoTexteur::Selection> selection = hote->DonneSelection();
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->debut, 5);
    EXPECT_EQ(selection->fin, 11);
    // Asks about the word at its new bounds, 5 to 10. The context is the whole text of zone 1,
    // with the word's position in it.
    const std::optional<QuilProtoTexteur::Contexte> contexte = hote->DonneContexte(5, 10, 1);
    ASSERT_TRUE(contexte);
    EXPECT_EQ(contexte->texte, U("Il a mangé une pomme 😀."));
    EXPECT_EQ(contexte->position, 5);
    // The replacement set this mark and SynchroFinie() clears it, so the order of these three
    // calls matters.
    EXPECT_TRUE(hote->TexteModifieDepuisSynchro());
    hote->SynchroFinie();
    EXPECT_FALSE(hote->TexteModifieDepuisSynchro());
    EXPECT_TRUE(hote->RemplacePlageTexteUTF8(0, 2, "Elle"));
    EXPECT_EQ(hote->DonneLongueurTexte(), U("Elle a mangé une pomme 😀.").Longueur());

    // The order and the arguments both count. The selection in zone 9 is listed although it was
    // answered with 0: the host did receive it.
    const QStringList attendus = {
        QStringLiteral("setExclureTexteRepris 1"),
        QStringLiteral("chercheLesZonesACorriger"),
        QStringLiteral("donneIdAgentTexteur"),
        QStringLiteral("selectTextRangeFrom_to_leID 5 11 1"),
        QStringLiteral("peutCorriger_to_with 5 11 manger"),
        QStringLiteral("peutCorriger_to_with 5 11 mangez"),
        QStringLiteral("replaceTextRangeFromNSString_to_with 5 11 mangé"),
        QStringLiteral("textRangeFrom_to 0 10"),
        QStringLiteral("textRangeFrom_to 0 500"),
        QStringLiteral("selectTextRangeFrom_to_leID 0 1 9"),
        QStringLiteral("selectionStart_end"),
        QStringLiteral("contextIntoZoneForWordFrom_to_into_locationOfWord 5 10 1"),
        QStringLiteral("texteModifieDepuisSynchro"),
        QStringLiteral("synchroFinie"),
        QStringLiteral("texteModifieDepuisSynchro"),
        QStringLiteral("replaceTextRangeFrom_to_with 0 2 Elle"),
        QStringLiteral("textLength"),
    };
    EXPECT_EQ(Recus(), attendus);
}

TEST_F(HoteSurLeBus, UnMessageQueLHoteNAPasEstAbsentSelonLaQuestionDeCapacite) {
    const UniChaine nom = U("Mail-77-Brouillon");
    ASSERT_TRUE(Demarre(nom, {QStringLiteral("--texte"), QStringLiteral("Bonjour."), QStringLiteral("--sans"),
                              QStringLiteral("selectTextRangeFrom_to_leID")}));
    std::unique_ptr<ProxyQuilProtoTexteur> hote = ProxyQuilProtoTexteur::Cree(nom);
    ASSERT_TRUE(hote);
    EXPECT_FALSE(hote->RepondA(MessageTexteur::ChercheLesZonesACorriger)) << "a host without zones";
    // The message that --sans removed: SelectionnePlage travels as selectTextRangeFrom_to_leID.
    EXPECT_FALSE(hote->RepondA(MessageTexteur::SelectionnePlage));
    EXPECT_FALSE(hote->RepondA(MessageTexteur::DonneTexteAvecAttributs));
    EXPECT_TRUE(hote->RepondA(MessageTexteur::SelectionnePlageTexte)) << "the older selection remains";
    EXPECT_TRUE(hote->RepondA(MessageTexteur::DonneLongueurTexte));
    EXPECT_TRUE(hote->RepondA(MessageTexteur::TexteurMeurt));
    EXPECT_EQ(hote->DonneLongueurTexte(), 8);

    // Sent anyway, the host refuses it: an error, never an answer.
    try {
        // The proxy does not turn a lacking message into false. A caller has to ask RepondA()
        // first or be ready for the exception.
        hote->SelectionnePlage(0, 3, -1);
        ADD_FAILURE() << "refusal expected";
    } catch (const ExceptionModuleQuillane& e) {
        EXPECT_EQ(e.DonneCode(), kErreurEnvoiNonTraite);
    }
    EXPECT_EQ(Recus(), QStringList{QStringLiteral("textLength")})
        << "the refused message never reached the host";
}

TEST_F(HoteSurLeBus, UnHoteLentMourantOuEnEchecDonneLException) {
    struct Cas {
        const char* nom;
        QStringList script;
        // In ticks, sixty to the second: 6 gives 100 ms.
        long delai;
        int code;
    };
    // A host that dies while answering gives the same code as one that is too slow, so the code
    // alone does not tell them apart.
    const Cas cas[] = {
        // Six ticks (a tenth of a second) against a host that takes two seconds.
        {"Mail-1-lent", {QStringLiteral("--lent"), QStringLiteral("2000")}, 6, kErreurEnvoiDelaiDepasse},
        {"Mail-2-mourant",
         {QStringLiteral("--meurt-sur"), QStringLiteral("textLength")},
         kDelaiHoteTexteur,
         kErreurEnvoiDelaiDepasse},
        // A host that fails inside answers with an error, and lives on.
        {"Mail-3-en-echec",
         {QStringLiteral("--echoue-sur"), QStringLiteral("textLength")},
         kDelaiHoteTexteur,
         kErreurEnvoiNonTraite},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(Demarre(U(c.nom), c.script));
        std::unique_ptr<ProxyQuilProtoTexteur> hote = ProxyQuilProtoTexteur::Cree(U(c.nom));
        ASSERT_TRUE(hote);
        hote->MetsDelai(c.delai);
        const auto debut = std::chrono::steady_clock::now();
        try {
            hote->DonneLongueurTexte();
            ADD_FAILURE() << "no answer expected";
        } catch (const ExceptionModuleQuillane& e) {
            EXPECT_EQ(e.DonneCode(), c.code);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(5))
            << "no wait for the full time-out";
        // Asks for the capability, since sending textLength again would make this host fail again.
        if (c.code == kErreurEnvoiNonTraite) {
            EXPECT_TRUE(hote->RepondA(MessageTexteur::DonneLongueurTexte)) << "still there";
        }
        // One QProcess serves all the cases and cannot be started while it still runs, so the host
        // must have ended before the next turn.
        monHote.kill();
        monHote.waitForFinished(5000);
    }

    // Once the host is gone, each message fails at once: nobody owns the name.
    std::unique_ptr<ProxyQuilProtoTexteur> parti = ProxyQuilProtoTexteur::Cree(U("Mail-2-mourant"));
    // The bus may drop the name a little after the process ends, hence up to 250 waits of 20 ms, 5
    // seconds in all.
    for (int essai = 0; essai < 250 && parti->EstPresent(); ++essai)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(parti->EstPresent());
    try {
        // With no owner of the name even the capability question throws. False is kept for a host
        // that is there and lacks the message.
        parti->RepondA(MessageTexteur::DonneLongueurTexte);
        ADD_FAILURE() << "no host, no answer";
    } catch (const ExceptionModuleQuillane& e) {
        EXPECT_EQ(e.DonneCode(), kErreurEnvoiDestinataireAbsent);
    }
}

TEST_F(HoteSurLeBus, UnLongTexteArriveEntier) {
    const UniChaine nom = U("Microsoft Outlook-5-Long");
    ASSERT_TRUE(Demarre(nom, {QStringLiteral("--zone-longue"), QStringLiteral("1:100000")}));
    std::unique_ptr<ProxyQuilProtoTexteur> hote = ProxyQuilProtoTexteur::Cree(nom);
    ASSERT_TRUE(hote);
    const std::vector<QuilProtoTexteur::Zone> zones = hote->ChercheLesZonesACorriger();
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0].texte.Longueur(), 100000);
    EXPECT_EQ(zones[0].longueur, 100000);
    // The last ten characters, asked for separately, must match the tail of the text that came
    // with the zone.
    EXPECT_EQ(hote->DonnePlage(99990, 100000), zones[0].texte.SousChaine(99990));
}

TEST_F(HoteSurLeBus, LAdaptateurRefuseLesNomsLocauxEtLesArgumentsMalTypes) {
    // One override is enough to make a host, as the other messages have default bodies in the base
    // class.
    struct HoteMinimal final : QuilProtoTexteur {
        std::int32_t DonneLongueurTexte() override { return 3; }
    } minimal;
    AdaptateurQuilProtoTexteur adaptateur(minimal);
    // A name beginning with "!!local!!-" is not put on the bus, and the adapter stays unpublished.
    EXPECT_FALSE(adaptateur.Publie(QDBusConnection::sessionBus(), U("!!local!!-0123")));
    EXPECT_FALSE(adaptateur.EstPublie());

    const UniChaine nom = U("Mail-3-Types");
    ASSERT_TRUE(Demarre(nom, {QStringLiteral("--texte"), QStringLiteral("abc")}));
    // Built by hand because DonnePlage() takes numbers and could not send the positions as
    // strings.
    QDBusMessage appel = QDBusMessage::createMethodCall(
        QString::fromStdString(*NomBusDepuisNomEnregistre(nom)), QLatin1String(kCheminObjetBusTexteur),
        QLatin1String(kInterfaceBusTexteur), QStringLiteral("textRangeFrom_to"));
    appel << QStringLiteral("0") << QStringLiteral("2");
    QDBusMessage reponse;
    // The code is the same as for a message the host lacks; only the error name in the reply tells
    // the two apart.
    EXPECT_EQ(EnvoieEvenementAppleSynchrone(appel, &reponse, -1), kErreurEnvoiNonTraite);
    EXPECT_EQ(reponse.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    EXPECT_TRUE(Recus().isEmpty()) << "never reached the host";
}

} // namespace
