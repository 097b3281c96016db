/*
 * Checks how the library loads its language modules: the code InitLib returns, the table of errors
 * by language, and which languages are then available when files are sound, missing, cut short or
 * malformed. Fixture tests build a folder of small modules, declare it as the data folder, may
 * damage it or read ahead, and only then call InitLib. The data folders and the loaded modules are
 * shared by the whole process, so a test has to end the engine and clear the folder list before
 * the next one. A second group calls the thesaurus reader directly on index and data files
 * generated here, and compares its answers with a simple parser of the same text. The last group
 * runs on the system's dictionaries and skips itself when they are not installed.
 */
#include "DonneesEssai.h"

#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/Thesaurus.h"
#include "fondrel/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Table = std::map<int, std::vector<eLangue>>;

// Makes the table comparable with == in one step. The languages under a code keep their order, so
// an expected value must list them in that order too: {kFrancais, kAnglais} is not equal to
// {kAnglais, kFrancais}. The iterator starts before the first entry, hence Prochain() ahead of any
// read.
Table EnMap(const TableErreursChargement& table) {
    Table sortie;
    TableErreursChargement::IterateurConst it(table);
    while (it.Prochain())
        sortie[it.Clef()] = std::vector<eLangue>(it.Valeur().begin(), it.Valeur().end());
    return sortie;
}

// GoogleTest builds a new object for each test, so each one has its own folder and its own error
// table. Within a test the same monTable goes through every InitLib call.
class Chargement : public ::testing::Test {
protected:
    // Stops short of InitLib on purpose: a test must be able to change the files or read ahead
    // before anything is loaded.
    void SetUp() override {
        essai::InstalleModules(monDossier.Chemin());
        lexivor::MetsDossiersDonnees({monDossier.DonneUniChemin()});
    }
    // Runs after a failed ASSERT as well. The engine ends first, while monDossier still exists,
    // since members are destroyed after TearDown. Several tests have already called FinaliseLib by
    // then, so a second call in a row has to be accepted.
    void TearDown() override {
        lexivor::FinaliseLib();
        lexivor::MetsDossiersDonnees({});
    }
    fs::path Racine() const { return monDossier.Chemin(); }
    // With no argument both languages are asked for; the table is left in monTable for the test to
    // read.
    int Charge(int masque = kMasqueLangues) { return lexivor::InitLib(masque, true, monTable); }

    essai::DossierTemporaire monDossier;
    TableErreursChargement monTable;
};

// The place in a file where the text `motif` starts plus `decalage` bytes.
std::size_t Position(const std::string& texte, const std::string& motif, std::ptrdiff_t decalage) {
    const auto position = texte.find(motif);
    // ASSERT cannot be used in a function that returns a value, so a text that is not found is
    // recorded as a failure and the test goes on.
    EXPECT_NE(position, std::string::npos) << motif;
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(position) + decalage);
}

void Tronque(const fs::path& fichier, std::size_t taille) {
    // The argument is evaluated before the call, so the file is read whole before it is rewritten.
    // A size beyond the end leaves the content as it was, since substr stops at the end.
    essai::EcritFichier(fichier, essai::LisFichier(fichier).substr(0, taille));
}

// One way to alter a sound installation and what loading must then give. `prepare` receives the
// root of a fresh copy, `code` is the value InitLib returns, and `table` is the whole error table,
// so {} means that no language may be reported.
struct CasChargement {
    const char* nom;
    std::function<void(const fs::path&)> prepare;
    int masque;
    int code;
    Table table;
};

} // namespace

