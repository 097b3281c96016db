/*
 * Checks that text and paths converted to QString and back come out equal, including characters
 * outside the basic plane and a null QString.
 */
#include "fondrel/qt/ConversionsQt.h"

#include <gtest/gtest.h>

namespace {

TEST(ConversionsQt, AllerRetour) {
    const UniChaine texte("L’œuvre 😀 d’été");
    const QString q = VersQString(texte);
    EXPECT_EQ(q, QStringLiteral(u"L’œuvre 😀 d’été"));
    EXPECT_EQ(DepuisQString(q), texte);
    // The explicit length keeps the zero unit and what follows it.
    const UniChaine isole(std::u16string(u"a\xD800\0b", 4)); // units copied as they are
    EXPECT_EQ(DepuisQString(VersQString(isole)), isole);
    EXPECT_TRUE(DepuisQString(QString()).EstVide());

    const UniChemin chemin("/tmp/été");
    EXPECT_EQ(VersQString(chemin), QStringLiteral(u"/tmp/été"));
    EXPECT_EQ(DepuisQStringChemin(VersQString(chemin)), chemin);
}

} // namespace
