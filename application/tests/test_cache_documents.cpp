// The document cache: files named by identifiers, indexed by date, trimmed oldest first, and emptied
// without touching anything that is not one of its state files; what others may plant in its folder
// (links, pipes, sockets, huge files, temporaries of interrupted saves) and folders that are not the
// user's own.

#include "ArbreConstructionEssai.h"
#include "EnvironnementEssai.h"

#include "application/IdentificateurDocument.h"
#include "application/modules/CacheDocuments.h"
#include "fondrel/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// ---- What others may plant in the folder

// The test's own folder under the build tree, emptied first; the cache folder "Documents" inside it
// and a file outside the cache that a planted link points at.
class CachePlante : public ::testing::Test {
protected:
    void SetUp() override {
        monDossier = fs::path(QUILLANE_DOSSIER_ARBRE_CONSTRUCTION) / "essais-cache-documents" /
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(monDossier);
        fs::create_directories(Dossier());
        ::chmod(Dossier().c_str(), 0700);
        essai::EcrisFichier(Dehors(), "fichier de l'utilisateur");
    }
    fs::path Dossier() const { return monDossier / "Documents"; }
    fs::path Dehors() const { return monDossier / "dehors.txt"; }
    UniChemin Chemin() const { return UniChemin::DepuisNatif(Dossier().string()); }
    std::vector<std::string> Entrees() const {
        std::vector<std::string> noms;
        for (const auto& e : fs::directory_iterator(Dossier()))
            noms.push_back(e.path().filename().string());
        std::sort(noms.begin(), noms.end());
        return noms;
    }
    // Writes a state through the cache, as the corrector does; false when the write was refused.
    static bool EcritEtat(CacheDocuments& cache, const char* etat) {
        try {
            auto document = cache.OuvreDocument(UniChaine("TGV0dHJl"), CacheDocuments::kEcriture);
            document->DonneSortie().Ecris(etat, std::strlen(etat));
            document->Ferme();
            return true;
        } catch (const sdd::exceptions::ErreurFichier&) {
            return false;
        }
    }
    fs::path monDossier;
};

