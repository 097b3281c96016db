// Light HTML read into an attributed text: the markup's weight, slant and links, no font family or
// size of its own, no embedded objects, paragraph spacing as asked.

#include "fondation/qt/AttrStringPourHTMLRapide.h"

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
