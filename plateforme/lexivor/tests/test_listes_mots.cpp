// The word lists over the index of every form: each kind of query as a table, on a small dictionary
// and on the system's (hunspell-fr, hunspell-en-us, wordnet-base; skipped when absent), the limits,
// WordNet's lemmas in the English lists only, and the index built again when WordNet's files change.

#include "DonneesEssai.h"
#include "EnvironnementMoteur.h"

#include "lexivor/IndexFormes.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/ListesMots.h"
#include "lexivor/WordNet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using lexivor::IndexFormes;
using eListe = lexivor::IndexFormes::eListe;

namespace essai_listes {

// Queries a word-form index by exact text, beginning, middle, end or letters, and compares the
// lists that come back with known answers. The first tests write an eleven-word dictionary with
// two affix rules into a folder of their own, build the index through a disk cache and drop the
// in-memory copy between steps, so that reading, rebuilding and replacing the file can be told
// apart. The later ones put the same kinds of query to the system's dictionaries, where they check
// words that must or must not appear, the section order of anagram proposals, and the limits on
// count and time.
const char* const kAffixesListes = R"(SET UTF-8
SFX S Y 1
SFX S 0 s [^sxz]
PFX R Y 1
PFX R 0 re .
)";

// The first line of a hunspell .dic file is its word count, so it is taken from the vector and
// stays right when a word is added to the list.
std::string DicListes(const std::vector<std::string>& mots) {
    std::string texte = std::to_string(mots.size()) + "\n";
    for (const std::string& m : mots)
        texte += m + "\n";
    return texte;
}

std::vector<std::string> Formes(const IndexFormes::ReponseListe& r) {
    std::vector<std::string> v;
    for (const auto& f : r.formes)
        v.push_back(UniChaine(f.forme).EnUTF8());
    return v;
}

std::vector<std::string> Formes(const lexivor::ListeMots& l) {
    std::vector<std::string> v;
    for (const auto& m : l.mots)
        v.push_back(m.forme.EnUTF8());
    return v;
}

const char* NomRequete(eListe r) {
    // Indexed by the numeric value of the query kind, so the names must stay in the order of the
    // enumeration: a kind inserted there without a name here shifts the failure messages or reads
    // past the ninth entry.
    static const char* const kNoms[] = {"exacte",     "commence par", "contient", "finit par", "anagramme",
                                        "partielle",  "ajouts",       "ajouts et retraits", "substitutions"};
    return kNoms[static_cast<int>(r)];
}

// A folder of the build tree, emptied first.
fs::path DossierConstruction(const std::string& nom) {
    const fs::path dossier = fs::path(LEXIVOR_CACHE_ESSAI).parent_path() / "listes-essais" / nom;
    // Whatever an earlier run left, a cached index above all, goes before the test starts;
    // otherwise a test could read an old index instead of building one.
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    return dossier;
}

UniChemin Chemin(const fs::path& p) {
    return UniChemin::DepuisNatif(p.string());
}

class ListesPetitDictionnaire : public ::testing::Test {
protected:
    // The in-memory indexes are forgotten first, then the folder is named after the running test,
    // so two tests of this fixture share neither dictionary files nor cache. With the two rules,
    // the eleven entries give 17 forms: six words gain an s and lire also gives relire.
    void SetUp() override {
        IndexFormes::Oublie();
        dossier = DossierConstruction(::testing::UnitTest::GetInstance()->current_test_info()->name());
        aff = dossier / "petit.aff";
        dic = dossier / "petit.dic";
        lexivor::essai::EcritFichier(aff, kAffixesListes);
        lexivor::essai::EcritFichier(dic, DicListes({"chat/S", "château/S", "chatte", "maison/S", "garçon/S", "lire/R",
                                                     "écrire", "Écosse", "niche", "chien/S", "chine"}));
    }
    // Indexes held in memory would outlive the test's files; dropping them here keeps them from
    // the tests that follow.
    void TearDown() override { IndexFormes::Oublie(); }

    // Same dictionary and same cache folder at every call, so a second call may be answered from
    // memory, from the cached file or by a new build. Tests choose which by calling Oublie or by
    // changing files first. With no lemma folder given, the index holds the dictionary's forms
    // alone.
    std::shared_ptr<const IndexFormes> Index(eLangue langue = kFrancais, const UniChemin& lemmes = {}) {
        return IndexFormes::Pour(Chemin(aff), Chemin(dic), langue, Chemin(dossier / "cache"), {}, lemmes);
    }

