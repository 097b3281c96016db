// The lexical field of the system's thesauri: « maison » and "house" by sense and part of speech, with
// strengths that shared meanings raise; the cloud XML of a sense and a category; the cloud's links
// read back, and the texts that are none of them.

#include "EnvironnementMoteur.h"

#include "lexivor/InterfaceAnalex.h"
#include "lexivor/LiensPages.h"
#include "lexivor/ResultatsChLex.h"
#include "lexivor/XMLGenerateurChampLexical.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace essai_champ_lexical {

namespace fs = std::filesystem;
using R = InterfaceAnalex_MotResultat;
using G = XMLGenerateurChampLexical;

class ChampLexicalReel : public lexivor::essai::AvecDictionnairesSystemePourLaSuite {
protected:
    void SetUp() override {
        AvecDictionnairesSystemePourLaSuite::SetUp();
        if (!fs::exists("/usr/share/mythes/th_fr_FR_v2.idx") || !fs::exists("/usr/share/mythes/th_en_US_v2.idx"))
            GTEST_SKIP() << "mythes-fr ou mythes-en-us absent";
    }
    std::unique_ptr<ResultatsChLex> Champ(const char* mot, eLangue langue) {
        const auto r = monAnalex->DonneMotResultat(UniChaine::DepuisUTF8(mot), nullptr, langue);
        EXPECT_NE(r, nullptr) << mot;
        return r ? monAnalex->DonneResultatsChLex(*r) : nullptr;
    }
    std::unique_ptr<InterfaceAnalex> monAnalex = InterfaceAnalex::CreeInstance();
};

const EntreeChLex* Trouve(const ResultatsChLex& r, const char* mot) {
    for (const SensChLex& s : r.DonneSens())
        for (const CategorieChLex& c : s.DonneCategories())
            for (const EntreeChLex& e : c.DonneEntrees())
                if (e.DonneMot().EnUTF8() == mot)
                    return &e;
    return nullptr;
}

// Senses with a label, categories named by part of speech, entries strongest first, strengths that
// divide by the maximum into ]0, 1], degrees 0 and values among 0, 1, 2; the count agrees.
TEST_F(ChampLexicalReel, MaisonEtHouse) {
    for (const auto& [mot, langue, attendu] : {std::tuple{"maison", kFrancais, "demeure"},
                                               std::tuple{"house", kAnglais, "home"}}) {
        SCOPED_TRACE(mot);
        const auto r = Champ(mot, langue);
        ASSERT_NE(r, nullptr);
        ASSERT_FALSE(r->DonneSens().empty());
        ASSERT_GT(r->DonneForceMax(), 0.f);
        const std::set<std::string> noms{"Noms", "Adjectifs", "Verbes", "Adverbes", "Autres"};
        bool unMax = false;
        for (const SensChLex& s : r->DonneSens()) {
            EXPECT_FALSE(s.DonneLibelle().EstVide());
            ASSERT_FALSE(s.DonneCategories().empty());
            for (const CategorieChLex& c : s.DonneCategories()) {
                EXPECT_TRUE(noms.count(c.DonneNom().EnUTF8())) << c.DonneNom().EnUTF8();
                ASSERT_FALSE(c.DonneEntrees().empty());
                for (std::size_t i = 0; i < c.DonneEntrees().size(); ++i) {
                    const EntreeChLex& e = c.DonneEntrees()[i];
                    const float relative = e.DonneForce() / r->DonneForceMax();
                    EXPECT_GT(relative, 0.f);
                    EXPECT_LE(relative, 1.f);
                    unMax = unMax || relative == 1.f;
                    EXPECT_EQ(e.DonneDegre(), 0u);
                    EXPECT_LE(e.DonneValeur(), 2u);
                    if (i > 0) {
                        EXPECT_GE(c.DonneEntrees()[i - 1].CompareForce(e), 0) << e.DonneMot().EnUTF8();
                    }
                }
            }
        }
        EXPECT_TRUE(unMax);
        const EntreeChLex* e = Trouve(*r, attendu);
        ASSERT_NE(e, nullptr) << attendu;
        ASSERT_NE(e->DonneMotResultat(), nullptr);
        EXPECT_FALSE(e->DonneCategorie().EstVide());
        // The entry's own meanings list the word back: a shared meaning more than a one-way listing.
        EXPECT_GE(e->DonneForce(), 2.f) << attendu;
        EXPECT_GE(r->DonneIndexSensDe(*e->DonneMotResultat()), 0);

        const auto lu = monAnalex->DonneMotResultat(UniChaine::DepuisUTF8(mot), nullptr, langue);
        int sens = 0;
        EXPECT_GT(monAnalex->DonneNbResultatsChLex(*lu, sens), 0);
        EXPECT_EQ(static_cast<std::size_t>(sens), r->DonneSens().size());
    }
}

// A word the thesaurus lacks has no field and counts 0; an empty result neither.
TEST_F(ChampLexicalReel, SansChamp) {
    const R vide;
    EXPECT_EQ(monAnalex->DonneResultatsChLex(vide), nullptr);
    int sens = -1;
    EXPECT_EQ(monAnalex->DonneNbResultatsChLex(vide, sens), 0);
    EXPECT_EQ(sens, 0);
    const R inconnu(kFrancais, UniChaine(u"zzkqw"), UniChaine(u"zzkqw"), UniChaine(), 0, R::kMotInconnu);
    EXPECT_EQ(monAnalex->DonneResultatsChLex(inconnu), nullptr);
}

