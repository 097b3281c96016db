/*
 * Checks the analysis of words against small test dictionaries, and the text fragment in which a
 * result is saved. A language and a word go through Analyse, and the lemma, category, entry number
 * and flags that come back are compared with a table. Results are then written as fragments and
 * read back by two routes: DepuisFragment throws on malformed text, while DecodeFragment answers
 * null. The last test loads a dictionary of its own, so it must set the data folders before
 * InitLib and undo both at its end.
 */
#include "DonneesEssai.h"

#include "fondrel/Exceptions.h"
#include "lexivor/EntreesLexique.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using R = InterfaceAnalex_MotResultat;

namespace {

class Analyse : public essai::MoteurModulesEssai {
protected:
    std::vector<R> Analyse_(eLangue langue, const char* mot) const {
        return monAnalyseur->Analyse(langue, UniChaine::DepuisUTF8(mot));
    }

    // Made while the fixture is constructed, hence before its SetUp. The loaded languages are
    // looked up at each analysis: the same analyser stops finding "maison" once FinaliseLib has
    // run.
    std::unique_ptr<InterfaceAnalex> monAnalyseur = InterfaceAnalex::CreeInstance();
};

// drapeaux names flags that must be present, not the whole set, so a row lists just those it is
// about; the test adds kMotCorrect to each.
struct CasAnalyse {
    eLangue langue;
    const char* mot;
    const char* lemme;
    const char* categorie;
    std::uint32_t rang;     // entry rank in the .dic
    std::uint32_t drapeaux; // flags that must be set
};

} // namespace

TEST_F(Analyse, MotsConnus) {
    // Each word must give exactly one result, so the possible readings of "aime" are joined in a
    // single category text. The straight and the typographic apostrophe both cut the prefix off
    // "avion".
    const std::vector<CasAnalyse> cas = {
        {kFrancais, "maisons", "maison", "nom féminin pluriel", 1,
         R::kMotCorrect | R::kMotNom | R::kMotPluriel},
        {kFrancais, "maison", "maison", "nom féminin singulier", 1, R::kMotCorrect | R::kMotSingulier},
        {kFrancais, "Maison", "maison", "nom féminin singulier", 1, R::kMotEnMinuscules},
        {kFrancais, "l'avion", "avion", "nom masculin singulier", 2, R::kMotAvecPrefixe | R::kMotMasculin},
        {kFrancais, "l’avion", "avion", "nom masculin singulier", 2, R::kMotAvecPrefixe},
        {kFrancais, "aime", "aimer",
         "verbe, indicatif présent ou subjonctif présent, "
         "1re ou 3e personne du singulier",
         3, R::kMotVerbe},
        {kFrancais, "aimé", "aimer", "verbe, participe passé masculin singulier", 3,
         R::kMotVerbe | R::kMotMasculin},
        {kFrancais, "d'aimer", "aimer", "verbe, infinitif", 3, R::kMotAvecPrefixe},
        {kFrancais, "analyste-programmeuses", "analyste-programmeur", "nom féminin pluriel", 5,
         R::kMotAnalyse},
        {kFrancais, "et", "et", "conjonction de coordination", 6, R::kMotGrammatical},
        {kAnglais, "cities", "city", "nom", 2, R::kMotCorrect | R::kMotAnalyse | R::kMotNom},
        {kAnglais, "undone", "done", "verbe", 3, R::kMotAvecPrefixe},
    };
    for (const CasAnalyse& c : cas) {
        SCOPED_TRACE(c.mot);
        const auto resultats = Analyse_(c.langue, c.mot);
        // ASSERT rather than EXPECT: front() on an empty vector is undefined behaviour.
        ASSERT_EQ(resultats.size(), 1u);
        const R& r = resultats.front();
        // The result keeps the word as it was typed, capital or prefix included: "Maison" stays
        // "Maison" while its lemma is "maison".
        EXPECT_EQ(r.DonneMot(), UniChaine::DepuisUTF8(c.mot));
        EXPECT_EQ(r.DonneLemme(), UniChaine::DepuisUTF8(c.lemme));
        EXPECT_EQ(r.DonneTexteCategorie(), UniChaine::DepuisUTF8(c.categorie));
        // One entry number carries both the rank and the language, so rank 2 can be "avion" in
        // French and "city" in English without a clash.
        EXPECT_EQ(lexivor::DonneRangEntree(r.DonneNumeroEntree()), c.rang);
        EXPECT_EQ(lexivor::DonneLangueEntree(r.DonneNumeroEntree()), c.langue);
        EXPECT_TRUE(r.PossedeDrapeaux(c.drapeaux | R::kMotCorrect)) << std::hex << r.DonneDrapeaux();
        EXPECT_FALSE(r.PossedeDrapeaux(R::kMotInconnu));
        EXPECT_EQ(r.DonneLangue(), c.langue);
    }
}

