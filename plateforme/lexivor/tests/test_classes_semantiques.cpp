// The words that carry meaning, by category (Lexique) and by what they designate (Sémantique): the
// table built from small WordNet and French–English fixtures (bad entries left unfiled), its cache
// form, and the engine filing the words of a French and an English text, word by word.

#include "DonneesEssai.h"
#include "EcritureDictzip.h"
#include "EnvironnementMoteur.h"

#include "lexivor/AnalysePhrase.h"
#include "lexivor/ClassesSemantiques.h"
#include "lexivor/Etiquetage.h"
#include "lexivor/Prisme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <utility>

namespace fs = std::filesystem;
using lexivor::ClassesSemantiques;
using lexivor::eClasseSens;
using lexivor::eNature;
using lexivor::essai::ClientCorrEssai;

namespace {

// Each call empties the directory before use, so files from an earlier run cannot reach this one.
// Two tests that pass the same name would wipe each other's files, hence "table" and "cache".
fs::path DossierFixture(const std::string& nom) {
    const fs::path dossier = fs::path(LEXIVOR_CACHE_ESSAI).parent_path() / "classes-sens-essais" / nom;
    // On a first run the directory is not there yet; remove_all then removes nothing and reports
    // no error.
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    return dossier;
}

// A data file whose offsets are those of its lines: each line given with "@name" for the offset of
// the line named so (of this file, or of `autres`), "OFF" for its own.
std::map<std::string, std::uint32_t> EcritDonnees(const fs::path& chemin,
                                                  const std::vector<std::pair<std::string, std::string>>& lignes,
                                                  const std::map<std::string, std::uint32_t>& autres = {}) {
    // The line comes in by value, so both passes below start from the unfilled text. A name is
    // looked up in this file's offsets first, then in the other file's, and gives 0 when neither
    // has it.
    const auto remplace = [](std::string ligne, const std::map<std::string, std::uint32_t>& offsets,
                             const std::map<std::string, std::uint32_t>& autres, std::uint32_t propre) {
        // Eight digits at least, padded with zeros: 82 becomes "00000082". The buffer also has
        // room for the ten digits of the largest 32-bit value.
        const auto texte = [](std::uint32_t offset) {
            char t[16];
            std::snprintf(t, sizeof t, "%08u", offset);
            return std::string(t);
        };
        // "@name"; a lone "@" is the hypernym pointer's own symbol.
        for (std::size_t p = 0; (p = ligne.find('@', p)) != std::string::npos;) {
            // The lone symbol must be stepped over, or find would return the same position again
            // and the loop would not end.
            if (p + 1 >= ligne.size() || ligne[p + 1] == ' ') {
                ++p;
                continue;
            }
            // A name runs up to the next space, so in a fixture line it needs a space after it or
            // must close the line.
            const std::size_t fin = ligne.find(' ', p);
            const std::string nom = ligne.substr(p + 1, fin - p - 1);
            const auto it = offsets.find(nom);
            const std::uint32_t offset = it != offsets.end() ? it->second : autres.count(nom) ? autres.at(nom) : 0;
            // The position stays where it is: the digits just written hold no "@", so the next
            // search moves past them by itself.
            ligne.replace(p, fin - p, texte(offset));
        }
        // Only the first "OFF" is replaced, which is the one that opens each fixture line.
        if (const std::size_t p = ligne.find("OFF"); p != std::string::npos)
            ligne.replace(p, 3, texte(propre));
        return ligne;
    };
    // These 36 bytes, newline included, push the first data line to offset 36, so no entry of a
    // data file sits at offset 0.
    const std::string licence = "  1 This is a fixture, not WordNet.\n";
    // Every offset takes 8 digits: the lengths are known before the offsets are.
    std::map<std::string, std::uint32_t> offsets;
    std::uint32_t position = static_cast<std::uint32_t>(licence.size());
    for (const auto& [nom, ligne] : lignes) {
        // The entity line fills 45 characters once its offset is written, plus its newline: it
        // starts at 36 and the next line, physical_entity, at 36 + 46 = 82.
        offsets[nom] = position;
        // This pass only measures: empty maps turn the names into eight zeros, as wide as the real
        // offsets. The added 1 is the newline that the second pass writes.
        position += static_cast<std::uint32_t>(remplace(ligne, {}, {}, 0).size() + 1);
    }
    std::string contenu = licence;
    // With all offsets known, a line may point to one further down as well as to one above.
    for (const auto& [nom, ligne] : lignes)
        contenu += remplace(ligne, offsets, autres, offsets.at(nom)) + "\n";
    essai::EcritFichier(chemin, contenu);
    // The caller needs these offsets twice: for the index files, and as `autres` when another data
    // file points into this one.
    return offsets;
}

// Writes a number as a dictd index does: base 64, most significant digit first, no padding. 100 is
// 1 × 64 + 36 and gives "Bk"; the do-while makes 0 come out as "A" instead of nothing.
std::string Base64Dictd(std::uint64_t n) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string s;
    do {
        // The remainders come out lowest digit first, so each goes in front of those already
        // there.
        s.insert(s.begin(), kAlphabet[n % 64]);
        n /= 64;
    } while (n);
    return s;
}

