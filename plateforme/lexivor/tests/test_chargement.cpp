#include "DonneesEssai.h"

#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/PrefsLingPub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Table = std::map<int, std::vector<eLangue>>;

Table EnMap(const TableErreursChargement& table) {
    Table sortie;
    TableErreursChargement::IterateurConst it(table);
    while (it.Prochain())
        sortie[it.Clef()] = std::vector<eLangue>(it.Valeur().begin(), it.Valeur().end());
    return sortie;
}

class Chargement : public ::testing::Test {
protected:
    void SetUp() override {
        essai::InstalleModules(monDossier.Chemin());
        lexivor::MetsDossiersDonnees({monDossier.DonneUniChemin()});
    }
    void TearDown() override {
        lexivor::FinaliseLib();
        lexivor::MetsDossiersDonnees({});
    }
    fs::path Racine() const { return monDossier.Chemin(); }
    int Charge(int masque = kMasqueLangues) { return lexivor::InitLib(masque, true, monTable); }

    essai::DossierTemporaire monDossier;
    TableErreursChargement monTable;
};

// The place in a file where the text `motif` starts plus `decalage` bytes.
std::size_t Position(const std::string& texte, const std::string& motif, std::ptrdiff_t decalage) {
    const auto position = texte.find(motif);
    EXPECT_NE(position, std::string::npos) << motif;
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(position) + decalage);
}

void Tronque(const fs::path& fichier, std::size_t taille) {
    essai::EcritFichier(fichier, essai::LisFichier(fichier).substr(0, taille));
}

struct CasChargement {
    const char* nom;
    std::function<void(const fs::path&)> prepare;
    int masque;
    int code;
    Table table;
};

} // namespace

