// The synonyms, antonyms and co-occurrences of the system's works as the pages get them: the thesaurus
// senses of « maison » and "happy" (without what it marks "(antonym)"), « heureux » → « malheureux »
// derived and no English antonyms, a synonym picked for « chevaux » offered in the plural, and the
// co-occurrences of « cheval » holding « selle ».

#include "EnvironnementMoteur.h"

#include "lexivor/CoOccurrences.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ResultatsCombis.h"
#include "lexivor/TablesDerivees.h"
#include "lexivor/Thesaurus.h"
#include "lexivor/WordNet.h"
#include "lexivor/XMLGenerateurSynonymes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using G = XMLGenerateurSynonymes;
using R = InterfaceAnalex_MotResultat;

namespace {

class PagesSynonymesReelles : public lexivor::essai::AvecDictionnairesSystemePourLaSuite {
protected:
    void SetUp() override {
        AvecDictionnairesSystemePourLaSuite::SetUp();
        if (!fs::exists("/usr/share/mythes/th_fr_FR_v2.idx") ||
            !fs::exists("/usr/share/mythes/th_en_US_v2.idx"))
            GTEST_SKIP() << "mythes-fr ou mythes-en-us absent";
    }
    std::unique_ptr<R> Lis(const char* mot, eLangue langue) {
        auto r = monAnalex->DonneMotResultat(UniChaine::DepuisUTF8(mot), nullptr, langue);
        EXPECT_NE(r, nullptr) << mot;
        return r;
    }
    std::unique_ptr<G> Page(const R& mot, int place) {
        bool remplacable = false;
        monAnalex->PrepareSynonymes(mot, remplacable);
        return monAnalex->DonneGenerateurSynonymes(mot, true, place, remplacable);
    }
    std::unique_ptr<InterfaceAnalex> monAnalex = InterfaceAnalex::CreeInstance();
};

bool Contient(const G& page, const char* mot) {
    for (const G::Groupe& g : page.DonneGroupes())
        for (const G::Mot& m : g.mots)
            if (m.texte.EnUTF8() == mot)
                return true;
    return false;
}

} // namespace

// One group per sense, in the thesaurus's order, with its category and its words in its order; the
// entries the English thesaurus marks "(antonym)" are neither in the groups nor in the page.
TEST_F(PagesSynonymesReelles, GroupesDuThesaurus) {
    for (const auto& [mot, langue] : {std::pair{"maison", kFrancais}, std::pair{"happy", kAnglais}}) {
        SCOPED_TRACE(mot);
        const auto r = Lis(mot, langue);
        ASSERT_NE(r, nullptr);
        const auto page = Page(*r, G::kPlaceSynonymes);
        const auto sens = lexivor::DonneSynonymes(langue, UniChaine::DepuisUTF8(mot));
        ASSERT_FALSE(sens.empty());
        ASSERT_EQ(page->DonneGroupes().size(), sens.size());
        for (std::size_t i = 0; i < sens.size(); ++i) {
            const G::Groupe& groupe = page->DonneGroupes()[i];
            EXPECT_EQ(UniChaine(u"(") + groupe.categorie + UniChaine(u")"), sens[i].categorie);
            std::size_t j = 0;
            for (const UniChaine& entree : sens[i].synonymes) {
                if (entree.Vue().ends_with(u" (antonym)"))
                    continue;
                ASSERT_LT(j, groupe.mots.size());
                EXPECT_TRUE(entree.Vue().starts_with(groupe.mots[j].texte.Vue())) << entree.EnUTF8();
                ++j;
            }
            for (const G::Mot& m : groupe.mots)
                EXPECT_NE(m.relation.EnUTF8(), "antonym");
        }
        EXPECT_GT(page->DonneNbResultats(), 0);
        EXPECT_TRUE(page->EstRemplacable());
        const std::string xml = page->DonneXML(2).EnUTF8();
        EXPECT_NE(xml.find("<synonymes mot=\"" + std::string(mot) + "\""), std::string::npos);
        EXPECT_EQ(xml.find("antonym"), std::string::npos);
    }
    // "unhappy" is marked "(antonym)" in "happy"'s entry.
    const auto happy = Page(*Lis("happy", kAnglais), G::kPlaceSynonymes);
    EXPECT_FALSE(Contient(*happy, "unhappy"));
    EXPECT_TRUE(Contient(*happy, "glad"));
}