// A dictd dictionary of those articles (headword, text).
void EcritDictd(const fs::path& base, std::vector<std::pair<std::string, std::string>> articles) {
    // A dictd index is searched by headword and must be in order; sorting here lets the fixture
    // list its articles by theme. The list is a copy, so the caller's order is untouched.
    std::sort(articles.begin(), articles.end());
    std::string corps, index;
    for (const auto& [vedette, texte] : articles) {
        // The body's size before the article is added is the article's offset, so this line must
        // precede the next one. Sizes are in bytes: "brisure" sorts first, starts at "A" and takes
        // 35 bytes, written "j", because each ʀ counts for two; "chagrin" then starts at "j".
        index += vedette + "\t" + Base64Dictd(corps.size()) + "\t" + Base64Dictd(texte.size()) + "\n";
        corps += texte;
    }
    essai::EcritFichier(base.string() + ".index", index);
    // The index offsets refer to the uncompressed body, so compressing it last changes none of
    // them.
    essai::EcritFichier(base.string() + ".dict.dz", essai_dictzip::Dictzip(corps));
}

// Holds paths and a callback, not the data: the files written for it must stay on disk until the
// table has been built.
struct Fixture {
    ClassesSemantiques::Sources sources;
};

// WordNet in little: the top of the hierarchy, a few nouns and adjectives, and damaged entries.
Fixture FixtureSources(const std::string& nom) {
    const fs::path dossier = DossierFixture(nom);
    const fs::path wn = dossier / "wordnet";
    fs::create_directories(wn);
    // The nouns are written first because the adjective "happy" points to "joy" by its offset in
    // this file. "broken" gets a true offset too: what is wrong with it is its line, not the way
    // to it.
    const auto noms = EcritDonnees(wn / "data.noun",
                                   {
                                       {"entity", "OFF 03 n 01 entity 0 000 | that which is"},
                                       {"physical_entity", "OFF 03 n 01 physical_entity 0 001 @ @entity n 0000 | x"},
                                       {"abstraction", "OFF 03 n 01 abstraction 0 001 @ @entity n 0000 | x"},
                                       {"thing", "OFF 03 n 01 thing 0 001 @ @physical_entity n 0000 | x"},
                                       {"dog", "OFF 05 n 01 dog 0 000 | an animal"},
                                       {"idea", "OFF 09 n 01 idea 0 000 | a thought"},
                                       {"joy", "OFF 12 n 01 joy 0 000 | a feeling"},
                                       {"sorrow", "OFF 12 n 01 sorrow 0 000 | a feeling"},
                                       // No lexicographer file: the entry cannot be placed.
                                       {"broken", "OFF n 01 broken 0 000 | damaged"},
                                   });
    // Passing the noun offsets lets "@joy" resolve to a place in data.noun. "red" has no pointer
    // at all, so nothing here ties it to a feeling.
    const auto adjectifs = EcritDonnees(wn / "data.adj",
                 {
                     {"happy", "OFF 00 a 01 happy 0 001 + @joy n 0101 | feeling joy"},
                     {"red", "OFF 00 a 01 red 0 000 | a colour"},
                 },
                 noms);
    // An index line for a lemma with a single sense: the counts are fixed and the one offset
    // closes the line, in the same eight digits as in the data file.
    const auto ligneIndex = [&](const std::string& lemme, const char* nature, std::uint32_t offset) {
        char texte[16];
        std::snprintf(texte, sizeof texte, "%08u", offset);
        return lemme + " " + nature + " 1 0 1 0 " + texte + "  \n";
    };
    // entity, physical_entity and abstraction get no index line: they cannot be looked up as words
    // and serve as the upper levels, "thing" pointing to physical_entity. The lemmas below are in
    // alphabetical order, as in a WordNet index, and a new one must keep it.
    std::string indexNoms = "  1 This is a fixture, not WordNet.\n";
    // "nowhere" points inside a line, not at one.
    for (const std::string lemme : {"broken", "dog", "idea", "joy", "nowhere", "sorrow", "thing"})
        indexNoms += ligneIndex(lemme, "n", lemme == "nowhere" ? noms.at("dog") + 3 : noms.at(lemme));
    essai::EcritFichier(wn / "index.noun", indexNoms);
    std::string indexAdj = "  1 This is a fixture, not WordNet.\n";
    for (const std::string lemme : {"happy", "red"})
        indexAdj += ligneIndex(lemme, "a", adjectifs.at(lemme));
    essai::EcritFichier(wn / "index.adj", indexAdj);
    // WordNet refuses an index without lemmas.
    essai::EcritFichier(wn / "index.verb", "  1 This is a fixture, not WordNet.\n" + ligneIndex("run", "v", 0));
    // No data.verb or data.adv is written: "run" and "well" exist in their index alone. That is
    // why "courir", translated by "run", is expected to have no class.
    essai::EcritFichier(wn / "index.adv", "  1 This is a fixture, not WordNet.\n" + ligneIndex("well", "r", 0));
    // The exception lists are there but empty: no irregular form leads to a lemma in this fixture.
    for (const char* f : {"noun.exc", "verb.exc", "adj.exc", "adv.exc"})
        essai::EcritFichier(wn / f, "");
    // Each article is a headword line with the nature in angle brackets, then the translations. A
    // French word gets its class through them, so each article is built for one outcome: one clear
    // translation, several that agree or not, or one that leads to nothing.
    EcritDictd(dossier / "fra-eng",
               {
                   {"chien", "chien /ʃjɛ̃/ <n, masc>\ndog\n"},
                   {"idée", "idée /ide/ <n, fem>\n1. idea\n2. notion\n"}, // "notion" says nothing
                   {"joie", "joie /ʒwa/ <n, fem>\njoy\n"},
                   {"chagrin", "chagrin /ʃagʀɛ̃/ <n, masc>\nsorrow\n"},
                   {"truc", "truc /tʀyk/ <n, masc>\n1. dog\n2. idea\n"},  // two meanings: unfiled
                   {"fantome", "fantome /fɑ̃tom/ <n, masc>\nghostword\n"}, // leads nowhere
                   {"brisure", "brisure /bʀizyʀ/ <n, fem>\nbroken\n"},     // a damaged entry
                   {"content", "content /kɔ̃tɑ̃/ <adj>\nhappy\n"},
                   {"rouge", "rouge /ʀuʒ/ <adj>\nred\n"},
                   {"courir", "courir /kuʀiʀ/ <v>\nrun\n"},
               });
    // Each line gives a language, a nature, a lemma and a sign. "truc" has no sign, and the table
    // test expects it to stay unfiled.
    essai::EcritFichier(dossier / "emotions.txt", "# fixture\nfr n joie +\nen a red -\nfr n truc\n");
    Fixture f;
    // The three sources are named in different ways: a directory for WordNet, a base path without
    // extension for the dictionary, whose .index and .dict.dz share it, and a full file name for
    // the list.
    f.sources.dossierWordNet = wn.string();
    f.sources.dicoFrancaisAnglais = (dossier / "fra-eng").string();
    f.sources.listeEmotions = (dossier / "emotions.txt").string();
    // The dictionaries' markers, as a Littré and a GCIDE would give them.
    f.sources.polariteOuvrages = [](eLangue langue, std::string_view lemme) {
        // The sign of the result is the polarity and 0 means no marker. Each marker is tied to one
        // language, so the "+" of "joie" can only come from the list or from its translation, and
        // "sorrow" has none of its own.
        if (langue == kAnglais && lemme == "joy")
            return 1;
        if (langue == kFrancais && lemme == "chagrin")
            return -1;
        return 0;
    };
    return f;
}

} // namespace

