// The personal-dictionaries controller and the application: what the dictionaries changed reaches
// the correctors, and the login agent is asked to read them again.

#include "FixtureCtrlDicoPerso.h"

namespace essai_ctrl_dico_perso_appli {

using namespace doubles_dico_perso;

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

// A valid edit is saved when the user leaves the word for another row.
TEST_F(CtrlDicoPersoEtAppli, UnMotModifieEstEnregistreEnQuittantLaRangee) {
    mots.SignaleSelectionItem(Rangee("bagage"));
    CtrlDicoPerso::MotModifiableDicoPerso copie = *ctrl->DonneMotCourant();
    copie.MetsForme(UniChaine(u"baguage"));
    ctrl->ModifieMotCourant(copie, false);
    mots.SignaleSelectionItem(Rangee("valise"));
    EXPECT_EQ(FormeStockee("baguage"), "baguage");
    EXPECT_EQ(ctrl->DonneMotCourant()->Forme().EnUTF8(), "valise");
    EXPECT_TRUE(afficheur.questions.empty());
}

// The question's buttons: 0x4000 goes on without the edits, 2 goes back to the word; Escape
// gives 2, so it never throws the user's edits away.
TEST_F(CtrlDicoPersoEtAppli, LaQuestionDesModificationsInvalidesAnnuleVersLeMot) {
    EditeMotInvalide("bagage");
    mots.SignaleSelectionItem(Rangee("valise"));
    ASSERT_EQ(afficheur.questions.size(), 1u);
    const auto& question = afficheur.questions.front();
    EXPECT_EQ(question.info.DonneMessage().EnUTF8(), "Les modifications sont invalides et ne seront pas enregistrées.");
    EXPECT_EQ(question.boutons.jeu, 0x4002u);
    EXPECT_EQ(question.boutons.parDefaut, 2u);
    EXPECT_EQ(question.boutons.annulation, 2u);
    EXPECT_EQ(afficheur.dernierReceveur, &ctrl->DonneReceveurRetireMotCourant());

    // Back to the word: the edit is still there, nothing stored.
    afficheur.dernierReceveur->RecoisReponse(question.boutons.annulation);
    EXPECT_TRUE(ctrl->DonneMotCourant()->EstModifie());
    EXPECT_TRUE(ctrl->DonneMotCourant()->Forme().EstVide());
    EXPECT_EQ(FormeStockee("bagage"), "bagage");

    // Asked again, and this time without the edits: the stored word stays as it was.
    mots.SignaleSelectionItem(Rangee("valise"));
    ASSERT_EQ(afficheur.questions.size(), 2u);
    afficheur.dernierReceveur->RecoisReponse(kBoutonReponseSansModifications);
    EXPECT_FALSE(ctrl->DonneMotCourant()->EstModifie());
    EXPECT_EQ(FormeStockee("bagage"), "bagage");
    EXPECT_EQ(fenetre.fermetures, 0);
}

// Closing the window with a refused word asks; 0x4000 closes, 2 keeps the window and the word.
TEST_F(CtrlDicoPersoEtAppli, FermerAvecUnMotRefuseDemandeDAbord) {
    const struct {
        bool quitte;
        unsigned reponse;
        int fermetures;
    } cas[] = {{false, kBoutonReponseSansModifications, 1}, {false, 2, 0}, {true, kBoutonReponseSansModifications, 1},
               {true, 2, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.quitte) + " " + std::to_string(c.reponse));
        afficheur.questions.clear();
        fenetre.fermetures = 0;
        ctrl->MetsQuitteEnCours(c.quitte);
        EditeMotInvalide("bagage");
        // At quit too the refused word is not dropped silently: the quit waits for the answer.
        EXPECT_FALSE(ctrl->PeutFermerFenetre());
        ASSERT_EQ(afficheur.questions.size(), 1u);
        afficheur.dernierReceveur->RecoisReponse(c.reponse);
        EXPECT_EQ(fenetre.fermetures, c.fermetures);
        EXPECT_EQ(FormeStockee("bagage"), "bagage");
        if (c.reponse == 2) {
            EXPECT_TRUE(ctrl->DonneMotCourant()->Forme().EstVide());
            // Give the word back its form so the next case starts from the stored one.
            ctrl->AnnuleMotCourant(ctrl->DonneMotCourant());
            ctrl->RetablisMotParDefaut();
        }
    }
    ctrl->MetsQuitteEnCours(false);
}

} // namespace essai_ctrl_dico_perso_appli
