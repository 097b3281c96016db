/*
 * Tests the interpreter that turns a string with tags into attributed text by looking each tag up
 * in a table of functions. CreeInterpreteur fills the table, Attendu builds the expected text from
 * a list of marked runs, and the sample loop compares the two. Other tests cover malformed markup
 * and its fallback, the ranges handed to the functions, entity decoding, and a function that
 * returns a wrong length.
 */
#include "fondation/InterpreteurChaineSemantique.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using Plage = InterpreteurChaineSemantique::Plage;

// Marks of the expected runs.
enum : unsigned { G = 1, I = 2, S = 4, R = 8 };

// Positions and lengths count UTF-16 units in the text left after the tags are gone, so the single
// emoji of a sample has a run of length 2.
struct Segment {
    long debut, longueur;
    unsigned marques;
};

const PoliceTexte kPoliceBase{UniChaine("DejaVu Sans"), 12};

AttributsTexte AttributsBase() {
    AttributsTexte a;
    a.police = kPoliceBase;
    return a;
}

// The table the tests share, close to the ones of the windows.
InterpreteurChaineSemantique CreeInterpreteur() {
    InterpreteurChaineSemantique interpreteur;
    // The function under the empty key runs on the whole text before the tags are handled, so the
    // base font is there when bold and italic change it.
    interpreteur[UniChaine()] = InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(AttributsBase());
    interpreteur[UniChaine("b")] = InterpreteurChaineSemantique::CreeFonctionGras();
    interpreteur[UniChaine("i")] = InterpreteurChaineSemantique::CreeFonctionItalique();
    AttributsTexte souligne;
    souligne.souligne = true;
    interpreteur[UniChaine("u")] = InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(souligne);
    AttributsTexte rouge;
    rouge.couleur = CouleurRVBA::DepuisRVB(0xFF0000);
    // The key is the full content of the opening tag, attribute included, while the closing tag
    // carries just the name: "<font size=2>t</font>" is a valid pair.
    interpreteur[UniChaine("font size=2")] =
        InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(rouge);
    // A self-closing tag has an empty closing range, so the second replacement is empty and the
    // line break goes in once.
    interpreteur[UniChaine("br/")] =
        InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(UniChaine("\n"), UniChaine());
    interpreteur[UniChaine("q")] =
        InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(UniChaine("«"), UniChaine("»"));
    return interpreteur;
}

// Builds the expected value by laying the segments over the base attributes in order. A later
// segment replaces the font of an earlier one where they overlap, so nested runs must repeat the
// outer marks: {0, 5, I} then {2, 1, G | I} keeps the middle letter italic.
TexteAttribue Attendu(const char* texte, const std::vector<Segment>& segments) {
    TexteAttribue t(UniChaine(texte), AttributsBase());
    for (const Segment& s : segments) {
        AttributsTexte a;
        PoliceTexte police = kPoliceBase;
        police.graisse = (s.marques & G) ? PoliceTexte::kGraisseGrasse : PoliceTexte::kGraisseNormale;
        police.italique = (s.marques & I) != 0;
        a.police = police;
        if (s.marques & S)
            a.souligne = true;
        if (s.marques & R)
            a.couleur = CouleurRVBA::DepuisRVB(0xFF0000);
        t.AjouteAttributs(s.debut, s.longueur, a);
    }
    return t;
}

struct Cas {
    const char* source;
    const char* texte;
    std::vector<Segment> segments;
};

const Cas kCas[] = {
    // Pairs, self-closing tags, nesting.
    {"a <b>bold</b> word", "a bold word", {{2, 4, G}}},
    {"x<br/>y", "x\ny", {}},
    {"<i>a <b>b</b> c</i>", "a b c", {{0, 5, I}, {2, 1, G | I}}},
    {"<b>x<br/>y</b>", "x\ny", {{0, 3, G}}},
    {"<b><b>t</b></b>", "t", {{0, 1, G}}},
    {"<i><b><u>t</u></b></i> !", "t !", {{0, 1, G | I | S}}},
    {"<font size=2>t</font>", "t", {{0, 1, R}}},
    {"<q>x</q> <b>y</b>", "«x» y", {{4, 1, G}}}, // a function that lengthens the text
    {"<b>😀</b>", "😀", {{0, 2, G}}},
    {"sans balise", "sans balise", {}},
    // Tags missing from the table stay as written; their content is still interpreted.
    {"<x>t</x>", "<x>t</x>", {}},
    {"a <x>b<b>c</b></x>", "a <x>bc</x>", {{6, 1, G}}},
    {"a<hr/>b", "a<hr/>b", {}},
    // What is not a tag, and closing tags without an opener.
    {"a < b", "a < b", {}},
    {"a <", "a <", {}},
    {"a <<b>c</b>", "a <c", {{3, 1, G}}},
    {"t</b> u", "t</b> u", {}},
    {"<b>t</b></i> <b>u</b>", "t</i> <b>u</b>", {{0, 1, G}}},
    // Entities, decoded after the tags.
    {"&lt;b&gt; &amp; &quot;&apos;&#233;&#x41;&#x1F600;", "<b> & \"'éA😀", {}},
    {"<b>&lt;</b>&nbsp;", "<\u00A0", {{0, 1, G}}},
    {"&inconnu; &#xD800; &#; &#x110000; &amp", "&inconnu; &#xD800; &#; &#x110000; &amp", {}},
};

