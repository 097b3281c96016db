// What the window draws for an underline: underline code or break code and colour, by style, kind,
// state and list mode, and half strength for a sentence not displayable yet.

#include "ControleurEssai.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/InfoDetect.h"
#include "correcteur/controle/Souligne.h"
#include "correcteur/fenetre/AttributsSouligne.h"

#include <gtest/gtest.h>

using lexivor::essai::MoteurEssai;

namespace {

// Means that no code is set. It is not the same as S(0), which is a code that is present and
// equals 0, as the SansErreurPrimaire rows expect.
constexpr CodeSouligne kAucun{false, 0};

// One row of the decision table: the inputs come first, then the expected underline code, break
// code and colour index. Each row below expects exactly one of the two codes to be present.
struct CasAttributs {
    const char* nom;
    int style;
    int genre;
    int etat;
    bool liste;
    bool bleu; // corrected errors in blue
    CodeSouligne souligne;
    CodeSouligne rupture;
    int indice;
};

class AttributsSouligne : public ::testing::TestWithParam<CasAttributs> {};

TEST_P(AttributsSouligne, TableDeDecision) {
    const CasAttributs& c = GetParam();
    // The null container means there is no sentence behind the underline, so the result depends
    // only on the fields set here and on the blue choice.
    SouligneLib souligne(nullptr, 0, 0);
    souligne.genre = c.genre;
    souligne.MetsStyle(c.style);
    souligne.MetsEtat(c.etat);
    souligne.MetsDrapeau(Souligne::kModeListe, c.liste);
    CodeSouligne codeSouligne = kAucun, codeRupture = kAucun;
    CouleurSouligne couleur;
    // The static rule takes the blue choice as an argument, so the table needs no controller; the
    // member DonneAttributsSouligne, used in the last test, takes no such argument.
    CtrlCorrecteurImpl::DonneAttributsSouligneRegle(souligne, c.bleu, codeSouligne, codeRupture, couleur);
    EXPECT_EQ(codeSouligne, c.souligne);
    EXPECT_EQ(codeRupture, c.rupture);
    EXPECT_EQ(couleur.indice, c.indice);
    EXPECT_EQ(couleur.drapeaux, 0u) << "opaque without a sentence record";
}

constexpr CodeSouligne S(std::int32_t code) {
    return {true, code};
}

// The rows show which input wins. States 2 and 3 replace the code of styles 8, 5 and 1 with
// underline 2, but style 2 keeps its break 0x101 and only its colour moves, from 4 to 7. List mode
// leaves the codes alone and changes the colour: style 8 in state 0 goes from 1 to 5, and a
// corrected error gets 5 even when blue is asked for.
INSTANTIATE_TEST_SUITE_P(
    Cas, AttributsSouligne,
    ::testing::Values(
        // style, kind, state, list, blue → underline, break, colour index
        CasAttributs{"LangueCorrectionDirecte", 8, 1, 0, false, false, S(0x10000), kAucun, 1},
        CasAttributs{"LangueEnModeListe", 8, 1, 0, true, false, S(0x10000), kAucun, 5},
        CasAttributs{"CorrigeVert", 8, 1, 1, false, false, S(0x10000), kAucun, 2},
        CasAttributs{"CorrigeBleuSelonReglage", 8, 1, 1, false, true, S(0x10000), kAucun, 3},
        CasAttributs{"CorrigeEnModeListe", 8, 1, 1, true, true, S(0x10000), kAucun, 5},
        CasAttributs{"TypographieStyleSept", 7, 2, 0, false, false, S(0x10000), kAucun, 4},
        CasAttributs{"StyleZeroLangue", 0, 1, 0, false, false, S(0x10000), kAucun, 1},
        CasAttributs{"TypographieSansCorrection", 5, 2, 0, false, false, S(0x10002), kAucun, 4},
        CasAttributs{"LangueCorrectionIndirecte", 6, 1, 0, false, false, S(0x10002), kAucun, 1},
        CasAttributs{"PrimaireEnModeListe", 5, 1, 0, true, false, S(0x10002), kAucun, 6},
        CasAttributs{"Ambiguite", 3, 2, 0, false, false, S(1), kAucun, 4},
        CasAttributs{"AmbiguiteEnModeListe", 3, 1, 0, true, false, S(1), kAucun, 7},
        CasAttributs{"SansErreurPrimaire", 4, 1, 0, false, false, S(0), kAucun, 4},
        CasAttributs{"SansErreurPrimaireEnModeListe", 4, 1, 0, true, false, S(0), kAucun, 8},
        CasAttributs{"MarquePosition", 2, 0, 0, false, false, kAucun, S(0x101), 4},
        CasAttributs{"MarquePositionIgnoree", 2, 0, 2, false, false, kAucun, S(0x101), 7},
        CasAttributs{"MarquePositionPlusSignalee", 2, 0, 3, false, false, kAucun, S(0x101), 7},
        CasAttributs{"MarquePositionEnModeListe", 2, 0, 2, true, false, kAucun, S(0x101), 11},
        CasAttributs{"IgnoreNoir", 8, 1, 2, false, false, S(2), kAucun, 0},
        CasAttributs{"PlusSignaleNoir", 5, 2, 3, false, false, S(2), kAucun, 0},
        CasAttributs{"SpanIgnore", 1, 1, 2, false, false, S(2), kAucun, 0},
        CasAttributs{"IgnoreEnModeListe", 8, 1, 2, true, false, S(2), kAucun, 9},
        CasAttributs{"Span", 1, 1, 0, false, false, kAucun, S(0x202), 4},
        CasAttributs{"SpanEnModeListe", 1, 1, 0, true, false, kAucun, S(0x202), 8}),
    [](const ::testing::TestParamInfo<CasAttributs>& info) { return std::string(info.param.nom); });

// Half strength for the underlines of a sentence whose analysis is not shown; never in list mode.
TEST_F(Controleur, UnePhraseNonAffichableDonneDesSoulignesADemiTransparence) {
    MoteurEssai* moteur = nullptr;
    // In this mode the analyses come out when the test calls LivreSuivantes, which lets it hold
    // the second sentence back. Scripte fills the engine pointer.
    Scripte("langue | fr\n", MoteurEssai::kPasAPas, &moteur);
    CtrlCorrecteurImpl& controleur = Cree();
    DocumentCorrigeEssai document(u"Un. Deux.");
    ASSERT_TRUE(controleur.OuvreDocument(&document));
    // Delivers one analysis for the two sentences, so "Un." can be displayed while "Deux." is
    // still waiting.
    ASSERT_EQ(moteur->LivreSuivantes(1), 1);
    // Delivery and display are separate steps, so the test waits for the flow to count one
    // displayed sentence before it looks at either.
    ASSERT_TRUE(Attends([&] { return controleur.DonneFlux().DonneCompteAffichage() == 1; }));
    ASSERT_EQ(controleur.DonneFlux().DonneNombrePhrases(), 2);
    Affichage* affichee = controleur.DonneFlux().DonnePhrase(0);
    Affichage* enAttente = controleur.DonneFlux().DonnePhrase(1);
    ASSERT_NE(affichee, nullptr);
    ASSERT_NE(enAttente, nullptr);
    ASSERT_FALSE(affichee->EstNonAffichable());
    ASSERT_TRUE(enAttente->EstNonAffichable());

    InfoDetect conteneurAffiche(affichee, 0, 1);
    InfoDetect conteneurEnAttente(enAttente, 0, 1);
    // Kind 1 and style 8 are fixed, so the container's sentence and list mode are the only things
    // that vary between calls. The colour indices can be checked against the rows
    // LangueCorrectionDirecte (1) and LangueEnModeListe (5).
    const auto attributs = [&](InfoDetect& conteneur, bool liste) {
        SouligneLib souligne(&conteneur, 0, 0);
        souligne.genre = 1;
        souligne.MetsStyle(8);
        souligne.MetsDrapeau(Souligne::kModeListe, liste);
        CodeSouligne codeSouligne = kAucun, codeRupture = kAucun;
        CouleurSouligne couleur;
        controleur.DonneAttributsSouligne(souligne, codeSouligne, codeRupture, couleur);
        return couleur;
    };
    EXPECT_EQ(attributs(conteneurAffiche, false), (CouleurSouligne{1, 0}));
    // The waiting sentence keeps colour index 1 and only gains the flag; in list mode the index
    // becomes 5 and the flag is gone.
    EXPECT_EQ(attributs(conteneurEnAttente, false), (CouleurSouligne{1, CouleurSouligne::kDemiTransparent}));
    EXPECT_EQ(attributs(conteneurEnAttente, true), (CouleurSouligne{5, 0}));
}

} // namespace