    fs::path dossier, aff, dic;
};

} // namespace essai_listes
using namespace essai_listes;

TEST_F(ListesPetitDictionnaire, ChaqueRequeteDonneSesFormes) {
    const auto index = Index();
    ASSERT_TRUE(index);
    struct Cas {
        eListe requete;
        const char* texte;
        std::vector<std::string> attendues;
    };
    // Queries and forms are compared without case or accents, while the answers keep their own
    // spelling and come in folded order: chat, château, châteaus, chats, chatte. The odd plural
    // châteaus comes from the S rule, which adds an s after any letter but s, x or z; that is also
    // why chateaux finds nothing.
    const Cas cas[] = {
        {eListe::kExacte, "chateau", {"château"}},
        {eListe::kExacte, "ECRIRE", {"écrire"}},
        {eListe::kExacte, "ecosse", {"Écosse"}},
        {eListe::kExacte, "chateaux", {}},
        {eListe::kCommencePar, "chat", {"chat", "château", "châteaus", "chats", "chatte"}},
        {eListe::kCommencePar, "CHÂT", {"chat", "château", "châteaus", "chats", "chatte"}},
        {eListe::kCommencePar, "re", {"relire"}},
        {eListe::kCommencePar, "zz", {}},
        {eListe::kContient, "ire", {"écrire", "lire", "relire"}},
        {eListe::kContient, "CO", {"Écosse", "garçon", "garçons"}}, // ç folded
        {eListe::kContient, "aiso", {"maison", "maisons"}},
        {eListe::kFinitPar, "ons", {"garçons", "maisons"}},
        {eListe::kFinitPar, "E", {"chatte", "chine", "Écosse", "écrire", "lire", "niche", "relire"}},
        {eListe::kFinitPar, "çon", {"garçon"}},
        {eListe::kAnagramme, "chine", {"chien", "chine", "niche"}},
        {eListe::kAnagramme, "HCTA", {"chat"}},
        {eListe::kAnagramme, "sonmai", {"maison"}},
        {eListe::kAnagramme, "chienne", {}},
    };
    for (const Cas& c : cas) {
        const auto reponse = index->Liste(c.requete, UniChaine::DepuisUTF8(c.texte).Vue());
        EXPECT_EQ(Formes(reponse), c.attendues) << NomRequete(c.requete) << " « " << c.texte << " »";
        // The default limits are well above 17 forms, so even the longest answer here must be
        // reported as whole.
        EXPECT_TRUE(reponse.complete);
        // No lemma folder was passed to Index, so a form marked as a WordNet lemma could only be a
        // wrong mark.
        for (const auto& f : reponse.formes)
            EXPECT_FALSE(f.lemmeWordNet);
    }
    // Every form contains the empty text, yet an empty query must give an empty list and not the
    // whole dictionary.
    EXPECT_TRUE(index->Liste(eListe::kContient, u"").formes.empty());
}

