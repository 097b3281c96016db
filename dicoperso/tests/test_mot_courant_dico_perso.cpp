// The word the personal-dictionaries window edits, over the real engine: selection, the panel's
// edits, new words, messages; and the process-wide window handing the application's requests to
// the controller it owns.

#include "FixtureCtrlDicoPerso.h"
#include "lexivor/MotPourAjoutDuCorrecteur.h"

#include <algorithm>

namespace essai_mot_courant_dico_perso {

using namespace doubles_dico_perso;
using Mot = CtrlDicoPerso::MotModifiableDicoPerso;

class MotCourantDicoPerso : public CtrlDicoPersoEtAppli {
protected:
    void SetUp() override {
        CtrlDicoPersoEtAppli::SetUp();
        mots.rapporte = true;
        dicos.rapporte = true;
    }
    // The panel's edit: a copy of the current word, changed.
    template <class F> void Edite(F change) {
        Mot copie = *ctrl->DonneMotCourant();
        change(copie);
        ctrl->ModifieMotCourant(copie, false);
    }
    std::vector<std::string> Messages(bool memeMot) {
        std::vector<std::string> textes;
        for (const DAlerteInfo& m : ctrl->DonneMessagesMotCourant(memeMot))
            textes.push_back(m.DonneMessage().EnUTF8());
        return textes;
    }
};

// The list reports the selection the controller makes of the edited row: the edit stays.
TEST_F(MotCourantDicoPerso, SelectionnerLaRangeeEditeeNeLaRechargePas) {
    mots.SignaleSelectionItem(Rangee("bagage"));
    const auto courant = ctrl->DonneMotCourant();
    mots.SignaleSelectionItem(Rangee("bagage"));
    EXPECT_EQ(ctrl->DonneMotCourant(), courant);

    Edite([](Mot& m) { m.MetsForme(UniChaine(u"bagagiste")); });
    EXPECT_EQ(ctrl->DonneMotCourant()->Forme().EnUTF8(), "bagagiste");
    EXPECT_TRUE(ctrl->DonneMotCourant()->EstModifie());
    ASSERT_EQ(ctrl->DonneSelectionMots().size(), 1u);
    EXPECT_EQ(ctrl->DonneSelectionMots().front()->forme.EnUTF8(), "bagagiste");
    EXPECT_EQ(FormeStockee("bagage"), "bagage");
}

// A word saved when the window stops being main stays selected, on its stored row: the commands
// that act on the selection still reach it.
TEST_F(MotCourantDicoPerso, LeMotEnregistreResteSelectionne) {
    mots.SignaleSelectionItem(Rangee("bagage"));
    Edite([](Mot& m) { m.MetsForme(UniChaine(u"bagages")); });
    ctrl->FenetreQuittePrincipale();
    EXPECT_EQ(FormeStockee("bagages"), "bagages");
    ASSERT_EQ(ctrl->DonneSelectionMots().size(), 1u);
    EXPECT_EQ(ctrl->DonneSelectionMots().front(), Rangee("bagages"));
    mots.focus = true;
    ctrl->DispatcheActionDicoPerso(kActionSupprimer);
    EXPECT_EQ(afficheur.questions.size(), 1u);
}

// Action 9 makes an empty word; left empty for another row, it goes without a question.
TEST_F(MotCourantDicoPerso, UnNouveauMotLaisseVideEstAbandonneSansQuestion) {
    ctrl->DispatcheActionDicoPerso(kActionAjouterMot);
    ASSERT_TRUE(ctrl->DonneMotCourant()->EstNouveau());
    EXPECT_EQ(mots.DonneItems().size(), 3u);
    mots.SignaleSelectionItem(Rangee("valise"));
    EXPECT_TRUE(afficheur.questions.empty());
    EXPECT_EQ(mots.DonneItems().size(), 2u);
    EXPECT_EQ(ctrl->DonneMotCourant()->Forme().EnUTF8(), "valise");
    EXPECT_EQ(moteur.DonneTailleListeMotsDicoPerso(monNumero), 2);
}

// The language filter gives a new word its language: 1 French, 2 English, 0 multilingual.
TEST_F(MotCourantDicoPerso, LeFiltreDonneSaLangueAuNouveauMot) {
    const struct {
        int filtre;
        unsigned masque;
    } cas[] = {{2, 4}, {1, 2}, {0, 1}};
    for (const auto& c : cas) {
        ctrl->MetsFiltreLangue(c.filtre);
        ctrl->DispatcheActionDicoPerso(kActionAjouterMot);
        EXPECT_EQ(ctrl->DonneMotCourant()->DonneMasqueLangue(), c.masque) << c.filtre;
        mots.SignaleSelectionItem(Rangee("valise"));
    }
}

// The first form typed in a new word gives the engine's generic definition to each of its
// languages; a French-and-English word gets both.
TEST_F(MotCourantDicoPerso, LaPremiereFormeDonneLaDefinitionGenerique) {
    const struct {
        unsigned masque;
        std::vector<eLangue> langues;
    } cas[] = {{6, {kFrancais, kAnglais}}, {2, {kFrancais}}, {4, {kAnglais}}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.masque);
        ctrl->DispatcheActionDicoPerso(kActionAjouterMot);
        Edite([&](Mot& m) { m.MetsMasqueLangue(c.masque); });
        ctrl->CommenceSaisieForme();
        EXPECT_TRUE(ctrl->FormeEnAttente());
        Edite([](Mot& m) { m.MetsForme(UniChaine(u"zorglub")); });
        const auto& definitions = ctrl->DonneMotCourant()->DonneDefinitions();
        ASSERT_EQ(definitions.size(), c.langues.size());
        for (eLangue langue : c.langues)
            EXPECT_EQ(definitions.at(langue), moteur.DonneDefGeneriqueAvecChaine(UniChaine(u"zorglub")));
        ctrl->TermineSaisieForme();
        EXPECT_FALSE(ctrl->FormeEnAttente());
        mots.SignaleSelectionItem(Rangee("valise"));
    }
    // Each word was saved when the user left it.
    EXPECT_EQ(CompteStockes(monNumero, "zorglub"), 3);
}