// In these cases 200 stands for a version that does not fit, 300 for a language that is missing
// and 400 for files that are there but damaged. A fault in one language must leave the other
// usable, which the loop at the end checks for each case.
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
             // The cut falls at the start of a rule line, so group a0 ends with fewer rules than
             // the 4 its header announces.
             Tronque(r / "fr_ESSAI.aff", Position(aff, "SFX a0 er e ", 0));
         },
         kMasqueLangues,
         400,
         {{400, {kFrancais}}}},
        {".aff français tronqué au milieu d'une condition",
         [](const fs::path& r) {
             const auto aff = essai::LisFichier(r / "fr_ESSAI.aff");
             // Three bytes of the pattern are kept, so the file ends with "[^s" and the bracket is
             // not closed.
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
             // Major version 8 against the library's 9. The English module carries 9.1.2 and
             // loads, so a different minor number is no obstacle there.
             essai::EcritFichier(r / "lexivor/fr/module.txt",
                                 essai::Descripteur("fr", "8.4.0", "fr_ESSAI", ""));
         },
         kMasqueLangues,
         200,
         {{200, {kFrancais}}}},
        {"descripteur sans version",
         [](const fs::path& r) {
             // A missing version counts as a damaged descriptor (400), not as a version that does
             // not fit (200).
             essai::EcritFichier(r / "lexivor/fr/module.txt", "langue=fr\ndictionnaire=fr_ESSAI\n");
         },
         kMasqueLangues,
         400,
         {{400, {kFrancais}}}},
        {"descripteur d'une autre langue",
         [](const fs::path& r) {
             // The descriptor sits in the fr folder but declares en. The fault is charged to
             // French, the language of the folder, and the English module still loads.
             essai::EcritFichier(r / "lexivor/fr/module.txt",
                                 essai::Descripteur("en", "9.0.0", "fr_ESSAI", ""));
         },
         kMasqueLangues,
         400,
         {{400, {kFrancais}}}},
        {"descripteur visant un autre dossier",
         [](const fs::path& r) {
             // The dictionary name climbs out of the data folder. The expected code is 400, for a
             // bad descriptor, and not the 300 of a missing dictionary.
             essai::EcritFichier(r / "lexivor/fr/module.txt",
                                 essai::Descripteur("fr", "9.0.0", "../fr_ESSAI", ""));
         },
         kMasqueFrancais,
         400,
         {{400, {kFrancais}}}},
        {"thésaurus absent: pas une erreur",
         [](const fs::path& r) {
             // Both files have to go: a module without a thesaurus is valid, but an index left
             // without its .dat is damaged, as the next case shows.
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
             // The two faults have different codes: 300 for the missing English descriptor, 400
             // for the cut French affixes. Both stay in the table and the return value is the
             // higher one.
             fs::remove(r / "lexivor/en/module.txt");
             Tronque(r / "fr_ESSAI.aff", Position(essai::LisFichier(r / "fr_ESSAI.aff"), "SFX S. 0 s", 0));
         },
         kMasqueLangues,
         400,
         {{300, {kAnglais}}, {400, {kFrancais}}}},
        {"deux modules absents",
         [](const fs::path& r) {
             // Both languages fall under the single key 300, French first. The case after this one
             // expects the same table from a mask of 0, with all the files in place.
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
        // A fresh installation for each case, so that the damage of one does not reach the next.
        // It takes the place of the folder declared by SetUp.
        essai::DossierTemporaire dossier;
        essai::InstalleModules(dossier.Chemin());
        c.prepare(dossier.Chemin());
        lexivor::MetsDossiersDonnees({dossier.DonneUniChemin()});
        EXPECT_EQ(lexivor::InitLib(c.masque, true, monTable), c.code);
        // The whole table is compared, and monTable still holds the result of the case before; an
        // InitLib that did not clear it would fail here.
        EXPECT_EQ(EnMap(monTable), c.table);
        for (eLangue langue : {kFrancais, kAnglais}) {
            // Each language has the bit of its enumerator value in the mask. A language that was
            // not asked for must be unavailable even with no error against it, as English is in
            // the last case.
            const bool demandee = c.masque & (1 << langue);
            // Looks for the language under any code, as the table is keyed by code and not by
            // language.
            const bool enErreur = std::any_of(c.table.begin(), c.table.end(), [&](const auto& e) {
                return std::find(e.second.begin(), e.second.end(), langue) != e.second.end();
            });
            EXPECT_EQ(lexivor::LangueDisponible(langue), demandee && !enErreur) << langue;
        }
        // Ends the engine while this case's folder still exists and before the next case declares
        // its own.
        lexivor::FinaliseLib();
    }
}

