// The personal-dictionaries controller and the application: what the dictionaries changed reaches
// the correctors, and the login agent is asked to read them again.

#include "application/tests/FixtureAppli.h"
#include "dicoperso/CtrlFenetreDicoPerso.h"
#include "lexivor/dicoperso/tests/DossierEssaiDicoPerso.h"

#include <gtest/gtest.h>

namespace essai_ctrl_dico_perso_appli {

class CtrlDicoPersoEtAppli : public FixtureAppli, public ::testing::Test {
protected:
    void SetUp() override {
        monDossierDicos = PrepareDossierEssaiDicoPerso(DICOPERSO_ESSAIS, "Appli.");
        PrefsLingPub::Commun()->MetsPremiereUtilisationDicoPersoFaite(true);
        CreeAppliDemarree();
        appli->TraiteRequete(NouveauDocument("docA"), 1, 0, 0);
        fabrique.correcteurs[0]->phrases = 3;
        UniChaine message;
        ASSERT_TRUE(moteur.AjouteNouveauDicoPerso(UniChemin::DepuisNatif((monDossierDicos / "alpha").string()),
                                                  UniChaine(u"alpha"), monNumero, message));
        ctrl = std::make_unique<CtrlFenetreDicoPerso>(moteur, nullptr, nullptr, nullptr);
        ctrl->ConstruisListeDicos();
    }
    void TearDown() override {
        ctrl.reset();
        PrefsLingPub::Commun()->MetsPremiereUtilisationDicoPersoFaite(false);
    }

    std::filesystem::path monDossierDicos;
    CtrlDicoPerso moteur{false};
    unsigned char monNumero = kValeurIdentificateurDicoPersoInvalide;
    std::unique_ptr<CtrlFenetreDicoPerso> ctrl;
};

TEST_F(CtrlDicoPersoEtAppli, LesMotsChangesVontAuxCorrecteursQuandLaFenetreCesseDEtrePrincipale) {
    EXPECT_TRUE(Contient("hote:recharge dico perso "));
    journal.clear();
    UniChaine message;
    auto mot = moteur.NouveauMot(2, UniChaine(u"zorglub"), monNumero);
    ASSERT_TRUE(moteur.EnregistreMotModifiable(*mot, message)) << message.EnUTF8();

    ctrl->FenetreQuittePrincipale();
    EXPECT_EQ(doubles::Compte(journal, "correcteur1:dicos"), 1);
    // Handed over once: the engine keeps nothing pending.
    EXPECT_TRUE(moteur.PrendsChangementsEnAttente().mots.empty());
}

TEST_F(CtrlDicoPersoEtAppli, UnDicoChangeEstRechargeParLAgent) {
    journal.clear();
    ctrl->DicoAChangay(monNumero);
    const std::string identifiant =
        moteur.AttributChainePourDicoPerso(monNumero, CtrlDicoPerso::kChaineIdentifiant).EnUTF8();
    ASSERT_FALSE(identifiant.empty());
    EXPECT_TRUE(Contient("hote:recharge dico perso " + identifiant));
}

} // namespace essai_ctrl_dico_perso_appli