// A refused word stops the creation of a new one; 0x4000 drops it and the creation goes on.
TEST_F(MotCourantDicoPerso, LaCreationReprendApresLaQuestion) {
    EditeMotInvalide("bagage");
    ctrl->DispatcheActionDicoPerso(kActionAjouterMot);
    ASSERT_EQ(afficheur.questions.size(), 1u);
    EXPECT_FALSE(ctrl->DonneMotCourant()->EstNouveau());
    afficheur.dernierReceveur->RecoisReponse(kBoutonReponseSansModifications);
    EXPECT_TRUE(ctrl->DonneMotCourant()->EstNouveau());
    EXPECT_EQ(FormeStockee("bagage"), "bagage");
}

// The word's state or the invalid edit first, then read-only, then deactivated.
TEST_F(MotCourantDicoPerso, LesMessagesDansLeurOrdre) {
    ItemDicoPerso* entree = ctrl->TrouveEntree(monNumero);
    entree->monVerifieEcriture = false;
    entree->monLectureSeule = true;
    moteur.MetsInfoAttributDicoPerso(monNumero, CtrlDicoPerso::kAttributActif, false);
    EditeMotInvalide("bagage");
    const std::string invalide = "Les modifications sont invalides et ne seront pas enregistrées.";
    const std::string lectureSeule = "Ce dictionnaire personnel est en lecture seule.";
    EXPECT_EQ(Messages(true), (std::vector<std::string>{invalide, lectureSeule}));
    EXPECT_EQ(Messages(false),
              (std::vector<std::string>{invalide, lectureSeule, "Ce dictionnaire personnel est désactivé."}));
    EXPECT_EQ(panneau.messages.size(), 2u);
}

