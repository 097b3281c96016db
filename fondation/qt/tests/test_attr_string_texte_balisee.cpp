// Tagged text through a window's hooks: which segments the hooks are asked for (text, bold, small,
// italic), links made or refused by the window, the small rest after the main word, entities, and texts
// that are not well formed, which give segments and never fail.

#include "fondation/qt/AttrStringPourTexteBalisee.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each segment as "texte|gbpi" (g bold, p small, i italic); each link as "[adresse|texte]".
class GenerateurBaliseEssai : public GenerateurTexteBalise {
public:
    // Notes the request and returns the text without attributes. The style therefore shows only in
    // the noted calls, while the joined result shows only the text.
    TexteAttribue genereSegment(const UniChaine& texte, bool gras, bool petit, bool italique) const override {
        appels.push_back(texte.EnUTF8() + "|" + (gras ? "g" : "") + (petit ? "p" : "") + (italique ? "i" : ""));
        return TexteAttribue(texte);
    }
    // Notes the rest of the text as it is handed over, and answers with whatever the test has set.
    bool veutPetitApresMotPrincipalAvecAjout(const UniChaine& ajout) const override {
        ajouts.push_back(ajout.EnUTF8());
        return petitApresMot;
    }
    // This form carries no style, so it is noted with an empty one: "[u|l|]" stands for this form
    // or for the other with all three flags false.
    std::optional<TexteAttribue> genereLien(const UniChaine& adresse, const UniChaine& texte, const UniChaine&,
                                            double) const override {
        return Lien(adresse, texte, "");
    }
    // The flags come here as small, bold, italic, but genereSegment takes bold, small, italic.
    // Both are noted in the order g, p, i.
    std::optional<TexteAttribue> genereLien(const UniChaine& adresse, const UniChaine& texte, const UniChaine&,
                                            double, bool petit, bool gras, bool italique) const override {
        return Lien(adresse, texte, std::string(gras ? "g" : "") + (petit ? "p" : "") + (italique ? "i" : ""));
    }

    bool liens = true;
    bool petitApresMot = false;
    // The hooks are const, so the notes they keep have to be mutable.
    mutable std::vector<std::string> appels;
    mutable std::vector<std::string> ajouts;

private:
    std::optional<TexteAttribue> Lien(const UniChaine& adresse, const UniChaine& texte, const std::string& style) const {
        // Noted before the refusal below, so a refused link still appears among the calls.
        appels.push_back("[" + adresse.EnUTF8() + "|" + texte.EnUTF8() + "|" + style + "]");
        if (!liens)
            return std::nullopt;
        return TexteAttribue(texte);
    }
};

// One markup text, the hook calls it must cause in their exact order, and the plain text that
// results.
struct CasBalise {
    const char* nom;
    const char* texte;
    std::vector<std::string> appels;
    const char* resultat;
};

class TexteBalise : public ::testing::TestWithParam<CasBalise> {};

TEST_P(TexteBalise, LesSegmentsDemandesEtLeTexte) {
    const CasBalise& cas = GetParam();
    GenerateurBaliseEssai generateur;
    const TexteAttribue texte = AttrStringPourTexteBalisee(UniChaine(cas.texte), generateur, 0);
    EXPECT_EQ(generateur.appels, cas.appels);
    EXPECT_EQ(texte.DonneTexte().EnUTF8(), cas.resultat);
}

// In Imbrique, a is asked for with g, b with gi once the italic opens inside the bold, and c with
// i alone after both are closed. Unknown tags and stray closing tags do not even split a segment:
// "a<u>b</u>c" is one call for "abc". A link left open is still made when the text ends.
INSTANTIATE_TEST_SUITE_P(
    CasBalise, TexteBalise,
    ::testing::Values(
        CasBalise{"Simple", "Texte seul.", {"Texte seul.|"}, "Texte seul."},
        CasBalise{"Gras", "Cliquez. <b>Attention\u00A0!</b> Chaque jeu.",
            {"Cliquez. |", "Attention\u00A0!|g", " Chaque jeu.|"}, "Cliquez. Attention\u00A0! Chaque jeu."},
        CasBalise{"Imbrique", "<b>a<i>b</i></b><i>c</i>", {"a|g", "b|gi", "c|i"}, "abc"},
        CasBalise{"Petit", "x<petit>y</petit>", {"x|", "y|p"}, "xy"},
        CasBalise{"Entites", "a &lt;b&gt; &amp; c", {"a <b> & c|"}, "a <b> & c"},
        CasBalise{"ChevronSeul", "1 < 2 <b>oui</b>", {"1 < 2 |", "oui|g"}, "1 < 2 oui"},
        CasBalise{"BaliseInconnue", "a<u>b</u>c", {"abc|"}, "abc"},
        CasBalise{"FermanteEnTrop", "a</b></i>b", {"ab|"}, "ab"},
        CasBalise{"Lien", "voir <a href=\"https://x.org\">ici</a>.", {"voir |", "[https://x.org|ici|]", ".|"},
            "voir ici."},
        CasBalise{"LienStyle", "<b><a href=\"u\">l</a></b>", {"[u|l|g]"}, "l"},
        CasBalise{"LienOuvert", "<a href=\"u\">l", {"[u|l|]"}, "l"}),
    [](const ::testing::TestParamInfo<CasBalise>& info) { return std::string(info.param.nom); });

// The link is offered first. On refusal the same words are asked for again as an ordinary segment
// in the style around them, here italic, so no text is lost.
TEST(TexteBaliseFenetre, UnLienRefuseResteDuTexte) {
    GenerateurBaliseEssai generateur;
    generateur.liens = false;
    const TexteAttribue texte = AttrStringPourTexteBalisee(UniChaine("<i><a href=\"u\">l</a></i>"), generateur, 0);
    EXPECT_EQ(generateur.appels, (std::vector<std::string>{"[u|l|i]", "l|i"}));
    EXPECT_EQ(texte.DonneTexte().EnUTF8(), "l");
}

TEST(TexteBaliseFenetre, LeResteApresLeMotPrincipalPeutEtrePetit) {
    for (const bool petit : {false, true}) {
        GenerateurBaliseEssai generateur;
        generateur.petitApresMot = petit;
        AttrStringPourTexteBalisee(UniChaine("<b>mot</b> ajout <b>x</b>"), generateur, 0);
        // A single entry: the hook is asked once, after the first bold word, and receives the rest
        // with its tags still in. The second bold, x, does not ask again.
        EXPECT_EQ(generateur.ajouts, (std::vector<std::string>{" ajout <b>x</b>"}));
        const std::string style = petit ? "p" : "";
        // The answer holds for all that follows the main word and adds to other styles: x goes
        // from "g" to "gp", while "mot" itself is never small.
        EXPECT_EQ(generateur.appels, (std::vector<std::string>{"mot|g", " ajout |" + style, "x|g" + style}));
    }
}

} // namespace