// A link, a pipe or a socket under a state's name is neither followed nor replaced: the save is
// refused, the file outside stays as it was. (A device node cannot be made without privileges: the
// pipe and the socket stand for every file that is not a regular one.)
TEST_F(CachePlante, UneCibleQuiNEstPasUnFichierOrdinaireNEstNiSuivieNiRemplacee) {
    const struct {
        const char* nom;
        fs::file_type type;
        std::function<void(const fs::path&, const fs::path&)> plante;
    } cas[] = {
        {"lien vers un fichier dehors", fs::file_type::symlink,
         [](const fs::path& etat, const fs::path& dehors) { fs::create_symlink(dehors, etat); }},
        {"lien vers un fichier absent", fs::file_type::symlink,
         [](const fs::path& etat, const fs::path& dehors) {
             fs::create_symlink(dehors.parent_path() / "nouveau.txt", etat);
         }},
        {"tube nomme", fs::file_type::fifo,
         [](const fs::path& etat, const fs::path&) { ASSERT_EQ(::mkfifo(etat.c_str(), 0600), 0); }},
        {"prise unix", fs::file_type::socket,
         [](const fs::path& etat, const fs::path&) { ASSERT_EQ(::mknod(etat.c_str(), S_IFSOCK | 0600, 0), 0); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const fs::path etat = Dossier() / "TGV0dHJl";
        fs::remove(etat);
        c.plante(etat, Dehors());
        CacheDocuments cache(Chemin());
        EXPECT_EQ(cache.OuvreDocument(UniChaine("TGV0dHJl"), CacheDocuments::kLecture), nullptr);
        EXPECT_FALSE(EcritEtat(cache, "etat du correcteur"));
        EXPECT_EQ(fs::symlink_status(etat).type(), c.type);
        EXPECT_EQ(essai::LisFichier(Dehors()), "fichier de l'utilisateur");
        EXPECT_FALSE(fs::exists(monDossier / "nouveau.txt"));
        EXPECT_EQ(Entrees(), std::vector<std::string>{"TGV0dHJl"}); // no temporary left
    }
    // A regular file is replaced, and only the user may read it.
    fs::remove(Dossier() / "TGV0dHJl");
    CacheDocuments cache(Chemin());
    ASSERT_TRUE(EcritEtat(cache, "etat"));
    EXPECT_EQ(essai::LisFichier(Dossier() / "TGV0dHJl"), "etat");
    EXPECT_EQ(fs::status(Dossier() / "TGV0dHJl").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// A folder another user owns, or anyone may write in, is not used: nothing is read, written or
// listed there, and the application cannot empty it.
TEST_F(CachePlante, UnDossierQuiNEstPasAUtilisateurNEstPasUtilise) {
    const struct {
        const char* nom;
        std::function<bool(const fs::path&)> prepare; // false: cannot be made by this user
    } cas[] = {
        {"ouvert a tous", [](const fs::path& d) { return ::chmod(d.c_str(), 0777) == 0; }},
        {"ouvert a tous, colle", [](const fs::path& d) { return ::chmod(d.c_str(), 01777) == 0; }},
        {"a un autre utilisateur",
         [](const fs::path& d) { return ::geteuid() == 0 && ::chown(d.c_str(), 65534, 65534) == 0; }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        fs::remove_all(Dossier());
        fs::create_directories(Dossier());
        ::chmod(Dossier().c_str(), 0700);
        essai::EcrisFichier(Dossier() / "TGV0dHJl", "pose par un autre");
        if (!c.prepare(Dossier())) {
            ADD_FAILURE() << "impossible sans privilèges ici : cas non essayé";
            continue;
        }
        CacheDocuments cache(Chemin());
        EXPECT_TRUE(cache.DonneIdentificateurs().empty());
        EXPECT_THROW(cache.OuvreDocument(UniChaine("TGV0dHJl"), CacheDocuments::kLecture),
                     sdd::exceptions::ErreurFichier);
        EXPECT_FALSE(EcritEtat(cache, "etat du correcteur"));
        EXPECT_EQ(essai::LisFichier(Dossier() / "TGV0dHJl"), "pose par un autre");
        EXPECT_THROW(CacheDocuments::Cree(Chemin()), sdd::exceptions::ErreurFichier);
        EXPECT_EQ(Entrees(), std::vector<std::string>{"TGV0dHJl"});
    }
    // A folder the cache makes is the user's alone.
    fs::remove_all(Dossier());
    CacheDocuments cache(Chemin());
    EXPECT_EQ(fs::status(Dossier()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(EcritEtat(cache, "etat"));
}

// Saves killed before their end left temporaries: opening the cache removes those left long ago,
// with or without their state, and nothing else.
TEST_F(CachePlante, LesTemporairesAbandonnesSontRetiresALOuverture) {
    const auto vieillis = [](const fs::path& chemin) {
        fs::last_write_time(chemin, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    };
    essai::EcrisFichier(Dossier() / "TGV0dHJl", "etat");
    const struct {
        const char* nom;
        bool vieux;
        bool retire;
    } cas[] = {
        {".TGV0dHJl.quillane-Ab12Cd", true, true},
        {".QQ==.quillane-Ef34Gh", true, true}, // its state was never written
        {".TGV0dHJl.quillane-Jk56Lm", false, false}, // perhaps being written
        {".notes.txt.quillane-Ab12Cd", true, false}, // not the name of a state
        {".TGV0dHJl.sauvegarde", true, false},
    };
    std::vector<std::string> restent{"TGV0dHJl"};
    for (const auto& c : cas) {
        essai::EcrisFichier(Dossier() / c.nom, "moitie d'etat");
        if (c.vieux)
            vieillis(Dossier() / c.nom);
        if (!c.retire)
            restent.push_back(c.nom);
    }
    fs::create_directory(Dossier() / ".Qg==.quillane-Dossie");
    vieillis(Dossier() / ".Qg==.quillane-Dossie");
    restent.push_back(".Qg==.quillane-Dossie");
    std::sort(restent.begin(), restent.end());

    CacheDocuments cache(Chemin());
    EXPECT_EQ(Entrees(), restent);
    EXPECT_EQ(cache.DonneIdentificateurs(), std::vector<UniChaine>{UniChaine("TGV0dHJl")});
}

// A state far too large to be one (a sparse file of 4 GB) is not read: it is set aside beside the
// states, out of the cache's names, and the document opens without it; its next save starts afresh.
// A state of the largest accepted size is still read.
TEST_F(CachePlante, UnEtatTropGrandEstMisDeCoteSansEtreLu) {
    const auto creux = [this](const char* nom, std::uint64_t taille) {
        const int fd = ::open((Dossier() / nom).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(taille)), 0);
        ::close(fd);
    };
    creux("TGV0dHJl", 4ull << 30);
    creux("QQ==", CacheDocuments::kTailleMaximaleEtat);
    CacheDocuments cache(Chemin());
    EXPECT_EQ(cache.OuvreDocument(UniChaine("TGV0dHJl"), CacheDocuments::kLecture), nullptr);
    EXPECT_FALSE(fs::exists(Dossier() / "TGV0dHJl"));
    const std::vector<fs::path> misDeCote = essai::FichiersCommencantPar(Dossier(), "TGV0dHJl.endommage-");
    ASSERT_EQ(misDeCote.size(), 1u);
    EXPECT_EQ(fs::file_size(misDeCote.front()), 4ull << 30);
    EXPECT_EQ(cache.DonneIdentificateurs(), std::vector<UniChaine>{UniChaine("QQ==")});

    const auto limite = cache.OuvreDocument(UniChaine("QQ=="), CacheDocuments::kLecture);
    ASSERT_NE(limite, nullptr);
    EXPECT_EQ(limite->DonneEntree().Taille(), CacheDocuments::kTailleMaximaleEtat);

    EXPECT_TRUE(EcritEtat(cache, "etat"));
    EXPECT_EQ(essai::LisFichier(Dossier() / "TGV0dHJl"), "etat");
    fs::remove(misDeCote.front());
}

} // namespace
