// The actions of the personal-dictionaries window over the real engine: what each selection
// enables, and what deleting, removing, duplicating, activating and showing a file do.

#include "FixtureCtrlDicoPerso.h"

#include <algorithm>

namespace essai_actions_dico_perso {

using namespace doubles_dico_perso;
namespace fs = std::filesystem;

class ActionsDicoPerso : public CtrlDicoPersoEtAppli {
protected:
    std::string Actives(const std::vector<int>& codes) const {
        std::string texte;
        for (int code : codes)
            texte += fenetre.EstActionActive(code) ? '1' : '0';
        return texte;
    }
    const doubles::AlerteVue& DerniereQuestion() const { return afficheur.questions.back(); }
};

// Codes 9 add a word, 6 rename, 7 activate, 8 deactivate, 0 import, 13 show the file, 14 rebuild,
// 1 export, by the selection and whether the list of dictionaries is shown.
TEST_F(ActionsDicoPerso, LesActionsSuiventLaSelection) {
    moteur.MetsInfoAttributDicoPerso(CreeDico("beta", {"truc"}), CtrlDicoPerso::kAttributActif, false);
    CreeDico("parti", {"x"});
    CreeGlossaire();
    RechargeSans({"parti"});
    const int alpha = Entree("alpha")->monIdentificateur;
    const int inactif = Entree("beta")->monIdentificateur;
    const int parti = Entree("parti")->monIdentificateur;
    const int glossaire = Entree("Chimie")->monIdentificateur;
    ASSERT_TRUE(Entree("parti")->EstInaccessible());
    ASSERT_TRUE(Entree("Chimie")->EstGlossaire());

    const std::vector<int> codes = {kActionAjouterMot, kActionRenommer,         kActionActiver,   kActionDesactiver,
                                    kActionImporter,   kActionAfficherDossier, kActionReconstruire, kActionExporter};
    const struct {
        const char* cas;
        std::vector<int> selection;
        bool listeAffichee;
        const char* actives;
    } cas[] = {
        {"modifiable", {alpha}, true, "11011111"},
        {"liste masquee", {alpha}, false, "10001111"},
        {"inactif", {inactif}, true, "11101111"},
        {"introuvable", {parti}, true, "00000100"},
        {"glossaire", {glossaire}, true, "00010100"},
        {"deux", {alpha, inactif}, true, "00110000"},
        {"aucun", {}, true, "00000000"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        fenetre.colonneDicos = c.listeAffichee;
        ctrl->MetsSelectionDicos(c.selection, true);
        EXPECT_EQ(Actives(codes), c.actives);
    }
}

// Export needs a word the engine holds: a dictionary whose only word is a new one stays disabled.
TEST_F(ActionsDicoPerso, ExporterDemandeUnMotEnregistre) {
    const unsigned char vide = CreeDico("vide", {});
    Construis();
    ctrl->MetsSelectionDicos({vide}, true);
    mots.rapporte = true;
    ctrl->DispatcheActionDicoPerso(kActionAjouterMot);
    ASSERT_TRUE(ctrl->DonneMotCourant()->EstNouveau());
    ctrl->ActualiseActions();
    EXPECT_FALSE(fenetre.EstActionActive(kActionExporter));
    ctrl->MetsSelectionDicos({monNumero}, true);
    EXPECT_TRUE(fenetre.EstActionActive(kActionExporter));
}

// Delete: with the list of words in focus, the words after the question; with the list of
// dictionaries, removal (and for writable ones, deletion of the files); with neither, nothing.
TEST_F(ActionsDicoPerso, SupprimerDesMots) {
    mots.focus = true;
    mots.SignaleSelectionItem(Rangee("bagage"));
    ctrl->DispatcheActionDicoPerso(kActionSupprimer);
    ASSERT_EQ(afficheur.questions.size(), 1u);
    EXPECT_EQ(DerniereQuestion().info.DonneMessage().EnUTF8(),
              "Voulez-vous réellement supprimer de façon permanente le mot sélectionné?");
    EXPECT_EQ(DerniereQuestion().boutons.jeu, 0x280u);
    EXPECT_EQ(DerniereQuestion().boutons.parDefaut, 0x80u);
    EXPECT_EQ(DerniereQuestion().boutons.annulation, 0x200u);

    afficheur.dernierReceveur->RecoisReponse(0x200);
    EXPECT_EQ(CompteStockes(monNumero, "bagage"), 1);
    afficheur.dernierReceveur->RecoisReponse(0x80);
    EXPECT_EQ(CompteStockes(monNumero, "bagage"), 0);
    EXPECT_EQ(mots.Formes(), std::vector<std::string>{"valise"});
    EXPECT_TRUE(ctrl->MotCourantEstParDefaut());

    // The last word gone, the list shows "Aucun mot".
    mots.SignaleSelectionItem(Rangee("valise"));
    ctrl->SupprimeMotsSelectionnes();
    EXPECT_EQ(mots.Formes(), std::vector<std::string>{"Aucun mot"});
    EXPECT_EQ(ctrl->TrouveEntree(monNumero)->monNombreMots, 0);

    // Neither list in focus: no question, nothing deleted.
    mots.focus = false;
    ctrl->DispatcheActionDicoPerso(kActionSupprimer);
    EXPECT_EQ(afficheur.questions.size(), 1u);
}

TEST_F(ActionsDicoPerso, SupprimerDesDictionnaires) {
    CreeDico("beta", {"truc"});
    CreeDico("parti", {"x"});
    CreeGlossaire();
    RechargeSans({"parti"});
    dicos.focus = true;
    const auto fichier = [&](const char* nom) { return fs::exists(monDossierDicos / nom); };
    const int beta = Entree("beta")->monIdentificateur;

    // A glossary in the selection disables the command.
    ctrl->MetsSelectionDicos({beta, Entree("Chimie")->monIdentificateur}, true);
    ctrl->DispatcheActionDicoPerso(kActionSupprimer);
    EXPECT_TRUE(afficheur.questions.empty());

    // Writable: remove or delete, titled buttons; "Supprimer" deletes the files too.
    ctrl->MetsSelectionDicos({beta}, true);
    ctrl->DispatcheActionDicoPerso(kActionSupprimer);
    ASSERT_EQ(afficheur.questions.size(), 1u);
    EXPECT_EQ(DerniereQuestion().info.DonneTypeDialogue(), DAlerteInfo::kTypeDialogueInformation);
    EXPECT_EQ(DerniereQuestion().boutons.jeu, 0x50002u);
    EXPECT_EQ(DerniereQuestion().boutons.parDefaut, 0x10000u);
    EXPECT_EQ(DerniereQuestion().boutons.annulation, 2u);
    ASSERT_EQ(DerniereQuestion().boutons.titres.size(), 2u);
    EXPECT_EQ(DerniereQuestion().boutons.titres[1].titre.EnUTF8(), "Supprimer");
    ASSERT_TRUE(fichier("beta.qlf"));
    afficheur.dernierReceveur->RecoisReponse(2);
    EXPECT_NE(Entree("beta"), nullptr);
    afficheur.dernierReceveur->RecoisReponse(0x40000);
    EXPECT_FALSE(fichier("beta.qlf"));
    EXPECT_EQ(Entree("beta"), nullptr);
    EXPECT_TRUE(ctrl->DonneSelectionDicos().empty());
    EXPECT_EQ(std::count(dicos.dessins.begin(), dicos.dessins.end(), 2), 1);

    // With an inaccessible one: only taken out of the list, no "Supprimer", and the setting string
    // forgets it.
    const std::string identifiantParti = Entree("parti")->monIdentifiant.EnUTF8();
    ctrl->SauvegardeReglageDicoPerso();
    ASSERT_NE(prefsLing.DonneDicoPerso().EnUTF8().find(identifiantParti), std::string::npos);
    ctrl->MetsSelectionDicos({Entree("parti")->monIdentificateur, Entree("alpha")->monIdentificateur}, true);
    ctrl->DispatcheActionDicoPerso(kActionSupprimer);
    ASSERT_EQ(afficheur.questions.size(), 2u);
    EXPECT_EQ(DerniereQuestion().info.DonneTypeDialogue(), DAlerteInfo::kTypeDialogueQuestion);
    EXPECT_EQ(DerniereQuestion().boutons.jeu, 0x4002u);
    // Its default is one of the buttons it shows.
    EXPECT_EQ(DerniereQuestion().boutons.parDefaut, 0x4000u);
    EXPECT_TRUE(DerniereQuestion().boutons.titres.empty());
    afficheur.dernierReceveur->RecoisReponse(0x4000);
    EXPECT_TRUE(fichier("alpha.qlf"));
    EXPECT_EQ(prefsLing.DonneDicoPerso().EnUTF8().find(identifiantParti), std::string::npos);
    // The last one gone: "Aucun dictionnaire".
    ASSERT_EQ(ctrl->DonneSections().at(CtrlFenetreDicoPerso::kSectionDicos).size(), 1u);
    EXPECT_EQ(ctrl->DonneSections().at(CtrlFenetreDicoPerso::kSectionDicos).front(), ctrl->DonneEntreeAucunDico());
}

// From the menu the copies join the list, selected; a drop onto another dictionary copies there
// after the question, and a move asks nothing and deletes the dragged word.
TEST_F(ActionsDicoPerso, DupliquerEtDeplacer) {
    mots.rapporte = true;
    mots.SignaleSelectionItem(Rangee("bagage"));
    ctrl->DispatcheActionDicoPerso(kActionDupliquer);
    ASSERT_EQ(afficheur.questions.size(), 1u);
    EXPECT_EQ(DerniereQuestion().info.DonneMessage().EnUTF8(), "Présence de mots identiques");
    EXPECT_EQ(DerniereQuestion().boutons.jeu, 3u);
    afficheur.dernierReceveur->RecoisReponse(1);
    EXPECT_EQ(CompteStockes(monNumero, "bagage"), 2);
    const auto formes = mots.Formes();
    EXPECT_EQ(std::count(formes.begin(), formes.end(), "bagage"), 2);
    ASSERT_EQ(ctrl->DonneSelectionMots().size(), 1u);
    EXPECT_EQ(ctrl->DonneSelectionMots().front()->forme.EnUTF8(), "bagage");
    EXPECT_NE(ctrl->DonneSelectionMots().front()->identificateur, Rangee("bagage")->identificateur);

    const unsigned char beta = CreeDico("beta", {});
    Construis();
    mots.SignaleSelectionItem(Rangee("valise"));
    // A cancelled drop leaves no target behind.
    ctrl->DeposeMotsSurDico(true, ctrl->TrouveEntree(beta));
    afficheur.dernierReceveur->RecoisReponse(2);
    EXPECT_EQ(ctrl->DonneReceveurDuplique().monCible, kValeurIdentificateurDicoPersoInvalide);
    EXPECT_EQ(CompteStockes(beta, "valise"), 0);
    ctrl->DeposeMotsSurDico(true, ctrl->TrouveEntree(beta));
    ASSERT_EQ(afficheur.questions.size(), 3u);
    afficheur.dernierReceveur->RecoisReponse(1);
    EXPECT_EQ(CompteStockes(beta, "valise"), 1);
    EXPECT_EQ(CompteStockes(monNumero, "valise"), 1);

    mots.SignaleSelectionItem(Rangee("valise"));
    ctrl->DeposeMotsSurDico(false, ctrl->TrouveEntree(beta));
    EXPECT_EQ(afficheur.questions.size(), 3u);
    EXPECT_EQ(CompteStockes(beta, "valise"), 2);
    EXPECT_EQ(CompteStockes(monNumero, "valise"), 0);
}

TEST_F(ActionsDicoPerso, ActiverDesactiverEtEcrireLeReglage) {
    ctrl->DispatcheActionDicoPerso(kActionDesactiver);
    EXPECT_FALSE(moteur.AInfoAttributDicoPerso(monNumero, CtrlDicoPerso::kAttributActif));
    EXPECT_FALSE(ctrl->TrouveEntree(monNumero)->monActif);
    EXPECT_EQ(prefsLing.DonneDicoPerso(), moteur.DonneChaineReglage());
    EXPECT_TRUE(fenetre.EstActionActive(kActionActiver));
    EXPECT_FALSE(fenetre.EstActionActive(kActionDesactiver));
    ctrl->DispatcheActionDicoPerso(kActionActiver);
    EXPECT_TRUE(ctrl->TrouveEntree(monNumero)->monActif);
}

// Showing a file: the file when it is there; else "Fichier introuvable" and its folder.
TEST_F(ActionsDicoPerso, AfficherLeFichierOuSonDossier) {
    ctrl->DispatcheActionDicoPerso(kActionAfficherDossier);
    ASSERT_EQ(fenetre.journal.size(), 1u);
    EXPECT_EQ(fenetre.journal.back(), "finder " + (monDossierDicos / "alpha.qlf").string());
    fenetre.journal.clear();
    ctrl->AfficheDicoDansFinder(UniChemin::DepuisNatif((monDossierDicos / "parti.qlf").string()));
    ASSERT_FALSE(afficheur.alertes.empty());
    EXPECT_EQ(afficheur.alertes.back().info.DonneMessage().EnUTF8(), "Fichier introuvable");
    EXPECT_EQ(fenetre.journal, std::vector<std::string>{"finder " + monDossierDicos.string()});
}

// Showing the list clears every dictionary's mark that forces it open.
TEST_F(ActionsDicoPerso, AfficherLaListeEffaceLaMarque) {
    moteur.MetsInfoAttributDicoPerso(monNumero, CtrlDicoPerso::kAttributAfficherListe, true);
    fenetre.colonneDicos = true;
    ctrl->DispatcheActionDicoPerso(kActionListeDicos);
    EXPECT_FALSE(moteur.AInfoAttributDicoPerso(monNumero, CtrlDicoPerso::kAttributAfficherListe));
    // Action 4 with the list hidden shows it and creates a dictionary, selected.
    fenetre.colonneDicos = false;
    const auto avant = moteur.ListeDicosPersosOuverts().size();
    ctrl->DispatcheActionDicoPerso(kActionCreerDico);
    EXPECT_TRUE(fenetre.colonneDicos);
    ASSERT_EQ(moteur.ListeDicosPersosOuverts().size(), avant + 1);
    const unsigned char nouveau = moteur.ListeDicosPersosOuverts().back();
    EXPECT_EQ(ctrl->DonneSelectionDicos(), std::vector<int>{nouveau});
    EXPECT_EQ(dicos.selection, std::vector<int>{nouveau});
}

// A glossary: its own section under its display name, counted from the engine, read-only, its words
// not listed, never a target for new words, never renamed, exported or removed; alone, selected first.
TEST_F(ActionsDicoPerso, LesGlossaires) {
    moteur.SupprimeDico(monNumero);
    CreeGlossaire();
    moteur.OuvreDictionnairesPersonnels(UniChaine(), true);
    Construis();
    const auto& sections = ctrl->DonneSections();
    ASSERT_EQ(sections.at(CtrlFenetreDicoPerso::kSectionGlossaires).size(), 1u);
    const ItemDicoPerso* glossaire = sections.at(CtrlFenetreDicoPerso::kSectionGlossaires).front();
    EXPECT_EQ(sections.at(CtrlFenetreDicoPerso::kSectionDicos),
              std::vector<ItemDicoPerso*>{const_cast<ItemDicoPerso*>(ctrl->DonneEntreeAucunDico())});
    EXPECT_EQ(glossaire->DonneNom().EnUTF8(), "Chimie");
    EXPECT_EQ(ctrl->DonneTitreSection(glossaire).EnUTF8(), "Glossaires");
    EXPECT_EQ(glossaire->monNombreMots, 2);
    EXPECT_TRUE(glossaire->monLectureSeule);
    EXPECT_EQ(DonneNomIconeDico(*glossaire).EnUTF8(), "lock14");
    EXPECT_TRUE(glossaire->DonneInfobulle().EstVide());

    EXPECT_EQ(ctrl->DonneSelectionDicos(), std::vector<int>{glossaire->monIdentificateur});
    EXPECT_EQ(mots.Formes(), std::vector<std::string>{"Aucun mot"});
    EXPECT_EQ(ctrl->DonneDicoCible(false), kValeurIdentificateurDicoPersoInvalide);
    const auto cibles = ctrl->DonneDicosCibles();
    ASSERT_EQ(cibles.size(), 1u);
    EXPECT_EQ(cibles.front().second, kValeurIdentificateurDicoPersoInvalide);

    dicos.focus = true;
    ctrl->ActualiseActions();
    EXPECT_EQ(Actives({kActionAjouterMot, kActionRenommer, kActionExporter, kActionSupprimer, kActionImporter,
                       kActionAfficherDossier}),
              "000001");
    // Nothing dropped on it.
    ctrl->DeposeMotsSurDico(true, glossaire);
    EXPECT_TRUE(afficheur.questions.empty());
}

// The enabled codes by selection and focus: 10 duplicate and 11 delete beside the others.
TEST_F(ActionsDicoPerso, LesActionsSuiventLeFocus) {
    const unsigned char lecture = CreeDico("lecture", {"truc"});
    CreeDico("parti", {"x"});
    CreeGlossaire();
    RechargeSans({"parti"});
    ItemDicoPerso* seule = ctrl->TrouveEntree(lecture);
    seule->monVerifieEcriture = false;
    seule->monLectureSeule = true;
    const int alpha = Entree("alpha")->monIdentificateur;
    const int parti = Entree("parti")->monIdentificateur;
    const int glossaire = Entree("Chimie")->monIdentificateur;
    const int aucun = ctrl->DonneEntreeAucunDico()->monIdentificateur;

    const std::vector<int> codes = {kActionAjouterMot, kActionRenommer, kActionImporter, kActionReconstruire,
                                    kActionAfficherDossier, kActionDupliquer, kActionSupprimer};
    enum Focus { kAucun, kDicos, kMots };
    const struct {
        const char* cas;
        std::vector<int> selection;
        bool listeAffichee;
        Focus focus;
        const char* actives;
    } cas[] = {
        {"modifiable, liste des mots", {alpha}, true, kMots, "1111111"},
        {"modifiable, liste des dicos", {alpha}, true, kDicos, "1111111"},
        {"modifiable, sans focus", {alpha}, true, kAucun, "1111110"},
        {"modifiable, liste masquee", {alpha}, false, kMots, "1011111"},
        {"lecture seule, liste des mots", {lecture}, true, kMots, "0000100"},
        {"lecture seule, liste des dicos", {lecture}, true, kDicos, "0000101"},
        {"introuvable", {parti}, true, kDicos, "0000101"},
        {"glossaire", {glossaire}, true, kDicos, "0000100"},
        {"remplacant", {aucun}, true, kDicos, "0000100"},
        {"plusieurs", {alpha, lecture}, true, kDicos, "0000001"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        fenetre.colonneDicos = c.listeAffichee;
        dicos.focus = c.focus == kDicos;
        mots.focus = c.focus == kMots;
        ctrl->MetsSelectionDicos(c.selection, true);
        if (!mots.DonneItems().empty())
            mots.SignaleSelectionItem(mots.DonneItems().front());
        ctrl->ActualiseActions();
        EXPECT_EQ(Actives(codes), c.actives);
    }
}

// A move takes away only the words that reached the other dictionary: dropped on their own
// dictionary, where the engine refuses a copy, the words stay and the refusal is shown.
TEST_F(ActionsDicoPerso, UnDeplacementRefuseLaisseLesMots) {
    mots.rapporte = true;
    mots.SignaleSelectionItems({Rangee("bagage"), Rangee("valise")});
    ASSERT_EQ(ctrl->DonneSelectionMots().size(), 2u);
    ctrl->DeposeMotsSurDico(false, ctrl->TrouveEntree(monNumero));
    EXPECT_TRUE(afficheur.questions.empty());
    EXPECT_EQ(CompteStockes(monNumero, "bagage"), 1);
    EXPECT_EQ(CompteStockes(monNumero, "valise"), 1);
    EXPECT_EQ(mots.Formes(), (std::vector<std::string>{"bagage", "valise"}));
    ASSERT_EQ(afficheur.alertes.size(), 1u);
    EXPECT_EQ(afficheur.alertes.back().info.DonneTypeDialogue(), DAlerteInfo::kTypeDialogueErreur);
    EXPECT_EQ(afficheur.alertes.back().info.DonneMessage().EnUTF8(), "Le mot est déjà dans ce dictionnaire.");
}

// A deletion the engine refuses is shown, and the list shows what the engine then holds.
TEST_F(ActionsDicoPerso, UneSuppressionRefuseeEstSignalee) {
    mots.SignaleSelectionItem(Rangee("bagage"));
    ASSERT_EQ(ctrl->DonneMotCourant()->Forme().EnUTF8(), "bagage");
    // The engine let the dictionary go meanwhile: the edited word is in none.
    moteur.SupprimeDico(monNumero);
    ctrl->SupprimeMotsSelectionnes();
    ASSERT_EQ(afficheur.alertes.size(), 1u);
    EXPECT_EQ(afficheur.alertes.back().info.DonneTypeDialogue(), DAlerteInfo::kTypeDialogueErreur);
    EXPECT_EQ(afficheur.alertes.back().info.DonneMessage().EnUTF8(), "Ce mot n’est dans aucun dictionnaire.");
    EXPECT_EQ(mots.Formes(), std::vector<std::string>{"Aucun mot"});
}

// A user's "Supprimer" deletes both files; a removal keeps them on disk.
TEST_F(ActionsDicoPerso, SupprimerDetruitLesFichiersRetirerLesGarde) {
    CreeDico("beta", {"truc"});
    Construis();
    dicos.focus = true;
    ctrl->MetsSelectionDicos({Entree("alpha")->monIdentificateur}, true);
    ctrl->DispatcheActionDicoPerso(kActionSupprimer);
    afficheur.dernierReceveur->RecoisReponse(0x10000);
    EXPECT_TRUE(fs::exists(monDossierDicos / "alpha.qlf"));
    EXPECT_TRUE(fs::exists(monDossierDicos / "alpha.xml"));
    ctrl->MetsSelectionDicos({Entree("beta")->monIdentificateur}, true);
    ctrl->DispatcheActionDicoPerso(kActionSupprimer);
    afficheur.dernierReceveur->RecoisReponse(0x40000);
    EXPECT_FALSE(fs::exists(monDossierDicos / "beta.qlf"));
    EXPECT_FALSE(fs::exists(monDossierDicos / "beta.xml"));
    EXPECT_EQ(Entree("alpha"), nullptr);
    EXPECT_EQ(Entree("beta"), nullptr);
}

// A file that cannot be deleted is reported; the dictionary is out of the list all the same.
TEST_F(ActionsDicoPerso, UnFichierQuiResteEstSignale) {
    dicos.focus = true;
    fs::remove(monDossierDicos / "alpha.xml");
    fs::create_directory(monDossierDicos / "alpha.xml");
    ctrl->DispatcheActionDicoPerso(kActionSupprimer);
    ASSERT_EQ(afficheur.questions.size(), 1u);
    afficheur.dernierReceveur->RecoisReponse(0x40000);
    EXPECT_FALSE(fs::exists(monDossierDicos / "alpha.qlf"));
    ASSERT_EQ(afficheur.alertes.size(), 1u);
    EXPECT_EQ(afficheur.alertes.back().info.DonneTypeDialogue(), DAlerteInfo::kTypeDialogueErreur);
    EXPECT_EQ(Entree("alpha"), nullptr);
}

TEST(TitresActionsDicoPerso, TitresEtInfobulles) {
    const struct {
        int code;
        bool court;
        const char* titre;
    } cas[] = {
        {kActionRenommer, true, "Renommer"},
        {kActionRenommer, false, "Renommer le dictionnaire"},
        {kActionImporter, false, "Importer dans le dictionnaire…"},
        {kActionAfficherDossier, true, "Afficher dans le gestionnaire de fichiers"},
        {kActionAfficherDossier, false, "Afficher le dictionnaire dans le gestionnaire de fichiers"},
        {kActionListeDicos, true, ""},
        {kActionReglages, false, ""},
        {-1, true, ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(CtrlFenetreDicoPerso::DonneTitreAction(c.code, c.court).EnUTF8(), c.titre) << c.code;
    EXPECT_EQ(CtrlFenetreDicoPerso::DonneInfobulleAction(kActionListeDicos, true).EnUTF8(),
              "Masquer la liste des dictionnaires");
    EXPECT_EQ(CtrlFenetreDicoPerso::DonneInfobulleAction(kActionListeDicos, false).EnUTF8(),
              "Afficher la liste des dictionnaires");
    EXPECT_TRUE(CtrlFenetreDicoPerso::DonneInfobulleAction(kActionSupprimer, true).EstVide());
}

} // namespace essai_actions_dico_perso