// An English sense takes in the members of its WordNet synset that the thesaurus lacks ("good":
// "unspoiled, unspoilt" gains "undecomposed"), marked as such; without completion it does not.
TEST_F(PagesSynonymesReelles, SensAnglaisCompletesParWordNet) {
    if (lexivor::WordNet::TrouveDossier().EstVide())
        GTEST_SKIP() << "wordnet-base absent";
    const auto good = Lis("good", kAnglais);
    ASSERT_NE(good, nullptr);
    const auto page = Page(*good, G::kPlaceSynonymes);
    const G::Mot* ajoute = nullptr;
    for (const G::Groupe& g : page->DonneGroupes())
        for (const G::Mot& m : g.mots)
            if (m.texte.EnUTF8() == "undecomposed")
                ajoute = &m;
    ASSERT_NE(ajoute, nullptr);
    EXPECT_TRUE(ajoute->wordnet);
    EXPECT_NE(page->DonneXML(2).EnUTF8().find("wordnet=\"oui\">undecomposed</synonyme>"), std::string::npos);
    bool remplacable = false;
    monAnalex->PrepareSynonymes(*good, remplacable);
    EXPECT_FALSE(Contient(*monAnalex->DonneGenerateurSynonymes(*good, false, G::kPlaceSynonymes, remplacable),
                          "undecomposed"));
}

// The Littré's SYNONYME note of a French word follows the groups, its source named.
TEST_F(PagesSynonymesReelles, NoteDuLittre) {
    if (!fs::exists("/usr/share/stardict/dic/XMLittre.ifo"))
        GTEST_SKIP() << "stardict-xmlittre absent";
    const auto page = Page(*Lis("abaissement", kFrancais), G::kPlaceSynonymes);
    EXPECT_TRUE(page->DonneNote().EnUTF8().starts_with("BASSESSE, ABAISSEMENT"))
        << page->DonneNote().EnUTF8();
    EXPECT_EQ(page->DonneSourceNote().EnUTF8(), "Littré (1863–1877)");
    EXPECT_TRUE(page->DonneOptionNom());
    const std::string xml = page->DonneXML(2).EnUTF8();
    const auto note = xml.find("<note source=\"Littré (1863–1877)\">BASSESSE");
    ASSERT_NE(note, std::string::npos);
    EXPECT_EQ(xml.find("<sens", note), std::string::npos);
    // The side panel's form leaves it out.
    page->MetsOptionsAffichage(G::kAffichageElementSeul | G::kAffichageSansNote, true);
    EXPECT_EQ(page->DonneXML(2).EnUTF8().find("<note"), std::string::npos);
    EXPECT_EQ(page->DonneXML(2).EnUTF8().find("<ouvrage"), std::string::npos);
}

// « heureux » → « malheureux », derived and marked so; an English word has no antonyms page content.
TEST_F(PagesSynonymesReelles, AntonymesDerives) {
    if (!fs::exists("/usr/share/stardict/dic/XMLittre.ifo"))
        GTEST_SKIP() << "stardict-xmlittre absent";
    ASSERT_NE(lexivor::TablesDerivees::Commun(), nullptr);
    const auto heureux = Page(*Lis("heureux", kFrancais), G::kPlaceAntonymes);
    ASSERT_TRUE(Contient(*heureux, "malheureux"));
    for (const G::Mot& m : heureux->DonneGroupes().front().mots)
        EXPECT_TRUE(m.derive);
    EXPECT_NE(heureux->DonneXML(2).EnUTF8().find("derive=\"oui\">malheureux</antonyme>"), std::string::npos);
    const auto happy = Page(*Lis("happy", kAnglais), G::kPlaceAntonymes);
    EXPECT_EQ(happy->DonneNbResultats(), 0);
    EXPECT_TRUE(happy->DonneGroupes().empty());
}