TEST_F(Chargement, AffixesTronquesPartoutSansPlantage) {
    // Every length of the French affix file loads whole or is refused as damaged, never a crash.
    const std::string aff = essai::LisFichier(Racine() / "fr_ESSAI.aff");
    // Both codes are accepted because a cut can fall between two complete tables and leave a
    // shorter but sound file. The full text is kept in memory, as each round overwrites the file,
    // and InitLib has to read it again although the engine was not ended in between.
    for (std::size_t taille = 0; taille < aff.size(); ++taille) {
        essai::EcritFichier(Racine() / "fr_ESSAI.aff", aff.substr(0, taille));
        const int code = Charge(kMasqueFrancais);
        EXPECT_TRUE(code == 0 || code == 400) << "coupé à " << taille << " : " << code;
    }
    // Cut just after a table's header, or in the middle of its first line: always damaged.
    for (const char* entete : {"MAP 2\n", "REP 2\n", "PFX L' Y 2\n", "SFX S. Y 2\n", "SFX a0 Y 4\n"}) {
        // The length of the header moves the position from its start to the byte just after it.
        // Six more bytes reach into the first line: after "SFX S. Y 2\n" they are "SFX S.", with
        // nothing of the rule itself.
        const std::size_t finEntete = Position(aff, entete, static_cast<std::ptrdiff_t>(std::strlen(entete)));
        for (const std::size_t taille : {finEntete, finEntete + 6}) {
            essai::EcritFichier(Racine() / "fr_ESSAI.aff", aff.substr(0, taille));
            EXPECT_EQ(Charge(kMasqueFrancais), 400) << "coupé à " << taille << " après " << entete;
        }
    }
}

TEST_F(Chargement, VersionsEtCycleDeVie) {
    ASSERT_EQ(Charge(), 0);
    // No version holds -1, so an output that was not filled in would show.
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
    // `francais` is still held here. Ending the engine withdraws the module from new requests,
    // while the copy already held must go on answering, as the EstCorrect call below requires.
    lexivor::FinaliseLib();
    EXPECT_FALSE(lexivor::LangueDisponible(kFrancais));
    EXPECT_FALSE(PrefsLingPub::Commun()->SontReglagesPrets());
    EXPECT_FALSE(PrefsLingPub::Commun()->EstUneLangueDisponible());
    EXPECT_TRUE(francais->EstCorrect(UniChaine("maisons")));

    // And it starts again.
    EXPECT_EQ(Charge(), 0);
    EXPECT_TRUE(lexivor::LangueDisponible(kAnglais));
}

// Four uses of the read-ahead, each closed by FinaliseLib so that the next starts with nothing
// loaded or waiting. What was read ahead may be taken only if both the languages and the folders
// match those of InitLib.
TEST_F(Chargement, LectureAnticipeePriseOuLaissee) {
    // Read ahead for the same languages and folders: InitLib gives what it would have read itself.
    lexivor::PrechargeLib(kMasqueLangues, true);
    EXPECT_EQ(Charge(), 0);
    EXPECT_TRUE(lexivor::LangueDisponible(kFrancais));
    EXPECT_TRUE(lexivor::LangueDisponible(kAnglais));
    EXPECT_TRUE(lexivor::DonneModule(kFrancais)->EstCorrect(UniChaine("maisons")));
    EXPECT_EQ(lexivor::DonneSynonymes(kFrancais, UniChaine("maison")).size(), 2u);
    lexivor::FinaliseLib();

    // Read ahead for other languages: InitLib reads the ones asked for.
    lexivor::PrechargeLib(kMasqueFrancais, true);
    // Only French was read ahead, so English being available shows that InitLib did not settle for
    // that result.
    EXPECT_EQ(Charge(kMasqueLangues), 0);
    EXPECT_TRUE(lexivor::LangueDisponible(kAnglais));
    lexivor::FinaliseLib();

    // Read ahead in folders that have changed since: InitLib reads the new ones (no French there).
    lexivor::PrechargeLib(kMasqueLangues, true);
    // The first folder still has a whole French dictionary, so the 300 can come only from this
    // one. The folders must be changed after PrechargeLib and before Charge for the case to mean
    // anything.
    essai::DossierTemporaire autre;
    essai::InstalleModules(autre.Chemin());
    fs::remove(autre.Chemin() / "fr_ESSAI.dic");
    lexivor::MetsDossiersDonnees({autre.DonneUniChemin()});
    EXPECT_EQ(Charge(), 300);
    EXPECT_EQ(EnMap(monTable), (Table{{300, {kFrancais}}}));
    EXPECT_FALSE(lexivor::LangueDisponible(kFrancais));
    EXPECT_TRUE(lexivor::LangueDisponible(kAnglais));
    lexivor::FinaliseLib();

    // Read ahead and never taken: the end of the engine drops it.
    lexivor::PrechargeLib(kMasqueLangues, true);
    lexivor::FinaliseLib();
    EXPECT_FALSE(lexivor::LangueDisponible(kFrancais));
}