// A word stored twice: the second tells it, with no-break spaces inside the guillemets.
TEST_F(MotCourantDicoPerso, LEtatDuMotStockeEstExplique) {
    const unsigned char beta = CreeDico("beta", {"truc", "truc"});
    Construis();
    mots.rapporte = true;
    ctrl->MetsSelectionDicos({beta}, true);
    const ItemMot* seconde = nullptr;
    for (const ItemMot* r : mots.DonneItems())
        if (r->etat == 2)
            seconde = r;
    ASSERT_NE(seconde, nullptr);
    mots.SignaleSelectionItem(seconde);
    const auto messages = ctrl->DonneMessagesMotCourant(true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].DonneMessage().EnUTF8(), "«\u00a0truc\u00a0» est déjà dans ce dictionnaire.");
    EXPECT_EQ(messages[0].DonneTypeDialogue(), DAlerteInfo::kTypeDialogueQuestion);
    EXPECT_FALSE(messages[0].DonneExplication().EstVide());
    // Edited, the word's state no longer speaks.
    EXPECT_TRUE(ctrl->DonneMessageEtatMot(Mot()).EstVide());
}

// With no dictionary that may receive it, a word sent by another module first creates one.
TEST_F(MotCourantDicoPerso, UnMotEnvoyeSansDictionnaireEnCreeUn) {
    moteur.SupprimeDico(monNumero);
    Construis();
    ASSERT_EQ(ctrl->DonneDicoCible(false), kValeurIdentificateurDicoPersoInvalide);
    ctrl->AjouteMot(kValeurIdentificateurDicoPersoInvalide, UniChaine(u"zorglub"));
    ASSERT_EQ(moteur.ListeDicosPersosOuverts().size(), 1u);
    const unsigned char cree = moteur.ListeDicosPersosOuverts().front();
    EXPECT_EQ(CompteStockes(cree, "zorglub"), 1);
    EXPECT_EQ(ctrl->DonneSelectionDicos(), std::vector<int>{cree});
    EXPECT_EQ(ctrl->DonneMotCourant()->Forme().EnUTF8(), "zorglub");
    EXPECT_EQ(mots.Formes(), std::vector<std::string>{"zorglub"});
}

// Opening the window on a word by its form keeps the selected dictionary; a missing dictionary
// anywhere brings the help that can be silenced.
TEST_F(MotCourantDicoPerso, OuvrirSurUneFormeGardeLeDictionnaire) {
    CreeDico("beta", {"valise"});
    CreeDico("parti", {"x"});
    RechargeSans({"parti"});
    mots.rapporte = true;
    dicos.rapporte = true;
    const std::vector<int> selection = ctrl->DonneSelectionDicos();
    ctrl->AfficheMotParForme(UniChaine(u"valise"));
    EXPECT_EQ(ctrl->DonneSelectionDicos(), selection);
    EXPECT_EQ(ctrl->DonneMotCourant()->Forme().EnUTF8(), "valise");
    EXPECT_EQ(afficheur.cles, std::vector<std::string>{"NePlusAfficherDialogueAideDicoPersoNonChargay"});
    // It names the command that shows the file, as the menus title it.
    ASSERT_FALSE(afficheur.alertes.empty());
    EXPECT_NE(afficheur.alertes.back().info.DonneExplication().EnUTF8().find("« Afficher dans le gestionnaire de fichiers »"),
              std::string::npos);
}