TEST(ClassesSemantiques, LesSourcesDonnentLaClasseDeChaqueMotEtLaissentLesAutres) {
    const Fixture f = FixtureSources("table");
    const auto classes = ClassesSemantiques::Construis(f.sources);
    // Each row isolates one rule, so a failing row points to the source at fault. Two pairs show
    // what does not cross languages: "red" is negative by the list while its translation "rouge"
    // has no class, and "chagrin" is negative while "sorrow" stays a plain emotion.
    const struct {
        eLangue langue;
        eNature nature;
        const char16_t* lemme;
        eClasseSens classe;
    } cas[] = {
        {kAnglais, eNature::kNom, u"dog", eClasseSens::kConcret},
        {kAnglais, eNature::kNom, u"idea", eClasseSens::kAbstrait},
        {kAnglais, eNature::kNom, u"thing", eClasseSens::kConcret}, // through the top of the hierarchy
        {kAnglais, eNature::kNom, u"joy", eClasseSens::kEmotionPositive},  // GCIDE's marker
        {kAnglais, eNature::kNom, u"sorrow", eClasseSens::kEmotion},       // no marker
        {kAnglais, eNature::kNom, u"broken", eClasseSens::kAucune},        // no lexicographer file
        {kAnglais, eNature::kNom, u"nowhere", eClasseSens::kAucune},       // an offset inside a line
        {kAnglais, eNature::kAdjectif, u"happy", eClasseSens::kEmotion},   // points to a feeling
        {kAnglais, eNature::kAdjectif, u"red", eClasseSens::kEmotionNegative}, // the list says so
        {kAnglais, eNature::kVerbe, u"dog", eClasseSens::kAucune},
        {kFrancais, eNature::kNom, u"chien", eClasseSens::kConcret},
        {kFrancais, eNature::kNom, u"idée", eClasseSens::kAbstrait},
        {kFrancais, eNature::kNom, u"joie", eClasseSens::kEmotionPositive}, // the list
        {kFrancais, eNature::kNom, u"chagrin", eClasseSens::kEmotionNegative}, // the Littré's marker
        {kFrancais, eNature::kNom, u"truc", eClasseSens::kAucune},    // translations disagree
        {kFrancais, eNature::kNom, u"fantome", eClasseSens::kAucune}, // a translation pointing nowhere
        {kFrancais, eNature::kNom, u"brisure", eClasseSens::kAucune}, // a damaged entry
        {kFrancais, eNature::kAdjectif, u"content", eClasseSens::kEmotion},
        {kFrancais, eNature::kAdjectif, u"rouge", eClasseSens::kAucune},
        {kFrancais, eNature::kVerbe, u"courir", eClasseSens::kAucune},
    };
    // The lookup key is language, nature and lemma together: "dog" has a class as a noun and none
    // as a verb.
    for (const auto& c : cas)
        EXPECT_EQ(classes->Classe(c.langue, c.nature, c.lemme), c.classe) << UniChaine(c.lemme).EnUTF8();
}