TEST_F(Analyse, MotsInconnusEtCasLimites) {
    // An unknown word still yields one result, whose flags are exactly kMotInconnu and whose entry
    // is 0. The list is empty only for the cases further down: no word, or no loaded language.
    for (const char* mot : {"maisonn", "aimes" /* no such rule in the fixture */, "housse"}) {
        const auto resultats = Analyse_(kFrancais, mot);
        ASSERT_EQ(resultats.size(), 1u) << mot;
        EXPECT_EQ(resultats[0].DonneDrapeaux(), R::kMotInconnu) << mot;
        EXPECT_TRUE(resultats[0].DonneTexteCategorie().EstVide());
        EXPECT_EQ(resultats[0].DonneNumeroEntree(), 0);
    }
    EXPECT_TRUE(Analyse_(kFrancais, "").empty());
    EXPECT_TRUE(Analyse_(kLangueIndefinie, "maison").empty());
    // Must stay last in this test: it unloads the languages that the analyses above rely on.
    lexivor::FinaliseLib();
    EXPECT_TRUE(Analyse_(kFrancais, "maison").empty()); // language no longer loaded
}

TEST_F(Analyse, ResultatCloneEtEgalite) {
    const auto resultats = Analyse_(kFrancais, "maisons");
    ASSERT_FALSE(resultats.empty());
    const auto copie = resultats[0].Clone();
    EXPECT_EQ(*copie, resultats[0]);
    // XOR flips the plural bit alone, which is set for "maisons", and the other arguments are
    // taken over unchanged. Equality must therefore look at the flags too.
    const R autre(kFrancais, UniChaine("maisons"), UniChaine("maison"), copie->DonneTexteCategorie(),
                  copie->DonneNumeroEntree(), copie->DonneDrapeaux() ^ R::kMotPluriel);
    EXPECT_FALSE(autre == *copie);
}

TEST(FragmentMotResultat, AllerRetour) {
    // The samples hold the format's own signs, the bar and the backslash, alone, doubled and at
    // the end, and one looks like a fragment itself. The lone surrogate has no valid UTF-8 form,
    // so it survives only if the text is handled as UTF-16 units.
    const std::vector<std::u16string> textes = {
        u"",
        u"maison",
        u"a|b",
        u"\\",
        u"\\|",
        u"|||",
        u"fin\\",
        u"l’été",
        u"emoji 😀 🇫🇷",
        u"MR1|0|0|0|||",
        std::u16string(1, u'\xD800') /* lone surrogate */,
        u"tab\tet\nligne",
    };
    const auto analyseur = InterfaceAnalex::CreeInstance();
    for (const auto& texte : textes) {
        // 0xFFFFFFFF sets all 32 bits and the entry 2147483647 is the largest signed 32-bit value:
        // both ends of the range must come back unchanged.
        for (const std::uint32_t drapeaux : {0u, R::kMotCorrect | R::kMotNom, 0xFFFFFFFFu}) {
            const R original(kAnglais, UniChaine(texte), UniChaine(texte + u"|lemme"),
                             UniChaine(u"cat\\" + texte), 2147483647, drapeaux);
            const UniChaine fragment = original.DonneFragmentEncode();
            EXPECT_EQ(R::DepuisFragment(fragment), original) << fragment;
            EXPECT_EQ(*analyseur->DecodeFragment(fragment), original) << fragment;
        }
    }
}

