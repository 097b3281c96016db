/*
 * Tests the path of an alert through DAlerteDeleguay: to the registered delegate, to stderr with a
 * default answer when there is none or it throws, and to the main thread when it is raised on
 * another. The delegate is one pointer shared by the whole program, so the fixture clears it
 * before each test and restores it afterwards. The delegates used here record their calls and give
 * distinct answers, which shows who replied.
 */
#include "fondrel/AlerteDeleguay.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Fils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Records what reaches it, and on which thread.
class DeleguayEssai : public DAlerteDeleguay {
public:
    // One recorded call: rappel tells which of the two methods was reached, and cle stays empty
    // for a plain alert.
    struct Appel {
        DAlerteInfo info;
        UniChaine cle;
        bool rappel;
        std::thread::id fil;
    };

    int AfficheAlerte(const DAlerteInfo& info) override {
        // Recorded before the possible throw, so a display that fails still counts as a call.
        mesAppels.push_back({info, UniChaine(), false, std::this_thread::get_id()});
        if (monEchec)
            throw std::runtime_error("fenêtre impossible");
        return maReponse;
    }
    unsigned AfficheAlerteRappel(const DAlerteInfo& info, const UniChaine& cle) override {
        mesAppels.push_back({info, cle, true, std::this_thread::get_id()});
        // Unlike the plain answer 7, so a test can tell that the reminder method replied and that
        // its result came back unchanged.
        return 0x40000;
    }

    std::vector<Appel> mesAppels;
    int maReponse = 7;
    bool monEchec = false;
};

// A delegate that only knows plain alerts.
class DeleguaySimple : public DAlerteDeleguay {
public:
    int AfficheAlerte(const DAlerteInfo& info) override {
        mesMessages.push_back(info.DonneMessage());
        // Differs from the 7 of DeleguayEssai, so the answer identifies the delegate.
        return 3;
    }
    std::vector<UniChaine> mesMessages;
};

class AlertesTest : public testing::Test {
protected:
    void SetUp() override { monAncien = DAlerteDeleguay::MetsDAlerteDeleguay(nullptr); }
    // Runs once the test body has returned and its local delegates are destroyed; restoring the
    // pointer keeps later alerts from reaching one of them.
    void TearDown() override { DAlerteDeleguay::MetsDAlerteDeleguay(monAncien); }

    DAlerteDeleguay* monAncien = nullptr;
};

TEST_F(AlertesTest, LesAlertesArriventAuDeleguayAvecLeursTextes) {
    DeleguayEssai deleguay;
    EXPECT_EQ(DAlerteDeleguay::MetsDAlerteDeleguay(&deleguay), nullptr);
    EXPECT_EQ(DAlerteDeleguay::DonneDAlerteDeleguay(), &deleguay);

    // One, two and three texts, then the error form. The latter is stored as a plain DAlerteInfo,
    // so its code and values must be readable from that type, as the last checks of this test do.
    const std::vector<DAlerteInfo> alertes = {
        DAlerteInfo(DAlerteInfo::kTypeDialogueInformation, "Le module anglais est introuvable."),
        DAlerteInfo(DAlerteInfo::kTypeDialogueQuestion, "Effacer les données de navigation",
                    "Cette opération effacera tous les historiques.", "Détail"),
        DAlerteInfoErreur(DAlerteInfo::kTypeDialogueAvertissement, "Un module semble endommagé.",
                          "Veuillez réinstaller Quillane.", 400, UniChaine(), 2, -1),
    };
    for (const DAlerteInfo& alerte : alertes)
        EXPECT_EQ(DAlerteDeleguay::DAlerteParDeleguay(alerte), 7);

    ASSERT_EQ(deleguay.mesAppels.size(), alertes.size());
    for (std::size_t i = 0; i < alertes.size(); ++i) {
        EXPECT_EQ(deleguay.mesAppels[i].info, alertes[i]) << i;
        EXPECT_FALSE(deleguay.mesAppels[i].rappel);
    }
    EXPECT_EQ(deleguay.mesAppels[2].info.DonneCode(), 400);
    EXPECT_EQ(deleguay.mesAppels[2].info.DonneValeurA(), 2);
}