// Eight threads make 200 rounds each, 1600 in all. The modules are asked for again in every round,
// so that obtaining them runs in parallel too, and not just the lookups.
TEST_F(Chargement, LecteursConcurrents) {
    ASSERT_EQ(Charge(), 0);
    std::vector<std::thread> fils;
    // The threads count their failures here, at most one a round, and a single check follows the
    // joins. The lambdas hold this counter by reference, so all the threads must be joined before
    // the test returns.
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
    // The word itself holds the separator, so the index line must be split at its last bar.
    ASSERT_EQ(lexivor::DonneSynonymes(kFrancais, UniChaine("Paris|x")).size(), 1u);
    EXPECT_TRUE(lexivor::DonneSynonymes(kFrancais, UniChaine("chaise")).empty());
    EXPECT_TRUE(lexivor::DonneSynonymes(kAnglais, UniChaine("house")).empty()); // no thesaurus
}

TEST_F(Chargement, EntreeDeThesaurusIllisibleNeDonneRien) {
    // The index is sound but the data file was damaged afterwards: no synonyms, no fault.
    ASSERT_EQ(Charge(), 0);
    // The positions in the index were accepted against the file as it was at loading. The 200
    // bytes written now have no bar and no line end, and the entry is looked up in them at the
    // time of the request.
    essai::EcritFichier(Racine() / "th_fr_ESSAI.dat", std::string(200, 'x'));
    EXPECT_TRUE(lexivor::DonneSynonymes(kFrancais, UniChaine("maison")).empty());
}

// ---- The thesaurus reader alone, over small thesauri written here.

namespace {

// `mot` may hold a bar or come twice. The lines of `sens` go to the data file as they stand, after
// conversion to the encoding of the file.
struct EntreeThesaurus {
    std::string mot;               // UTF-8
    std::vector<std::string> sens; // "(catégorie)|synonyme|synonyme…"
};

// Sorted by their UTF-8 bytes (also their order in ISO-8859-1), a word doubled, a word holding the
// separator, and a run of lines of varied lengths long enough (50 KB) for a search of many steps.
std::vector<EntreeThesaurus> EntreesEssai() {
    std::vector<EntreeThesaurus> entrees = {{"abri", {"(Nom)|refuge|asile"}}};
    for (int i = 0; i < 3000; ++i) {
        char mot[16];
        // Four digits make the order of the bytes the same as the order of the numbers. The 0 to 6
        // letters q added after them vary the length of the lines without changing that order: 150
        // gives "b0150qqq".
        std::snprintf(mot, sizeof mot, "b%04d", i);
        entrees.push_back(
            {mot + std::string(static_cast<std::size_t>(i % 7), 'q'), {"(Nom)|n" + std::to_string(i)}});
    }
    // The two entries for "maison" have 2 meanings and 1 meaning, so a test can tell which was
    // found. The bar at the end of "belle saison|" leaves an empty synonym that must be ignored.
    // With "abri" and the 3000 generated words, the list has 3006 entries.
    for (EntreeThesaurus e : std::vector<EntreeThesaurus>{{"maison", {"(Nom)|demeure|logis", "(Nom)|firme"}},
                                                          {"maison", {"(Nom)|bâtisse"}},
                                                          {"maisonnette", {"(Nom)|cabane"}},
                                                          {"x|y", {"(Nom)|inconnue"}},
                                                          {"été", {"(Nom)|saison", "(Nom)|belle saison|"}}})
        entrees.push_back(std::move(e));
    return entrees;
}

// ISO-8859-1 bytes of UTF-8 text whose characters are all below U+0100.
std::string EnLatin1(const std::string& utf8) {
    std::string sortie;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // A character from U+0080 up takes two bytes: the low 2 bits of the first and the low 6 of
        // the second make the Latin-1 byte. For é, C3 A9 gives C0 | 29 = E9. The ++i consumes the
        // second byte, so the loop moves on to the next character.
        sortie += c < 0x80
                      ? utf8[i]
                      : static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
    }
    return sortie;
}

