// The dictionary files of the personal-dictionaries window over the real engine: adding a file
// (copied or left in place), renaming from the edited name, importing and exporting.

#include "FixtureCtrlDicoPerso.h"

#include <fstream>
#include <iterator>

namespace essai_fichiers_dico_perso {

using namespace doubles_dico_perso;
namespace fs = std::filesystem;

class FichiersDicoPerso : public CtrlDicoPersoEtAppli {
protected:
    void SetUp() override {
        CtrlDicoPersoEtAppli::SetUp();
        fs::create_directories(monDossierDicos / "ailleurs");
        monDossierPerso = moteur.DonneDossierEmplacementDicoPersoDefaut(true).Natif();
    }
    // A dictionary written in `dossier` and closed again, as a file the user may bring.
    UniChemin FichierDico(const fs::path& dossier, const std::string& nom, const std::vector<std::string>& formes) {
        const unsigned char numero = CreeDico(fs::relative(dossier / nom, monDossierDicos).string(), formes);
        moteur.SupprimeDico(numero);
        return UniChemin::DepuisNatif((dossier / (nom + ".qlf")).string());
    }
    std::string Contenu(const fs::path& chemin) const {
        std::ifstream flux(chemin, std::ios::binary);
        return {std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
    }
    const doubles::AlerteVue& DerniereAlerte() const { return afficheur.alertes.back(); }
    ItemDicoPerso* EntreeModifiable(const std::string& nom) { return const_cast<ItemDicoPerso*>(Entree(nom)); }

    fs::path monDossierPerso;
};

// No question for a file already in the personal folder, one the engine has open, or one of another
// extension: each goes straight to the engine.
TEST_F(FichiersDicoPerso, PasDeQuestionHorsDUnDicoVenuDAilleurs) {
    const UniChemin perso = FichierDico(monDossierPerso, "perso", {"maison"});
    const std::string autre = (monDossierDicos / "ailleurs" / "notes.txt").string();
    std::ofstream(autre) << "bonjour\n";
    const struct {
        const char* cas;
        UniChemin chemin;
    } cas[] = {
        {"dossier personnel", perso},
        {"deja ouvert", UniChemin::DepuisNatif((monDossierDicos / "alpha.qlf").string())},
        {"autre extension", UniChemin::DepuisNatif(autre)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        ctrl->AjouteDicoExistant(c.chemin);
        EXPECT_TRUE(afficheur.questions.empty());
        EXPECT_TRUE(ctrl->DonneCheminEnAttente().EstVide());
    }
    ASSERT_NE(Entree("perso"), nullptr);
    EXPECT_FALSE(Entree("perso")->EstInaccessible());
    // Alpha is listed once, and the text file was refused by the engine.
    int alphas = 0;
    for (ItemDicoPerso* e : ctrl->DonneSections().at(CtrlFenetreDicoPerso::kSectionDicos))
        alphas += e->DonneNom().EnUTF8() == "alpha";
    EXPECT_EQ(alphas, 1);
    EXPECT_EQ(DerniereAlerte().info.DonneMessage().EnUTF8(), "Erreur à l’ajout d’un dictionnaire personnel.");
}

// A dictionary from elsewhere: "Ajouter la copie" lists a copy in the personal folder, "Ajouter
// l’original" lists the file where it lies, cancel adds nothing.
TEST_F(FichiersDicoPerso, LaCopieOuLOriginal) {
    const UniChemin copie = FichierDico(monDossierDicos / "ailleurs", "copie", {"valise"});
    const UniChemin original = FichierDico(monDossierDicos / "ailleurs", "original", {"malle"});
    const auto avant = moteur.ListeDicosPersosOuverts().size();

    ctrl->AjouteDicoExistant(copie);
    ASSERT_EQ(afficheur.questions.size(), 1u);
    const auto& question = afficheur.questions.back();
    EXPECT_EQ(question.info.DonneMessage().EnUTF8(), "Ajouter un dictionnaire existant.");
    EXPECT_EQ(question.info.DonneTypeDialogue(), DAlerteInfo::kTypeDialogueInformation);
    EXPECT_EQ(question.boutons.jeu, 0x50002u);
    EXPECT_EQ(question.boutons.parDefaut, 0u);
    EXPECT_EQ(question.boutons.annulation, 2u);
    EXPECT_EQ(question.boutons.titres,
              (std::vector<BoutonTitre>{{0x10000, UniChaine(u"Ajouter l’original")},
                                        {0x40000, UniChaine(u"Ajouter la copie")}}));
    EXPECT_EQ(afficheur.dernierReceveur, ctrl.get());
    EXPECT_EQ(ctrl->DonneNoQuestion(), 1);
    afficheur.dernierReceveur->RecoisReponse(2);
    EXPECT_EQ(moteur.ListeDicosPersosOuverts().size(), avant);
    EXPECT_EQ(ctrl->DonneNoQuestion(), 0);

    ctrl->AjouteDicoExistant(copie);
    afficheur.dernierReceveur->RecoisReponse(0x40000);
    ASSERT_NE(Entree("copie"), nullptr);
    EXPECT_EQ(moteur.CheminPourDicoPerso(Entree("copie")->monNumero).Natif(), (monDossierPerso / "copie.qlf").string());
    EXPECT_TRUE(fs::exists(monDossierPerso / "copie.xml"));
    EXPECT_TRUE(fs::exists(copie.Natif()));
    EXPECT_EQ(ctrl->DonneSelectionDicos(), std::vector<int>{Entree("copie")->monIdentificateur});
    EXPECT_EQ(mots.Formes(), std::vector<std::string>{"valise"});

    ctrl->AjouteDicoExistant(original);
    afficheur.dernierReceveur->RecoisReponse(0x10000);
    ASSERT_NE(Entree("original"), nullptr);
    EXPECT_EQ(moteur.CheminPourDicoPerso(Entree("original")->monNumero), original);
    EXPECT_FALSE(fs::exists(monDossierPerso / "original.qlf"));
    EXPECT_EQ(prefsLing.DonneDicoPerso(), moteur.DonneChaineReglage());
}

// Files dropped together while the question is on screen: each gets its own question in turn.
TEST_F(FichiersDicoPerso, DesFichiersDeposesEnsembleOntChacunLeurQuestion) {
    const UniChemin un = FichierDico(monDossierDicos / "ailleurs", "un", {"valise"});
    const UniChemin deux = FichierDico(monDossierDicos / "ailleurs", "deux", {"malle"});
    ctrl->AjouteDicoExistant(un);
    ctrl->AjouteDicoExistant(deux);
    ASSERT_EQ(afficheur.questions.size(), 1u);
    afficheur.dernierReceveur->RecoisReponse(0x10000);
    EXPECT_NE(Entree("un"), nullptr);
    ASSERT_EQ(afficheur.questions.size(), 2u);
    EXPECT_EQ(Entree("deux"), nullptr);
    afficheur.dernierReceveur->RecoisReponse(0x40000);
    ASSERT_NE(Entree("deux"), nullptr);
    EXPECT_EQ(moteur.CheminPourDicoPerso(Entree("deux")->monNumero).Natif(), (monDossierPerso / "deux.qlf").string());
    EXPECT_EQ(moteur.CheminPourDicoPerso(Entree("un")->monNumero), un);
}

// A file gone before the copy: the failure is shown and the pending path emptied.
TEST_F(FichiersDicoPerso, LaCopieDUnFichierDisparuEstSignalee) {
    const UniChemin parti = FichierDico(monDossierDicos / "ailleurs", "parti", {"valise"});
    ctrl->AjouteDicoExistant(parti);
    ASSERT_EQ(afficheur.questions.size(), 1u);
    fs::remove(parti.Natif());
    afficheur.dernierReceveur->RecoisReponse(0x40000);
    ASSERT_FALSE(afficheur.alertes.empty());
    EXPECT_EQ(DerniereAlerte().info.DonneMessage().EnUTF8(), "Erreur à l’ajout d’un dictionnaire personnel.");
    EXPECT_NE(DerniereAlerte().info.DonneExplication().EnUTF8().find("parti.qlf"), std::string::npos);
    EXPECT_TRUE(ctrl->DonneCheminEnAttente().EstVide());
    EXPECT_EQ(Entree("parti"), nullptr);
}

// A dictionary listed as missing, added from where it now lies: its absent entry and its absent
// piece of the setting string go.
TEST_F(FichiersDicoPerso, UnDicoAbsentAjouteRemplaceSonEntree) {
    CreeDico("parti", {"valise"});
    for (const char* extension : {".qlf", ".xml"})
        fs::copy_file(monDossierDicos / ("parti" + std::string(extension)),
                      monDossierDicos / "ailleurs" / ("parti" + std::string(extension)));
    RechargeSans({"parti"});
    ASSERT_TRUE(Entree("parti")->EstInaccessible());
    const std::string identifiant = Entree("parti")->monIdentifiant.EnUTF8();
    ASSERT_EQ(moteur.DonneListeDicoAbsents().size(), 1u);

    ctrl->AjouteDicoExistant(UniChemin::DepuisNatif((monDossierDicos / "ailleurs" / "parti.qlf").string()));
    afficheur.dernierReceveur->RecoisReponse(0x10000);
    int parties = 0;
    for (ItemDicoPerso* e : ctrl->DonneSections().at(CtrlFenetreDicoPerso::kSectionDicos))
        parties += e->monIdentifiant.EnUTF8() == identifiant;
    EXPECT_EQ(parties, 1);
    EXPECT_FALSE(Entree("parti")->EstInaccessible());
    EXPECT_TRUE(moteur.DonneListeDicoAbsents().empty());
    const std::string reglage = prefsLing.DonneDicoPerso().EnUTF8();
    EXPECT_EQ(reglage, moteur.DonneChaineReglage().EnUTF8());
    EXPECT_EQ(reglage.find(identifiant), reglage.rfind(identifiant));
}

// Action 4 twice: the default name, then the next free one, both in the personal folder.
TEST_F(FichiersDicoPerso, CreerPrendUnNomLibreDuDossierPersonnel) {
    ctrl->DispatcheActionDicoPerso(kActionCreerDico);
    ctrl->DispatcheActionDicoPerso(kActionCreerDico);
    const auto ouverts = moteur.ListeDicosPersosOuverts();
    ASSERT_EQ(ouverts.size(), 3u);
    EXPECT_EQ(moteur.CheminPourDicoPerso(ouverts[1]).Natif(), (monDossierPerso / "Dictionnaire personnel.qlf").string());
    EXPECT_EQ(moteur.CheminPourDicoPerso(ouverts[2]).Natif(), (monDossierPerso / "Dictionnaire personnel 2.qlf").string());
    EXPECT_TRUE(afficheur.alertes.empty());
}

// ---- Renaming

// A rename moves both files, keeps the words and the active state, and the entry follows.
TEST_F(FichiersDicoPerso, RenommerGardeLEtatActif) {
    for (const bool actif : {true, false}) {
        SCOPED_TRACE(actif);
        const std::string ancien = actif ? "alpha" : "gamma";
        const std::string nouveau = actif ? "gamma" : "delta";
        ItemDicoPerso* entree = EntreeModifiable(ancien);
        ASSERT_NE(entree, nullptr);
        moteur.MetsInfoAttributDicoPerso(entree->monNumero, CtrlDicoPerso::kAttributActif, actif);
        entree->monNom = UniChaine::DepuisUTF8("  " + nouveau + " ");
        ctrl->AppliqueModificationsDico(entree);
        EXPECT_TRUE(afficheur.alertes.empty());
        for (const char* extension : {".qlf", ".xml"}) {
            EXPECT_FALSE(fs::exists(monDossierDicos / (ancien + extension)));
            EXPECT_TRUE(fs::exists(monDossierDicos / (nouveau + extension)));
        }
        ASSERT_NE(Entree(nouveau), nullptr);
        EXPECT_EQ(Entree(ancien), nullptr);
        const unsigned char numero = Entree(nouveau)->monNumero;
        EXPECT_EQ(moteur.AInfoAttributDicoPerso(numero, CtrlDicoPerso::kAttributActif), actif);
        EXPECT_EQ(Entree(nouveau)->monActif, actif);
        EXPECT_EQ(moteur.DonneTailleListeMotsDicoPerso(numero), 2);
        EXPECT_EQ(prefsLing.DonneDicoPerso(), moteur.DonneChaineReglage());
    }
}

// A name taken in the folder: the rename alert, both dictionaries' files untouched, the old name back.
TEST_F(FichiersDicoPerso, RenommerSurUnNomPrisEchoue) {
    CreeDico("beta", {"truc"});
    Construis();
    const std::string alphaAvant = Contenu(monDossierDicos / "alpha.qlf");
    const std::string betaAvant = Contenu(monDossierDicos / "beta.qlf");
    ItemDicoPerso* entree = EntreeModifiable("alpha");
    entree->monNom = UniChaine(u"beta");
    ctrl->AppliqueModificationsDico(entree);
    ASSERT_EQ(afficheur.alertes.size(), 1u);
    EXPECT_EQ(DerniereAlerte().info.DonneMessage().EnUTF8(), "Impossible de renommer le dictionnaire avec ce nom : beta.");
    EXPECT_EQ(DerniereAlerte().info.DonneTypeDialogue(), DAlerteInfo::kTypeDialogueQuestion);
    EXPECT_EQ(Contenu(monDossierDicos / "alpha.qlf"), alphaAvant);
    EXPECT_EQ(Contenu(monDossierDicos / "beta.qlf"), betaAvant);
    EXPECT_TRUE(fs::exists(monDossierDicos / "alpha.xml"));
    ASSERT_NE(Entree("alpha"), nullptr);
    EXPECT_FALSE(Entree("alpha")->EstInaccessible());
    EXPECT_EQ(moteur.DonneTailleListeMotsDicoPerso(Entree("alpha")->monNumero), 2);
}

// A name that would reach out of the folder, or that names no file, is refused with the rename alert
// and nothing moves; an empty one has its own alert.
TEST_F(FichiersDicoPerso, UnNomInvalideEstRefuse) {
    const std::u16string noms[] = {u"../evade", u"sous/dico", u"..", u".", std::u16string(u"a\0b", 3), u"a\nb", u"a\u0085b"};
    for (const std::u16string& nom : noms) {
        SCOPED_TRACE(UniChaine(nom).EnUTF8());
        afficheur.alertes.clear();
        ItemDicoPerso* entree = EntreeModifiable("alpha");
        ASSERT_NE(entree, nullptr);
        entree->monNom = UniChaine(nom);
        ctrl->AppliqueModificationsDico(entree);
        ASSERT_EQ(afficheur.alertes.size(), 1u);
        EXPECT_EQ(DerniereAlerte().info.DonneMessage().EnUTF8().rfind("Impossible de renommer le dictionnaire avec ce nom", 0),
                  0u);
        EXPECT_TRUE(fs::exists(monDossierDicos / "alpha.qlf"));
        EXPECT_TRUE(fs::exists(monDossierDicos / "alpha.xml"));
    }
    EXPECT_FALSE(fs::exists(monDossierDicos.parent_path() / "evade.qlf"));
    EXPECT_FALSE(fs::exists(monDossierDicos / "sous"));
    afficheur.alertes.clear();
    ItemDicoPerso* entree = EntreeModifiable("alpha");
    entree->monNom = UniChaine(u"   ");
    ctrl->AppliqueModificationsDico(entree);
    ASSERT_EQ(afficheur.alertes.size(), 1u);
    EXPECT_EQ(DerniereAlerte().info.DonneMessage().EnUTF8(), "Impossible de renommer le dictionnaire.");
    EXPECT_EQ(DerniereAlerte().info.DonneExplication().EnUTF8(), "Veuillez spécifier un nom valide.");
    EXPECT_EQ(Entree("alpha"), entree);
}

// A rename whose dictionary cannot be opened again: after the alert the dictionary stays listed, as
// absent, and the setting string keeps it.
TEST_F(FichiersDicoPerso, UnRenommageSansReouvertureGardeLeDico) {
    const std::string identifiant = Entree("alpha")->monIdentifiant.EnUTF8();
    std::ofstream(monDossierDicos / "alpha.qlf", std::ios::trunc) << "pas un dictionnaire\n";
    ItemDicoPerso* entree = EntreeModifiable("alpha");
    entree->monNom = UniChaine(u"gamma");
    ctrl->AppliqueModificationsDico(entree);
    ASSERT_FALSE(afficheur.alertes.empty());
    EXPECT_EQ(DerniereAlerte().info.DonneMessage().EnUTF8(), "Erreur à l’ajout d’un dictionnaire personnel.");
    const ItemDicoPerso* absente = Entree("gamma");
    ASSERT_NE(absente, nullptr);
    EXPECT_EQ(absente->monIdentifiant.EnUTF8(), identifiant);
    EXPECT_TRUE(absente->EstInaccessible());
    EXPECT_NE(prefsLing.DonneDicoPerso().EnUTF8().find(identifiant), std::string::npos);
    // The program reads the string again (its shared preferences are the engine's): it stays absent
    // and named in every later string.
    PrefsLingPub::Commun()->MetsDicoPerso(prefsLing.DonneDicoPerso());
    moteur.OuvreDictionnairesPersonnels(true);
    ctrl->SauvegardeReglageDicoPerso();
    EXPECT_NE(prefsLing.DonneDicoPerso().EnUTF8().find(identifiant), std::string::npos);
}

// ---- Import and export
TEST_F(FichiersDicoPerso, ExporterPuisImporter) {
    const fs::path exporte = monDossierDicos / "export.txt";
    ctrl->ExporteDico(UniChemin::DepuisNatif(exporte.string()));
    EXPECT_TRUE(afficheur.alertes.empty());
    ASSERT_TRUE(fs::exists(exporte));

    const unsigned char beta = CreeDico("beta", {"truc"});
    Construis();
    ctrl->MetsSelectionDicos({beta}, true);
    fenetre.journal.clear();
    ctrl->ImporteDansDico(UniChemin::DepuisNatif(exporte.string()));
    EXPECT_EQ(fenetre.journal, std::vector<std::string>{"resultat importation 2"});
    EXPECT_EQ(moteur.DonneTailleListeMotsDicoPerso(beta), 3);
    EXPECT_EQ(ctrl->DonneSelectionDicos(), std::vector<int>{beta});
    EXPECT_EQ(mots.DonneItems().size(), 3u);
    EXPECT_EQ(ctrl->TrouveEntree(beta)->monNombreMots, 3);

    // A folder that does not exist: the export alert with the engine's reason.
    ctrl->ExporteDico(UniChemin::DepuisNatif((monDossierDicos / "nulle-part" / "x.txt").string()));
    ASSERT_EQ(afficheur.alertes.size(), 1u);
    EXPECT_EQ(DerniereAlerte().info.DonneMessage().EnUTF8(), "Erreur à l’exportation de votre dictionnaire personnel.");
    EXPECT_EQ(DerniereAlerte().info.DonneTypeDialogue(), DAlerteInfo::kTypeDialogueAvertissement);
    EXPECT_FALSE(DerniereAlerte().info.DonneExplication().EstVide());
}

TEST_F(FichiersDicoPerso, DesCheminsVidesNeFontRien) {
    fenetre.journal.clear();
    const std::vector<int> selection = ctrl->DonneSelectionDicos();
    ctrl->ImporteDansDico(UniChemin());
    ctrl->ExporteDico(UniChemin());
    ctrl->AjouteDicoExistant(UniChemin());
    EXPECT_FALSE(ctrl->AjouteDico(false, nullptr));
    EXPECT_TRUE(fenetre.journal.empty());
    EXPECT_TRUE(afficheur.alertes.empty());
    EXPECT_TRUE(afficheur.questions.empty());
    EXPECT_EQ(ctrl->DonneSelectionDicos(), selection);
}

} // namespace essai_fichiers_dico_perso