// A word picked for « chevaux » is offered in the plural, for "horses" too, and for "went" in the
// past; the preferred form is the one the number names, the headword before it.
TEST_F(PagesSynonymesReelles, RemplacementFlechiCommeLeTexte) {
    struct Cas {
        const char* texte;
        eLangue langue;
        const char* choisi;
        const char* attendu;
    };
    for (const Cas& cas :
         {Cas{"chevaux", kFrancais, "monture", "montures"}, Cas{"Chevaux", kFrancais, "monture", "Montures"},
          Cas{"horses", kAnglais, "steed", "steeds"}, Cas{"went", kAnglais, "travel", "traveled"}}) {
        SCOPED_TRACE(cas.texte);
        const auto reference = Lis(cas.texte, cas.langue);
        ASSERT_NE(reference, nullptr);
        const auto choisi =
            monAnalex->DonneMotResultatEnContexte(UniChaine::DepuisUTF8(cas.choisi), *reference);
        ASSERT_NE(choisi, nullptr);
        std::vector<UniChaine> mots;
        int index = -1;
        monAnalex->DonneMotsRemplacement(*choisi, *reference, index, mots);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, static_cast<int>(mots.size()));
        EXPECT_EQ(mots[static_cast<std::size_t>(index)].EnUTF8(), cas.attendu);
    }
    // The word of the text itself stays in its form.
    const auto chevaux = Lis("chevaux", kFrancais);
    std::vector<UniChaine> mots;
    int index = -1;
    monAnalex->DonneMotsRemplacement(*chevaux, *chevaux, index, mots);
    ASSERT_EQ(mots.size(), 2u);
    EXPECT_EQ(mots[0].EnUTF8(), "cheval");
    EXPECT_EQ(mots[1].EnUTF8(), "chevaux");
    EXPECT_EQ(index, 1);
}

// The co-occurrences of « cheval »: « selle » among them with its word result, strength and sentences,
// grouped by category, the strongest first in each group; the count and its secondary count agree.
TEST_F(PagesSynonymesReelles, CoOccurrencesDeCheval) {
    const lexivor::SourcesCoOccurrences sources{"/usr/share/stardict/dic", "/usr/share/dictd",
                                                "/usr/share/wordnet"};
    if (!fs::exists(fs::path(sources.littre) / "XMLittre.ifo"))
        GTEST_SKIP() << "stardict-xmlittre absent";
    auto& service = lexivor::ServiceCoOccurrences::Commun();
    // The service as a new process finds it, whatever the test's end.
    struct Retablis {
        ~Retablis() {
            auto& s = lexivor::ServiceCoOccurrences::Commun();
            s.Oublie();
            s.MetsDossierCache({});
            s.MetsSources(nullptr);
        }
    } retablis;
    service.Oublie();
    service.MetsDossierCache((fs::path(LEXIVOR_CACHE_ESSAI) / "cooccurrences-reelles").string());
    service.MetsSources(&sources);
    ASSERT_TRUE(service.Attends(kFrancais));
    const auto cheval = Lis("chevaux", kFrancais);
    const auto resultats = monAnalex->DonneResultatsCombis(*cheval);
    ASSERT_NE(resultats, nullptr);
    int secondaire = -1;
    EXPECT_EQ(static_cast<std::size_t>(monAnalex->DonneNbCombis(*cheval, secondaire)),
              resultats->DonneNombre());
    EXPECT_GE(secondaire, 0);
    const EntreeCombi* selle = nullptr;
    for (const auto& g : resultats->DonneGroupes())
        for (const auto& s : g.sousGroupes) {
            EXPECT_FALSE(s.entrees.empty());
            for (std::size_t i = 0; i < s.entrees.size(); ++i) {
                if (i > 0) {
                    EXPECT_LE(s.entrees[i].CompareOrdre(s.entrees[i - 1]), 0);
                }
                if (s.entrees[i].DonneTexteSimple().EnUTF8() == "selle")
                    selle = &s.entrees[i];
            }
        }
    ASSERT_NE(selle, nullptr);
    ASSERT_NE(selle->DonneMotResultat(), nullptr);
    EXPECT_NE(selle->DonneMotResultat()->DonneNumeroEntree(), 0);
    EXPECT_GT(selle->DonneForce(), 0.f);
    EXPECT_LE(selle->DonneForce(), resultats->DonneForceMax());
    EXPECT_EQ(selle->DonneDegre(), 0u);
    const auto exemples = monAnalex->DonneExemplesCombi(*cheval, *selle);
    ASSERT_NE(exemples, nullptr);
    EXPECT_NE(exemples->DonneTexte().EnUTF8().find("<p>"), std::string::npos);
    bool phrase = true;
    const auto resolu = monAnalex->ResousMotCombi(UniChaine(u"selle"), 0, phrase);
    ASSERT_NE(resolu, nullptr);
    EXPECT_FALSE(phrase);
}
