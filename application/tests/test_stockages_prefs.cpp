/*
 * Checks that navigation history and file bookmarks survive a restart when they are stored through
 * the preferences object. A restart is played by destroying one PrefsMacCocoa after EcritTout and
 * opening another on the same temporary folder. The history controller and the bookmark manager do
 * not touch the file themselves here: each is given a small storage adapter built over the
 * preferences, which must outlive it.
 */
#include "application/GestionnaireSignetsFichier.h"
#include "application/PrefsMacCocoa.h"
#include "application/StockagesPrefs.h"
#include "fondation/CtrlEtats.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/SourceEtats.h"
#include "lexivor/ReglagesLinguistiques.h"

#include "EnvironnementEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The page a window shows.
class SourceEssai : public SourceEtats {
public:
    std::string page;
    int type = 17;

    // Builds a new state from page at each call and keeps no pointer to it, so a test chooses what
    // gets recorded by setting page just before AjouteEtatCourant.
    EtatAbstrait* DonneEtatCourant() override {
        auto* etat = new EtatAbstrait();
        etat->MetsTypeDictionnaire(static_cast<std::uint32_t>(type));
        etat->MetsChaineCourante(UniChaine::DepuisUTF8(page));
        etat->MetsOuvrage(UniChaine("Définitions"));
        return etat;
    }
    // Nothing to release, as the source remembers none of the states it handed out.
    void EtatVisiteRetire(EtatAbstrait*) override {}
};

// Flattens a list into one comparable string, with a star after the current state and a space
// after every entry, the last included: "trois quatre* cinq ".
std::string Pages(const std::deque<EtatAbstrait*>& liste) {
    std::string s;
    for (const EtatAbstrait* etat : liste)
        s += etat->DonneChaineCourante().EnUTF8() + (etat->EstCourant() ? "* " : " ");
    return s;
}

class StockagesPrefsTest : public essai::EnvironnementPreferences {
protected:
    void SetUp() override {
        essai::EnvironnementPreferences::SetUp();
        // The flag is static, shared by the whole process, so its former value is kept here for
        // TearDown to put back.
        monInitialise = ReglagesLinguistiques::ReglagesInitialises();
        ReglagesLinguistiques::MetsReglagesInitialises(true);
    }
    void TearDown() override { ReglagesLinguistiques::MetsReglagesInitialises(monInitialise); }

    // A settings object over the temporary folder, as one run of the program sees it.
    std::unique_ptr<PrefsMacCocoa> OuvrePrefs() {
        OptionsPrefsMacCocoa options;
        options.dossierPreferences = UniChemin::DepuisNatif(DossierPreferences().string());
        // Points into the temporary folder at a file this fixture does not create, which keeps
        // locked settings of the machine out of the test.
        options.cheminReglagesVerrouilles =
            UniChemin::DepuisNatif((monDossier.Chemin() / "absent.json").string());
        options.nomUtilisateur = "essai";
        options.brancheStockageLinguistique = false;
        auto prefs = std::make_unique<PrefsMacCocoa>(options);
        prefs->Charge(UniChaine());
        return prefs;
    }

    SourceEssai source;
    bool monInitialise = false;
};