TEST_F(Chargement, CodesEtLanguesDeLaTable) {
    const std::vector<CasChargement> cas = {
        {"deux modules", [](const fs::path&) {}, kMasqueLangues, 0, {}},
        {"descripteur anglais absent",
         [](const fs::path& r) { fs::remove(r / "lexivor/en/module.txt"); },
         kMasqueLangues,
         300,
         {{300, {kAnglais}}}},
        {".dic français absent",
         [](const fs::path& r) { fs::remove(r / "fr_ESSAI.dic"); },
         kMasqueLangues,
         300,
         {{300, {kFrancais}}}},
        {".aff français tronqué dans une table",
         [](const fs::path& r) {
             const auto aff = essai::LisFichier(r / "fr_ESSAI.aff");
             Tronque(r / "fr_ESSAI.aff", Position(aff, "SFX a0 er e ", 0));
         },
         kMasqueLangues,
         400,
         {{400, {kFrancais}}}},
        {".aff français tronqué au milieu d'une condition",
         [](const fs::path& r) {
             const auto aff = essai::LisFichier(r / "fr_ESSAI.aff");
             Tronque(r / "fr_ESSAI.aff", Position(aff, "[^sxz] is:pl", 3));
         },
         kMasqueLangues,
         400,
         {{400, {kFrancais}}}},
        {".aff vide",
         [](const fs::path& r) { essai::EcritFichier(r / "fr_ESSAI.aff", ""); },
         kMasqueFrancais,
         400,
         {{400, {kFrancais}}}},
        {".dic tronqué",
         [](const fs::path& r) { essai::EcritFichier(r / "fr_ESSAI.dic", "6\nmaison/S.\n"); },
         kMasqueFrancais,
         400,
         {{400, {kFrancais}}}},
        {".dic sans nombre d'entrées",
         [](const fs::path& r) { essai::EcritFichier(r / "fr_ESSAI.dic", "maison\n"); },
         kMasqueFrancais,
         400,
         {{400, {kFrancais}}}},
        {".dic aux drapeaux longs impairs",
         [](const fs::path& r) { essai::EcritFichier(r / "fr_ESSAI.dic", "1\nmaison/S.x\n"); },
         kMasqueFrancais,
         400,
         {{400, {kFrancais}}}},
        {"UTF-8 invalide dans le .dic",
         [](const fs::path& r) { essai::EcritFichier(r / "fr_ESSAI.dic", "1\nmai\xC3son/S.\n"); },
         kMasqueFrancais,
         400,
         {{400, {kFrancais}}}},
        {"version majeure différente",
         [](const fs::path& r) {
             essai::EcritFichier(r / "lexivor/fr/module.txt",
                                 essai::Descripteur("fr", "8.4.0", "fr_ESSAI", ""));
         },
         kMasqueLangues,
         200,
         {{200, {kFrancais}}}},
        {"descripteur sans version",
         [](const fs::path& r) {
             essai::EcritFichier(r / "lexivor/fr/module.txt", "langue=fr\ndictionnaire=fr_ESSAI\n");
         },
         kMasqueLangues,
         400,
         {{400, {kFrancais}}}},
        {"descripteur d'une autre langue",
         [](const fs::path& r) {
             essai::EcritFichier(r / "lexivor/fr/module.txt",
                                 essai::Descripteur("en", "9.0.0", "fr_ESSAI", ""));
         },
         kMasqueLangues,
         400,
         {{400, {kFrancais}}}},
        {"descripteur visant un autre dossier",
         [](const fs::path& r) {
             essai::EcritFichier(r / "lexivor/fr/module.txt",
                                 essai::Descripteur("fr", "9.0.0", "../fr_ESSAI", ""));
         },
         kMasqueFrancais,
         400,
         {{400, {kFrancais}}}},
        {"thésaurus absent: pas une erreur",
         [](const fs::path& r) {
             fs::remove(r / "th_fr_ESSAI.idx");
             fs::remove(r / "th_fr_ESSAI.dat");
         },
         kMasqueLangues,
         0,
         {}},
        {"index de thésaurus sans son .dat",
         [](const fs::path& r) { fs::remove(r / "th_fr_ESSAI.dat"); },
         kMasqueFrancais,
         400,
         {{400, {kFrancais}}}},
        {"index de thésaurus pointant hors du .dat",
         [](const fs::path& r) { essai::EcritFichier(r / "th_fr_ESSAI.idx", "UTF-8\n1\nmaison|999999\n"); },
         kMasqueFrancais,
         400,
         {{400, {kFrancais}}}},
        {"index de thésaurus tronqué",
         [](const fs::path& r) { essai::EcritFichier(r / "th_fr_ESSAI.idx", "UTF-8\n3\navion|6\n"); },
         kMasqueFrancais,
         400,
         {{400, {kFrancais}}}},
        {"index de thésaurus mal formé",
         [](const fs::path& r) { essai::EcritFichier(r / "th_fr_ESSAI.idx", "UTF-8\n1\navion\n"); },
         kMasqueFrancais,
         400,
         {{400, {kFrancais}}}},
        {"le plus grave l'emporte",
         [](const fs::path& r) {
             fs::remove(r / "lexivor/en/module.txt");
             Tronque(r / "fr_ESSAI.aff", Position(essai::LisFichier(r / "fr_ESSAI.aff"), "SFX S. 0 s", 0));
         },
         kMasqueLangues,
         400,
         {{300, {kAnglais}}, {400, {kFrancais}}}},
        {"deux modules absents",
         [](const fs::path& r) {
             fs::remove(r / "lexivor/en/module.txt");
             fs::remove(r / "lexivor/fr/module.txt");
         },
         kMasqueLangues,
         300,
         {{300, {kFrancais, kAnglais}}}},
        {"aucune langue demandée", [](const fs::path&) {}, 0, 300, {{300, {kFrancais, kAnglais}}}},
        {"français seul",
         [](const fs::path& r) { fs::remove(r / "lexivor/en/module.txt"); },
         kMasqueFrancais,
         0,
         {}},
    };
    for (const CasChargement& c : cas) {
        SCOPED_TRACE(c.nom);
        essai::DossierTemporaire dossier;
        essai::InstalleModules(dossier.Chemin());
        c.prepare(dossier.Chemin());
        lexivor::MetsDossiersDonnees({dossier.DonneUniChemin()});
        EXPECT_EQ(lexivor::InitLib(c.masque, true, monTable), c.code);
        EXPECT_EQ(EnMap(monTable), c.table);
        for (eLangue langue : {kFrancais, kAnglais}) {
            const bool demandee = c.masque & (1 << langue);
            const bool enErreur = std::any_of(c.table.begin(), c.table.end(), [&](const auto& e) {
                return std::find(e.second.begin(), e.second.end(), langue) != e.second.end();
            });
            EXPECT_EQ(lexivor::LangueDisponible(langue), demandee && !enErreur) << langue;
        }
        lexivor::FinaliseLib();
    }
}

