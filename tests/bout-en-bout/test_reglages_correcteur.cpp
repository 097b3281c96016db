// The corrector as a user drives it through settings and documents: a fault corrected, the languages of
// the analysis switched, then Undo; a typography preset chosen over an open corrector; a corrector
// re-used for a second document.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QDBusMessage>
#include <QThread>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace bout_en_bout;

// Where the corrector window of CorrecteurAEcran puts what the user clicks.
constexpr int kBoutonCorrigerX = 36, kBoutonsY = 38;
constexpr int kBoutonIgnorerX = 98;
constexpr int kMenuLanguesX = 581, kMenuPrereglagesX = 826, kBarreY = 73;
// The text of the corrector, where a click on the blank below the text gives it the focus.
constexpr int kBlancTexteX = 400, kBlancTexteY = 220;
// The line of the text, right of the sentence marker.
const QRect kLigneTexte(215, 92, 400, 18);

// The screen after a click or a key, once it has changed (at most 10 s), and left to settle.
QImage ApresChangement(const EcranVirtuel& ecran, const QImage& avant) {
    const QImage apres = AttendsEcran(ecran, [&](const QImage& vue) { return PixelsDifferents(avant, vue) > 20; });
    QThread::msleep(700);
    return ecran.Capture();
}

// "Les enfant joue." corrected with the toolbar's button, then the French sentence's analysis replaced
// by a switch of the languages corrected (English only): Undo finds no operation over a record that
// went, and the program goes on.
TEST_F(CorrecteurAEcran, UneCorrectionPuisUnChangementDeLanguesPuisAnnuler) {
    ASSERT_TRUE(ecran->Clique(kBoutonCorrigerX, kBoutonsY)) << "xdotool";
    const QImage corrige = ApresChangement(*ecran, premiereVue);
    EXPECT_GT(PixelsDifferents(premiereVue.copy(kLigneTexte), corrige.copy(kLigneTexte)), 20) << "la faute corrigée";

    ASSERT_TRUE(ecran->Clique(kMenuLanguesX, kBarreY)) << "xdotool";
    QThread::msleep(700);
    // "Corriger l’anglais seulement", the menu's third entry.
    ASSERT_TRUE(ecran->Clique(658, 138)) << "xdotool";
    const QImage anglais = ApresChangement(*ecran, corrige);
    EXPECT_TRUE(anglais.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/reglages-langues.png")));

    ASSERT_TRUE(ecran->Clique(kBlancTexteX, kBlancTexteY)) << "xdotool";
    QThread::msleep(300);
    ASSERT_TRUE(ecran->Touches(QStringLiteral("ctrl+z"))) << "xdotool";
    QThread::msleep(1500);
    EXPECT_TRUE(ecran->Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/reglages-annuler.png")));
    ASSERT_TRUE(programme->EstEnCours()) << programme->Journal();
    // The program still answers.
    EXPECT_TRUE(utilisateur->NomQuillanePris());
    Termine();
}

// A preset of the contextual bar re-reads the text with the records kept: Undo still restores the fault.
TEST_F(CorrecteurAEcran, UneCorrectionPuisUnPrereglagePuisAnnulerRetablitLaFaute) {
    ASSERT_TRUE(ecran->Clique(kBoutonCorrigerX, kBoutonsY)) << "xdotool";
    const QImage corrige = ApresChangement(*ecran, premiereVue);
    ASSERT_GT(PixelsDifferents(premiereVue.copy(kLigneTexte), corrige.copy(kLigneTexte)), 20) << "la faute corrigée";

    ASSERT_TRUE(ecran->Clique(kMenuPrereglagesX, kBarreY)) << "xdotool";
    QThread::msleep(700);
    // "Typographie soignée".
    ASSERT_TRUE(ecran->Clique(834, 116)) << "xdotool";
    const QImage prereglage = ApresChangement(*ecran, corrige);
    EXPECT_TRUE(prereglage.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/reglages-prereglage.png")));

    ASSERT_TRUE(ecran->Clique(kBlancTexteX, kBlancTexteY)) << "xdotool";
    QThread::msleep(300);
    ASSERT_TRUE(ecran->Touches(QStringLiteral("ctrl+z"))) << "xdotool";
    QThread::msleep(1500);
    const QImage annule = ecran->Capture();
    EXPECT_TRUE(annule.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/reglages-prereglage-annuler.png")));
    ASSERT_TRUE(programme->EstEnCours()) << programme->Journal();
    EXPECT_GT(PixelsDifferents(corrige.copy(kLigneTexte), annule.copy(kLigneTexte)), 20) << "la faute revenue";
    Termine();
}

// The state files of the document cache, oldest first.
std::vector<std::filesystem::path> FichiersEtat(const UtilisateurEssai& utilisateur) {
    std::vector<std::filesystem::path> fichiers;
    const auto racine = utilisateur.Dossier() / "cache";
    if (!std::filesystem::exists(racine))
        return fichiers;
    for (const auto& e : std::filesystem::recursive_directory_iterator(racine))
        if (e.is_regular_file() && e.path().parent_path().filename() == "Documents")
            fichiers.push_back(e.path());
    std::sort(fichiers.begin(), fichiers.end(), [](const auto& a, const auto& b) {
        return std::filesystem::last_write_time(a) < std::filesystem::last_write_time(b);
    });
    return fichiers;
}

// Whether a state file holds a decision: an identity ignored (section 1 has a section) or a range
// remembered (section 2's byte).
bool ADesDecisions(const std::filesystem::path& fichier) {
    std::ifstream entree(fichier, std::ios::binary);
    const std::string octets{std::istreambuf_iterator<char>(entree), {}};
    if (octets.size() < 17)
        return false;
    const auto entier = [&](std::size_t i) {
        return static_cast<unsigned char>(octets[i]) | static_cast<unsigned char>(octets[i + 1]) << 8 |
               static_cast<unsigned char>(octets[i + 2]) << 16 | static_cast<unsigned char>(octets[i + 3]) << 24;
    };
    // Version, section 1's version, its count of sections; with none, section 2 follows at once.
    if (entier(8) != 0)
        return true;
    return octets[16] != 0;
}

// Two documents corrected in turn in one corrector window: the first one's ignored detection goes to
// its own state file when the second comes (the second one's detection, the same fault, shows active).
TEST(CorrecteurRepris, LesDecisionsDuPremierDocumentRestentDansSonFichier) {
    UtilisateurEssai utilisateur(NomTest());
    EcranVirtuel ecran(utilisateur, 1024, 768);
    if (!ecran.EstDisponible())
        GTEST_SKIP() << "Xvfb n’est pas installé";
    utilisateur.EcrisReglages(R"({"preferences": {"fenetres": {"demarrage": 6, "multiCorr": false}}})");
    const auto premier = utilisateur.EcrisFichier("premier.txt", "Les enfant joue dans le jardin.\n");
    const auto second = utilisateur.EcrisFichier("second.txt", "Les enfant joue dans la cour.\n");
    ProgrammeEssai programme(utilisateur, {QString::fromStdString(premier.string())}, QByteArray(), &ecran);
    ASSERT_TRUE(ecran.AttendsUneFenetre()) << programme.Journal();

    // The document window's first toolbar button corrects it (clicked again until the text is in).
    const auto corrige = [&](const char* capture) {
        QImage image = ecran.Capture();
        QImage derniereVue;
        for (int essai = 0; essai < 60; ++essai) {
            if (essai % 10 == 0) {
                if (essai == 0 || PixelsDifferents(image, derniereVue) < 500) {
                    EXPECT_TRUE(ecran.Clique(20, 38)) << "xdotool";
                }
                derniereVue = image;
            }
            QThread::msleep(500);
            image = ecran.Capture();
            if (ADesMarquesRouges(image))
                break;
        }
        image.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/") + QLatin1String(capture));
        return ADesMarquesRouges(image);
    };
    ASSERT_TRUE(corrige("repris-premier.png")) << programme.Journal();
    const QImage avantIgnorer = ecran.Capture();
    ASSERT_TRUE(ecran.Clique(kBoutonIgnorerX, kBoutonsY)) << "xdotool";
    const QImage ignore = ApresChangement(ecran, avantIgnorer);
    ignore.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/repris-ignore.png"));

    // The second document, handed to the running copy, opens its window on top, and is corrected.
    ProgrammeEssai lanceur(utilisateur, {QString::fromStdString(second.string())});
    ASSERT_TRUE(lanceur.AttendsFin()) << lanceur.Journal();
    ApresChangement(ecran, ignore).save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/repris-second-document.png"));
    ASSERT_TRUE(corrige("repris-second.png")) << programme.Journal();
    // The first document's state was written as the second came, with its ignored detection.
    const auto fichiers = FichiersEtat(utilisateur);
    ASSERT_EQ(fichiers.size(), 1u) << "le fichier du premier document";
    EXPECT_TRUE(ADesDecisions(fichiers[0])) << "le premier document garde sa détection ignorée";
    ASSERT_TRUE(programme.EstEnCours()) << programme.Journal();
    TermineNormalement(programme);
}

} // namespace