TEST(InterpreteurChaineSemantique, Echantillons) {
    const InterpreteurChaineSemantique interpreteur = CreeInterpreteur();
    for (const Cas& c : kCas)
        EXPECT_EQ(interpreteur.Interprete(UniChaine(c.source)), Attendu(c.texte, c.segments)) << c.source;
}

TEST(InterpreteurChaineSemantique, ErreursDeBalisage) {
    const InterpreteurChaineSemantique interpreteur = CreeInterpreteur();
    // These sources cross or mismatch their pairs, leave a tag open, or hold an empty tag name. In
    // the last one the attribute stands in the closing tag instead of the opening one.
    for (const char* source : {"<b>t</i>", "<b>t", "<b>t</b", "a <x> b", "<>", "<b><>t</b>",
                               "<b><i>t</b></i>", "<i>x<b>y</i>", "<font>t</font size=2>"}) {
        EXPECT_THROW(interpreteur.Interprete(UniChaine(source)), InterpreteurChaineSemantique::ErreurBalisage)
            << source;
        // The fallback: the text as written, with the whole-text attributes.
        EXPECT_EQ(interpreteur.InterpreteSansErreur(UniChaine(source)), Attendu(source, {})) << source;
    }
}

// The ranges a function receives, in the text as it stands when it is called.
TEST(InterpreteurChaineSemantique, PlagesRecuesParLesFonctions) {
    // One recorded call: the tag, then position and length of the opening range, then of the
    // closing range.
    struct Appel {
        std::string balise;
        std::uint32_t o, ol, f, fl;
    };
    // The functions stored below capture this vector by reference, so it has to outlive the calls
    // made by Interprete.
    std::vector<Appel> appels;
    InterpreteurChaineSemantique interpreteur;
    for (const char* balise : {"", "i", "b", "br/"}) {
        auto retire = InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(AttributsTexte());
        interpreteur[UniChaine(balise)] = [&appels, balise, retire](TexteAttribue& s, Plage& o, Plage& f) {
            // The ranges are noted before the real function runs, because it takes them by
            // reference and may change them.
            appels.push_back({balise, o.position, o.longueur, f.position, f.longueur});
            return retire(s, o, f);
        };
    }
    // The source is 25 units long. Removing <b> and </b> takes 7 units, which brings </i> from 15
    // to 8; removing <i> and </i> takes 7 more, which brings <br/> from 19 to 5.
    const TexteAttribue resultat = interpreteur.Interprete(UniChaine("<i>a <b>b</b> c</i><br/>d"));
    EXPECT_EQ(resultat.DonneTexte(), UniChaine("a b cd"));
    const std::vector<std::tuple<std::string, int, int, int, int>> attendus = {
        {"", 0, 0, 25, 0},    // the whole text
        {"b", 5, 3, 9, 4},    // the inner pair first
        {"i", 0, 3, 8, 4},    // its closing tag moved back by the 7 units removed inside
        {"br/", 5, 5, 10, 0}, // self-closing: an empty closing range where the tag ends
    };
    ASSERT_EQ(appels.size(), attendus.size());
    for (std::size_t k = 0; k < appels.size(); ++k) {
        const auto& [balise, o, ol, f, fl] = attendus[k];
        EXPECT_EQ(appels[k].balise, balise);
        EXPECT_EQ(appels[k].o, unsigned(o)) << balise;
        EXPECT_EQ(appels[k].ol, unsigned(ol)) << balise;
        EXPECT_EQ(appels[k].f, unsigned(f)) << balise;
        EXPECT_EQ(appels[k].fl, unsigned(fl)) << balise;
    }
}

TEST(InterpreteurChaineSemantique, ItaliqueSansPoliceDonneLaPoliceDeLInterface) {
    InterpreteurChaineSemantique interpreteur;
    // No function is set for the empty key here, so the text has no font for the italic to start
    // from, and the result must be a default PoliceTexte made italic.
    interpreteur[UniChaine("i")] = InterpreteurChaineSemantique::CreeFonctionItalique();
    const TexteAttribue t = interpreteur.Interprete(UniChaine("a<i>b</i>"));
    EXPECT_FALSE(t.DonneAttributsA(0).police);
    PoliceTexte italique;
    italique.italique = true;
    EXPECT_EQ(t.DonneAttributsA(1).police, italique);
}

TEST(InterpreteurChaineSemantique, DecodageDesEntitesDesactivable) {
    InterpreteurChaineSemantique interpreteur = CreeInterpreteur();
    interpreteur.MetsDecodageEntites(false);
    // The undecoded entities keep their full length: "&lt;" fills units 0 to 3, so the bold run
    // starts at 4 and covers the 5 units of "&amp;".
    EXPECT_EQ(interpreteur.Interprete(UniChaine("&lt;<b>&amp;</b>")), Attendu("&lt;&amp;", {{4, 5, G}}));
}

// A function that lies about the length it leaves must not take the interpreter out of the text.
TEST(InterpreteurChaineSemantique, FonctionIncoherenteSansDebordement) {
    InterpreteurChaineSemantique interpreteur = CreeInterpreteur();
    // The values cover a length far below zero, one just below it, and one far past the end of the
    // text.
    for (std::int32_t mensonge : {-100000, -1, 100000}) {
        // The function leaves the text and both ranges alone and just returns the false length.
        // The valid tags after it make the interpreter go on working with positions derived from
        // that length.
        interpreteur[UniChaine("z")] = [mensonge](TexteAttribue&, Plage&, Plage&) { return mensonge; };
        EXPECT_NO_THROW(interpreteur.Interprete(UniChaine("<z>a</z> <b>b</b><br/><i>c</i>")));
    }
}

} // namespace