TEST_F(Chargement, AffixesTronquesPartoutSansPlantage) {
    // Every length of the French affix file loads whole or is refused as damaged, never a crash.
    const std::string aff = essai::LisFichier(Racine() / "fr_ESSAI.aff");
    for (std::size_t taille = 0; taille < aff.size(); ++taille) {
        essai::EcritFichier(Racine() / "fr_ESSAI.aff", aff.substr(0, taille));
        const int code = Charge(kMasqueFrancais);
        EXPECT_TRUE(code == 0 || code == 400) << "coupé à " << taille << " : " << code;
    }
    // Cut just after a table's header, or in the middle of its first line: always damaged.
    for (const char* entete : {"MAP 2\n", "REP 2\n", "PFX L' Y 2\n", "SFX S. Y 2\n", "SFX a0 Y 4\n"}) {
        const std::size_t finEntete = Position(aff, entete, static_cast<std::ptrdiff_t>(std::strlen(entete)));
        for (const std::size_t taille : {finEntete, finEntete + 6}) {
            essai::EcritFichier(Racine() / "fr_ESSAI.aff", aff.substr(0, taille));
            EXPECT_EQ(Charge(kMasqueFrancais), 400) << "coupé à " << taille << " après " << entete;
        }
    }
}

TEST_F(Chargement, VersionsEtCycleDeVie) {
    ASSERT_EQ(Charge(), 0);
    int a = -1, b = -1, c = -1;
    lexivor::VersionModuleLangue(kAnglais, a, b, c);
    EXPECT_EQ((std::vector{a, b, c}), (std::vector{9, 1, 2}));
    lexivor::VersionLexivor(a, b, c);
    EXPECT_EQ(a, 9);
    EXPECT_TRUE(PrefsLingPub::Commun()->SontReglagesPrets());
    EXPECT_TRUE(PrefsLingPub::Commun()->SontDeuxLanguesDisponibles());

    // A reader keeps its module alive across the end of the engine.
    const auto francais = lexivor::DonneModule(kFrancais);
    ASSERT_TRUE(francais);
    lexivor::FinaliseLib();
    EXPECT_FALSE(lexivor::LangueDisponible(kFrancais));
    EXPECT_FALSE(PrefsLingPub::Commun()->SontReglagesPrets());
    EXPECT_FALSE(PrefsLingPub::Commun()->EstUneLangueDisponible());
    EXPECT_TRUE(francais->EstCorrect(UniChaine("maisons")));

    // And it starts again.
    EXPECT_EQ(Charge(), 0);
    EXPECT_TRUE(lexivor::LangueDisponible(kAnglais));
}

TEST_F(Chargement, LecteursConcurrents) {
    ASSERT_EQ(Charge(), 0);
    std::vector<std::thread> fils;
    std::atomic<int> erreurs{0};
    for (int i = 0; i < 8; ++i)
        fils.emplace_back([&] {
            for (int k = 0; k < 200; ++k) {
                const auto fr = lexivor::DonneModule(kFrancais);
                const auto en = lexivor::DonneModule(kAnglais);
                if (!fr->EstCorrect(UniChaine("maisons")) || fr->EstCorrect(UniChaine("maisonn")) ||
                    !en->EstCorrect(UniChaine("cities")) ||
                    lexivor::DonneSynonymes(kFrancais, UniChaine("maison")).size() != 2)
                    ++erreurs;
            }
        });
    for (auto& fil : fils)
        fil.join();
    EXPECT_EQ(erreurs, 0);
}

