// The display folder of the pages: sheets named by a page and resource links never leave it.

#include "DonneesEssai.h"

#include "lexivor/Lexivor.h"
#include "lexivor/XMLGenerateurOuvrage.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Every test starts from a fresh folder tree: sheets under affichage/dictionnaires, an image
// directly in affichage, and secret.txt one level above, which no accepted name may reach.
class AffichagePages : public ::testing::Test {
protected:
    void SetUp() override {
        essai::EcritFichier(monDossier.Chemin() / "affichage/Logo.png", "png");
        essai::EcritFichier(monDossier.Chemin() / "affichage/dictionnaires/Definitions.xsl", "<xsl/>");
        essai::EcritFichier(monDossier.Chemin() / "affichage/dictionnaires/sous/Autre.xsl", "<xsl/>");
        essai::EcritFichier(monDossier.Chemin() / "secret.txt", "secret");
        // The two symbolic links have names inside the display folder but a target outside it. A
        // check on the spelling of the path alone would accept them, so they prove that links are
        // resolved first.
        fs::create_symlink(monDossier.Chemin() / "secret.txt", monDossier.Chemin() / "affichage/Lien.txt");
        fs::create_symlink(monDossier.Chemin() / "secret.txt",
                           monDossier.Chemin() / "affichage/dictionnaires/Lien.xsl");
        lexivor::MetsDossiersDonnees({monDossier.DonneUniChemin()});
    }
    // The data folders are shared by the whole library. They are reset here, before monDossier is
    // destroyed, so that no later test looks into this one's folder.
    void TearDown() override { lexivor::MetsDossiersDonnees({}); }

    essai::DossierTemporaire monDossier;
};

TEST_F(AffichagePages, LesDossiersSontCeuxDesDonnees) {
    EXPECT_EQ(XMLGenerateurOuvrage::DonneDossierDeBase().Natif(), (monDossier.Chemin() / "affichage").string());
    EXPECT_EQ(XMLGenerateurOuvrage::DonneCheminCompletAffichageDictionnaires().Natif(),
              (monDossier.Chemin() / "affichage/dictionnaires").string());
}

TEST_F(AffichagePages, UneFeuilleEstUnFichierDuDossierDesFeuilles) {
    struct Cas {
        const char* href;
        bool acceptee;
    };
    // The spelling counts as well as the place: "sous/../Definitions.xsl" and "./Definitions.xsl"
    // both lead to an existing sheet, yet they are refused for their dot segments.
    const Cas cas[] = {
        {"Definitions.xsl", true},
        {"sous/Autre.xsl", true},
        {"Absente.xsl", false},
        {"../Logo.png", false},
        {"sous/../Definitions.xsl", false},
        {"./Definitions.xsl", false},
        {"/etc/passwd", false},
        {"file:///etc/passwd", false},
        {"..\\Logo.png", false},
        {"", false},
        {"Lien.xsl", false}, // a link that leads out of the folder
        {"sous", false},     // a folder
    };
    for (const Cas& c : cas) {
        const auto feuille = XMLGenerateurOuvrage::DonneFeuilleAffichage(UniChaine::DepuisUTF8(c.href));
        EXPECT_EQ(feuille.has_value(), c.acceptee) << c.href;
        if (feuille)
            EXPECT_EQ(feuille->Natif(), (monDossier.Chemin() / "affichage/dictionnaires" / c.href).string());
    }
}

TEST_F(AffichagePages, UnLienRessourceNOuvreQuUnFichierDuDossierDAffichage) {
    UniChemin chemin;
    // DonneLienRessource builds the link that EstLienRessource reads back. ASSERT, since the path
    // compared next means something only if the link was accepted.
    ASSERT_TRUE(XMLGenerateurOuvrage::EstLienRessource(
        XMLGenerateurOuvrage::DonneLienRessource(UniChaine(u"Logo.png")), &chemin));
    EXPECT_EQ(chemin.Natif(), (monDossier.Chemin() / "affichage/Logo.png").string());
    // The same through its address form.
    EXPECT_TRUE(XMLGenerateurOuvrage::EstLienRessource(UniChaine(u"quildico:ressource_Logo.png")));

    // %2F is an encoded slash and %2E an encoded dot: "ressource_..%2Fsecret.txt" stands for
    // "../secret.txt" and "ressource_.%2E" for "..". The check must therefore bear on the decoded
    // name.
    const char* refuses[] = {
        "ressource_Absent.png", "ressource_Lien.txt", "ressource_..%2Fsecret.txt", "ressource_.%2E",
        "ressource_dictionnaires", "resultats", "ressource_%2Fetc%2Fpasswd", "",
    };
    for (const char* lien : refuses) {
        // A new path on each turn, so that the second check sees what this refused link left in it
        // and nothing from the one before.
        UniChemin rien;
        EXPECT_FALSE(XMLGenerateurOuvrage::EstLienRessource(UniChaine::DepuisUTF8(lien), &rien)) << lien;
        EXPECT_TRUE(rien.EstVide()) << lien;
    }
}

} // namespace