TEST_F(StockagesPrefsTest, HistoriqueSurvitAUnNouveauLancement) {
    std::string visites;
    {
        auto prefs = OuvrePrefs();
        // Must be set before the visits: with a limit of 3, five pages leave only the last three
        // in the visited list, while the navigation list still holds five.
        prefs->DonneBibliotheque().tailleListeHistorique = 3;
        StockageHistoriquePrefs stockage(*prefs, StockageHistoriquePrefs::kBibliotheque);
        CtrlEtats historique(&source, &stockage);
        for (const char* page : {"un", "deux", "trois", "quatre", "cinq"}) {
            source.page = page;
            historique.AjouteEtatCourant();
        }
        EXPECT_EQ(historique.DonneEtatsVisites().size(), 3u); // the limit of the settings
        historique.Navigue(-1, true);
        // Navigue moved back from "cinq" to "quatre"; the source is brought into line so that it
        // reports the page now shown.
        source.page = "quatre";
        // Saving goes in steps whose order matters: the controller hands its lists to the adapter,
        // then the preferences save the section, then EcritTout puts it on disk. The second run
        // sees only what went through them.
        historique.Sauvegarde(stockage);
        EXPECT_EQ(Pages(historique.DonneListeNavigation()), "un deux trois quatre* cinq ");
        visites = Pages(historique.DonneEtatsVisites());
        EXPECT_GT(prefs->DonneBibliotheque().derniereUtilisation, 0);
        prefs->Sauvegarde(UniChaine("bibliotheque"));
        prefs->EcritTout();
    }
    auto prefs = OuvrePrefs();
    EXPECT_EQ(prefs->DonneBibliotheque().tailleListeHistorique, 3u);
    StockageHistoriquePrefs stockage(*prefs, StockageHistoriquePrefs::kBibliotheque);
    ASSERT_EQ(stockage.DonneEtatsHistorique().size(), 3u);
    CtrlEtats relu(&source, &stockage);
    relu.Charge(stockage);
    // The arrows come back for the states still visited; "un" and "deux" left the visited list.
    EXPECT_EQ(Pages(relu.DonneListeNavigation()), "trois quatre* cinq ");
    EXPECT_EQ(Pages(relu.DonneEtatsVisites()), visites);
    // "quatre" was fourth of five; with "un" and "deux" gone it is second of three, hence index 1.
    // The saved position has to follow the shortened list.
    EXPECT_EQ(relu.DonneIndexCourant(), 1u);
    EXPECT_EQ(relu.DonneListeNavigation()[1]->DonneOuvrage(), UniChaine("Définitions"));
    EXPECT_EQ(relu.Navigue(1, true)->DonneChaineCourante(), UniChaine("cinq"));

    // The guides keep their own history.
    StockageHistoriquePrefs guides(*prefs, StockageHistoriquePrefs::kGuides);
    EXPECT_TRUE(guides.DonneEtatsHistorique().empty());
    EXPECT_TRUE(guides.DonneFleches().empty());
    // The entries are separate, yet the limit reported here is the same 3 that was set on the
    // library settings.
    EXPECT_EQ(guides.DonneTailleListeHistorique(), 3u);
}

TEST_F(StockagesPrefsTest, SignetsDansLesDefautsUtilisateur) {
    const auto fichier = monDossier.Chemin() / "documents" / "lettre.txt";
    essai::EcrisFichier(fichier, "Madame,");
    // Declared outside the block so that the identifier given in the first run can be compared
    // with the one found in the second.
    UniChaine identificateur;
    {
        auto prefs = OuvrePrefs();
        DefautsUtilisateurPrefs defauts(*prefs);
        GestionnaireSignetsFichier signets(&defauts);
        ASSERT_TRUE(signets.Ajoute(UniChemin::DepuisNatif(fichier.string())));
        identificateur = signets.IdentificateurAvecChemin(UniChemin::DepuisNatif(fichier.string()));
        prefs->EcritTout();
    }
    // Renamed while no manager exists, so the second run cannot have watched it happen. It must
    // tie the new path to the stored bookmark and give the same identifier, not treat it as an
    // unknown file.
    std::filesystem::rename(fichier, fichier.parent_path() / "lettre envoyée.txt");
    auto prefs = OuvrePrefs();
    DefautsUtilisateurPrefs defauts(*prefs);
    GestionnaireSignetsFichier signets(&defauts);
    EXPECT_EQ(signets.IdentificateurAvecChemin(
                  UniChemin::DepuisNatif((fichier.parent_path() / "lettre envoyée.txt").string())),
              identificateur);
}

} // namespace
