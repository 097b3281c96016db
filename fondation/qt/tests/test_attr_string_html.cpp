// Light HTML read into an attributed text: quickly, the markup's weight, slant and links, no font
// family or size of its own, no embedded objects, paragraph spacing as asked; in full, the markup's
// families and sizes too; for a menu entry, bold stays bold at the menu's size. The short forms of a
// text for menus: blanks made single spaces, the text cut after a number of spaces.

#include "fondation/qt/AttrStringPourHTMLRapide.h"
#include "fondation/qt/ChainesAbregees.h"

#include <gtest/gtest.h>

namespace {

const AttributsTexte& A(const TexteAttribue& t, const char16_t* sous) {
    const long position = static_cast<long>(t.DonneTexte().u16().find(sous));
    EXPECT_GE(position, 0) << "absent";
    return t.DonneAttributsA(std::max(position, 0L));
}

} // namespace

TEST(AttrStringPourHTMLRapide, BalisesLegeres) {
    const TexteAttribue t = AttrStringPourHTMLRapide(
        UniChaine(u"Un <b>gras</b>, un <i>italique</i> &amp; un <a href=\"guide:12\">lien</a>."), 4, 0);
    EXPECT_EQ(t.DonneTexte(), UniChaine(u"Un gras, un italique & un lien."));
    ASSERT_TRUE(A(t, u"gras").police.has_value());
    EXPECT_TRUE(A(t, u"gras").police->EstGrasse());
    EXPECT_TRUE(A(t, u"gras").police->famille.EstVide());
    EXPECT_DOUBLE_EQ(A(t, u"gras").police->taille, 0);
    ASSERT_TRUE(A(t, u"italique").police.has_value());
    EXPECT_TRUE(A(t, u"italique").police->italique);
    EXPECT_FALSE(A(t, u"Un ").police.has_value());
    ASSERT_TRUE(A(t, u"lien").lien.has_value());
    EXPECT_EQ(*A(t, u"lien").lien, UniChaine(u"guide:12"));
    ASSERT_TRUE(A(t, u"Un ").paragraphe.has_value());
    EXPECT_DOUBLE_EQ(A(t, u"Un ").paragraphe->espaceApres, 4);
}

TEST(AttrStringPourHTMLRapide, CasLimites) {
    EXPECT_TRUE(AttrStringPourHTMLRapide(UniChaine(), 4, 0).EstVide());
    // Images are left out, never loaded.
    EXPECT_EQ(AttrStringPourHTMLRapide(UniChaine(u"a<img src=\"file:///etc/passwd\">b"), 0, 0).DonneTexte(),
              UniChaine(u"ab"));
    // Malformed markup gives text, never a failure.
    EXPECT_EQ(AttrStringPourHTMLRapide(UniChaine(u"<b>ouvert <i>mal</b> fermé"), 0, 0).DonneTexte(),
              UniChaine(u"ouvert mal fermé"));
    // Without spacing nor indent, no paragraph attribute.
    EXPECT_FALSE(
        AttrStringPourHTMLRapide(UniChaine(u"texte"), 0, 0).DonneAttributsA(0).paragraphe.has_value());
}

TEST(AttrStringPourHTML, GardeCeQueDitLeBalisage) {
    const TexteAttribue t = AttrStringPourHTML(UniChaine(
        u"<p><span style=\"font-family:'DejaVu Serif'; font-size:15pt\">grand</span> et <b>gras</b>"
        u"<img src=\"http://exemple.invalide/i.png\"></p>"));
    EXPECT_EQ(t.DonneTexte(), UniChaine(u"grand et gras"));
    ASSERT_TRUE(A(t, u"grand").police.has_value());
    EXPECT_EQ(A(t, u"grand").police->famille, UniChaine("DejaVu Serif"));
    EXPECT_DOUBLE_EQ(A(t, u"grand").police->taille, 15);
    ASSERT_TRUE(A(t, u"gras").police.has_value());
    EXPECT_TRUE(A(t, u"gras").police->EstGrasse());
    EXPECT_TRUE(AttrStringPourHTML(UniChaine()).EstVide());
}

TEST(AttrStringPourHTMLMenuItemRapide, LeGrasResteGrasALaTailleDuMenu) {
    const TexteAttribue t = AttrStringPourHTMLMenuItemRapide(UniChaine(u"Définitions de <b>avocat</b>"), 13, 4);
    EXPECT_EQ(t.DonneTexte(), UniChaine(u"Définitions de avocat"));
    ASSERT_TRUE(A(t, u"avocat").police.has_value());
    EXPECT_TRUE(A(t, u"avocat").police->EstGrasse());
    EXPECT_DOUBLE_EQ(A(t, u"avocat").police->taille, 13);
    ASSERT_TRUE(A(t, u"Déf").police.has_value());
    EXPECT_FALSE(A(t, u"Déf").police->EstGrasse());
    EXPECT_DOUBLE_EQ(A(t, u"Déf").police->taille, 13);
    // The menu's family, and a tail cut when too long.
    EXPECT_TRUE(A(t, u"avocat").police->famille.EstVide());
    ASSERT_TRUE(A(t, u"Déf").paragraphe.has_value());
    EXPECT_EQ(A(t, u"Déf").paragraphe->coupure, StyleParagraphe::kTronqueFin);
    // Size 0: the menus' own size.
    const TexteAttribue menu = AttrStringPourHTMLMenuItemRapide(UniChaine(u"<b>x</b>"), 0, 4);
    ASSERT_TRUE(menu.DonneAttributsA(0).police.has_value());
    EXPECT_GT(menu.DonneAttributsA(0).police->taille, 0);
}

TEST(ChainesAbregees, EspacesSimplesEtCoupeApresXEspaces) {
    const struct {
        const char16_t* texte;
        const char16_t* simple;
        const char16_t* coupe5; // of the simple form
    } cas[] = {
        {u"un  mot", u"un mot", u"un mot"},
        {u"  en\ttête et fin \n", u"en tête et fin", u"en tête et fin"},
        {u"ligne\nsuivante\r\net\u2029fin", u"ligne suivante et fin", u"ligne suivante et fin"},
        {u"insécable\u00A0\u00A0ici", u"insécable ici", u"insécable ici"},
        {u"un deux trois quatre cinq six", u"un deux trois quatre cinq six", u"un deux trois quatre cinq…"},
        {u"a b c d e f g h", u"a b c d e f g h", u"a b c d e…"},
        {u"a b c d e ", u"a b c d e", u"a b c d e"},
        {u"", u"", u""},
    };
    for (const auto& c : cas) {
        const UniChaine simple = stringAvecEspacesSimples(UniChaine(c.texte));
        EXPECT_EQ(simple, UniChaine(c.simple)) << UniChaine(c.texte).EnUTF8();
        EXPECT_EQ(stringEnTronquantApresXEspaces(simple, 5), UniChaine(c.coupe5)) << simple.EnUTF8();
    }
    // Unsimplified text: the cut counts the spaces as they stand; no count, no cut.
    EXPECT_EQ(stringEnTronquantApresXEspaces(UniChaine(u"a  b"), 1), UniChaine(u"a…"));
    EXPECT_EQ(stringEnTronquantApresXEspaces(UniChaine(u"a b"), 0), UniChaine(u"a b"));
}