// Only the words the engine saved get a row; the others are reported with their count and the
// first reason.
TEST_F(MotCourantDicoPerso, SeulsLesMotsEnregistresSontListes) {
    const auto bon = moteur.NouveauMot(2, UniChaine(u"zorglub"), monNumero);
    const auto vide = moteur.NouveauMot(2, UniChaine(), monNumero);
    ctrl->AjouteMotsCrees({bon, vide}, true);
    EXPECT_EQ(mots.Formes(), (std::vector<std::string>{"bagage", "valise", "zorglub"}));
    EXPECT_EQ(moteur.DonneTailleListeMotsDicoPerso(monNumero), 3);
    ASSERT_EQ(afficheur.alertes.size(), 1u);
    EXPECT_EQ(afficheur.alertes.back().info.DonneTypeDialogue(), DAlerteInfo::kTypeDialogueQuestion);
    EXPECT_EQ(afficheur.alertes.back().info.DonneMessage().EnUTF8(), "1 mot n’a pas pu être ajouté.");
    EXPECT_FALSE(afficheur.alertes.back().info.DonneExplication().EstVide());
}

// Several words sent at once are saved and appended, selected together; one word is saved, read
// back and becomes current.
TEST_F(MotCourantDicoPerso, DesMotsEnvoyesSontEnregistresEtSelectionnes) {
    ctrl->AjouteMots(monNumero, {rdico::MotPourAjoutDuCorrecteur(UniChaine(u"zorglub"), kFrancais, nullptr),
                                 rdico::MotPourAjoutDuCorrecteur(UniChaine(u"bidule"), kFrancais, nullptr)});
    EXPECT_EQ(CompteStockes(monNumero, "zorglub"), 1);
    EXPECT_EQ(CompteStockes(monNumero, "bidule"), 1);
    std::vector<std::string> selection;
    for (const ItemMot* r : ctrl->DonneSelectionMots())
        selection.push_back(r->forme.EnUTF8());
    std::sort(selection.begin(), selection.end());
    EXPECT_EQ(selection, (std::vector<std::string>{"bidule", "zorglub"}));

    ctrl->AjouteMot(monNumero, UniChaine(u"machin"));
    EXPECT_EQ(CompteStockes(monNumero, "machin"), 1);
    EXPECT_FALSE(ctrl->DonneMotCourant()->EstNouveau());
    EXPECT_EQ(ctrl->DonneMotCourant()->Forme().EnUTF8(), "machin");
    EXPECT_FALSE(ctrl->DonneMotCourant()->EstModifie());
}

// The target: the selected dictionary only when loaded and writable; else the first writable entry
// of "Mes dictionnaires".
TEST_F(MotCourantDicoPerso, LeDicoCibleEstUnDicoChargeModifiable) {
    CreeDico("beta", {"truc"});
    CreeDico("parti", {"x"});
    RechargeSans({"parti"});
    const unsigned char beta = Entree("beta")->monNumero;
    dicos.rapporte = true;
    mots.rapporte = true;
    const unsigned char premier = ctrl->DonneDicosCibles().front().second;
    ASSERT_EQ(premier, Entree("alpha")->monNumero);
    ctrl->MetsSelectionDicos({Entree("parti")->monIdentificateur}, true);
    EXPECT_EQ(ctrl->DonneDicoCible(false), premier);
    ctrl->MetsSelectionDicos({beta}, true);
    EXPECT_EQ(ctrl->DonneDicoCible(false), beta);
    ctrl->MetsSelectionDicos({}, true);
    EXPECT_EQ(ctrl->DonneDicoCible(false), premier);
}

// Words whose status changed: messages 24 and 25 of the application, once, and the marks cleared.
TEST_F(MotCourantDicoPerso, LesMotsChangesDeStatutSontSignales) {
    moteur.MetsInfoAttributDicoPerso(monNumero, CtrlDicoPerso::kAttributStatutsChanges, true);
    ctrl->SignaleMotsChangesDeStatut(false);
    ASSERT_EQ(afficheur.alertes.size(), 1u);
    EXPECT_EQ(afficheur.alertes.back().info.DonneMessage().EnUTF8(), "Un ou plusieurs mots ont changé de statut.");
    EXPECT_EQ(afficheur.alertes.back().info.DonneExplication().EnUTF8(),
              "Vérifier les mots ayant une alerte dans la liste des mots.");
    EXPECT_FALSE(moteur.AInfoAttributDicoPerso(monNumero, CtrlDicoPerso::kAttributStatutsChanges));
    ctrl->SignaleMotsChangesDeStatut(false);
    EXPECT_EQ(afficheur.alertes.size(), 1u);
}

