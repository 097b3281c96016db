// The corrector's « Ajouter » in the real program: on a text whose only finding is an unknown word,
// the toolbar's button adds it to the one personal dictionary at once, its red mark goes; after a quit
// a new run on the same text flags nothing, and the word is in the dictionary's file.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace bout_en_bout;

const QString kTexteAjout = QStringLiteral("Le zorglub dort sur le canapé.");
// Where the corrector window, at the screen's top left, shows the « Ajouter » segment of its toolbar.
constexpr int kAjouterX = 158, kAjouterY = 38;

class AjoutDicoPersoEcran : public UtilisateurAEcran {
protected:
    void SetUp() override {
        UtilisateurAEcran::SetUp();
        if (IsSkipped())
            return;
        // A fresh install's settings: adding words is offered without any option to turn on.
        utilisateur->EcrisReglages(std::string("{") + kSansFenetreAuDemarrage + "}");
    }
    // The corrector on the text, once its analysis shows (or has had the time it takes).
    QImage Corrige() {
        programme.emplace(*utilisateur, QStringList{QStringLiteral("-correcteur"), kTexteAjout}, QByteArray(), &*ecran);
        EXPECT_TRUE(ecran->AttendsUneFenetre()) << programme->Journal();
        QImage vue = AttendsMarquesRouges(*ecran);
        if (!ADesMarquesRouges(vue)) {
            QThread::msleep(3000);
            vue = AttendsEcranStable(*ecran, [](const QImage&) { return true; });
        }
        return vue;
    }
    // The personal dictionaries' word files under the user's folders that hold the word.
    int FichiersAvec(const std::string& mot) const {
        int n = 0;
        for (const auto& entree : std::filesystem::recursive_directory_iterator(utilisateur->Dossier()))
            if (entree.path().extension() == ".qlf" && LisFichierTexte(entree.path()).find(mot) != std::string::npos)
                ++n;
        return n;
    }
};

} // namespace

TEST_F(AjoutDicoPersoEcran, AjouterMetLeMotDansLeDictionnaireEtSaMarqueDisparait) {
    const QImage avant = Corrige();
    ASSERT_TRUE(ADesMarquesRouges(avant)) << programme->Journal();
    ASSERT_TRUE(ecran->Clique(kAjouterX, kAjouterY)) << "xdotool";
    // One dictionary may receive words: the word goes in at once, the analysis follows.
    const QImage apres = AttendsEcranStable(*ecran, [](const QImage& image) { return !ADesMarquesRouges(image); }, 30);
    apres.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/ajout-dico-perso-apres.png"));
    EXPECT_FALSE(ADesMarquesRouges(apres)) << programme->Journal();
    // The corrector's text of the command line would ask about its document: the end asks nothing.
    TermineNormalement(*programme);
    programme.reset();
    EXPECT_EQ(FichiersAvec("zorglub"), 1);

    // A new run on the same text: nothing to flag.
    QThread::msleep(500);
    const QImage relance = Corrige();
    relance.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/ajout-dico-perso-relance.png"));
    EXPECT_FALSE(ADesMarquesRouges(relance)) << programme->Journal();
    TermineNormalement(*programme);
}