TEST_F(Chargement, Synonymes) {
    ASSERT_EQ(Charge(), 0);
    const auto sens = lexivor::DonneSynonymes(kFrancais, UniChaine("maison"));
    ASSERT_EQ(sens.size(), 2u);
    EXPECT_EQ(sens[0].categorie, UniChaine("(Nom)"));
    EXPECT_EQ(sens[0].synonymes,
              (std::vector<UniChaine>{UniChaine("demeure"), UniChaine("habitation"), UniChaine("logis")}));
    EXPECT_EQ(sens[1].synonymes, (std::vector<UniChaine>{UniChaine("entreprise"), UniChaine("firme")}));
    EXPECT_EQ(lexivor::DonneSynonymes(kFrancais, UniChaine("Avion")).size(), 1u); // lower-case form
    ASSERT_EQ(lexivor::DonneSynonymes(kFrancais, UniChaine("Paris|x")).size(), 1u);
    EXPECT_TRUE(lexivor::DonneSynonymes(kFrancais, UniChaine("chaise")).empty());
    EXPECT_TRUE(lexivor::DonneSynonymes(kAnglais, UniChaine("house")).empty()); // no thesaurus
}

TEST_F(Chargement, EntreeDeThesaurusIllisibleNeDonneRien) {
    // The index is sound but the data file was damaged afterwards: no synonyms, no fault.
    ASSERT_EQ(Charge(), 0);
    essai::EcritFichier(Racine() / "th_fr_ESSAI.dat", std::string(200, 'x'));
    EXPECT_TRUE(lexivor::DonneSynonymes(kFrancais, UniChaine("maison")).empty());
}

// The dictionaries of the system (hunspell-fr, hunspell-en-us, mythes-fr).
TEST(ChargementDebian, OrthographeMorphologieEtSynonymes) {
    if (!fs::exists("/usr/share/hunspell/fr_FR.aff") || !fs::exists("/usr/share/hunspell/en_US.aff"))
        GTEST_SKIP() << "dictionnaires du système absents";
    lexivor::MetsDossiersDonnees({});
    TableErreursChargement table;
    ASSERT_EQ(lexivor::InitLib(kMasqueLangues, true, table), 0);
    const auto fr = lexivor::DonneModule(kFrancais);
    const auto en = lexivor::DonneModule(kAnglais);
    ASSERT_TRUE(fr && en);
    EXPECT_TRUE(fr->EstCorrect(UniChaine("maison")));
    EXPECT_FALSE(fr->EstCorrect(UniChaine("maisonn")));
    EXPECT_TRUE(en->EstCorrect(UniChaine("house")));
    EXPECT_FALSE(en->EstCorrect(UniChaine("housse")));
    if (fs::exists("/usr/share/mythes/th_fr_FR_v2.idx")) {
        EXPECT_FALSE(lexivor::DonneSynonymes(kFrancais, UniChaine("maison")).empty());
    }
    lexivor::FinaliseLib();
}

TEST(ChargementDebian, AffixesFrancaisTronquesSontEndommages) {
    if (!fs::exists("/usr/share/hunspell/fr_FR.aff"))
        GTEST_SKIP() << "dictionnaire français du système absent";
    essai::DossierTemporaire dossier;
    const std::string aff = essai::LisFichier("/usr/share/hunspell/fr_FR.aff");
    fs::create_symlink("/usr/share/hunspell/fr_FR.dic", dossier.Chemin() / "fr_FR.dic");
    essai::EcritFichier(dossier.Chemin() / "lexivor/fr/module.txt",
                        essai::Descripteur("fr", "9.0.0", "fr_FR", ""));
    lexivor::MetsDossiersDonnees({dossier.DonneUniChemin()});
    for (const double part : {0.1, 0.5, 0.9}) {
        essai::EcritFichier(dossier.Chemin() / "fr_FR.aff",
                            aff.substr(0, static_cast<std::size_t>(aff.size() * part)));
        TableErreursChargement table;
        EXPECT_EQ(lexivor::InitLib(kMasqueFrancais, true, table), 400) << part;
    }
    lexivor::FinaliseLib();
    lexivor::MetsDossiersDonnees({});
}
