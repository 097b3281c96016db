// The personal-dictionaries controller and the application: what the dictionaries changed reaches
// the correctors, and the login agent is asked to read them again.

#include "application/tests/FixtureAppli.h"
#include "dicoperso/CtrlFenetreDicoPerso.h"
#include "lexivor/dicoperso/tests/DossierEssaiDicoPerso.h"
#include "DoublesFenetreDicoPerso.h"

#include <gtest/gtest.h>

namespace essai_ctrl_dico_perso_appli {

using namespace doubles_dico_perso;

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
        for (const char16_t* forme : {u"bagage", u"valise"}) {
            auto mot = moteur.NouveauMot(2, UniChaine(forme), monNumero);
            ASSERT_TRUE(moteur.EnregistreMotModifiable(*mot, message)) << message.EnUTF8();
        }
        ctrl = std::make_unique<CtrlFenetreDicoPerso>(moteur, &panneau, &mots, &dicos, &fenetre);
        fenetre.ctrl = ctrl.get();
        ctrl->ConstruisListeDicos();
    }
    void TearDown() override {
        ctrl.reset();
        PrefsLingPub::Commun()->MetsPremiereUtilisationDicoPersoFaite(false);
    }

    std::filesystem::path monDossierDicos;
    CtrlDicoPerso moteur{false};
    unsigned char monNumero = kValeurIdentificateurDicoPersoInvalide;
    FenetreEssai fenetre;
    PanneauEditionAbs panneau;
    ListeDicosEssai dicos{fenetre};
    ListeMotsEssai mots{fenetre};
    std::unique_ptr<CtrlFenetreDicoPerso> ctrl;

    const ItemMot* Rangee(const std::string& forme) const {
        for (const ItemMot* r : mots.DonneItems())
            if (r->forme.EnUTF8() == forme)
                return r;
        return nullptr;
    }
    // The user picks a row and types a form the engine refuses (an empty one).
    void EditeMotInvalide(const std::string& forme) {
        mots.SignaleSelectionItem(Rangee(forme));
        ASSERT_EQ(ctrl->DonneMotCourant()->Forme().EnUTF8(), forme);
        CtrlDicoPerso::MotModifiableDicoPerso copie = *ctrl->DonneMotCourant();
        copie.maForme = UniChaine();
        ctrl->ModifieMotCourant(copie, false);
        ASSERT_TRUE(ctrl->DonneMotCourant()->EstModifie());
    }
    std::string FormeStockee(const std::string& forme) const {
        for (const MotDicoPerso& m : moteur.DonneListeMotsDicoPerso(monNumero))
            if (m.Forme().EnUTF8() == forme)
                return forme;
        return "";
    }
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