// ---- The process-wide window and its controller

class FenetreGlobaleDicoPerso;
FenetreGlobaleDicoPerso* theFixture = nullptr;
FenDicoPersoAbs* CreeFenetre();

class FenetreGlobaleDicoPerso : public MotCourantDicoPerso {
protected:
    void SetUp() override {
        MotCourantDicoPerso::SetUp();
        Detruis();
        theFixture = this;
        FenDicoPersoAbs::MetsFonctionCreation(&CreeFenetre);
    }
    void TearDown() override {
        FenDicoPersoAbs::DetruisGlobal();
        FenDicoPersoAbs::MetsFonctionCreation(nullptr);
        MotCourantDicoPerso::TearDown();
    }
    friend FenDicoPersoAbs* CreeFenetre();
};

FenDicoPersoAbs* CreeFenetre() {
    auto* fenetre = new FenetreEssai;
    fenetre->PrendsCtrl(std::make_unique<CtrlFenetreDicoPerso>(theFixture->moteur, &theFixture->panneau,
                                                               &theFixture->mots, &theFixture->dicos, fenetre));
    fenetre->ctrl->ConstruisListeDicos();
    return fenetre;
}

TEST_F(FenetreGlobaleDicoPerso, LaFenetreTransmetEtPossedeSonCtrl) {
    FenDicoPersoAbs* fenetre = FenDicoPersoAbs::Global();
    auto* c = static_cast<CtrlFenetreDicoPerso*>(fenetre->DonneCtrl());
    ASSERT_NE(c, nullptr);

    // The word at the cursor elsewhere, blanks around it.
    fenetre->AfficheDicoNomme(UniChaine(u"  valise "));
    EXPECT_EQ(c->DonneMotCourant()->Forme().EnUTF8(), "valise");
    EXPECT_EQ(c->DonneSelectionDicos(), std::vector<int>{monNumero});

    // One word sent by the corrector: saved, read back, current.
    fenetre->AjouteMot(UniChaine(u"zorglub"), monNumero);
    EXPECT_EQ(CompteStockes(monNumero, "zorglub"), 1);
    EXPECT_EQ(c->DonneMotCourant()->Forme().EnUTF8(), "zorglub");
    EXPECT_FALSE(c->DonneMotCourant()->EstNouveau());

    // A word named by its identifier string.
    MotDicoPerso valise;
    for (const MotDicoPerso& m : moteur.DonneListeMotsDicoPerso(monNumero))
        if (m.Forme().EnUTF8() == "valise")
            valise = m;
    fenetre->AfficheMotPourIdent(CtrlDicoPerso::DonneIdentifiantMot(
        moteur.AttributChainePourDicoPerso(monNumero, CtrlDicoPerso::kChaineIdentifiant), valise.Identificateur()));
    EXPECT_EQ(c->DonneMotCourant()->Forme().EnUTF8(), "valise");

    // Nothing to add: told, nothing added.
    fenetre->AjouteMots({}, monNumero);
    ASSERT_FALSE(afficheur.alertes.empty());
    EXPECT_EQ(afficheur.alertes.back().info.DonneMessage().EnUTF8(), "Aucun mot n’a été ajouté.");

    EXPECT_TRUE(fenetre->PeutFermerFenetre());
    // Gone with the window: the rows shown went back to the controller first.
    FenDicoPersoAbs::DetruisGlobal();
    EXPECT_TRUE(mots.DonneItems().empty());
}

} // namespace essai_mot_courant_dico_perso