// The first four fields after the name shape the files that are written; `sansTable` is an
// expected result, compared with the memory the reader reports. In the forms tested, only sorted
// UTF-8 is read in place: ISO-8859-1 needs a table even when sorted.
struct FormeIndex {
    const char* nom;
    bool latin1;
    bool ordonne;          // else in reverse order
    std::string fin;       // line end of both files
    bool finDerniereLigne; // the index's last line has its end
    bool sansTable;        // read in place, nothing in the heap
};

// Writes the thesaurus of the entries in that form under `dossier` and loads it.
std::unique_ptr<lexivor::Thesaurus>
EcritEtCharge(const fs::path& dossier, std::vector<EntreeThesaurus> entrees, const FormeIndex& forme) {
    // `entrees` is a copy, so the caller's list keeps its order for the next form.
    if (!forme.ordonne)
        std::reverse(entrees.begin(), entrees.end());
    auto encode = [&forme](const std::string& s) { return forme.latin1 ? EnLatin1(s) : s; };
    const std::string encodage = forme.latin1 ? "ISO8859-1" : "UTF-8";
    std::string dat = encodage + forme.fin;
    // In the index the line end is written before each line, not after it, which leaves the last
    // line open unless finDerniereLigne closes it.
    std::string idx = encodage + forme.fin + std::to_string(entrees.size());
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        // The size of `dat` before the entry is added is the byte where the entry will start. In
        // sorted UTF-8 with "\n", "abri" is at 6, after "UTF-8\n"; its two lines take 7 and 19
        // bytes, so "b0000" is at 32.
        idx += forme.fin + encode(entrees[i].mot) + "|" + std::to_string(dat.size());
        // True for i = 5, 42, 79 and so on, adding an empty line and one holding a space and a
        // tab. With 3006 entries the last index, 3005, leaves 8, so no blank line follows the last
        // entry.
        if (i % 37 == 5) // blank lines, between entries only (the count line must stay the second)
            idx += forme.fin + forme.fin + " \t";
        dat += encode(entrees[i].mot) + "|" + std::to_string(entrees[i].sens.size()) + forme.fin;
        for (const std::string& s : entrees[i].sens)
            dat += encode(s) + forme.fin;
    }
    if (forme.finDerniereLigne)
        idx += forme.fin;
    essai::EcritFichier(dossier / "th.idx", idx);
    essai::EcritFichier(dossier / "th.dat", dat);
    return lexivor::Thesaurus::Charge(UniChemin::DepuisNatif((dossier / "th.idx").string()),
                                      UniChemin::DepuisNatif((dossier / "th.dat").string()));
}

// Works out the expected meanings from the text of the entries, independently of the reader under
// test.
std::vector<lexivor::SensSynonymes> SensAttendus(const std::vector<std::string>& lignes) {
    std::vector<lexivor::SensSynonymes> sens;
    for (const std::string& ligne : lignes) {
        lexivor::SensSynonymes s;
        std::size_t debut = 0;
        // `debut` is 0 only up to the first bar, which ends the category; later pieces are
        // synonyms and empty ones are dropped. In "(Nom)|belle saison|" the bars are at 5 and 18,
        // which gives the category, then "belle saison", and leaves `debut` at 19, the length of
        // the line, so nothing is added after the loop.
        for (std::size_t fin = ligne.find('|'); fin != std::string::npos; fin = ligne.find('|', debut)) {
            if (debut == 0)
                s.categorie = UniChaine::DepuisUTF8(ligne.substr(0, fin));
            else if (fin > debut)
                s.synonymes.push_back(UniChaine::DepuisUTF8(ligne.substr(debut, fin - debut)));
            debut = fin + 1;
        }
        if (debut < ligne.size())
            s.synonymes.push_back(UniChaine::DepuisUTF8(ligne.substr(debut)));
        sens.push_back(std::move(s));
    }
    return sens;
}

} // namespace

