// The rules written as data files (donnees/lexivor/regles) in the real program: the corrector lists
// their detections with their proposals, and Return writes the proposal into the document, here
// over two tokens at once.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace bout_en_bout;

// "c’est" for "ces": a data rule's detection spans both tokens and proposes "ces" first ("ses"
// second); the misspelt word after it puts the corrector's red marks on screen.
TEST(ReglesDonneesCorrecteur, RetourEcritLaPropositionSurDeuxJetons) {
    UtilisateurEssai utilisateur(NomTest());
    EcranVirtuel ecran(utilisateur, 1024, 768);
    if (!ecran.EstDisponible())
        GTEST_SKIP() << "Xvfb n’est pas installé";
    utilisateur.EcrisReglages(std::string("{") + kSansFenetreAuDemarrage + "}");
    const auto fichier = utilisateur.EcrisFichier("lettre.txt", "Il a perdu c'est clés dans le jardinn.\n");
    ProgrammeEssai programme(utilisateur, {QString::fromStdString(fichier.string())}, QByteArray(), &ecran);
    ASSERT_TRUE(ecran.AttendsUneFenetre()) << programme.Journal();
    const QImage avant = CorrigeLeDocument(ecran);
    ASSERT_TRUE(ADesMarquesRouges(avant)) << "le correcteur montre les fautes" << programme.Journal();

    ASSERT_TRUE(ecran.Touches({QStringLiteral("Return")})) << "xdotool";
    const QImage apres =
        AttendsEcran(ecran, [&](const QImage& vue) { return PixelsDifferents(avant, vue) > 200; });
    EXPECT_TRUE(apres.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/regles-donnees-retour.png")));
    TermineNormalement(programme);
    EXPECT_EQ(LisFichierTexte(fichier), "Il a perdu ces clés dans le jardinn.\n") << programme.Journal();
}

} // namespace