// The near anagrams of each kind, nearest first; each proposal is of the kind the proposal lists
// file it under (InterfaceAnalex::DonneTypeRechercheAnagrammes).
TEST_F(ListesPetitDictionnaire, LesAnagrammesVoisinesParGenre) {
    const auto index = Index();
    ASSERT_TRUE(index);
    struct Cas {
        eListe requete;
        // The number the proposal code gives to this kind of anagram. Each answer is classified
        // again on its own, which ties the index's idea of a kind to the one used for sections.
        int type;
        const char* texte;
        std::vector<std::string> attendues;
    };
    // Letters are counted after folding. From chiens, dropping the s leaves chien, chine and
    // niche; garçin becomes garçon by trading i for o. For chat, chats needs one more letter and
    // chatte two, hence their order, while château would need three and is not listed.
    const Cas cas[] = {
        {eListe::kAnagrammePartielle, 1, "chiens", {"chien", "chine", "niche"}},
        {eListe::kAnagrammePartielle, 1, "CHATTE", {"chat"}},             // two letters fewer
        {eListe::kAnagrammePartielle, 1, "chat", {}},                     // nothing shorter
        {eListe::kAnagrammeLettresAjoutees, 2, "chat", {"chats", "chatte"}}, // one letter more first
        {eListe::kAnagrammeLettresAjoutees, 2, "niche", {"chiens"}},
        {eListe::kAnagrammeSubstitutions, 4, "garçin", {"garçon"}},
        {eListe::kAnagrammeSubstitutions, 4, "lira", {"lire"}},
        {eListe::kAnagrammeAjoutsRetraits, 3, "chant", {"chatte"}},       // n out, e and t in
        {eListe::kAnagrammeAjoutsRetraits, 3, "x", {}},
    };
    for (const Cas& c : cas) {
        const UniChaine texte = UniChaine::DepuisUTF8(c.texte);
        const auto reponse = index->Liste(c.requete, texte.Vue());
        EXPECT_EQ(Formes(reponse), c.attendues) << NomRequete(c.requete) << " « " << c.texte << " »";
        EXPECT_TRUE(reponse.complete);
        for (const auto& f : reponse.formes)
            EXPECT_EQ(InterfaceAnalex::DonneTypeRechercheAnagrammes(UniChaine(f.forme), texte), c.type)
                << NomRequete(c.requete) << " « " << c.texte << " » : " << UniChaine(f.forme).EnUTF8();
    }
    // The maximum keeps the nearest.
    IndexFormes::LimitesListe une;
    // Two forms qualify for chat, at distances one and two. With room for one, chats stays, and
    // the answer must admit that it is not whole.
    une.maximum = 1;
    const auto coupee = index->Liste(eListe::kAnagrammeLettresAjoutees, u"chat", une);
    EXPECT_EQ(Formes(coupee), std::vector<std::string>{"chats"});
    EXPECT_FALSE(coupee.complete);
}

// An index made after another one was dropped (often at its address) answers from its own forms.
TEST(ListesAnagrammes, UnIndexRefaitRepondDeSesPropresFormes) {
    for (int tour = 0; tour < 2; ++tour) {
        // The two rounds share no form, so an answer kept from the first round would show at once:
        // cha must give chat and chats, then char and chas. The second list is also given out of
        // order, char after chas, and must come back sorted.
        const std::vector<std::string> formes =
            tour == 0 ? std::vector<std::string>{"chat", "chats", "rat"} : std::vector<std::string>{"chas", "char", "rate"};
        // The bytes are declared before the index, so they are destroyed after it at the end of
        // each round; keep that order when changing this loop.
        const std::string octets = IndexFormes::Construis(formes, kFrancais, 1);
        const auto index = IndexFormes::Lis(octets, 1);
        ASSERT_TRUE(index);
        EXPECT_EQ(Formes(index->Liste(eListe::kAnagrammeLettresAjoutees, u"cha")),
                  tour == 0 ? (std::vector<std::string>{"chat", "chats"}) : (std::vector<std::string>{"char", "chas"}))
            << tour;
    }
}

TEST_F(ListesPetitDictionnaire, LeMaximumCoupeLaListe) {
    const auto index = Index();
    ASSERT_TRUE(index);
    IndexFormes::LimitesListe limites;
    // Eight forms begin with ch and a ninth, niche, contains it, so both queries have more to give
    // than the two allowed. They must keep the first two in folded order, not any two.
    limites.maximum = 2;
    for (eListe requete : {eListe::kCommencePar, eListe::kContient}) {
        const auto reponse = index->Liste(requete, u"ch", limites);
        EXPECT_EQ(Formes(reponse), (std::vector<std::string>{"chat", "château"})) << NomRequete(requete);
        EXPECT_FALSE(reponse.complete);
    }
    // Exactly the maximum: nothing left out.
    limites.maximum = 3;
    // The letters of niche match exactly three forms: chien, chine and niche. Reaching the maximum
    // is not the same as being cut, so a count equal to the limit still has to be reported as
    // complete.
    const auto trois = index->Liste(eListe::kAnagramme, u"niche", limites);
    EXPECT_EQ(trois.formes.size(), 3u);
    EXPECT_TRUE(trois.complete);
}

