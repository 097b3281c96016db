// The morphology tables of a dictionary kept in the cache folder: built and kept, mapped at the next
// start, set aside and built again when truncated or damaged, built again when the dictionary changes.

#include "DonneesEssai.h"

#include "fondrel/Exceptions.h"
#include "fondrel/TamponMemoire.h"
#include "lexivor/IndexMorphologique.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using lexivor::IndexMorphologique;

namespace {

const char* const kAffixesMorpho = R"(SET UTF-8
SFX S Y 1
SFX S 0 s [^sxz] is:pl
PFX R Y 1
PFX R 0 re .
)";

class MorphologieEnCache : public ::testing::Test {
protected:
    void SetUp() override {
        aff = dossier.Chemin() / "petit.aff";
        dic = dossier.Chemin() / "petit.dic";
        lexivor::essai::EcritFichier(aff, kAffixesMorpho);
        EcritDic("4\nchat/S po:nom\nmaison/S po:nom\nlire/R po:verbe\nécrire po:verbe\n");
    }
    void EcritDic(const std::string& texte) {
        lexivor::essai::EcritFichier(dic, texte);
        // A later time than any file made before: the stamp changes even within one clock tick.
        static int decalage = 0;
        fs::last_write_time(dic, fs::last_write_time(dic) + std::chrono::seconds(++decalage));
    }
    std::unique_ptr<IndexMorphologique> Index() {
        const sdd::TamponMemoire octetsAff(UniChemin::DepuisNatif(aff.string()));
        const sdd::TamponMemoire octetsDic(UniChemin::DepuisNatif(dic.string()));
        return IndexMorphologique::Pour(UniChemin::DepuisNatif(aff.string()), UniChemin::DepuisNatif(dic.string()),
                                        octetsDic.Vue(), lexivor::FichierAffixes::Lis(octetsAff.Vue()), Cache());
    }
    UniChemin Cache() const { return UniChemin::DepuisNatif((dossier.Chemin() / "cache").string()); }
    fs::path Fichier() const {
        return IndexMorphologique::DonneFichier(Cache(), UniChemin::DepuisNatif(dic.string())).Natif();
    }
    static std::vector<std::string> Racines(const IndexMorphologique& index, const char* mot) {
        std::vector<std::string> racines;
        for (const auto& a : index.Analyse(mot))
            racines.push_back(a.racine + " " + a.morphologie);
        return racines;
    }

    lexivor::essai::DossierTemporaire dossier;
    fs::path aff, dic;
};

TEST_F(MorphologieEnCache, ConstruitGardeEtProjette) {
    const auto index = Index();
    ASSERT_TRUE(index);
    ASSERT_TRUE(fs::exists(Fichier()));
    EXPECT_EQ(Racines(*index, "chats"), std::vector<std::string>{"chat po:nom is:pl"});
    EXPECT_EQ(Racines(*index, "relire"), std::vector<std::string>{"lire po:verbe"});
    EXPECT_TRUE(index->PossedeMorphologie());

    // The next start maps the file it finds, without writing it again, and reads the same analyses.
    const auto date = fs::last_write_time(Fichier());
    const auto relu = Index();
    ASSERT_TRUE(relu);
    EXPECT_TRUE(relu->EstProjete());
    EXPECT_EQ(fs::last_write_time(Fichier()), date);
    EXPECT_EQ(relu->DonneNombreEntrees(), 4u);
    for (const char* mot : {"chats", "maison", "relire", "écrire", "chien"})
        EXPECT_EQ(Racines(*relu, mot), Racines(*index, mot)) << mot;
    EXPECT_EQ(relu->DonneRacine(2), "maison");
}

TEST_F(MorphologieEnCache, UnFichierTronqueEstMisDeCoteEtReconstruit) {
    ASSERT_TRUE(Index());
    const std::string entier = lexivor::essai::LisFichier(Fichier());
    lexivor::essai::EcritFichier(Fichier(), entier.substr(0, entier.size() / 2));
    const auto index = Index();
    ASSERT_TRUE(index);
    EXPECT_EQ(Racines(*index, "chats"), std::vector<std::string>{"chat po:nom is:pl"});
    EXPECT_EQ(lexivor::essai::LisFichier(Fichier().string() + ".endommage").size(), entier.size() / 2);
    EXPECT_EQ(lexivor::essai::LisFichier(Fichier()), entier);
}

TEST_F(MorphologieEnCache, ReconstruitQuandLeDictionnaireChange) {
    ASSERT_TRUE(Index());
    EcritDic("5\nchat/S po:nom\nchien/S po:nom\nmaison/S po:nom\nlire/R po:verbe\nécrire po:verbe\n");
    const auto apres = Index();
    ASSERT_TRUE(apres);
    EXPECT_EQ(Racines(*apres, "chiens"), std::vector<std::string>{"chien po:nom is:pl"});
    EXPECT_EQ(apres->DonneNombreEntrees(), 5u);
    // The previous version is replaced, not set aside.
    EXPECT_FALSE(fs::exists(Fichier().string() + ".endommage"));
    // A damaged dictionary is refused as before, whatever the cache holds.
    EcritDic("40\nchat/S po:nom\n");
    EXPECT_THROW(Index(), sdd::exceptions::ErreurDeserialisation);
}

TEST_F(MorphologieEnCache, UnFichierAbimeNEstJamaisLuAuDelaDeSesBornes) {
    ASSERT_TRUE(Index());
    const std::string entier = lexivor::essai::LisFichier(Fichier());
    // Any byte changed: refused (and built again), or tables whose look-ups stay inside them.
    for (std::size_t i = 0; i < entier.size(); i += 5) {
        std::string abime = entier;
        abime[i] = static_cast<char>(abime[i] ^ 0x5A);
        lexivor::essai::EcritFichier(Fichier(), abime);
        const auto index = Index();
        ASSERT_TRUE(index);
        for (const char* mot : {"chats", "relire", "maisons", "x"})
            index->Analyse(mot);
        for (std::uint32_t numero = 0; numero < 6; ++numero) {
            index->DonneFormes(numero);
            index->DonneRacine(numero);
        }
        index->EnumereFormes([](std::string_view) {});
    }
}

} // namespace
