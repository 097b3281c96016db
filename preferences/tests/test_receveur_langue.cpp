// The relaunch question asked when OK finds the interface language changed goes through the application
// object's question, and its receiver frees itself once answered (the answers' effects are the preferences
// window's tests).

#include "preferences/FenPreferences.h"
#include "preferences/ReceveurLangueAffichageAChangay.h"

#include "application/tests/FixtureAppli.h"

#include <gtest/gtest.h>

namespace {

class ReceveurLangueEssai : public AppliEssai {};

TEST_F(ReceveurLangueEssai, LaQuestionPasseParLAppliEtLeReceveurRepondUneFois) {
    CreeAppliDemarree();
    FenPreferences fenetre;
    bool fini = false;
    ReceveurLangueAffichageAChangay::Demande(fenetre, [&] { fini = true; });
    ASSERT_EQ(afficheur.questions.size(), 1u);
    ASSERT_NE(afficheur.dernierReceveur, nullptr);
    EXPECT_EQ(afficheur.questions[0].boutons.titres.size(), 2u);
    afficheur.dernierReceveur->RecoisReponse(kBoutonTitre2); // "Maintenant"
    EXPECT_TRUE(fini);
    EXPECT_EQ(doubles::Compte(journal, "hote:relance"), 1);
}

} // namespace