// WordNet's lemmas join the English lists (never the proposals); a change to WordNet's files gives
// a new index, a damaged WordNet an index without them.
TEST_F(ListesPetitDictionnaire, LesLemmesWordNetEtLeurChangement) {
    const fs::path wordnet = dossier / "wordnet";
    fs::create_directories(wordnet);
    // Writes a whole small WordNet: four index files, whose lemmas use underscores for spaces, and
    // four exception files left empty. Only the nouns vary between calls, so a difference in the
    // results comes from them.
    const auto ecrisWordNet = [&](const std::string& noms) {
        lexivor::essai::EcritFichier(wordnet / "index.noun", "  1 licence  \n" + noms);
        lexivor::essai::EcritFichier(wordnet / "index.verb", "chat v 1 0 1 0 00000001  \n");
        lexivor::essai::EcritFichier(wordnet / "index.adj", "big a 1 0 1 0 00000001  \n");
        lexivor::essai::EcritFichier(wordnet / "index.adv", "well r 1 0 1 0 00000001  \n");
        for (const char* exc : {"noun.exc", "verb.exc", "adj.exc", "adv.exc"})
            lexivor::essai::EcritFichier(wordnet / exc, "");
    };
    ecrisWordNet("chat n 1 0 1 0 00000001  \nchinese_cabbage n 1 0 1 0 00000002  \nniche n 1 0 1 0 00000003  \n");
    const auto index = Index(kAnglais, Chemin(wordnet));
    ASSERT_TRUE(index);
    EXPECT_EQ(index->DonneNombreLemmes(), 3u); // chinese cabbage, big, well: chat and niche are forms
    auto reponse = index->Liste(eListe::kCommencePar, u"chin");
    ASSERT_EQ(Formes(reponse), (std::vector<std::string>{"chine", "chinese cabbage"}));
    EXPECT_FALSE(reponse.formes[0].lemmeWordNet);
    EXPECT_TRUE(reponse.formes[1].lemmeWordNet);
    // A lemma that is no dictionary form still answers a list query, here as an anagram, but the
    // two checks that follow keep it out of the spelling side: it is neither a contained word nor
    // a proposal for bog.
    EXPECT_EQ(Formes(index->Liste(eListe::kAnagramme, u"gib")), (std::vector<std::string>{"big"}));
    EXPECT_FALSE(index->Contient(u"big"));
    for (const auto& c : index->Cherche(u"bog", 20))
        EXPECT_NE(UniChaine(c.forme).EnUTF8(), "big");

    // A lemma more: a new index, the old one replaced.
    ecrisWordNet("chat n 1 0 1 0 00000001  \nchinese_cabbage n 1 0 1 0 00000002  \nchinook n 1 0 1 0 00000003  \n");
    // Moves the file's time two seconds on, so that the rewritten file cannot carry the same time
    // as the first one, however coarse the clock of the file system is.
    fs::last_write_time(wordnet / "index.noun", fs::last_write_time(wordnet / "index.noun") + std::chrono::seconds(2));
    const auto apres = Index(kAnglais, Chemin(wordnet));
    ASSERT_TRUE(apres);
    // The first index is still held by this test, so its memory cannot have been reused and two
    // different pointers do mean two different indexes.
    EXPECT_NE(apres.get(), index.get());
    EXPECT_EQ(Formes(apres->Liste(eListe::kCommencePar, u"chin")),
              (std::vector<std::string>{"chine", "chinese cabbage", "chinook"}));
    // With the in-memory copy gone, the next call has to go back to the cache folder. The index
    // read from there must hold the same lemmas as the one just built: chinese cabbage, chinook,
    // big and well.
    IndexFormes::Oublie();
    const auto relu = Index(kAnglais, Chemin(wordnet));
    ASSERT_TRUE(relu);
    EXPECT_TRUE(relu->EstProjete());
    EXPECT_EQ(relu->DonneNombreLemmes(), apres->DonneNombreLemmes());

    // Damaged: the dictionary's forms alone.
    lexivor::essai::EcritFichier(wordnet / "index.noun", "chinook n 1 0 1 0 0000000");
    const auto sans = Index(kAnglais, Chemin(wordnet));
    ASSERT_TRUE(sans);
    EXPECT_EQ(sans->DonneNombreLemmes(), 0u);
    EXPECT_EQ(Formes(sans->Liste(eListe::kCommencePar, u"chin")), (std::vector<std::string>{"chine"}));
}

