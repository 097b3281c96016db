// The plain parts of the shell: command line, text statistics, start-up update question.

#include "application/qt/LigneDeCommande.h"
#include "application/qt/MiseAJour.h"
#include "application/qt/StatistiquesTexte.h"

#include <gtest/gtest.h>

namespace {

struct CasLigne {
    const char* nom;
    std::vector<std::string> arguments;
    bool reconnue;
};

class LigneDeCommandeTest : public ::testing::TestWithParam<CasLigne> {};

TEST_P(LigneDeCommandeTest, SeulLaFormeExacteLanceLeTest) {
    const CasLigne& cas = GetParam();
    const auto demande = DonneTestPerformance(cas.arguments);
    ASSERT_EQ(demande.has_value(), cas.reconnue);
    if (cas.reconnue) {
        EXPECT_EQ(*demande, (DemandeTestPerformance{cas.arguments[2], cas.arguments[4]}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, LigneDeCommandeTest,
    ::testing::Values(
        CasLigne{"exacte", {"Quillane", "-TestDePerformance", "a.txt", "-FichierSortie", "b.txt"}, true},
        CasLigne{"argumentEnPlus",
                 {"Quillane", "-TestDePerformance", "a.txt", "-FichierSortie", "b.txt", "-QuitteApresAction"},
                 true},
        CasLigne{"tropPeu", {"Quillane", "-TestDePerformance", "a.txt", "-FichierSortie"}, false},
        CasLigne{"aucun", {"Quillane"}, false},
        CasLigne{"optionsInversees",
                 {"Quillane", "-FichierSortie", "b.txt", "-TestDePerformance", "a.txt"},
                 false},
        CasLigne{
            "decalees", {"Quillane", "x", "-TestDePerformance", "a.txt", "-FichierSortie", "b.txt"}, false},
        CasLigne{"casseDifferente",
                 {"Quillane", "-testdeperformance", "a.txt", "-FichierSortie", "b.txt"},
                 false}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(LigneDeCommande, QuitteApresActionNImporteOuApresLeProgramme) {
    EXPECT_TRUE(DoitQuitterApresAction({"Quillane", "x", "-QuitteApresAction"}));
    EXPECT_FALSE(DoitQuitterApresAction({"-QuitteApresAction"}));
    EXPECT_FALSE(DoitQuitterApresAction({"Quillane", "-QuitteApresActions"}));
}

struct CasTexte {
    const char* nom;
    const char* texte;
    StatistiquesTexte attendu;
};

class StatistiquesTest : public ::testing::TestWithParam<CasTexte> {};

TEST_P(StatistiquesTest, Compte) {
    EXPECT_EQ(CalculeStatistiques(GetParam().texte), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, StatistiquesTest,
    ::testing::Values(CasTexte{"vide", "", {0, 0, 0, 0}},
                      CasTexte{"deuxPhrases", "Il pleut. Les enfant joue dehors!", {1, 2, 6, 33}},
                      CasTexte{"elisionEtTraitUnion", "L’arc-en-ciel est là.", {1, 1, 4, 21}},
                      CasTexte{"traitUnionIsole", "Oui - non", {1, 1, 2, 9}},
                      CasTexte{"paragraphesEtLignesVides", "Un.\n\n  \nDeux trois\n", {2, 2, 3, 15}},
                      CasTexte{"pointDansUnNombre", "Il vaut 3.5 euros.", {1, 1, 5, 18}},
                      CasTexte{"pointsDeSuspension", "Eh bien… oui.", {1, 2, 3, 13}},
                      CasTexte{"sansPonctuationFinale", "Bonjour le monde", {1, 1, 3, 16}},
                      CasTexte{"octetsInvalides", "a\xC3 b\xFF", {1, 1, 2, 5}},
                      CasTexte{"sequenceCoupee", "mot\xE2\x80", {1, 1, 1, 5}}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Statistiques, RapportLisible) {
    EXPECT_EQ(FormateStatistiques({2, 3, 4, 5}, 12.7),
              "paragraphes\t2\nphrases\t3\nmots\t4\ncaracteres\t5\nduree_ms\t12\n");
}

TEST(MiseAJour, VerificationForceeAuDemarrage) {
    const VersionModule v{9, 1, 2};
    struct Cas {
        int langue;
        VersionModule francais, anglais;
        bool attendu;
    };
    const Cas cas[] = {
        {3, v, v, false},        {0, v, v, true},         {3, {9, 1, 3}, v, true},
        {1, v, {8, 1, 2}, true}, {2, v, {9, 2, 2}, true},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(DoitForcerVerificationAuDemarrage(c.langue, v, c.francais, c.anglais), c.attendu)
            << c.langue;
    MiseAJourAbsente absente;
    EXPECT_FALSE(absente.OffreVerification());
    EXPECT_FALSE(absente.EstMiseAJourEnCours());
}

} // namespace