TEST(ClassesSemantiques, LeCacheRendLaMemeTableEtRefuseUneAutreSource) {
    const Fixture f = FixtureSources("cache");
    const auto classes = ClassesSemantiques::Construis(f.sources);
    // This value stands for the state of the sources and is stored with the table. It must be
    // taken before the list is rewritten below, since the last check compares it with the new
    // state.
    const std::uint64_t source = ClassesSemantiques::DonneSource(f.sources);
    const std::string octets = classes->Ecris(source);
    const auto relue = ClassesSemantiques::Lis(octets, source);
    // An assertion that stops the test, because the lines below dereference the table read back.
    ASSERT_NE(relue, nullptr);
    for (const char16_t* lemme : {u"dog", u"idea", u"joy", u"sorrow"})
        EXPECT_EQ(relue->Classe(kAnglais, eNature::kNom, lemme), classes->Classe(kAnglais, eNature::kNom, lemme));
    // Compared with the class itself and not with the first table, so that two tables wrong in the
    // same way would not pass.
    EXPECT_EQ(relue->Classe(kFrancais, eNature::kNom, u"chagrin"), eClasseSens::kEmotionNegative);
    EXPECT_EQ(relue->NombreLemmes(kFrancais, eNature::kNom), classes->NombreLemmes(kFrancais, eNature::kNom));
    // A changed source (the list edited) makes it stale; a file cut short is no table.
    EXPECT_EQ(ClassesSemantiques::Lis(octets, source + 1), nullptr);
    // The source value is the right one here, so the refusal can only come from the two missing
    // bytes.
    EXPECT_EQ(ClassesSemantiques::Lis(octets.substr(0, octets.size() - 2), source), nullptr);
    // Rewrites the list on disk only. The directory belongs to this test alone, so the table test
    // does not see the change.
    essai::EcritFichier(f.sources.listeEmotions, "fr n chien +\n");
    EXPECT_NE(ClassesSemantiques::DonneSource(f.sources), source);
}

