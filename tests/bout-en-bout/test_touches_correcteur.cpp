// The corrector driven from the keyboard in the real program: a document opened from a file, its
// corrector opened from the document window, keys pressed over a detection; what the keys did is read
// back from the file the program saves as it ends.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace bout_en_bout;

// The corrector opens on the first detection of the text, a sentence without its capital (the unknown
// word after it has no correction of its own; its red underline shows that the findings are on
// screen): Return corrects it, as the toolbar's correct button does. The end of the program writes the document's
// changed text into its file.
TEST(ToucheCorrecteur, RetourSurUneDetectionEcritLaCorrectionDansLeDocument) {
    UtilisateurEssai utilisateur(NomTest());
    EcranVirtuel ecran(utilisateur, 1024, 768);
    if (!ecran.EstDisponible())
        GTEST_SKIP() << "Xvfb n’est pas installé";
    utilisateur.EcrisReglages(std::string("{") + kSansFenetreAuDemarrage + "}");
    const auto fichier = utilisateur.EcrisFichier("devoir.txt", "le chat dort dans le jardinn.\n");
    ProgrammeEssai programme(utilisateur, {QString::fromStdString(fichier.string())}, QByteArray(), &ecran);
    ASSERT_TRUE(ecran.AttendsUneFenetre()) << programme.Journal();
    const QImage avant = CorrigeLeDocument(ecran);
    ASSERT_TRUE(ADesMarquesRouges(avant)) << "le correcteur montre la faute" << programme.Journal();

    ASSERT_TRUE(ecran.Touches({QStringLiteral("Return")})) << "xdotool";
    // The text changes on screen.
    const QImage apres =
        AttendsEcran(ecran, [&](const QImage& vue) { return PixelsDifferents(avant, vue) > 200; });
    EXPECT_TRUE(apres.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/touche-retour.png")));
    TermineNormalement(programme);
    EXPECT_EQ(LisFichierTexte(fichier), "Le chat dort dans le jardinn.\n") << programme.Journal();
}

} // namespace
