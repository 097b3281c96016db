// The analyser's services for the dictionaries: identity of entries, fragments, personal words,
// search, homographs and forms on the test modules and on the system's dictionaries, and the static
// texts (headword cleaning, jokers, anagrams, names of the works).

#include "AnalexEssai.h"
#include "DonneesEssai.h"
#include "EnvironnementMoteur.h"

#include "lexivor/EntreesLexique.h"
#include "fondrel/Traduction.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"
#include "lexivor/MotsPersonnels.h"
#include "lexivor/WordNet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

using R = InterfaceAnalex_MotResultat;

namespace {

UniChaine U(const char* texte) { return UniChaine::DepuisUTF8(texte); }

// Exact comparison: case and accents count, so "Maisons" does not stand for "maisons".
bool Contient(const std::vector<UniChaine>& liste, const char* mot) {
    return std::find(liste.begin(), liste.end(), U(mot)) != liste.end();
}

// The personal words live in one common store, outside the analyser, so a new monAnalyseur for
// each test is not enough to start afresh.
class ServicesAnalex : public essai::MoteurModulesEssai {
protected:
    // Without this, "housse", which one test adds to the personal words, would no longer be
    // unknown in the others that count on it.
    void TearDown() override {
        lexivor::MotsPersonnels::Commun().Vide();
        MoteurModulesEssai::TearDown();
    }
    // The first reading of a word. EXPECT and not ASSERT, because the ASSERT macros return without
    // a value and cannot be used in a function that returns one; on an empty list the caller gets
    // a default result and goes on.
    R Premier(eLangue langue, const char* mot) const {
        const auto lectures = monAnalyseur->Analyse(langue, U(mot));
        EXPECT_FALSE(lectures.empty()) << mot;
        return lectures.empty() ? R() : lectures.front();
    }

    std::unique_ptr<InterfaceAnalex> monAnalyseur = InterfaceAnalex::CreeInstance();
};

} // namespace

// The flags the dictionaries read keep the values they read: moving a bit breaks them.
TEST(DrapeauxMotResultat, ValeursLuesParLesDictionnaires) {
    // These flags are pinned by value because the dictionaries read them as numbers. The others
    // may move, provided each keeps a bit of its own, as the loop below checks.
    EXPECT_EQ(R::kMotInconnu, 0x4u);
    EXPECT_EQ(R::kMotPersonnel, 0x8u);
    EXPECT_EQ(R::kMotCorrige, 0x10u);
    EXPECT_EQ(R::kMotsProches, 0x100u);
    EXPECT_EQ(R::kMotPlusieursMots, 0x200u);
    EXPECT_EQ(R::kMotSansEtiquette, 0x400u);
    // Every flag is a bit of its own.
    const std::uint32_t tous[] = {R::kMotCorrect, R::kMotAnalyse, R::kMotInconnu, R::kMotPersonnel, R::kMotCorrige,
                                  R::kMotEnMinuscules, R::kMotAvecPrefixe, R::kMotsProches, R::kMotPlusieursMots,
                                  R::kMotSansEtiquette, R::kMotSingulier, R::kMotPluriel, R::kMotInvariable,
                                  R::kMotMasculin, R::kMotFeminin, R::kMotNom, R::kMotAdjectif, R::kMotVerbe,
                                  R::kMotAdverbe, R::kMotNomPropre, R::kMotGrammatical, R::kMotInterjection,
                                  R::kMotEpicene};
    std::uint32_t vus = 0;
    for (const std::uint32_t d : tous) {
        // d & (d - 1) clears the lowest bit that is set, so it is 0 for a single bit: 0x10 & 0x0F
        // gives 0, whereas 0x18 & 0x17 leaves 0x10.
        EXPECT_EQ(d & (d - 1), 0u) << std::hex << d;
        // vus gathers the bits already met: a second flag with the value 0x8 would find that bit
        // taken and fail here.
        EXPECT_EQ(vus & d, 0u) << std::hex << d;
        vus |= d;
    }
}

TEST_F(ServicesAnalex, MotInconnuEtMotsPersonnels) {
    // Sets the starting point: the test dictionary lacks "housse", so what changes below comes
    // from the personal word alone.
    EXPECT_EQ(Premier(kFrancais, "housse").DonneDrapeaux(), R::kMotInconnu);

    // A word of the personal dictionaries is no longer unknown, and says where it comes from.
    lexivor::MotsPersonnels::Commun().Ajoute(kFrancais, U("housse"));
    const R perso = Premier(kFrancais, "housse");
    EXPECT_TRUE(perso.PossedeDrapeaux(R::kMotPersonnel | R::kMotCorrect)) << std::hex << perso.DonneDrapeaux();
    EXPECT_FALSE(perso.PossedeDrapeaux(R::kMotInconnu));
    // A purely personal word is correct but has no dictionary entry, hence the number 0.
    EXPECT_EQ(perso.DonneNumeroEntree(), 0);
    // A dictionary word that is also personal keeps its entry and gains the flag.
    lexivor::MotsPersonnels::Commun().Ajoute(kLangueIndefinie, U("maison"));
    // "maison" was added under kLangueIndefinie, not under French, and the French analysis must
    // still find it among the personal words.
    const R maison = Premier(kFrancais, "maison");
    EXPECT_TRUE(maison.PossedeDrapeaux(R::kMotPersonnel | R::kMotNom));
    EXPECT_EQ(maison.DonneNumeroEntree(), 1);
}