TEST(FragmentMotResultat, FragmentsMalFormesRefuses) {
    // Compare with the well-formed MR1|1|0|0|a|b|c, which has seven fields. 4294967296 is 2^32,
    // one past the 32 bits of the flags; 2147483648 is 2^31, one past the largest entry number. In
    // a\|b|c the backslash makes the bar part of the text, which leaves six fields; a final bar
    // opens an eighth, empty one.
    const std::vector<std::u16string> fragments = {
        u"",
        u"MR1",
        u"MR2|1|0|0|a|b|c",
        u"mr1|1|0|0|a|b|c",
        u"MR1|1|0|0|a|b",
        u"MR1|1|0|0|a|b|c|d",
        u"MR1|x|0|0|a|b|c",
        u"MR1|3|0|0|a|b|c",
        u"MR1||0|0|a|b|c",
        u"MR1|1|-1|0|a|b|c",
        u"MR1|1|+1|0|a|b|c",
        u"MR1|1|4294967296|0|a|b|c",
        u"MR1|1|0|2147483648|a|b|c",
        u"MR1|1|0|0|a\\|b|c",
        u"MR1|1|0|0|a|b|c\\",
        u"MR1|1|0|0|a\\x|b|c",
        u"MR1|1|0|0|a|b|c|",
    };
    const auto analyseur = InterfaceAnalex::CreeInstance();
    for (const auto& fragment : fragments) {
        EXPECT_THROW(R::DepuisFragment(UniChaine(fragment)), sdd::exceptions::ErreurDeserialisation)
            << UniChaine(fragment);
        // The analyser reads untrusted text: no word, no exception.
        EXPECT_EQ(analyseur->DecodeFragment(UniChaine(fragment)), nullptr);
    }
}

TEST(AnalyseLatin1, DictionnaireEnISO8859_1) {
    // Older dictionaries are in ISO-8859-1: words and rules are read through a conversion.
    essai::DossierTemporaire dossier;
    essai::EcritFichier(dossier.Chemin() / "lexivor/en/module.txt",
                        essai::Descripteur("en", "9.0.0", "latin", ""));
    // The rule strips nothing (0) and adds "s" to a word whose last letter is neither "s" nor
    // \xE9, the ISO-8859-1 byte for "é". "naïve" thus gives "naïves", while "café" gets no plural.
    essai::EcritFichier(dossier.Chemin() / "latin.aff", "SET ISO8859-1\nSFX S Y 1\nSFX S 0 s [^s\xE9]\n");
    // A \x escape takes in every hexadecimal digit that follows it. These work because "/" and "v"
    // are not such digits; check this before changing the words.
    essai::EcritFichier(dossier.Chemin() / "latin.dic", "2\ncaf\xE9/S\nna\xEFve/S\n");
    lexivor::MetsDossiersDonnees({dossier.DonneUniChemin()});
    TableErreursChargement table;
    // Without the language loaded, Analyse would return empty lists and the indexing below would
    // be invalid, hence ASSERT.
    ASSERT_EQ(lexivor::InitLib(kMasqueAnglais, true, table), 0);
    const auto analyseur = InterfaceAnalex::CreeInstance();
    const auto naives = analyseur->Analyse(kAnglais, UniChaine::DepuisUTF8("naïves"));
    ASSERT_EQ(naives.size(), 1u);
    // The first line of the .dic is the word count and has no rank: "café" is 1 and "naïve" 2.
    EXPECT_EQ(lexivor::DonneRangEntree(naives[0].DonneNumeroEntree()), 2u);
    EXPECT_EQ(naives[0].DonneLemme(), UniChaine::DepuisUTF8("naïve"));
    // "é" is excluded by the rule's condition: Nuspell and the index agree.
    EXPECT_EQ(analyseur->Analyse(kAnglais, UniChaine::DepuisUTF8("cafés"))[0].DonneDrapeaux(),
              R::kMotInconnu);
    // There is no fixture here, so the test itself unloads the language and resets the folders,
    // both shared with the tests that follow.
    lexivor::FinaliseLib();
    lexivor::MetsDossiersDonnees({});
}
