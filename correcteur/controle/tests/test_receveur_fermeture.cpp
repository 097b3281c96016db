// The answer to the closing warning acts on the corrector only while it exists.

#include "correcteur/controle/ReceveurPeutFermerFenetre.h"
#include "FenetreEnregistreuse.h"

#include <gtest/gtest.h>

namespace {

// Plays the corrector's part: it owns the targets the receiver acts on, counts each action, and
// lets go of the targets from inside the closing action itself.
class ReceveurFermeture : public ::testing::Test {
protected:
    ReceveurFermeture() {
        mesCibles->fenetre = &maFenetre;
        mesCibles->revoisTypographie = [this] { ++monRevoir; };
        // This function is stored in the very object it releases, so the count goes up first,
        // while the captured pointer is sure to be readable.
        mesCibles->ferme = [this] {
            ++monFerme;
            mesCibles.reset(); // the controller deletes itself while the answer runs
        };
    }
    std::vector<std::string> Noms() const {
        std::vector<std::string> noms;
        for (const auto& a : maFenetre.mesAppels)
            noms.push_back(a.nom);
        return noms;
    }

    FenetreEnregistreuse maFenetre;
    // The fixture holds the owning reference, so a reset here stands for the corrector's end.
    // Declared after the window, the targets are destroyed before it and their raw pointer to it
    // never dangles.
    std::shared_ptr<CiblesFermeture> mesCibles = std::make_shared<CiblesFermeture>();
    int monRevoir = 0;
    int monFerme = 0;
};

TEST(ReceveurFermetureBoutons, ChaqueBoutonFaitSonAction) {
    struct Cas {
        unsigned bouton;
        int revoir, ferme;
        std::size_t reponses;
    };
    // Both known buttons also send the window one reply; 0x20000 and 0 run neither action and send
    // none.
    const Cas cas[] = {
        {ReceveurPeutFermerFenetre::kBoutonFermer, 0, 1, 1},
        {ReceveurPeutFermerFenetre::kBoutonRevoir, 1, 0, 1},
        {0x20000, 0, 0, 0},
        {0, 0, 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.bouton);
        FenetreEnregistreuse fenetre;
        auto cibles = std::make_shared<CiblesFermeture>();
        int revoir = 0, ferme = 0;
        cibles->fenetre = &fenetre;
        cibles->revoisTypographie = [&revoir] { ++revoir; };
        cibles->ferme = [&ferme] { ++ferme; };
        ReceveurPeutFermerFenetre(cibles).RecoisReponse(c.bouton);
        EXPECT_EQ(revoir, c.revoir);
        EXPECT_EQ(ferme, c.ferme);
        EXPECT_EQ(fenetre.Appels("RepondsDemandeQuitter").size(), c.reponses);
    }
}

TEST_F(ReceveurFermeture, FermerPendantLaReponseNeLaisseRienDePendant) {
    const ReceveurPeutFermerFenetre receveur(mesCibles);
    receveur.RecoisReponse(ReceveurPeutFermerFenetre::kBoutonFermer);
    EXPECT_EQ(monFerme, 1);
    EXPECT_EQ(mesCibles, nullptr);
    receveur.RecoisReponse(ReceveurPeutFermerFenetre::kBoutonFermer); // a second answer: nothing
    EXPECT_EQ(monFerme, 1);
    // A single entry shows that the first answer reached the window once and the second not at
    // all.
    EXPECT_EQ(Noms(), std::vector<std::string>{"RepondsDemandeQuitter"});
}

TEST_F(ReceveurFermeture, UneReponseApresLaFermetureNeFaitRien) {
    const ReceveurPeutFermerFenetre receveur(mesCibles);
    mesCibles.reset(); // the corrector closed before the user answered
    receveur.RecoisReponse(ReceveurPeutFermerFenetre::kBoutonRevoir);
    receveur.RecoisReponse(ReceveurPeutFermerFenetre::kBoutonFermer);
    EXPECT_EQ(monRevoir, 0);
    EXPECT_EQ(monFerme, 0);
    // The window still exists here, yet even the reply to it depends on the targets being alive.
    EXPECT_TRUE(maFenetre.mesAppels.empty());
}

} // namespace