TEST_F(AlertesTest, UneAlerteRappelPasseSaCleEtRendLaReponse) {
    DeleguayEssai deleguay;
    DAlerteDeleguay::MetsDAlerteDeleguay(&deleguay);
    DAlerteInfo info(DAlerteInfo::kTypeDialogueAvertissement, "Texte modifié ailleurs");
    EXPECT_EQ(DAlerteDeleguay::DAlerteRappelParDeleguay(info, "alerte.texteModifie"), 0x40000u);
    ASSERT_EQ(deleguay.mesAppels.size(), 1u);
    EXPECT_TRUE(deleguay.mesAppels[0].rappel);
    EXPECT_EQ(deleguay.mesAppels[0].cle, UniChaine("alerte.texteModifie"));

    // A delegate without its own reminder alerts shows them as plain alerts.
    DeleguaySimple simple;
    DAlerteDeleguay::MetsDAlerteDeleguay(&simple);
    // The plain method answers 3 as an int, which comes back as the unsigned result; the key has
    // no place in a plain alert.
    EXPECT_EQ(DAlerteDeleguay::DAlerteRappelParDeleguay(info, "cle"), 3u);
    ASSERT_EQ(simple.mesMessages.size(), 1u);
    EXPECT_EQ(simple.mesMessages[0], UniChaine("Texte modifié ailleurs"));
}

TEST_F(AlertesTest, MetsDAlerteDeleguayRendLePrecedent) {
    DeleguayEssai a;
    DeleguaySimple b;
    EXPECT_EQ(DAlerteDeleguay::MetsDAlerteDeleguay(&a), nullptr);
    EXPECT_EQ(DAlerteDeleguay::MetsDAlerteDeleguay(&b), &a);
    EXPECT_EQ(DAlerteDeleguay::MetsDAlerteDeleguay(nullptr), &b);
    EXPECT_EQ(DAlerteDeleguay::DonneDAlerteDeleguay(), nullptr);
}

TEST_F(AlertesTest, SansDeleguayLeTexteCompletVaSurStderrEtLaReponseEstLaReponseParDefaut) {
    DAlerteInfoErreur info(DAlerteInfo::kTypeDialogueErreur, "Impossible d’ouvrir le correcteur.",
                           "Des fichiers sont peut-être manquants.", 100, "Troisième ligne", -1, -1);
    testing::internal::CaptureStderr();
    int reponse = DAlerteDeleguay::DAlerteParDeleguay(info);
    unsigned reponseRappel = DAlerteDeleguay::DAlerteRappelParDeleguay(info, "une.cle");
    std::string sortie = testing::internal::GetCapturedStderr();

    EXPECT_EQ(reponse, DAlerteDeleguay::kReponseParDefaut);
    // A reminder has its own default answer, 1, when nobody can be asked.
    EXPECT_EQ(reponseRappel, 1u);
    // Both calls write into the same capture. The key can only come from the reminder, and the
    // first text also checks the label put before the message for an error.
    for (const char* attendu :
         {"Erreur : Impossible d’ouvrir le correcteur.", "Des fichiers sont peut-être manquants.",
          "Troisième ligne", "Code : 100", "une.cle"})
        EXPECT_NE(sortie.find(attendu), std::string::npos) << attendu << "\n" << sortie;
}