TEST(ThesaurusSeul, MotsTrouvesEtAbsentsQuelQueSoitLIndex) {
    const std::vector<FormeIndex> formes = {
        {"UTF-8 trié", false, true, "\n", true, true},
        {"UTF-8 trié, CRLF, dernière ligne sans fin", false, true, "\r\n", false, true},
        {"UTF-8 trié, CR", false, true, "\r", true, true},
        {"UTF-8 trié, dernière ligne sans fin", false, true, "\n", false, true},
        {"UTF-8 non trié", false, false, "\n", true, false},
        {"ISO-8859-1 trié, CRLF", true, true, "\r\n", true, false},
        {"ISO-8859-1 non trié, dernière ligne sans fin", true, false, "\n", false, false},
    };
    const std::vector<EntreeThesaurus> entrees = EntreesEssai();
    for (const FormeIndex& forme : formes) {
        SCOPED_TRACE(forme.nom);
        essai::DossierTemporaire dossier;
        // Declared after `dossier`, so it is destroyed first and lets go of its files before the
        // folder goes.
        const auto thesaurus = EcritEtCharge(dossier.Chemin(), entrees, forme);
        ASSERT_TRUE(thesaurus);
        EXPECT_EQ(thesaurus->DonneNombreEntrees(), entrees.size());
        // A table costs at least 16 bytes a word.
        EXPECT_EQ(thesaurus->DonneMemoire() < 16 * entrees.size(), forme.sansTable)
            << thesaurus->DonneMemoire();

        // A doubled word gives its first entry in the file.
        std::map<std::string, std::vector<std::string>> premiers;
        // emplace keeps the value already there, so walking the entries in file order retains the
        // first of a doubled word. The reversed file is walked from the end of the list, and
        // "maison" then has its single meaning.
        if (forme.ordonne)
            for (const auto& e : entrees)
                premiers.emplace(e.mot, e.sens);
        else
            for (auto e = entrees.rbegin(); e != entrees.rend(); ++e)
                premiers.emplace(e->mot, e->sens);
        EXPECT_EQ(premiers.at("maison").size(), forme.ordonne ? 2u : 1u);
        // The count of meanings (what the ranking asks) agrees with the meanings read whole.
        for (const auto& [mot, sens] : premiers) {
            EXPECT_EQ(thesaurus->DonneSynonymes(UniChaine::DepuisUTF8(mot)), SensAttendus(sens)) << mot;
            EXPECT_EQ(thesaurus->DonneNombreSens(UniChaine::DepuisUTF8(mot)), sens.size()) << mot;
        }
        // Words with capitals are found through their lower-case form, accented letters included.
        EXPECT_EQ(thesaurus->DonneSynonymes(UniChaine("Abri")), SensAttendus(premiers.at("abri")));
        EXPECT_EQ(thesaurus->DonneSynonymes(UniChaine::DepuisUTF8("ÉTÉ")), SensAttendus(premiers.at("été")));
        EXPECT_EQ(thesaurus->DonneNombreSens(UniChaine("Abri")), premiers.at("abri").size());
        EXPECT_EQ(thesaurus->DonneNombreSens(UniChaine::DepuisUTF8("ÉTÉ")), premiers.at("été").size());

        // These fall where a search could stop on a neighbour: before the first word ("a"), after
        // the last ("ÿÿ"), one letter short or long ("maisonn", "abris"), just ahead of "b0150qqq"
        // ("b0150a"), or on part of a word holding the separator ("x|").
        for (const char* absent : {"", "a", "abr", "abris", "b0150a", "b", "maiso", "maisonn", "maisonnettes",
                                   "x", "x|", "y", "zzz", "étés", "ü", "\xC3\xBF\xC3\xBF"}) {
            EXPECT_TRUE(thesaurus->DonneSynonymes(UniChaine::DepuisUTF8(absent)).empty()) << absent;
            EXPECT_EQ(thesaurus->DonneNombreSens(UniChaine::DepuisUTF8(absent)), 0u) << absent;
        }
    }
}

