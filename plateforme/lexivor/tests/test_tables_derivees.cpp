// The tables derived from the dictionary texts: what an etymology gives (prefix pairs, family bases,
// origin languages), the tables built from the system's works (the Littré, GCIDE, WordNet, with the
// French lemmas of hunspell-fr), and their keeping in the cache folder: read back whole, rebuilt when
// a source changed or a file is damaged.

#include "DonneesEssai.h"

#include "lexivor/Lexivor.h"
#include "lexivor/TablesDerivees.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using lexivor::FamilleDerivee;
using lexivor::TablesDerivees;

namespace {

// The comparison is byte for byte: case and accents count, so callers must give the word just as
// the table returns it.
bool Contient(const std::vector<std::string>& liste, const std::string& mot) {
    return std::find(liste.begin(), liste.end(), mot) != liste.end();
}

// Four works are needed here, one more than WordNet, GCIDE and the Littré: hunspell-fr supplies
// the French lemmas by which pairs are kept.
bool OuvragesPresents() {
    return fs::exists("/usr/share/stardict/dic/XMLittre.ifo") && fs::exists("/usr/share/dictd/gcide.index") &&
           fs::exists("/usr/share/wordnet/data.noun") && fs::exists("/usr/share/hunspell/fr.dic");
}

// The system's works, built once into the build folder for the whole file.
struct Reelles {
    TablesDerivees::Sources sources;
    UniChemin dossier;
    std::shared_ptr<const TablesDerivees> tables;
};
const Reelles& TablesReelles() {
    // The static is filled on the first call only, so the costly build is paid once per process,
    // and not at all when every caller skips. Callers check OuvragesPresents first.
    static const Reelles reelles = [] {
        Reelles r;
        lexivor::MetsDossiersDonnees({});
        r.sources = TablesDerivees::DonneSourcesCommunes();
        // One folder per process: ctest runs these tests side by side, each clearing its own.
        const fs::path dossier =
            fs::path(LEXIVOR_CACHE_ESSAI) / ("tables-derivees-reelles-" + std::to_string(::getpid()));
        // A process number can come round again. A folder left by an earlier run would be read
        // back instead of built, and the cache test, which expects these tables to say they were
        // built, would fail.
        fs::remove_all(dossier);
        r.dossier = UniChemin::DepuisNatif(dossier.string());
        r.tables = TablesDerivees::Obtiens(r.sources, r.dossier);
        return r;
    }();
    return reelles;
}

} // namespace