TEST_F(AlertesTest, UnDeleguayQuiEchoueDonneLaReponseParDefaut) {
    DeleguayEssai deleguay;
    // The exception must not reach the caller: the alert falls back to stderr and the default
    // answer, as if no delegate were registered.
    deleguay.monEchec = true;
    DAlerteDeleguay::MetsDAlerteDeleguay(&deleguay);
    testing::internal::CaptureStderr();
    int reponse = DAlerteDeleguay::DAlerteParDeleguay(DAlerteInfo(DAlerteInfo::kTypeDialogueNote, "Note"));
    std::string sortie = testing::internal::GetCapturedStderr();
    EXPECT_EQ(reponse, DAlerteDeleguay::kReponseParDefaut);
    // The first "Note" is the label of the dialogue type, the second the message itself.
    EXPECT_NE(sortie.find("Note : Note"), std::string::npos) << sortie;
}

TEST_F(AlertesTest, UneAlerteDUnAutreFilEstMontreeSurLeFilPrincipal) {
    // The rest relies on this: the test runs the main loop itself and expects the delegate to be
    // called on its own thread.
    ASSERT_TRUE(sdd::EstFilPrincipal());
    DeleguayEssai deleguay;
    DAlerteDeleguay::MetsDAlerteDeleguay(&deleguay);

    int reponse = 0;
    unsigned reponseRappel = 0;
    std::thread travailleur([&] {
        reponse = DAlerteDeleguay::DAlerteParDeleguay(
            DAlerteInfo(DAlerteInfo::kTypeDialogueErreur, "Analyse interrompue", "Mémoire insuffisante"));
        reponseRappel = DAlerteDeleguay::DAlerteRappelParDeleguay(
            DAlerteInfo(DAlerteInfo::kTypeDialogueInformation, "Analyse terminée"), "analyse.fin");
    });
    // The loop is not running yet, so a worker that waited for its alert to be shown would block
    // here for good.
    travailleur.join();

    // The worker got the default answers at once; nothing was shown yet.
    EXPECT_EQ(reponse, DAlerteDeleguay::kReponseParDefaut);
    EXPECT_EQ(reponseRappel, 1u);
    EXPECT_TRUE(deleguay.mesAppels.empty());

    // Runs the queued alerts on this thread until both have arrived; the limit of ten seconds
    // turns a lost alert into a failure instead of a hang.
    bool arrivees = sdd::DonneBouclePrincipaleParDefaut().TraiteEvenementsJusqua(
        [&] { return deleguay.mesAppels.size() == 2; }, 10s);
    ASSERT_TRUE(arrivees);
    // The two alerts must be shown in the order in which the worker raised them.
    EXPECT_EQ(deleguay.mesAppels[0].info.DonneMessage(), UniChaine("Analyse interrompue"));
    EXPECT_EQ(deleguay.mesAppels[0].info.DonneExplication(), UniChaine("Mémoire insuffisante"));
    EXPECT_FALSE(deleguay.mesAppels[0].rappel);
    EXPECT_TRUE(deleguay.mesAppels[1].rappel);
    EXPECT_EQ(deleguay.mesAppels[1].cle, UniChaine("analyse.fin"));
    for (const auto& appel : deleguay.mesAppels)
        EXPECT_EQ(appel.fil, std::this_thread::get_id());
}

TEST(AlerteInfoPourException, ReprendMessageExplicationEtCode) {
    struct Cas {
        // Held as a plain Exception whichever type was constructed, so the message, explanation
        // and code must all be reachable from that base type.
        sdd::exceptions::Exception exception;
        int codeAttendu;
    };
    const Cas cas[] = {
        {sdd::exceptions::ExceptionModuleQuillane("Réglages invalides", "Aucune langue d’analyse.", 12), 12},
        {sdd::exceptions::Exception("Sans code"), DAlerteInfo::kSansCode},
    };
    for (const Cas& c : cas) {
        DAlerteInfo info = DAlerteInfoPourException(c.exception);
        EXPECT_EQ(info.DonneTypeDialogue(), DAlerteInfo::kTypeDialogueErreur);
        EXPECT_EQ(info.DonneMessage(), c.exception.DonneMessage());
        EXPECT_EQ(info.DonneExplication(), c.exception.DonneExplication());
        EXPECT_EQ(info.DonneCode(), c.codeAttendu);
    }
}

} // namespace
