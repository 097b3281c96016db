// A file mapped read-only: its bytes, an empty one, and the refusals that name the file (missing, a
// folder, a link when links are not followed).

#include "fondrel/Exceptions.h"
#include "fondrel/FichierProjete.h"
#include "fondrel/UniChaine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Beside the test program, in the build tree, one folder per test: the tests run in parallel and each
// empties its folder first.
fs::path DossierProjection() {
    const fs::path dossier = fs::current_path() / "fichier-projete-essai" /
                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    return dossier;
}

UniChemin CheminProjection(const fs::path& p) {
    return UniChemin::DepuisNatif(p.string());
}

} // namespace

TEST(FichierProjete, DonneLesOctetsDuFichier) {
    const fs::path dossier = DossierProjection();
    std::ofstream(dossier / "plein") << "une ligne\nune autre\n";
    std::ofstream(dossier / "vide");
    for (auto acces : {sdd::FichierProjete::eAcces::kAleatoire, sdd::FichierProjete::eAcces::kSequentiel,
                       sdd::FichierProjete::eAcces::kPeuple}) {
        sdd::FichierProjete plein(CheminProjection(dossier / "plein"), acces);
        EXPECT_EQ(plein.Vue(), "une ligne\nune autre\n");
        plein.Peuple();
        sdd::FichierProjete deplace = std::move(plein);
        EXPECT_EQ(deplace.Taille(), 20u);
        EXPECT_TRUE(plein.EstVide());
    }
    EXPECT_TRUE(sdd::FichierProjete(CheminProjection(dossier / "vide")).EstVide());
}

TEST(FichierProjete, LesRefusNommentLeFichier) {
    const fs::path dossier = DossierProjection();
    std::ofstream(dossier / "cible") << "x";
    fs::create_symlink(dossier / "cible", dossier / "lien");
    EXPECT_EQ(sdd::FichierProjete(CheminProjection(dossier / "lien")).Vue(), "x");
    for (const fs::path& p : {dossier / "absent", dossier, dossier / "lien"}) {
        try {
            sdd::FichierProjete f(CheminProjection(p), sdd::FichierProjete::eAcces::kAleatoire, false);
            ADD_FAILURE() << p << " : accepté";
        } catch (const sdd::exceptions::ErreurFichier& e) {
            EXPECT_EQ(e.DonneChemin().EnUTF8(), p.string());
        }
    }
}
