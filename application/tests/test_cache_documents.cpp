// The document cache: files named by identifiers, indexed by date, trimmed oldest first, and emptied
// without touching anything that is not one of its state files.

#include "EnvironnementEssai.h"

#include "application/IdentificateurDocument.h"
#include "application/modules/CacheDocuments.h"
#include "fondrel/Exceptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

class Cache : public ::testing::Test {
protected:
    fs::path Dossier() const { return monDossier.Chemin() / "Documents"; }
    UniChemin Chemin() const { return UniChemin::DepuisNatif(Dossier().string()); }
    // A file of `taille` bytes dated `age` hours ago.
    void Fichier(const std::string& nom, std::size_t taille, int age) {
        fs::create_directories(Dossier());
        std::ofstream(Dossier() / nom, std::ios::binary) << std::string(taille, 'x');
        fs::last_write_time(Dossier() / nom, fs::file_time_type::clock::now() - std::chrono::hours(age));
    }
    essai::DossierTemporaire monDossier;
};

TEST_F(Cache, OuvrirPourLireSansFichierNeCreeRien) {
    CacheDocuments cache(Chemin());
    EXPECT_TRUE(fs::is_directory(Dossier()));
    EXPECT_EQ(cache.OuvreDocument(UniChaine("TGV0dHJl"), CacheDocuments::kLecture), nullptr);
    EXPECT_FALSE(fs::exists(Dossier() / "TGV0dHJl"));
    EXPECT_EQ(cache.OuvreDocument(UniChaine(), CacheDocuments::kEcriture), nullptr);
    EXPECT_THROW(cache.OuvreDocument(UniChaine("../ailleurs"), CacheDocuments::kEcriture),
                 sdd::exceptions::ErreurFichier);
}

TEST_F(Cache, EcrireRelireEtDaterLeDocument) {
    CacheDocuments cache(Chemin());
    {
        auto document = cache.OuvreDocument(UniChaine("TGV0dHJl"), CacheDocuments::kEcriture);
        ASSERT_NE(document, nullptr);
        document->DonneSortie().Ecris("etat", 4);
    }
    EXPECT_EQ(cache.DonneIdentificateurs(), std::vector<UniChaine>{UniChaine("TGV0dHJl")});
    auto relu = cache.OuvreDocument(UniChaine("TGV0dHJl"), CacheDocuments::kLecture);
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(relu->DonneEntree().Vue(), "etat");

    // An abandoned write leaves the former file whole.
    {
        auto document = cache.OuvreDocument(UniChaine("TGV0dHJl"), CacheDocuments::kEcriture);
        document->DonneSortie().Ecris("moi", 3);
        document->Abandonne();
    }
    EXPECT_EQ(fs::file_size(Dossier() / "TGV0dHJl"), 4u);
}

TEST_F(Cache, ElagueLesPlusAnciensDAbordEnGardantLeDernier) {
    Fichier("QQ==", 100, 30);
    Fichier("Qg==", 100, 20);
    Fichier("Qw==", 100, 10);
    CacheDocuments cache(Chemin());
    EXPECT_EQ(cache.DonnePlusAncien(), UniChaine("QQ=="));
    cache.LimiteTaille(250);
    EXPECT_FALSE(fs::exists(Dossier() / "QQ=="));
    EXPECT_TRUE(fs::exists(Dossier() / "Qg=="));
    cache.LimiteTaille(0);
    EXPECT_FALSE(fs::exists(Dossier() / "Qg=="));
    // A single file larger than the limit stays.
    EXPECT_TRUE(fs::exists(Dossier() / "Qw=="));
    EXPECT_EQ(cache.DonneIdentificateurs().size(), 1u);
}

// Equal dates are still a strict order: each deletion removes exactly the entry it names.
TEST_F(Cache, DatesEgalesEtSuppressionParPoignee) {
    for (const char* nom : {"QQ==", "Qg==", "Qw==", "RA=="})
        Fichier(nom, 10, 5);
    CacheDocuments cache(Chemin());
    cache.SupprimeDocument(UniChaine("Qw=="));
    EXPECT_FALSE(fs::exists(Dossier() / "Qw=="));
    const std::vector<UniChaine> restants{UniChaine("QQ=="), UniChaine("Qg=="), UniChaine("RA==")};
    EXPECT_EQ(cache.DonneIdentificateurs(), restants);
    for (const UniChaine& id : restants)
        EXPECT_TRUE(fs::exists(Dossier() / id.EnUTF8()));
    cache.LimiteTaille(15);
    EXPECT_EQ(cache.DonneIdentificateurs().size(), 1u);
}

// A folder setting that points at a shared folder: only the cache's own files go.
TEST_F(Cache, ViderNeSupprimeQueLesFichiersDEtat) {
    Fichier("TGV0dHJl", 10, 1);
    Fichier("notes.txt", 10, 1);
    fs::create_directories(Dossier() / "sousdossier");
    std::ofstream(Dossier() / "sousdossier" / "QQ==") << "x";
    std::ofstream(monDossier.Chemin() / "Qg==") << "cible";
    fs::create_symlink(monDossier.Chemin() / "Qg==", Dossier() / "Qg==");
    CacheDocuments cache(Chemin());
    EXPECT_EQ(cache.DonneIdentificateurs(), std::vector<UniChaine>{UniChaine("TGV0dHJl")});
    cache.Vide();
    EXPECT_FALSE(fs::exists(Dossier() / "TGV0dHJl"));
    EXPECT_TRUE(fs::exists(Dossier() / "notes.txt"));
    EXPECT_TRUE(fs::exists(Dossier() / "sousdossier" / "QQ=="));
    EXPECT_TRUE(fs::is_symlink(Dossier() / "Qg=="));
    EXPECT_TRUE(fs::exists(monDossier.Chemin() / "Qg=="));
    cache.LimiteTaille(0);
    EXPECT_TRUE(fs::exists(Dossier() / "notes.txt"));
}

TEST_F(Cache, UnDossierImpossibleNeDonnePasDeCache) {
    std::ofstream(monDossier.Chemin() / "fichier") << "x";
    EXPECT_THROW(CacheDocuments::Cree(
                     UniChemin::DepuisNatif((monDossier.Chemin() / "fichier" / "Documents").string())),
                 sdd::exceptions::ErreurFichier);
    EXPECT_NE(CacheDocuments::Cree(Chemin()), nullptr);
}

// Two names that share their first (UTF-16 length) UTF-8 bytes still name two files.
TEST_F(Cache, LesNomsAccentuesNeSeConfondentPas) {
    const std::unique_ptr<IdentificateurDocument> a(
        IdentificateurDocument::CreePourChaine(UniChaine(u"été 1")));
    const std::unique_ptr<IdentificateurDocument> b(
        IdentificateurDocument::CreePourChaine(UniChaine(u"été 2")));
    EXPECT_NE(*a, *b);
    EXPECT_TRUE(CacheDocuments::EstNomIdentificateur(*a));
}

} // namespace