// An index file of the previous layout is replaced, not set aside as damaged.
TEST_F(ListesPetitDictionnaire, UnIndexDUneAutreVersionEstRemplace) {
    // Called for its effect: it builds the index and leaves the file that the rest of the test
    // rewrites.
    ASSERT_TRUE(Index());
    const fs::path fichier = IndexFormes::DonneFichier(Chemin(dossier / "cache"), Chemin(dic)).Natif();
    std::string octets = lexivor::essai::LisFichier(fichier);
    // The previous layout: version 2, without the lists' three orders.
    std::uint32_t formes = 0;
    // The number of forms sits in four bytes at offset 24. It is copied out with memcpy because
    // the bytes of a string need not be aligned for a 32-bit read.
    std::memcpy(&formes, octets.data() + 24, 4);
    // Each of the three orders holds one four-byte number per form and they close the file, so the
    // older layout is obtained by cutting the tail: 3 × 17 × 4 = 204 bytes for this dictionary.
    // The count is widened before the product so that it cannot overflow 32 bits.
    octets.resize(octets.size() - 3 * std::size_t{formes} * 4);
    octets[8] = 2;
    lexivor::essai::EcritFichier(fichier, octets);
    // Without this, the next call could be answered by the index still in memory and the altered
    // file would not be opened.
    IndexFormes::Oublie();
    const auto index = Index();
    ASSERT_TRUE(index);
    EXPECT_EQ(Formes(index->Liste(eListe::kExacte, u"chat")), (std::vector<std::string>{"chat"}));
    // A damaged file is set aside under this suffix. An older layout is no damage, so the file
    // must simply have been replaced.
    EXPECT_FALSE(fs::exists(fichier.string() + ".endommage"));
}

// ---- On the system's dictionaries, through the loaded modules.