// The words must be known, and WordNet and the French–English dictionary there: the system's files.
class SensMoteur : public essai::AvecDictionnairesSysteme {
protected:
    // A skip in the base class only leaves the base's own SetUp, so it has to be checked here
    // before going on. The engine is created last, once the files it needs are known to be
    // present.
    void SetUp() override {
        essai::AvecDictionnairesSysteme::SetUp();
        if (IsSkipped())
            return;
        if (!fs::exists("/usr/share/wordnet/data.noun") || !fs::exists("/usr/share/dictd/freedict-fra-eng.index"))
            GTEST_SKIP() << "wordnet-base ou dict-freedict-fra-eng absent";
        monMoteur = CtrlCorr::CreeInstance(&monClient);
    }
    void TearDown() override {
        // The engine goes before the base class undoes its setup, and before the client whose
        // address it was given.
        monMoteur.reset();
        essai::AvecDictionnairesSysteme::TearDown();
    }
    ClientCorrEssai monClient;
    std::unique_ptr<CtrlCorr> monMoteur;
};

TEST_F(SensMoteur, ChaqueMotPorteurDeSensEstClasseMotParMot) {
    // For each word of the text, in order: its Lexique prism and its Sémantique prism (0: none).
    struct Mot {
        const char* mot;
        std::uint32_t lexique;
        std::uint32_t sens;
    };
    // The expected words follow the text one by one, repeated words included. A word may have a
    // vocabulary prism and no meaning prism, as "pensée" and the verbs do.
    const struct {
        const char* texte;
        std::vector<Mot> mots;
    } textes[] = {
        {"Le petit chien de Marie a mangé rapidement sa soupe avec joie dans le jardin, mais la pensée "
         "de la liberté est grande.",
         {{"Le", 0, 0},         {"petit", 423, 0},    {"chien", 421, 412},   {"de", 0, 0},
          {"Marie", 0, 0},      {"a", 0, 0},          {"mangé", 422, 0},     {"rapidement", 424, 0},
          {"sa", 0, 0},         {"soupe", 421, 412},  {"avec", 0, 0},        {"joie", 421, 414},
          {"dans", 0, 0},       {"le", 0, 0},         {"jardin", 421, 412},  {"mais", 0, 0},
          {"la", 0, 0},         {"pensée", 421, 0},   {"de", 0, 0},          {"la", 0, 0},
          {"liberté", 421, 411}, {"est", 422, 0},     {"grande", 423, 0}}},
        {"The happy dog has eaten its bread quickly, but the idea of freedom was sad.",
         {{"The", 0, 0},    {"happy", 423, 414}, {"dog", 421, 412},     {"has", 0, 0},      {"eaten", 422, 0},
          {"its", 0, 0},    {"bread", 421, 412}, {"quickly", 424, 0},   {"but", 0, 0},      {"the", 0, 0},
          {"idea", 421, 411}, {"of", 0, 0},      {"freedom", 421, 411}, {"was", 422, 0},    {"sad", 423, 415}}},
    };
    const Prisme* lexique = Prisme::FiltreLexique();
    const Prisme* semantique = Prisme::FiltreSemantique();
    for (const auto& t : textes) {
        SCOPED_TRACE(t.texte);
        // Called before each text, so that the second is not judged on what was kept from the
        // first.
        monMoteur->InvalideAnalyses();
        const auto phrases = essai::Analyse(*monMoteur, monClient, UniChaine::DepuisUTF8(t.texte));
        // Only the first sentence is read below, so a text split in two would leave words
        // unchecked.
        ASSERT_EQ(phrases.size(), 1u);
        AnalysePhrase* a = monClient.DonneAnalyse(phrases[0]);
        ASSERT_NE(a, nullptr);
        // Two positions move side by side: j over all tokens, k over the expected words only. A
        // token that is not a word advances j alone.
        std::size_t k = 0;
        for (int j = 0; j < a->DonneNombreJetons(); ++j) {
            const std::string jeton = a->DonneTexteJeton(j).EnUTF8();
            // Looks at the first byte only, so each word of these texts starts with an unaccented
            // letter; accents further on do not matter. The cast is needed because isalpha is
            // undefined for negative values.
            if (jeton.empty() || !std::isalpha(static_cast<unsigned char>(jeton[0])))
                continue;
            // Checked before the expected word is read, as one word too many would index past the
            // end.
            ASSERT_LT(k, t.mots.size()) << jeton;
            const Mot& attendu = t.mots[k++];
            // Stops at the first word that differs: after a shift, each later comparison would
            // fail for no reason of its own.
            ASSERT_EQ(jeton, attendu.mot);
            std::vector<const Prisme*> filtres;
            a->DonneFiltresJeton(j, -1, false, filtres);
            std::uint32_t lex = 0, sens = 0;
            int nLex = 0, nSens = 0;
            for (const Prisme* f : filtres) {
                // The identifier kept is that of the last match, so two prisms under the same
                // parent would hide one another; the counters below reveal that case.
                if (f && f->DescendDe(lexique)) {
                    lex = f->DonneIdentifiant();
                    ++nLex;
                }
                if (f && f->DescendDe(semantique)) {
                    sens = f->DonneIdentifiant();
                    ++nSens;
                }
            }
            EXPECT_EQ(lex, attendu.lexique) << jeton;
            EXPECT_EQ(sens, attendu.sens) << jeton;
            // Each word counts once in each prism.
            EXPECT_LE(nLex, 1) << jeton;
            EXPECT_LE(nSens, 1) << jeton;
        }
        // Catches a text that ends too soon, which the check inside the loop cannot see.
        EXPECT_EQ(k, t.mots.size());
    }
}

TEST(ClassesSemantiques, LesPourcentagesSontDesPartsDesMotsPorteursDeSens) {
    // Each child of the meaning and vocabulary prisms is a share of the words the Lexique files; the
    // other prisms keep their parent.
    for (std::uint32_t id : {411u, 412u, 413u, 414u, 415u, 421u, 422u, 423u, 424u}) {
        std::vector<const Prisme*> prismes;
        // Starts at true so that the expectation below proves the call wrote false.
        bool phrases = true;
        Prisme::TrouvePrisme(id)->DonneDenominateurPourcentage(prismes, phrases);
        EXPECT_FALSE(phrases) << id;
        // Comparing the whole list also proves that the denominator is this one prism and nothing
        // more.
        EXPECT_EQ(prismes, std::vector<const Prisme*>{Prisme::FiltreLexique()}) << id;
    }
    std::vector<const Prisme*> prismes;
    bool phrases = false;
    // The counterexample: 212 is measured against 210, its parent, and not against the Lexique.
    Prisme::TrouvePrisme(212)->DonneDenominateurPourcentage(prismes, phrases);
    EXPECT_EQ(prismes, std::vector<const Prisme*>{Prisme::TrouvePrisme(210)});
}