// The cloud of a sense and one of its categories: the style sheet, the filters, the flag and the size,
// each word once with its relative strength and its link, which reads back as kind 4.
TEST_F(ChampLexicalReel, XMLDuNuage) {
    const auto mot = monAnalex->DonneMotResultat(UniChaine(u"maison"), nullptr, kFrancais);
    ASSERT_NE(mot, nullptr);
    const auto r = monAnalex->DonneResultatsChLex(*mot);
    ASSERT_NE(r, nullptr);
    const std::string tout = G::DonneXML(r.get(), mot.get(), monAnalex.get(), 640, 480, 1.5, 0, true, 0, 120).EnUTF8();
    EXPECT_NE(tout.find("<?xml-stylesheet type=\"text/xsl\" href=\"ChampLexical.xsl\"?>"), std::string::npos);
    EXPECT_NE(tout.find("<ouvrage type=\"14\" langue=\"1\" taille=\"120\">"), std::string::npos);
    EXPECT_NE(tout.find("maximise=\"oui\""), std::string::npos);
    EXPECT_NE(tout.find("<sens index=\"0\" choisi=\"oui\""), std::string::npos);
    EXPECT_NE(tout.find("<categorie index=\"1\""), std::string::npos);
    EXPECT_NE(tout.find(">demeure</mot>"), std::string::npos);
    EXPECT_NE(tout.find("force=\"1.000\""), std::string::npos);
    EXPECT_EQ(tout.find("force=\"0.000\""), std::string::npos);
    // One word once, however many categories list it.
    EXPECT_EQ(tout.find(">demeure</mot>"), tout.rfind(">demeure</mot>"));
    // A category filter keeps that category's words only.
    const CategorieChLex& premiere = r->DonneSens()[0].DonneCategories()[0];
    const std::string filtre = G::DonneXML(r.get(), mot.get(), monAnalex.get(), 640, 480, 1, 0, false, 1, 100).EnUTF8();
    std::size_t mots = 0;
    for (std::size_t p = filtre.find("<mot "); p != std::string::npos; p = filtre.find("<mot ", p + 1))
        ++mots;
    EXPECT_LE(mots, premiere.DonneEntrees().size());
    EXPECT_GT(mots, 0u);
    EXPECT_NE(filtre.find("maximise=\"non\""), std::string::npos);
    // The link of an entry's word decodes to that word.
    const R* demeure = Trouve(*r, "demeure")->DonneMotResultat();
    G::eTypeLien type = G::kLienAucun;
    std::vector<UniChaine> arguments;
    G::DonneTypeLien(G::DonneLienMot(*demeure), &type, arguments);
    ASSERT_EQ(type, G::kLienMot);
    ASSERT_EQ(arguments.size(), 1u);
    const auto decode = monAnalex->DecodeFragment(arguments[0]);
    ASSERT_NE(decode, nullptr);
    EXPECT_EQ(*decode, *demeure);
    EXPECT_NE(tout.find(lexivor::liens::DonneURL(G::DonneLienMot(*demeure)).EnUTF8()), std::string::npos);
}

// Our link texts and what is not one of them.
TEST(LiensChampLexical, Genres) {
    struct Cas {
        UniChaine lien;
        G::eTypeLien type;
        std::size_t arguments;
    };
    const Cas cas[] = {
        {G::DonneLienMaximise(), G::kLienMaximise, 0},
        {G::DonneLienSens(3), G::kLienSens, 1},
        {UniChaine(u"quildico:chlex-sens_12"), G::kLienSens, 1},
        {UniChaine(u"chlex-mot_MR2.1.0.7.nom.a.a.n"), G::kLienMot, 1},
        {UniChaine(u"chlex-mot_a_b"), G::kLienMot, 2},
        {UniChaine(u"chlex-mot"), G::kLienAucun, 0},
        {UniChaine(u"chlex-mot_"), G::kLienAucun, 0},
        {UniChaine(u"chlex-sens_x"), G::kLienAucun, 0},
        {UniChaine(u"chlex-sens"), G::kLienAucun, 0},
        {UniChaine(u"chlex-maximise_1"), G::kLienAucun, 0},
        {UniChaine(u"chlex-mot_%ZZ"), G::kLienAucun, 0},
        {UniChaine(u"syn-mot_abc"), G::kLienAucun, 0},
        {UniChaine(), G::kLienAucun, 0},
    };
    for (const Cas& c : cas) {
        G::eTypeLien type = G::kLienMot;
        std::vector<UniChaine> arguments{UniChaine(u"reste")};
        G::DonneTypeLien(c.lien, &type, arguments);
        EXPECT_EQ(type, c.type) << c.lien.EnUTF8();
        EXPECT_EQ(arguments.size(), c.arguments) << c.lien.EnUTF8();
    }
    std::vector<UniChaine> arguments;
    G::eTypeLien type = G::kLienAucun;
    G::DonneTypeLien(G::DonneLienSens(7), &type, arguments);
    EXPECT_EQ(arguments.at(0).EnUTF8(), "7");
}

} // namespace essai_champ_lexical