namespace essai_listes {

class ListesSysteme : public lexivor::essai::AvecDictionnairesSystemePourLaSuite {};

// Compares bytes, accents included: ecole would not match école here, unlike in the queries
// themselves.
bool ContientForme(const std::vector<std::string>& v, const char* s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

} // namespace essai_listes

TEST_F(ListesSysteme, ChaqueRequeteSurLesVraiesListes) {
    struct Cas {
        eLangue langue;
        eListe requete;
        const char* texte;
        // The installed dictionaries differ from one system to another, so a case names a few
        // words that must be there and a few that must not, never the full list.
        std::vector<const char*> presentes;
        std::vector<const char*> absentes;
    };
    // The absent words are near misses that a looser query would let in: cheval for the exact
    // CHEVAUX, galope for an ending in galopent, chienne for a partial anagram of itself, chiens
    // where a letter must be replaced and not added.
    const Cas cas[] = {
        {kFrancais, eListe::kExacte, "ecole", {"école"}, {"écoles"}},
        {kFrancais, eListe::kExacte, "CHEVAUX", {"chevaux"}, {"cheval"}},
        {kFrancais, eListe::kCommencePar, "anticonstitutionnel", {"anticonstitutionnellement"}, {"constitution"}},
        {kFrancais, eListe::kContient, "xylophon", {"xylophone", "xylophones"}, {}},
        {kFrancais, eListe::kFinitPar, "galopent", {"galopent"}, {"galope"}},
        {kFrancais, eListe::kAnagramme, "chien", {"chien", "niche", "chine"}, {"chienne"}},
        {kFrancais, eListe::kAnagrammePartielle, "chienne", {"chien", "niche", "chine"}, {"chienne"}},
        {kFrancais, eListe::kAnagrammeLettresAjoutees, "chien", {"chienne", "chiens", "niches"}, {"chien", "niche"}},
        {kFrancais, eListe::kAnagrammeSubstitutions, "chien", {"chier"}, {"chien", "chiens"}},
        {kAnglais, eListe::kExacte, "Geese", {"geese"}, {"goose"}},
        {kAnglais, eListe::kCommencePar, "aardw", {"aardwolf"}, {}},
        {kAnglais, eListe::kContient, "ice cream", {"ice cream"}, {}},
        {kAnglais, eListe::kFinitPar, "ness", {"happiness", "kindness"}, {"happy"}},
        {kAnglais, eListe::kAnagramme, "listen", {"silent", "enlist", "tinsel", "listen"}, {"lists"}},
    };
    IndexFormes::LimitesListe sansLimite;
    sansLimite.maximum = 1000000;
    // A duration of zero sets no time limit, which is why these lists are expected to be complete;
    // one microsecond, further down, does cut the search.
    sansLimite.duree = std::chrono::microseconds(0);
    for (const Cas& c : cas) {
        const auto liste =
            lexivor::ChercheListeMots(c.langue, c.requete, UniChaine::DepuisUTF8(c.texte).Vue(), sansLimite);
        ASSERT_TRUE(liste.disponible);
        EXPECT_TRUE(liste.complete);
        const auto formes = Formes(liste);
        for (const char* p : c.presentes)
            EXPECT_TRUE(ContientForme(formes, p)) << NomRequete(c.requete) << " « " << c.texte << " » : " << p;
        for (const char* a : c.absentes)
            EXPECT_FALSE(ContientForme(formes, a)) << NomRequete(c.requete) << " « " << c.texte << " » : " << a;
    }
    // WordNet's lemmas in the English lists only.
    const auto creme = lexivor::ChercheListeMots(kAnglais, eListe::kExacte, u"ice cream");
    ASSERT_EQ(creme.mots.size(), 1u);
    EXPECT_TRUE(creme.mots[0].lemmeWordNet);
    EXPECT_TRUE(lexivor::ChercheListeMots(kFrancais, eListe::kExacte, u"ice cream").mots.empty());
}

// The anagram proposals of every kind, in the order of the proposal sections, each with its kind and
// its title marked where its letters were not typed.
TEST_F(ListesSysteme, LesPropositionsDAnagrammesParSection) {
    IndexFormes::LimitesListe limites;
    limites.maximum = 10;
    const auto propositions = lexivor::ChercheAnagrammes(kFrancais, u"chien", limites);
    ASSERT_FALSE(propositions.empty());
    // Complete, partial, letters added, substitutions, additions and removals.
    const int rangSection[] = {0, 1, 2, 4, 3};
    int section = 0;
    std::set<int> types;
    for (const auto& p : propositions) {
        SCOPED_TRACE(p.mot.forme.EnUTF8());
        EXPECT_EQ(p.type, InterfaceAnalex::DonneTypeRechercheAnagrammes(p.mot.forme, UniChaine(u"chien")));
        // These two are fatal on purpose: the kind is used just below as an index into the five
        // ranks.
        ASSERT_GE(p.type, 0);
        ASSERT_LE(p.type, 4);
        // Ranks may repeat or grow but not go back, which is what keeps each section in one piece.
        EXPECT_GE(rangSection[p.type], section);
        section = rangSection[p.type];
        types.insert(p.type);
        // Kinds 0 and 1 use typed letters alone, so nothing is marked in their titles. From kind 2
        // on, at least one letter was not typed and the title must show it.
        EXPECT_EQ(p.titre.Vue().find(u"<no-b>") != std::u16string_view::npos, p.type >= 2);
    }
    // With at most ten words asked for, every kind still has to be present, so a well filled
    // section may not crowd out the later ones.
    EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(lexivor::ChercheAnagrammes(kLangueIndefinie, u"chien").empty());
}

TEST_F(ListesSysteme, LesLimitesBornentLesGrandesListes) {
    IndexFormes::LimitesListe limites;
    // French has far more than fifty words that begin with, contain or end in e, so each query
    // must stop at exactly the maximum and say that it was cut.
    limites.maximum = 50;
    for (eListe requete : {eListe::kCommencePar, eListe::kContient, eListe::kFinitPar}) {
        const auto liste = lexivor::ChercheListeMots(kFrancais, requete, u"e", limites);
        EXPECT_EQ(liste.mots.size(), 50u) << NomRequete(requete);
        EXPECT_FALSE(liste.complete);
    }
    // No time at all: cut short, yet whatever it found is in order.
    limites.maximum = 1000000;
    limites.duree = std::chrono::microseconds(1);
    const auto coupee = lexivor::ChercheListeMots(kFrancais, eListe::kContient, u"a", limites);
    EXPECT_FALSE(coupee.complete);
    // How much is found in a microsecond depends on the machine, so the bound is loose: it tells a
    // search that stopped early from one that went through the whole dictionary.
    EXPECT_LT(coupee.mots.size(), 100000u);
}