TEST(ThesaurusSeul, IndexMalFormesRefuses) {
    essai::DossierTemporaire dossier;
    const fs::path idx = dossier.Chemin() / "th.idx", dat = dossier.Chemin() / "th.dat";
    // The data file has 206 bytes, so positions 10 and 20 are valid in the cases below, and each
    // index is refused for the fault its name states; 100000 is the one meant to fall outside.
    essai::EcritFichier(dat, "UTF-8\n" + std::string(200, 'x'));
    // Opens both paths again at each call, so a case has only to rewrite the index.
    auto charge = [&] {
        return lexivor::Thesaurus::Charge(UniChemin::DepuisNatif(idx.string()),
                                          UniChemin::DepuisNatif(dat.string()));
    };
    const struct {
        const char* nom;
        std::string texte;
    } cas[] = {
        {"vide", ""},
        {"encodage inconnu", "UTF-16\n1\na|10\n"},
        {"nombre absent", "UTF-8\n"},
        {"nombre illisible", "UTF-8\ndeux\na|10\nb|20\n"},
        {"moins d'entrées qu'annoncé", "UTF-8\n3\na|10\nb|20\n"},
        {"plus d'entrées qu'annoncé", "UTF-8\n1\na|10\nb|20\n"},
        {"sans barre", "UTF-8\n2\na|10\nb\n"},
        {"mot vide", "UTF-8\n2\na|10\n|20\n"},
        {"position illisible", "UTF-8\n2\na|10\nb|2x\n"},
        {"position hors des données", "UTF-8\n2\na|10\nb|100000\n"},
        {"UTF-8 invalide", "UTF-8\n2\na|10\nb\xC3|20\n"},
        {"non trié et mal formé", "UTF-8\n3\nb|10\na|20\nc\n"},
        {"ISO-8859-1 mal formé", "ISO-8859-1\n2\n\xE9|10\nb|\n"},
    };
    for (const auto& c : cas) {
        essai::EcritFichier(idx, c.texte);
        EXPECT_THROW(charge(), sdd::exceptions::ErreurDeserialisation) << c.nom;
    }
    fs::remove(idx);
    // A missing file must raise a different exception from a malformed one, so that a caller can
    // tell the two apart.
    EXPECT_THROW(charge(), sdd::exceptions::ErreurFichier);

    // A count of 0 with no lines after it is a valid index: it loads and finds nothing.
    essai::EcritFichier(idx, "UTF-8\n0\n");
    const auto sansEntree = charge();
    EXPECT_EQ(sansEntree->DonneNombreEntrees(), 0u);
    EXPECT_TRUE(sansEntree->DonneSynonymes(UniChaine("a")).empty());
}

// The dictionaries of the system (hunspell-fr, hunspell-en-us, mythes-fr).
TEST(ChargementDebian, OrthographeMorphologieEtSynonymes) {
    if (!fs::exists("/usr/share/hunspell/fr_FR.aff") || !fs::exists("/usr/share/hunspell/en_US.aff"))
        GTEST_SKIP() << "dictionnaires du système absents";
    // With an empty folder list the library is expected to find the system's own dictionaries.
    lexivor::MetsDossiersDonnees({});
    TableErreursChargement table;
    ASSERT_EQ(lexivor::InitLib(kMasqueLangues, true, table), 0);
    const auto fr = lexivor::DonneModule(kFrancais);
    const auto en = lexivor::DonneModule(kAnglais);
    ASSERT_TRUE(fr && en);
    EXPECT_TRUE(fr->EstCorrect(UniChaine("maison")));
    EXPECT_FALSE(fr->EstCorrect(UniChaine("maisonn")));
    EXPECT_TRUE(en->EstCorrect(UniChaine("house")));
    // A French word, which shows that the English module answers from its own dictionary.
    EXPECT_FALSE(en->EstCorrect(UniChaine("housse")));
    // The thesaurus is a separate package, so its absence leaves out this check and not the whole
    // test.
    if (fs::exists("/usr/share/mythes/th_fr_FR_v2.idx")) {
        EXPECT_FALSE(lexivor::DonneSynonymes(kFrancais, UniChaine("maison")).empty());
    }
    lexivor::FinaliseLib();
}