TEST(TablesDerivees, CeQueDitUneEtymologie) {
    struct Cas {
        const char* lemme;
        const char* etymologie;
        // An empty string means that no antonym may be read, since the comparison below is exact.
        const char* antonyme;
        const char* base;  // one of the bases read; "" for none
        std::vector<std::uint16_t> langues;
    };
    // In the first case the prefix "In.... 1, et" leaves « connu », which serves both as the
    // antonym and as the base. « impossible » reaches its antonym by another road, "in négatif, et
    // possibilis", and « aimable » finds its base in the "voy. AIMER" note, put in lower case.
    const Cas cas[] = {
        {"inconnu", "In.... 1, et connu ; provenç. enconogut.", "connu", "connu", {}},
        {"malheureux", "Mal, et heureux ; bourguign. maulhurous ; picard, malhureux.", "heureux", "heureux", {}},
        {"démonter", "Dé.... préfixe, et monter ; provenç. et espagn. desmontar.", "monter", "monter", {}},
        {"désagréable", "Dés.... préfixe, et agréable ; provenç. desagradable.", "agréable", "agréable", {}},
        {"impossible", "Provenç. impossible ; du lat. impossibilis, de in négatif, et possibilis.", "possible", "", {1}},
        {"maisonnette", "Diminutif de maison ; provenç. maizoneta, mayoneta.", "", "maison", {}},
        {"aimable", "Provenç. amable ; ital. amabile ; de amabilis, de amare (voy. AIMER).", "", "aimer", {}},
        {"jaserie", "Jaser.", "", "jaser", {}},
        {"maison", "Wallon, mohon ; ital. magione ; du lat. mansionem, de manere (voy. MANOIR).", "", "manoir", {1}},
        {"jardin", "Provenç. jardin ; du germanique : goth. gards ; le bas-latin curtis.", "", "", {20}},
        {"interrogat", "Lat. interrogatum, chose demandée.", "", "", {1}},
        {"chiffre", "Espagn. cifra ; de l'arabe çafar, vide.", "", "", {30}},
        // An etymology that opens on a dialect names no base.
        {"savon", "Picard, savelon ; du lat. saponem ; grec.", "", "", {1}},
        // The word the prefix leaves is read as it stands: the building keeps it only as a lemma.
        {"indigo", "In.... 1, et digo.", "digo", "digo", {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.lemme);
        const lexivor::EtymologieLue lue = lexivor::LisEtymologieLittre(c.lemme, c.etymologie);
        EXPECT_EQ(lue.antonyme, c.antonyme);
        // A named base need only be among those read, as others may stand beside it. With no base
        // named, the list is not required to be empty; what is checked is that the dialect name «
        // picard » was not taken for a base.
        if (*c.base)
            EXPECT_TRUE(Contient(lue.bases, c.base)) << testing::PrintToString(lue.bases);
        else
            EXPECT_FALSE(Contient(lue.bases, "picard"));
        // The whole list is compared, order included. « jardin » shows the choice made: its text
        // names Germanic and then Low Latin, but only the code 20 is expected.
        EXPECT_EQ(lue.langues, c.langues);
    }
}

TEST(TablesDerivees, LanguesDesCrochetsDeGcide) {
    // Codes come in the order in which the languages are named: "F. maison, fr. L. mansio" gives
    // 14 and then 1. Languages after "akin to" are relatives, not origins, so OFries. and G. add
    // nothing to the first case.
    const std::pair<const char*, std::vector<std::uint16_t>> cas[] = {
        {"OE. hous, hus, AS. hūs; akin to OFries. hūs, G. haus", {26, 21}},
        {"F. maison, fr. L. mansio", {14, 1}},
        {"Gr. ὕδωρ water + -gen", {2}},
        {"Of uncertain origin.", {}},
    };
    for (const auto& [crochet, langues] : cas)
        EXPECT_EQ(lexivor::LisLanguesGcide(crochet), langues) << crochet;
}

TEST(TablesDerivees, FamillesEtAntonymesDesOuvrages) {
    if (!OuvragesPresents())
        GTEST_SKIP() << "stardict-xmlittre, dict-gcide, wordnet-base ou hunspell-fr absent";
    // The reference stays good for the whole test, because the static in TablesReelles holds the
    // shared pointer until the process ends.
    const TablesDerivees& t = *TablesReelles().tables;
    // « maisonnette » : Diminutif de maison.
    const std::vector<FamilleDerivee> familles = t.DonneFamilles(kFrancais, "maisonnette");
    const auto maison = std::find_if(familles.begin(), familles.end(), [](const FamilleDerivee& f) { return f.base == "maison"; });
    ASSERT_NE(maison, familles.end());
    EXPECT_TRUE(Contient(maison->mots, "maisonnette"));
    EXPECT_TRUE(maison->derivee);
    EXPECT_TRUE(Contient(t.DonneAntonymes(kFrancais, "heureux"), "malheureux"));
    // The relation is asked from both sides: « malheureux » has the etymology that yields the
    // pair, yet each word must lead to the other. The query « Inconnu » further down shows that
    // the case of the word is ignored.
    EXPECT_TRUE(Contient(t.DonneAntonymes(kFrancais, "malheureux"), "heureux"));
    EXPECT_TRUE(Contient(t.DonneAntonymes(kFrancais, "connu"), "inconnu"));
    EXPECT_TRUE(Contient(t.DonneAntonymes(kFrancais, "Inconnu"), "connu"));
    // These are floors and not exact counts, so another release of the installed dictionaries does
    // not break the test, while a build that loses most of its pairs does.
    EXPECT_GT(t.NombrePairesAntonymes(kFrancais), 500u);
    EXPECT_GT(t.NombreLiensFamilles(kFrancais), 2000u);
    // English from WordNet's pointers.
    EXPECT_TRUE(Contient(t.DonneAntonymes(kAnglais, "good"), "bad"));
    const auto maisonAnglaise = t.DonneFamilles(kAnglais, "house");
    ASSERT_FALSE(maisonAnglaise.empty());
    EXPECT_TRUE(Contient(maisonAnglaise[0].mots, "housing")) << testing::PrintToString(maisonAnglaise[0].mots);
}

// Every French pair kept names two lemmas of hunspell-fr.
TEST(TablesDerivees, AucunePaireHorsDuDictionnaire) {
    if (!OuvragesPresents())
        GTEST_SKIP() << "ouvrages absents";
    const Reelles& r = TablesReelles();
    // Calling an empty std::function throws, so the test stops here if the common sources brought
    // no lemma check.
    ASSERT_TRUE(r.sources.estLemmeFrancais);
    // File 0 of the list holds the antonym pairs. It is read as plain text, without the class's
    // own reader, so the check bears on what was really written.
    std::ifstream fichier(TablesDerivees::DonneFichiers(r.dossier)[0].Natif());
    std::string ligne;
    std::size_t paires = 0;
    while (std::getline(fichier, ligne)) {
        // Only French pairs begin with "fr" and a tab; this passes over the header and the English
        // lines.
        if (ligne.rfind("fr\t", 0) != 0)
            continue;
        // The search starts at 3, just past "fr" and its tab. For a line holding connu and inconnu
        // the tab is found at 8, so the first word is the 5 bytes from 3 and the second runs from
        // 9 to the end.
        const std::size_t tab = ligne.find('\t', 3);
        ASSERT_NE(tab, std::string::npos) << ligne;
        EXPECT_TRUE(r.sources.estLemmeFrancais(ligne.substr(3, tab - 3))) << ligne;
        EXPECT_TRUE(r.sources.estLemmeFrancais(ligne.substr(tab + 1))) << ligne;
        ++paires;
    }
    // The two counts must agree: each pair takes one line, though it answers for both of its
    // words, and the loop has passed over none.
    EXPECT_EQ(paires, r.tables->NombrePairesAntonymes(kFrancais));
}

TEST(TablesDerivees, OriginesDesMots) {
    if (!OuvragesPresents())
        GTEST_SKIP() << "ouvrages absents";
    const TablesDerivees& t = *TablesReelles().tables;
    const auto maison = t.DonneOrigine(kFrancais, "maison");
    ASSERT_TRUE(maison);
    // The century comes from the entry's own history, while the languages come from its etymology.
    EXPECT_EQ(maison->naissance, "XIe siècle");
    ASSERT_FALSE(maison->langues.empty());
    EXPECT_EQ(maison->langues[0], 1);  // du lat. mansionem
    // A derived word takes its base's languages.
    const auto maisonnette = t.DonneOrigine(kFrancais, "maisonnette");
    ASSERT_TRUE(maisonnette);
    EXPECT_EQ(maisonnette->naissance, "XIIe siècle");
    // The etymology of « maisonnette » gives no language code of its own, as the cases above show,
    // so an equal list can only come from « maison ». The date is not inherited: it stays the
    // twelfth century against the eleventh for the base.
    EXPECT_EQ(maisonnette->langues, maison->langues);
    const auto house = t.DonneOrigine(kAnglais, "house");
    ASSERT_TRUE(house);
    EXPECT_TRUE(house->naissance.empty());  // English history has no dates
    // Code 21 is looked for anywhere in the list, since older stages of the language may come
    // before it, as in the bracket case above.
    EXPECT_NE(std::find(house->langues.begin(), house->langues.end(), 21), house->langues.end());
}

// Read back from the cache folder, the tables answer as built.
TEST(TablesDerivees, ReluesDuCacheCommeConstruites) {
    if (!OuvragesPresents())
        GTEST_SKIP() << "ouvrages absents";
    const Reelles& r = TablesReelles();
    // This holds however late the test runs, because the flag belongs to the shared object made by
    // the first build, not to the folder.
    ASSERT_TRUE(r.tables->SontConstruites());
    // Same sources, same folder: this second call must find the files current and load them, which
    // the flag on the next line confirms.
    const auto relues = TablesDerivees::Obtiens(r.sources, r.dossier);
    EXPECT_FALSE(relues->SontConstruites());
    for (const eLangue langue : {kFrancais, kAnglais}) {
        EXPECT_EQ(relues->NombrePairesAntonymes(langue), r.tables->NombrePairesAntonymes(langue));
        EXPECT_EQ(relues->NombreLiensFamilles(langue), r.tables->NombreLiensFamilles(langue));
        EXPECT_EQ(relues->NombreOrigines(langue), r.tables->NombreOrigines(langue));
    }
    EXPECT_EQ(relues->DonneOrigine(kFrancais, "maison")->langues, r.tables->DonneOrigine(kFrancais, "maison")->langues);
    EXPECT_TRUE(Contient(relues->DonneAntonymes(kFrancais, "connu"), "inconnu"));
}

// A source that changes, or a kept file that is damaged, has the tables built again.
TEST(TablesDerivees, SourceChangeeOuFichierEndommageReconstruit) {
    const fs::path racine = fs::path(LEXIVOR_CACHE_ESSAI) / "tables-derivees-cache";
    fs::remove_all(racine);
    fs::create_directories(racine / "dic");
    // A small source: a French dictionary whose words are the lemmas.
    const fs::path dic = racine / "dic" / "fr.dic";
    // A hunspell dictionary opens with its number of words, here 2, then gives one word per line.
    essai::EcritFichier(dic, "2\nconnu\ninconnu\n");
    TablesDerivees::Sources sources;
    sources.dicFrancais = UniChemin::DepuisNatif(dic.string());
    // Every word passes as a lemma, so the lemma check plays no part in this test.
    sources.estLemmeFrancais = [](std::string_view) { return true; };
    const UniChemin dossier = UniChemin::DepuisNatif((racine / "tables").string());

    // Each state is asked for twice: the first call must build, and the second must read what the
    // first one wrote. Without the second, a build that failed to keep its files would pass
    // unseen.
    EXPECT_TRUE(TablesDerivees::Obtiens(sources, dossier)->SontConstruites());
    EXPECT_FALSE(TablesDerivees::Obtiens(sources, dossier)->SontConstruites());

    // The source changed (its size and date).
    essai::EcritFichier(dic, "3\nconnu\ninconnu\nheureux\n");
    // The new text is longer than the old one, so the change shows in the size even if both writes
    // fall within the same tick of the file clock.
    EXPECT_TRUE(TablesDerivees::Obtiens(sources, dossier)->SontConstruites());
    EXPECT_FALSE(TablesDerivees::Obtiens(sources, dossier)->SontConstruites());

    // Each kind of damage to a kept file: a damaged one is set aside, one of another version replaced.
    const std::vector<UniChemin> fichiers = TablesDerivees::DonneFichiers(dossier);
    // The function receives the kept text and returns the damaged one. The flag tells the two
    // outcomes apart: a file that is broken is kept aside for inspection, one that is merely out
    // of date is simply replaced.
    struct Degat {
        const char* nom;
        std::function<std::string(std::string)> abime;
        bool misDeCote;
    };
    // The added line is well formed, but the header does not account for it. "format 1" and
    // "format 0" have the same 8 characters, and the last case flips one bit of the first
    // character after "source ", so in both the length is unchanged and only the header disagrees.
    const Degat degats[] = {
        {"vide", [](std::string) { return std::string(); }, true},
        {"tronqué", [](std::string t) { return t.substr(0, t.size() / 2); }, true},
        {"ligne ajoutée", [](std::string t) { return t + "fr\tbon\tmauvais\n"; }, true},
        {"format ancien", [](std::string t) { return t.replace(t.find("format 1"), 8, "format 0"); }, false},
        {"autre source", [](std::string t) { t[t.find("source ") + 7] ^= 1; return t; }, false},
    };
    // Each damage is tried on each file alone, the others being whole: a single bad file is enough
    // to have the tables rebuilt. The rebuild also leaves whole files for the next pass.
    for (const Degat& degat : degats)
        for (const UniChemin& fichier : fichiers) {
            SCOPED_TRACE(std::string(degat.nom) + " " + fichier.Natif());
            const std::string abime = degat.abime(essai::LisFichier(fichier.Natif()));
            const std::string misDeCote = fichier.Natif() + ".endommage";
            // A copy set aside by an earlier kind of damage would still be there, and would make
            // the last two cases look as if they had set the file aside.
            fs::remove(misDeCote);
            essai::EcritFichier(fichier.Natif(), abime);
            EXPECT_TRUE(TablesDerivees::Obtiens(sources, dossier)->SontConstruites());
            EXPECT_FALSE(TablesDerivees::Obtiens(sources, dossier)->SontConstruites());
            EXPECT_EQ(fs::exists(misDeCote), degat.misDeCote);
            // What is set aside must be the damaged bytes themselves, not a copy of the rebuilt
            // table.
            if (degat.misDeCote)
                EXPECT_EQ(essai::LisFichier(misDeCote), abime);
        }
    // A missing file counts like a damaged one, even with the others in place.
    fs::remove(fichiers[1].Natif());
    EXPECT_TRUE(TablesDerivees::Obtiens(sources, dossier)->SontConstruites());
}

// Read only: the kept tables when all three are whole and current; otherwise none, and nothing is built
// or written.
TEST(TablesDerivees, LectureSeuleNeConstruitRien) {
    const fs::path racine = fs::path(LEXIVOR_CACHE_ESSAI) / "tables-derivees-lecture";
    fs::remove_all(racine);
    fs::create_directories(racine / "dic");
    const fs::path dic = racine / "dic" / "fr.dic";
    essai::EcritFichier(dic, "2\nconnu\ninconnu\n");
    // The lemma check is left empty here; the tables can still be built from this source, as the
    // calls to Obtiens below require.
    TablesDerivees::Sources sources;
    sources.dicFrancais = UniChemin::DepuisNatif(dic.string());
    const UniChemin dossier = UniChemin::DepuisNatif((racine / "tables").string());

    // With nothing kept, Lis answers null, and the next line makes sure that it did not even
    // create the folder.
    EXPECT_EQ(TablesDerivees::Lis(sources, dossier), nullptr);
    EXPECT_FALSE(fs::exists(dossier.Natif()));
    TablesDerivees::Obtiens(sources, dossier);
    const auto lues = TablesDerivees::Lis(sources, dossier);
    ASSERT_NE(lues, nullptr);
    EXPECT_FALSE(lues->SontConstruites());
    // A source that changed, or a damaged file: none, and the file stays as it is.
    essai::EcritFichier(dic, "3\nconnu\ninconnu\nheureux\n");
    EXPECT_EQ(TablesDerivees::Lis(sources, dossier), nullptr);
    // This brings the kept tables up to date with the longer dictionary, so that the null expected
    // further down can come only from the truncated file.
    TablesDerivees::Obtiens(sources, dossier);
    const std::string origines = TablesDerivees::DonneFichiers(dossier)[2].Natif();
    const std::string tronque = essai::LisFichier(origines).substr(0, 40);
    essai::EcritFichier(origines, tronque);
    EXPECT_EQ(TablesDerivees::Lis(sources, dossier), nullptr);
    // Obtiens would have set this file aside and written a new one; Lis must leave the very bytes
    // it refused.
    EXPECT_EQ(essai::LisFichier(origines), tronque);
}

// A damaged line inside a kept table whose checksum was made to match is still refused.
TEST(TablesDerivees, LigneMalFormeeRefusee) {
    const fs::path racine = fs::path(LEXIVOR_CACHE_ESSAI) / "tables-derivees-ligne";
    // No source is named at all. Obtiens still writes files with a full header, which is all this
    // test needs from them.
    TablesDerivees::Sources sources;
    const UniChemin dossier = UniChemin::DepuisNatif(racine.string());
    // A kept file whose header counts and sums its body: only the lines themselves can refuse it.
    const auto ecris = [&](int table, const std::string& corps) {
        const std::string fichier = TablesDerivees::DonneFichiers(dossier)[static_cast<std::size_t>(table)].Natif();
        std::string texte = essai::LisFichier(fichier);
        // The header is five lines long. Each turn moves one past the next newline, so after five
        // turns the position is the first byte of the body.
        std::size_t finEnTete = 0;
        for (int k = 0; k < 5; ++k)
            finEnTete = texte.find('\n', finEnTete) + 1;
        std::string entete = texte.substr(0, finEnTete);
        // This is the 64-bit FNV-1a hash: xor the byte in, then multiply, letting the product
        // wrap. The bytes are taken as unsigned, since a sign-extended accented byte would change
        // the upper bits. It must stay the same sum as the one the tables use, or the cases marked
        // as readable would be refused.
        std::uint64_t h = 14695981039346656037ull;
        for (unsigned char c : corps) {
            h ^= c;
            h *= 1099511628211ull;
        }
        // Sixteen hexadecimal digits and the closing zero. The padding to sixteen matters, because
        // the sum in the header is replaced over exactly that width.
        char somme[17];
        std::snprintf(somme, sizeof somme, "%016llx", static_cast<unsigned long long>(h));
        const std::size_t lignes = static_cast<std::size_t>(std::count(corps.begin(), corps.end(), '\n'));
        // The number starts 7 characters after the start of "lignes " and is replaced up to the
        // end of its line, as the old and new counts may differ in length.
        const std::size_t debutLignes = entete.find("lignes ") + 7;
        entete.replace(debutLignes, entete.find('\n', debutLignes) - debutLignes, std::to_string(lignes));
        entete.replace(entete.find("somme ") + 6, 16, somme);
        essai::EcritFichier(fichier, entete + corps);
    };
    struct Cas {
        const char* nom;
        int table;
        std::string corps;
        bool lu;
    };
    // The refused origin lines each break one rule: known codes set apart by single commas, four
    // fields, a lemma that is not empty, lemmas strictly rising within a language, French before
    // English. The two cases marked true prove that the forged header itself is accepted, so the
    // refusals do come from the lines.
    const Cas cas[] = {
        {"langue d’origine inconnue", 2, "fr\tmaison\tXIe siècle\t999\n", false},
        {"lemmes dans le désordre", 2, "fr\tmaison\tXIe siècle\t1\nfr\tabri\t\t\n", false},
        {"lemme en double", 2, "fr\tmaison\t\t1\nfr\tmaison\t\t2\n", false},
        {"anglais avant français", 2, "en\thouse\t\t21\nfr\tmaison\t\t1\n", false},
        {"code manquant", 2, "fr\tmaison\tXIe siècle\t1,\n", false},
        {"code non numérique", 2, "fr\tmaison\tXIe siècle\t1a\n", false},
        {"champ manquant", 2, "fr\tmaison\tXIe siècle\n", false},
        {"champ de trop", 2, "fr\tmaison\tXIe siècle\t1\t2\n", false},
        {"lemme vide", 2, "fr\t\t\t1\n", false},
        {"antonyme sans mot", 0, "fr\t\tmauvais\n", false},
        {"antonyme à trois mots", 0, "fr\tbon\tmauvais\tpire\n", false},
        {"famille d’une autre langue", 1, "de\thaus\thäuschen\n", false},
        {"origines justes", 2, "fr\tabri\t\t\nfr\tmaison\tXIe siècle\t1,20\nen\thouse\t\t21\n", true},
        {"antonymes justes", 0, "fr\tbon\tmauvais\n", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case starts from an empty folder, so no file left by the case before can decide the
        // result.
        fs::remove_all(racine);
        // This first call only lays down files with a current header for ecris to rework.
        TablesDerivees::Obtiens(sources, dossier);
        ecris(c.table, c.corps);
        const auto tables = TablesDerivees::Obtiens(sources, dossier);
        // Refused: built again and kept in its place.
        EXPECT_EQ(tables->SontConstruites(), !c.lu);
        // Whichever way the case went, the folder must end with tables that can be read: the
        // forged ones if accepted, the rebuilt ones if not.
        EXPECT_NE(TablesDerivees::Lis(sources, dossier), nullptr);
    }
    // Read back, the origins answer from the kept lines, the case of the word ignored.
    fs::remove_all(racine);
    TablesDerivees::Obtiens(sources, dossier);
    ecris(2, "fr\tabri\t\t\nfr\tmaison\tXIe siècle\t1,20\nen\thouse\t\t21\n");
    ecris(0, "fr\tbon\tmauvais\n");
    // The two calls run in the order written, Obtiens and then Lis, and both must read the same
    // files and give the same answers.
    for (const auto& tables : {TablesDerivees::Obtiens(sources, dossier), TablesDerivees::Lis(sources, dossier)}) {
        ASSERT_NE(tables, nullptr);
        EXPECT_FALSE(tables->SontConstruites());
        EXPECT_EQ(tables->NombreOrigines(kFrancais), 2u);
        EXPECT_EQ(tables->NombreOrigines(kAnglais), 1u);
        const auto maison = tables->DonneOrigine(kFrancais, "Maison");
        ASSERT_TRUE(maison);
        EXPECT_EQ(maison->naissance, "XIe siècle");
        EXPECT_EQ(maison->langues, (std::vector<std::uint16_t>{1, 20}));
        const auto abri = tables->DonneOrigine(kFrancais, "abri");
        ASSERT_TRUE(abri);
        // « abri » is present with both fields empty, which is not the same as being absent: an
        // entry comes back, and its date and languages are empty.
        EXPECT_TRUE(abri->naissance.empty() && abri->langues.empty());
        EXPECT_EQ(tables->DonneOrigine(kAnglais, "house")->langues, std::vector<std::uint16_t>{21});
        EXPECT_FALSE(tables->DonneOrigine(kAnglais, "maison"));
        // Near misses must not match: « maisons » goes on past a kept lemma, and « a » is only the
        // beginning of « abri ».
        EXPECT_FALSE(tables->DonneOrigine(kFrancais, "maisons"));
        EXPECT_FALSE(tables->DonneOrigine(kFrancais, "a"));
        // The kept line has bon first and mauvais second, so this asks for the pair from its
        // second word. It still counts as one pair on the next line.
        EXPECT_EQ(tables->DonneAntonymes(kFrancais, "mauvais"), std::vector<std::string>{"bon"});
        EXPECT_EQ(tables->NombrePairesAntonymes(kFrancais), 1u);
    }
}