TEST_F(ServicesAnalex, NumerosEntreesEtAcceptation) {
    const R maisons = Premier(kFrancais, "maisons");
    // The key is the short form of the category: the full text for this word is "nom féminin
    // pluriel".
    EXPECT_EQ(maisons.DonneCleCategorie(), U("nom"));
    // ASSERT, since the numbers written out below rest on it: 1 is the entry of "maison" and 3
    // that of "aimer".
    ASSERT_EQ(maisons.DonneNumeroEntree(), 1);
    EXPECT_TRUE(monAnalyseur->AccepteMotResultat(&maisons));

    // The entry alone gives its headword; with the word, that word's reading.
    const auto entree = monAnalyseur->DonneMotResultatEntree(1);
    ASSERT_NE(entree, nullptr);
    EXPECT_EQ(entree->DonneLemme(), U("maison"));
    EXPECT_TRUE(entree->PossedeDrapeaux(R::kMotNom));
    const auto avecMot = monAnalyseur->DonneMotResultatEntree(1, U("maisons"));
    ASSERT_NE(avecMot, nullptr);
    // The whole result must match, word, flags and category included: going through the entry may
    // lose nothing compared with a direct analysis.
    EXPECT_EQ(*avecMot, maisons);
    EXPECT_EQ(monAnalyseur->DonneMotResultatEntree(3, U("maisons")), nullptr); // not that word's entry
    // 999 names no entry of the test dictionary and 0 is the mark of a missing entry. Both give
    // null, not an unknown-word result as Analyse would.
    EXPECT_EQ(monAnalyseur->DonneMotResultatEntree(999), nullptr);
    EXPECT_EQ(monAnalyseur->DonneMotResultatEntree(0), nullptr);

    // English: a lemma with its part of speech, numbered apart from French.
    const R cities = Premier(kAnglais, "cities");
    EXPECT_EQ(lexivor::DonneLangueEntree(cities.DonneNumeroEntree()), kAnglais);
    // No language is passed: the number alone tells that the entry is English.
    const auto ville = monAnalyseur->DonneMotResultatEntree(cities.DonneNumeroEntree());
    ASSERT_NE(ville, nullptr);
    EXPECT_EQ(ville->DonneLemme(), U("city"));
    EXPECT_EQ(ville->DonneLangue(), kAnglais);
    EXPECT_TRUE(monAnalyseur->AccepteMotResultat(&cities));

    // Refused: unknown, no entry, an entry forged onto another word, the other language's number.
    const R inconnu = Premier(kFrancais, "housse");
    EXPECT_FALSE(monAnalyseur->AccepteMotResultat(&inconnu));
    EXPECT_FALSE(monAnalyseur->AccepteMotResultat(nullptr));
    // Entry 1 does exist, but it is that of "maison". Acceptance must compare the word with the
    // entry and not just check that the number is in use.
    const R faux(kFrancais, U("chat"), U("chat"), U("nom"), 1, R::kMotCorrect);
    EXPECT_FALSE(monAnalyseur->AccepteMotResultat(&faux));
    // Here word and lemma do fit entry 1, but that number belongs to French while the result
    // claims to be English.
    const R autreLangue(kAnglais, U("maison"), U("maison"), U("nom"), 1, R::kMotCorrect);
    EXPECT_FALSE(monAnalyseur->AccepteMotResultat(&autreLangue));
}

