// A place of the view through a new laying of its text: a caret keeps to the text around it.

#include "correcteur/controle/SuiviPositionVue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SuiviPositionVue, UnePlaceResteAuTexteQuiLEntoure) {
    const struct {
        const char* nom;
        int position;
        int tete;
        std::u16string avant;
        std::u16string apres;
        int attendue;
    } cas[] = {
        {"dans la tête", 3, 5, u"dort.\r", u"dort.\r\r", 3},
        {"texte identique", 9, 5, u"dort. Il.\r", u"dort. Il.\r", 9},
        {"après un saut devenu double", 9, 0, u"dort.\rIl.\r", u"dort.\r\rIl.\r", 10},
        // At a line's start, the caret belongs to that line.
        {"au début de la ligne", 6, 0, u"dort.\rIl.\r", u"dort.\r\rIl.\r", 7},
        {"au bout de la ligne", 5, 0, u"dort.\rIl.\r", u"dort.\r\rIl.\r", 5},
        {"dans la queue gardée", 20, 5, u"abc", u"abcd", 21},
        {"dans ce qui a changé", 2, 0, u"axyb", u"ab", 1},
    };
    for (const auto& c : cas)
        EXPECT_EQ(SuisPositionVue(c.position, c.tete, c.avant, c.apres), c.attendue) << c.nom;
}

} // namespace