TEST(ChargementDebian, ThesaurusAnglaisLuEnPlace) {
    const fs::path idx = "/usr/share/mythes/th_en_US_v2.idx", dat = "/usr/share/mythes/th_en_US_v2.dat";
    if (!fs::exists(idx) || !fs::exists(dat))
        GTEST_SKIP() << "thésaurus anglais du système absent";
    // The words of the index, read here line by line.
    const std::string texte = essai::LisFichier(idx);
    std::vector<std::string> mots;
    std::size_t debut = 0;
    for (int ligne = 1; debut < texte.size(); ++ligne) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos)
            fin = texte.size();
        const std::string_view vue(texte.data() + debut, fin - debut);
        if (ligne > 2 && vue.find('|') != std::string_view::npos)
            mots.emplace_back(vue.substr(0, vue.rfind('|')));
        debut = fin + 1;
    }
    // Also guards the arithmetic below, which needs at least one word.
    ASSERT_GT(mots.size(), 100000u);

    const auto thesaurus = lexivor::Thesaurus::Charge(UniChemin::DepuisNatif(idx.string()),
                                                      UniChemin::DepuisNatif(dat.string()));
    EXPECT_EQ(thesaurus->DonneNombreEntrees(), mots.size());
    // 64 KiB for more than 100000 words is under one byte a word, where a table of 16 bytes a word
    // would take over 1.6 MB. The index must therefore be read in place.
    EXPECT_LT(thesaurus->DonneMemoire(), 64u * 1024);
    std::vector<std::size_t> rangs = {0, mots.size() - 1};
    // Adds 1999 ranks spread evenly between the first and last words: with 140000 words, one in
    // every 70.
    for (std::size_t i = 1; i < 2000; ++i)
        rangs.push_back(i * mots.size() / 2000);
    int echecs = 0;
    for (const std::size_t i : rangs)
        if (thesaurus->DonneSynonymes(UniChaine::DepuisUTF8(mots[i])).empty()) {
            ADD_FAILURE() << "« " << mots[i] << " » (entrée " << i << ") sans synonymes";
            // Stops at ten failures, so that a general fault does not fill the report.
            if (++echecs == 10)
                break;
        }
    EXPECT_TRUE(thesaurus->DonneSynonymes(UniChaine("housez")).empty());
}

TEST(ChargementDebian, AffixesFrancaisTronquesSontEndommages) {
    if (!fs::exists("/usr/share/hunspell/fr_FR.aff"))
        GTEST_SKIP() << "dictionnaire français du système absent";
    essai::DossierTemporaire dossier;
    const std::string aff = essai::LisFichier("/usr/share/hunspell/fr_FR.aff");
    // Only the affix file is altered, so the large word list is linked instead of copied.
    fs::create_symlink("/usr/share/hunspell/fr_FR.dic", dossier.Chemin() / "fr_FR.dic");
    essai::EcritFichier(dossier.Chemin() / "lexivor/fr/module.txt",
                        essai::Descripteur("fr", "9.0.0", "fr_FR", ""));
    lexivor::MetsDossiersDonnees({dossier.DonneUniChemin()});
    // Unlike the test that cuts the small file at every length, this one does not accept 0: each
    // of the three cuts must be reported as damage.
    for (const double part : {0.1, 0.5, 0.9}) {
        essai::EcritFichier(dossier.Chemin() / "fr_FR.aff",
                            aff.substr(0, static_cast<std::size_t>(aff.size() * part)));
        TableErreursChargement table;
        EXPECT_EQ(lexivor::InitLib(kMasqueFrancais, true, table), 400) << part;
    }
    // There is no fixture here to clean up, so the engine is ended and the folder list emptied
    // before `dossier` is destroyed.
    lexivor::FinaliseLib();
    lexivor::MetsDossiersDonnees({});
}
