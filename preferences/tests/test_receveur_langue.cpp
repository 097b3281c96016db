// The receiver of the relaunch question, answered through the application object's question.

#include "preferences/ReceveurLangueAffichageAChangay.h"

#include "application/tests/FixtureAppli.h"

#include <gtest/gtest.h>

namespace {

class ReceveurLangueEssai : public AppliEssai {};

TEST_F(ReceveurLangueEssai, MaintenantRelancePlusTardLaisseTourner) {
    CreeAppliDemarree();
    ReceveurLangueAffichageAChangay receveur;
    appli->ProposeRelancePourLangue(nullptr, &receveur);
    ASSERT_EQ(afficheur.questions.size(), 1u);
    EXPECT_EQ(afficheur.dernierReceveur, &receveur);
    receveur.RecoisReponse(kBoutonTitre1); // "Plus tard"
    EXPECT_TRUE(journal.empty());
    receveur.RecoisReponse(kBoutonTitre2); // "Maintenant"
    EXPECT_EQ(journal, (doubles::Journal{"hote:relance"}));
}

} // namespace