TEST_F(ServicesAnalex, FragmentsAllerRetourDansLAlphabetDesLiens) {
    // The words cover what the encoding must carry: plain letters, an accent, a typographic
    // apostrophe, and an unknown word whose category is empty and whose entry is 0.
    for (const auto& [langue, mot] : std::vector<std::pair<eLangue, const char*>>{
             {kFrancais, "maisons"}, {kFrancais, "l’avion"}, {kFrancais, "aimé"}, {kFrancais, "housse"},
             {kAnglais, "cities"}, {kAnglais, "undone"}}) {
        for (const R& lecture : monAnalyseur->Analyse(langue, U(mot))) {
            const UniChaine fragment = lecture.DonneFragmentEncode();
            // npos means that no character falls outside letters, digits, hyphen and dot. As a
            // fragment then holds neither "/" nor "_", a link can be cut after its last separator
            // without cutting into the fragment.
            EXPECT_EQ(fragment.Vue().find_first_not_of(
                          u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-."),
                      std::u16string_view::npos)
                << fragment;
            const auto relu = monAnalyseur->DecodeFragment(fragment);
            ASSERT_NE(relu, nullptr) << fragment;
            EXPECT_EQ(*relu, lecture) << fragment;
            // A link of the pages names it after its last separator.
            const auto lien = monAnalyseur->DonneMotResultatLien(UniChaine(u"quildico:mot/") + fragment);
            ASSERT_NE(lien, nullptr);
            EXPECT_EQ(*lien, lecture);
        }
    }
    // What follows the last separator may also be a plain word. "maisons" is no fragment, so it is
    // analysed, and its lemma comes back.
    const auto parMot = monAnalyseur->DonneMotResultatLien(U("lien_mot_maisons"));
    ASSERT_NE(parMot, nullptr);
    EXPECT_EQ(parMot->DonneLemme(), U("maison"));
}

TEST(FragmentMotResultat, AncienneFormeLueAvecSesDrapeauxDeplaces) {
    // Saved before the flags moved: 0x8 lower case, 0x10 prefix, 0x200 feminine.
    const auto relu = InterfaceAnalex::CreeInstance()->DecodeFragment(
        U((std::string("MR1|1|") + std::to_string(0x1 | 0x2 | 0x8 | 0x10 | 0x200 | 0x10000) + "|1|L'maisons|maison|nom féminin").c_str()));
    ASSERT_NE(relu, nullptr);
    // Taken as they stand, the old bits 0x8, 0x10 and 0x200 would now read as kMotPersonnel,
    // kMotCorrige and kMotPlusieursMots. Reading an MR1 fragment must move each to its present
    // place, which the check on kMotPersonnel confirms.
    EXPECT_EQ(relu->DonneDrapeaux(), R::kMotCorrect | R::kMotAnalyse | R::kMotEnMinuscules | R::kMotAvecPrefixe |
                                         R::kMotFeminin | R::kMotNom);
    EXPECT_FALSE(relu->PossedeDrapeaux(R::kMotPersonnel));
    EXPECT_EQ(relu->DonneMot(), U("L'maisons"));
    EXPECT_EQ(relu->DonneLemme(), U("maison"));
    EXPECT_EQ(relu->DonneTexteCategorie(), U("nom féminin"));
    // An MR1 fragment has no field for the key: it must be drawn from the category text, "nom
    // féminin" giving "nom".
    EXPECT_EQ(relu->DonneCleCategorie(), U("nom"));
    EXPECT_EQ(relu->DonneNumeroEntree(), 1);
}

TEST(FragmentMotResultat, TexteQuelconqueDonneAucunMot) {
    const auto analyseur = InterfaceAnalex::CreeInstance();
    // Compare with the valid fragment used below, which has eight fields. The flags are
    // hexadecimal, so 100000000 is 2^32, one past 32 bits, and "01" is refused for its leading
    // zero. A hyphen opens an escape of four hexadecimal digits: "-00" is too short, "-zzzz" is no
    // number, and "-0061" spells the letter "a", which is written plainly.
    for (const char* texte : {"", "MR2", "MR2.1.1.1.nom.a.b", "MR2.1.1.1.nom.a.b.c.d", "MR2.3.1.1.nom.a.b.c",
                              "MR2.1.g.1.nom.a.b.c", "MR2.1.01.1.nom.a.b.c", "MR2.1.1.-1.nom.a.b.c",
                              "MR2.1.100000000.1.nom.a.b.c", "MR2.1.1.2147483648.nom.a.b.c",
                              "MR2.1.1.1.nom.a-00.b.c", "MR2.1.1.1.nom.a-0061.b.c", "MR2.1.1.1.nom.a-zzzz.b.c",
                              "MR2.1.1.1.nom.a b.b.c", "MR2.1.1.1.nom.a|b.b.c", "mr2.1.1.1.nom.a.b.c",
                              "MR3.1.1.1.nom.a.b.c", "MR1|1|0|0|a|b", "chat"})
        EXPECT_EQ(analyseur->DecodeFragment(U(texte)), nullptr) << texte;
    // Random bytes around a valid fragment: no exception, at most a word.
    std::mt19937 hasard(85);
    const std::string valide = "MR2.1.40803.1.nom.maison.maisons.nom";
    for (int i = 0; i < 5000; ++i) {
        std::string texte = valide;
        // One to four bytes are replaced, depending on the turn: i = 0 changes one, i = 3 changes
        // four, possibly at the same place twice.
        for (int k = 0; k < 1 + i % 4; ++k)
            texte[hasard() % texte.size()] = static_cast<char>(hasard() % 256);
        // c_str() ends at the first zero byte, so a zero drawn at random shortens the text. Other
        // bytes may break the UTF-8; the conversion by U stands inside the macro, so it must not
        // throw either.
        EXPECT_NO_THROW(analyseur->DecodeFragment(U(texte.c_str())));
    }
}

TEST_F(ServicesAnalex, RechercheAffinementEtFormes) {
    std::vector<R> resultats;
    // -1 is the value that stands for no result, as seen below, so starting from -2 shows whether
    // the search really wrote the indices.
    int premier = -2, second = -2;
    monAnalyseur->RechercheMot(U("  aimé "), resultats, premier, second, kMasqueLangues);
    ASSERT_FALSE(resultats.empty());
    EXPECT_EQ(premier, 0);
    // The indices are signed so that -1 can stand for none, hence the cast before using one as a
    // position.
    EXPECT_TRUE(resultats[static_cast<std::size_t>(second)].EstVerbe());
    // The text kept is the one searched without its outer blanks: "  aimé " becomes "aimé".
    EXPECT_EQ(resultats[0].DonneTexteRecherche(), U("aimé"));

    monAnalyseur->RechercheMot(U("housse"), resultats, premier, second, kMasqueLangues);
    // The vector still held the readings of "aimé": a size of 1 proves that a search replaces its
    // contents and does not add to them.
    ASSERT_EQ(resultats.size(), 1u);
    EXPECT_TRUE(resultats[0].PossedeDrapeaux(R::kMotInconnu));

    // Only the languages of the mask stay; the language asked for comes first.
    monAnalyseur->RechercheMot(U("maison"), resultats, premier, second, kMasqueFrancais);
    ASSERT_FALSE(resultats.empty());
    // The results were found under the French mask, so narrowing them to English leaves none, even
    // though French is the language asked for, and premier falls back to -1.
    monAnalyseur->AffineRecherche(resultats, premier, second, kFrancais, false, kMasqueAnglais);
    EXPECT_TRUE(resultats.empty());
    EXPECT_EQ(premier, -1);

    const auto formes = monAnalyseur->DonneFormes(U("maisons"), kFrancais, false);
    ASSERT_FALSE(formes.empty());
    // The word asked for leads the list, even when it is an inflected form and not the lemma.
    EXPECT_EQ(formes.front(), U("maisons"));
    EXPECT_TRUE(Contient(formes, "maison"));
    // With its case kept, the forms take the case of the word.
    EXPECT_TRUE(Contient(monAnalyseur->DonneFormes(U("Maison"), kFrancais, true), "Maisons"));
    // With kLangueIndefinie the forms are still found, whereas Analyse returns nothing for that
    // language.
    EXPECT_TRUE(Contient(monAnalyseur->DonneFormes(U("aimer"), kLangueIndefinie, false), "aiment"));
}

// ---------------------------------------------------------------------------------------------------
// On the system's dictionaries

namespace {
// These tests run on the installed dictionaries, whose contents may differ from one system to
// another. No entry number is written out: the checks ask that it be non-zero, of the right
// language and stable.
class AnalexSysteme : public lexivor::essai::AvecDictionnairesSystemePourLaSuite {
protected:
    std::unique_ptr<InterfaceAnalex> monAnalyseur = InterfaceAnalex::CreeInstance();
};
} // namespace

TEST_F(AnalexSysteme, LemmesEtCategories) {
    struct Cas {
        eLangue langue;
        const char* mot;
        const char* lemme;
        const char* cle;
    };
    // "geese" and "went" cannot be brought back to "goose" and "go" by removing an ending, so
    // irregular forms are covered along with regular ones such as "barks".
    for (const Cas& c : {Cas{kFrancais, "chevaux", "cheval", "nom"}, Cas{kFrancais, "mangeais", "manger", "verbe"},
                         Cas{kAnglais, "cities", "city", "nom"}, Cas{kAnglais, "barks", "bark", "verbe"},
                         Cas{kAnglais, "geese", "goose", "nom"}, Cas{kAnglais, "went", "go", "verbe"}}) {
        SCOPED_TRACE(c.mot);
        const auto resultat = monAnalyseur->DonneMotResultat(U(c.mot), nullptr, c.langue);
        ASSERT_NE(resultat, nullptr);
        EXPECT_EQ(resultat->DonneLemme(), U(c.lemme));
        EXPECT_EQ(resultat->DonneCleCategorie(), U(c.cle));
        EXPECT_NE(resultat->DonneNumeroEntree(), 0);
        EXPECT_EQ(lexivor::DonneLangueEntree(resultat->DonneNumeroEntree()), c.langue);
        EXPECT_TRUE(monAnalyseur->AccepteMotResultat(resultat.get()));
    }
    // An unknown word gives a result and not null, so callers must test the kMotInconnu flag and
    // not the pointer alone.
    const auto inconnu = monAnalyseur->DonneMotResultat(U("chevauxx"), nullptr, kFrancais);
    ASSERT_NE(inconnu, nullptr);
    EXPECT_EQ(inconnu->DonneDrapeaux(), R::kMotInconnu);
}

TEST_F(AnalexSysteme, HomographesDeEst) {
    const auto est = monAnalyseur->DonneMotResultat(U("est"), nullptr, kFrancais);
    ASSERT_NE(est, nullptr);
    const auto homographes = monAnalyseur->DonneHomographes(*est, kMasqueFrancais);
    // Several homographs may share a lemma, for instance with different categories, so each lemma
    // is kept once before they are counted.
    std::vector<UniChaine> lemmes;
    for (const R& h : homographes)
        if (std::find(lemmes.begin(), lemmes.end(), h.DonneLemme()) == lemmes.end())
            lemmes.push_back(h.DonneLemme());
    EXPECT_TRUE(Contient(lemmes, "être"));
    EXPECT_TRUE(Contient(lemmes, "est"));
    // Exactly two: the verb "être", of which "est" is a form, and the word "est" itself. A third
    // lemma would be a false reading.
    EXPECT_EQ(lemmes.size(), 2u);
    // Each homograph names its own entry.
    for (std::size_t i = 0; i < homographes.size(); ++i)
        for (std::size_t j = i + 1; j < homographes.size(); ++j)
            EXPECT_NE(homographes[i].DonneNumeroEntree(), homographes[j].DonneNumeroEntree());
}

// English entries are WordNet's (a lemma with its part of speech, read back without a table), or
// the dictionary's for the words WordNet lacks; the same numbers from one analyser to the next.
TEST_F(AnalexSysteme, EntreesAnglaisesDeWordNet) {
    // Commun() is null when the base is not installed. The test is then skipped, since it calls
    // through that pointer further down.
    if (!lexivor::WordNet::Commun())
        GTEST_SKIP() << "wordnet-base absent";
    struct Cas {
        const char* mot;
        const char* lemme;
        const char* cle;
        bool deWordNet;
    };
    // A second, independent analyser: an entry number must not depend on the instance that gave
    // it.
    const auto autre = InterfaceAnalex::CreeInstance();
    // WordNet holds only nouns, verbs, adjectives and adverbs. "the" is none of these, so its
    // entry must come from the dictionary, with the key "autre".
    for (const Cas& c : {Cas{"geese", "goose", "nom", true}, Cas{"went", "go", "verbe", true},
                         Cas{"bigger", "big", "adj", true}, Cas{"happily", "happily", "adv", true},
                         Cas{"the", "the", "autre", false}}) {
        SCOPED_TRACE(c.mot);
        const auto resultat = monAnalyseur->DonneMotResultat(U(c.mot), nullptr, kAnglais);
        ASSERT_NE(resultat, nullptr);
        EXPECT_EQ(resultat->DonneLemme(), U(c.lemme));
        EXPECT_EQ(resultat->DonneCleCategorie(), U(c.cle));
        const std::int32_t numero = resultat->DonneNumeroEntree();
        EXPECT_NE(numero, 0);
        EXPECT_EQ(lexivor::DonneLangueEntree(numero), kAnglais);
        // DonneEntreeWordNet gives 0 for a number that does not come from WordNet, which is how
        // the two sources are told apart.
        EXPECT_EQ(lexivor::DonneEntreeWordNet(numero) != 0, c.deWordNet);
        if (c.deWordNet) {
            // Looks the lemma up in WordNet itself, without the analyser, to check that the number
            // really leads to that entry.
            const auto lemme = lexivor::WordNet::Commun()->DonneLemme(lexivor::DonneEntreeWordNet(numero));
            ASSERT_TRUE(lemme);
            EXPECT_EQ(lemme->lemme, c.lemme);
        }
        // The number alone, without the word, must be enough to find the lemma again and to give
        // back the same number.
        const auto relu = monAnalyseur->DonneMotResultatEntree(numero);
        ASSERT_NE(relu, nullptr);
        EXPECT_EQ(relu->DonneLemme(), U(c.lemme));
        EXPECT_EQ(relu->DonneNumeroEntree(), numero);
        EXPECT_TRUE(monAnalyseur->AccepteMotResultat(resultat.get()));
        const auto encore = autre->DonneMotResultat(U(c.mot), nullptr, kAnglais);
        ASSERT_NE(encore, nullptr);
        EXPECT_EQ(encore->DonneNumeroEntree(), numero);
    }
    // Every part of speech of a word is an entry of its own.
    const auto bark = monAnalyseur->DonneMotResultat(U("bark"), nullptr, kAnglais);
    ASSERT_NE(bark, nullptr);
    // A set, so that two homographs with the same number count once: two elements mean two
    // distinct entries, such as the noun and the verb "bark".
    std::set<std::int32_t> entrees;
    for (const R& h : monAnalyseur->DonneHomographes(*bark, kMasqueAnglais)) {
        EXPECT_NE(h.DonneNumeroEntree(), 0);
        entrees.insert(h.DonneNumeroEntree());
    }
    EXPECT_GE(entrees.size(), 2u);
}

TEST_F(AnalexSysteme, FormesDeCheval) {
    const auto formes = monAnalyseur->DonneFormes(U("cheval"), kFrancais, false);
    EXPECT_TRUE(Contient(formes, "cheval"));
    EXPECT_TRUE(Contient(formes, "chevaux"));
    // The start is an inflected form: the list must go back through the lemma "manger" to reach
    // "mangeons", which shares only the stem with "mangeais".
    const auto mange = monAnalyseur->DonneFormes(U("mangeais"), kFrancais, false);
    EXPECT_TRUE(Contient(mange, "manger"));
    EXPECT_TRUE(Contient(mange, "mangeons"));
}

// ---------------------------------------------------------------------------------------------------
// Static services

TEST(NettoieVedette, Blancs_Apostrophes_JokersEtExclamation) {
    const std::pair<const char16_t*, const char16_t*> cas[] = {
        {u"  chat  ", u"chat"},
        {u"pomme \t de\u00A0 terre", u"pomme de terre"},
        {u"l\u2019\u00E9t\u00E9", u"l'\u00E9t\u00E9"},
        {u"ch?t*", u"ch?t*"},
        {u"a&b #c", u"a&b #c"},
        {u"chat!", u"chat!"},
        {u"chat ! ", u"chat!"},
        {u"   ", u""},
        {u"", u""},
    };
    for (const auto& [entree, attendu] : cas) {
        // NettoieVedette changes its argument in place, so it works on a copy and the failure
        // message can still show the original entry.
        UniChaine texte{std::u16string(entree)};
        InterfaceAnalex::NettoieVedette(texte);
        EXPECT_EQ(texte, UniChaine(std::u16string(attendu))) << UniChaine(std::u16string(entree));
    }
}

TEST(VedetteContientJokers, ChaqueJoker) {
    for (const char* avec : {"ch*", "ch?t", "a&b", "#b", "*"})
        EXPECT_TRUE(InterfaceAnalex::VedetteContientJokers(U(avec))) << avec;
    // The final "!" that NettoieVedette keeps is not a joker, nor are the apostrophe and the
    // space.
    for (const char* sans : {"chat", "l'été", "pomme de terre", "chat!", ""})
        EXPECT_FALSE(InterfaceAnalex::VedetteContientJokers(U(sans))) << sans;
}

TEST(Anagrammes, TypesDeRecherche) {
    struct Cas {
        const char* proposition;
        const char* texte;
        int type;
    };
    // Letters count as often as they occur: "chienne" uses the same five letters as "niche" but
    // has an extra "n" and "e", so it is type 2 and not 0. Types 3 and 4 differ by length: "chiot"
    // has five letters against seven, "chier" five against five.
    const Cas cas[] = {
        {"chien", "niche", 0},  {"Niché", "chien", 0},   // same letters, case and accents aside
        {"nie", "niche", 1},    {"chi", "chien", 1},     // some of the letters
        {"chienne", "niche", 2}, {"chiens", "chien", 2}, // all of them and more
        {"chat", "chien", 3},   {"chiot", "chienne", 3}, // some added, some removed
        {"chier", "chien", 4},  {"poche", "niche", 4},   // as many letters, some others
        {"niche", "loup", 5},                            // nothing shared
    };
    for (const Cas& c : cas)
        EXPECT_EQ(InterfaceAnalex::DonneTypeRechercheAnagrammes(U(c.proposition), U(c.texte)), c.type)
            << c.proposition << " / " << c.texte;
}

TEST(Anagrammes, ColorieLesLettresAjoutees) {
    // -1 is none of the types 0 to 5, so the check on 2 proves that the call wrote the type.
    int type = -1;
    // The reference word comes first here, the reverse of DonneTypeRechercheAnagrammes. Reading
    // "chienne" from the left, c, h, i, e and n use up the letters of "niche"; the second "n" and
    // the last "e" are left over and marked together.
    EXPECT_EQ(InterfaceAnalex::ColorieChainePropositionAnagramme(U("niche"), U("chienne"), &type),
              U("chien<no-b>ne</no-b>"));
    EXPECT_EQ(type, 2);
    // The same letters in another order leave nothing to mark, and the pointer for the type may be
    // omitted.
    EXPECT_EQ(InterfaceAnalex::ColorieChainePropositionAnagramme(U("niche"), U("chien")), U("chien"));
    // Signs are not letters to find; markup in the word is escaped.
    EXPECT_EQ(InterfaceAnalex::ColorieChainePropositionAnagramme(U("ab"), U("a<b")), U("a&lt;b"));
    // The mark closes after "c": the ampersand is not a letter, so it is neither counted nor
    // marked, only escaped.
    EXPECT_EQ(InterfaceAnalex::ColorieChainePropositionAnagramme(U("ab"), U("abc&")), U("ab<no-b>c</no-b>&amp;"));
}

TEST(OuvragesAnalex, NomsEtTitres) {
    std::vector<UniChaine> noms;
    // The works are numbered 0 to 12 without a gap, and each has a name of its own. 13 and -1,
    // just outside that range, give an empty text.
    for (int ouvrage = 0; ouvrage <= 12; ++ouvrage) {
        const UniChaine nom = InterfaceAnalex::DonneNomOuvrage(ouvrage, -1, false, kFrancais);
        EXPECT_FALSE(nom.EstVide()) << ouvrage;
        EXPECT_EQ(std::count(noms.begin(), noms.end(), nom), 0) << nom;
        noms.push_back(nom);
    }
    EXPECT_TRUE(InterfaceAnalex::DonneNomOuvrage(13, -1, false, kFrancais).EstVide());
    EXPECT_TRUE(InterfaceAnalex::DonneNomOuvrage(-1, -1, false, kFrancais).EstVide());
    // The second argument is a count that sets the number: 1 gives "Synonyme", while 3 in the next
    // line gives "Synonymes".
    EXPECT_EQ(InterfaceAnalex::DonneNomOuvrage(2, 1, false, kFrancais), U("Synonyme"));
    EXPECT_EQ(InterfaceAnalex::DonneTitreOuvrage(2, 3, U("<b>chat</b>"), kFrancais), U("Synonymes de <b>chat</b>"));
    // "de" is elided before a vowel, and the vowel must be looked for past the opening tag, since
    // the word arrives inside markup.
    EXPECT_EQ(InterfaceAnalex::DonneTitreOuvrage(4, -1, U("<b>aimer</b>"), kFrancais), U("Conjugaison d’<b>aimer</b>"));
    // Without a word the title is the name alone, with no "de" left hanging.
    EXPECT_EQ(InterfaceAnalex::DonneTitreOuvrage(2, 3, UniChaine(), kFrancais), U("Synonymes"));
    EXPECT_EQ(InterfaceAnalex::DonneTitreFamille(2, U("<b>eau</b>"), kFrancais), U("Familles d’<b>eau</b>"));
    // With no suggestion the title names the language searched; with three it gives their count
    // instead.
    EXPECT_EQ(InterfaceAnalex::DonneTitreMotInconnu(0, 0, kAnglais), U("Mot inconnu en anglais"));
    EXPECT_EQ(InterfaceAnalex::DonneTitreMotInconnu(3, 1, kFrancais), U("Mot inconnu : 3 suggestions"));
}

// In an English interface the work's name and its word are joined in English, not with a French "de".
TEST(OuvragesAnalex, TitresEnAnglais) {
    InitialiseLesDomainesDeTraduction();
    _InitLocale(kAnglais);
    const UniChaine synonymes = InterfaceAnalex::DonneTitreOuvrage(2, 3, U("<b>house</b>"), kAnglais);
    // The language passed is French and the title still comes out in English: the wording follows
    // the locale set by _InitLocale, not this argument.
    const UniChaine conjugaison = InterfaceAnalex::DonneTitreOuvrage(4, -1, U("<b>aimer</b>"), kFrancais);
    const UniChaine familles = InterfaceAnalex::DonneTitreFamille(2, U("<b>eau</b>"), kFrancais);
    // The locale outlives the test, and others expect French titles. The texts are therefore
    // collected first and French is restored before they are checked.
    _InitLocale(kFrancais);
    EXPECT_EQ(synonymes, U("Synonyms of <b>house</b>"));
    EXPECT_EQ(conjugaison, U("Conjugation of <b>aimer</b>"));
    EXPECT_EQ(familles, U("Families of <b>eau</b>"));
}

TEST(CategoriesEtCasse, EntreposageEtUniformisation) {
    // The category is matched by whole words: "nomade" begins like "nom" but gives an empty key.
    // "nom propre" must be recognised ahead of plain "nom" to get its own key.
    const std::pair<const char*, const char*> categories[] = {
        {"nom féminin pluriel", "nom"}, {"nom propre", "npr"}, {"verbe, infinitif", "verbe"},
        {"adjectif", "adj"}, {"conjonction de coordination", "gram"}, {"nomade", ""}, {"", ""}};
    for (const auto& [texte, cle] : categories)
        EXPECT_EQ(InterfaceAnalex::DonneCategPourEntreposageExterne(U(texte), kFrancais, 1), U(cle)) << texte;
    // With 0 as the last argument the text comes back whole, not reduced to its key.
    EXPECT_EQ(InterfaceAnalex::DonneCategPourEntreposageExterne(U("nom féminin"), kFrancais, 0), U("nom féminin"));

    // A model all in capitals puts the whole text in capitals, and one with an initial capital
    // only the first letter. "A" alone fits both and counts as an initial, so "été" gives "Été". A
    // lower-case or empty model leaves the text as it is, so "Paris" keeps its capital.
    const std::tuple<const char*, const char*, const char*> casses[] = {
        {"CHEVAL", "chevaux", "CHEVAUX"}, {"Cheval", "chevaux", "Chevaux"}, {"cheval", "Paris", "Paris"},
        {"A", "été", "Été"}, {"", "chat", "chat"}};
    for (const auto& [modele, texte, attendu] : casses) {
        UniChaine t = U(texte);
        InterfaceAnalex::UniformiseCasse(U(modele), t);
        EXPECT_EQ(t, U(attendu)) << modele << " " << texte;
    }
}

TEST(OptionProposition, TableTrieeDeCles) {
    InterfaceAnalex::OptionProposition options;
    EXPECT_TRUE(options.monAffichage);
    EXPECT_TRUE(options.monAutreLangue);
    // A key that was never set reads as 0, so only Contient can tell it from a key set to 0.
    EXPECT_EQ(options.DonneValeur(rdico::BitsLanguesActives), 0u);
    // The larger key goes in first, so the last check of the test cannot pass by mere order of
    // insertion.
    options.MetsValeur(rdico::MaxMotsATrouver, 15);
    options.MetsValeur(rdico::BitsLanguesActives, 6);
    EXPECT_EQ(options.DonneValeur(rdico::MaxMotsATrouver), 15u);
    EXPECT_TRUE(options.Contient(rdico::BitsLanguesActives));
    EXPECT_FALSE(options.Contient(rdico::LimiteTemps));
    EXPECT_EQ(options.mesOptions.begin()->first, rdico::BitsLanguesActives); // sorted by key
}

TEST(AnalexEssai, ReponsesEcritesEtAppelsNotes) {
    lexivor::essai::AnalexEssai analyseur;
    const R chat(kFrancais, U("chat"), U("chat"), U("nom masculin"), 42, R::kMotCorrect | R::kMotNom);
    analyseur.MetsLectures(kFrancais, U("chat"), {chat});
    InterfaceAnalex& interface = analyseur;
    // The blanks are dropped to find the readings stored under "chat", and kLangueIndefinie still
    // finds those given for French.
    const auto resultat = interface.DonneMotResultat(U(" chat "), nullptr, kLangueIndefinie);
    ASSERT_NE(resultat, nullptr);
    EXPECT_EQ(*resultat, chat);
    EXPECT_TRUE(interface.AccepteMotResultat(resultat.get()));
    // Refusal goes by entry number: the very result accepted just above is now turned down.
    analyseur.RefuseEntree(42);
    EXPECT_FALSE(interface.AccepteMotResultat(resultat.get()));
    EXPECT_TRUE(interface.Analyse(kFrancais, U("chien")).front().PossedeDrapeaux(R::kMotInconnu));
    // The log keeps the order of the calls and the text as received, blanks included. A refused
    // entry is noted like an accepted one, while MetsLectures and RefuseEntree leave no trace.
    EXPECT_EQ(analyseur.DonneAppels(),
              (std::vector<std::string>{"DonneMotResultat: chat ", "AccepteMotResultat:chat", "AccepteMotResultat:chat",
                                        "Analyse:chien"}));
}

TEST_F(ServicesAnalex, TextesDeCategorieEtVedetteAffichee) {
    const R aime = Premier(kFrancais, "aimé");
    ASSERT_EQ(aime.DonneTexteCategorie(), U("verbe, participe passé masculin singulier"));
    EXPECT_EQ(monAnalyseur->DonneTexteCategorie(aime, true, true, false), aime.DonneTexteCategorie());
    // With the second argument false, gender and number go: "masculin singulier" is dropped and
    // the participle stays.
    EXPECT_EQ(monAnalyseur->DonneTexteCategorie(aime, false, true, false), U("verbe, participe passé"));
    // With the third argument false only the category name remains, and the fourth adds the
    // language in brackets.
    EXPECT_EQ(monAnalyseur->DonneTexteCategorie(aime, true, false, true), U("verbe (français)"));
    const R aiment = Premier(kFrancais, "aime");
    // The text ends in "personne du singulier", yet it stays whole: that "singulier" belongs to
    // the person of the verb and must not be cut off as a noun's number would be.
    EXPECT_EQ(monAnalyseur->DonneTexteCategorie(aiment, false, true, false), aiment.DonneTexteCategorie());
    EXPECT_EQ(monAnalyseur->DonneTexteCategorie(Premier(kFrancais, "maisons"), false, true, false), U("nom"));
    // An unknown word has no category, so the text stays empty even when the language is asked
    // for.
    EXPECT_TRUE(monAnalyseur->DonneTexteCategorie(Premier(kFrancais, "housse"), true, true, true).EstVide());

    R vedette = Premier(kFrancais, "maisons");
    // The headword shown is the lemma, not the inflected form that was analysed.
    EXPECT_EQ(monAnalyseur->DonneVedetteAffichee(vedette, true, true, true), U("maison"));
    vedette.MetsComplement(U("(bâtiment)"), U("fam."), 2);
    vedette.MetsTexteRecherche(U("maisons!"));
    // The parts follow in order: the lemma, the complement as given, the second text put in
    // brackets, then the "!" taken from the searched text. The searched "maisons" itself does not
    // show.
    EXPECT_EQ(monAnalyseur->DonneVedetteAffichee(vedette, true, true, true), U("maison (bâtiment) (fam.)!"));
    // With all three options off, the complement, the bracketed text and the "!" disappear
    // although the result still holds them.
    EXPECT_EQ(monAnalyseur->DonneVedetteAffichee(vedette, false, false, false), U("maison"));
}
