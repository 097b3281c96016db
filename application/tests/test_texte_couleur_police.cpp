/*
 * Checks that colours and fonts survive the passage between text and value. Tables pair each input
 * with its expected value, or with nullopt when the reader must refuse it, and further checks
 * cover the writers.
 */
#include "application/TexteCouleurPolice.h"

#include <gtest/gtest.h>

namespace {

// Two forms are accepted: '#' with exactly six hexadecimal digits in either case, and rgb() with
// exactly three values from 0 to 255. Spaces around the text or the numbers do not matter.
TEST(TexteCouleurPolice, LectureDesCouleurs) {
    const struct {
        const char* texte;
        std::optional<CouleurRVB> attendu;
    } cas[] = {
        {"#FFFF9C", CouleurRVB{255, 255, 156}},
        {"#ffc85a", CouleurRVB{255, 200, 90}},
        {" #000000 ", CouleurRVB{0, 0, 0}},
        {"rgb(255,200,90)", CouleurRVB{255, 200, 90}},
        {"rgb( 1 , 2 , 3 )", CouleurRVB{1, 2, 3}},
        {"#FFF", std::nullopt},
        {"#GGGGGG", std::nullopt},
        {"#FFFFFF00", std::nullopt},
        {"FFFFFF", std::nullopt},
        {"rgb(256,0,0)", std::nullopt},
        {"rgb(-1,0,0)", std::nullopt},
        {"rgb(1,2)", std::nullopt},
        {"rgb(1,2,3,4)", std::nullopt},
        {"rgb(1,2,3", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cas)
        EXPECT_EQ(LisTexteCouleur(c.texte), c.attendu) << c.texte;
}

TEST(TexteCouleurPolice, EcritureDesCouleursEtEntier) {
    EXPECT_EQ(EcrisTexteCouleur({255, 200, 90}), "#FFC85A");
    // Red is the lowest byte and blue the highest: 255, 255, 156 are FF, FF, 9C, hence 0x9CFFFF.
    EXPECT_EQ((CouleurRVB{255, 255, 156}).EnEntier(), 0x9CFFFFu);
    // Upper-case digits and kept leading zeros make the round trip exact.
    for (const char* texte : {"#FFFF9C", "#010203"})
        EXPECT_EQ(EcrisTexteCouleur(*LisTexteCouleur(texte)), texte);
}

TEST(TexteCouleurPolice, LectureDesPolices) {
    const struct {
        const char* texte;
        std::optional<DescriptionPolice> attendu;
    } cas[] = {
        {"Helvetica,0", DescriptionPolice{UniChaine("Helvetica"), 0}},
        {"Iowan Old Style,13", DescriptionPolice{UniChaine("Iowan Old Style"), 13}},
        {"DejaVu Sans, 10.5", DescriptionPolice{UniChaine("DejaVu Sans"), 10.5}},
        {"Une, famille,12", DescriptionPolice{UniChaine("Une, famille"), 12}}, // the last comma separates
        {"Helvetica", std::nullopt},
        {",12", std::nullopt},
        {"Helvetica,", std::nullopt},
        {"Helvetica,douze", std::nullopt},
        {"Helvetica,-3", std::nullopt},
        {"Helvetica,12pt", std::nullopt},
    };
    for (const auto& c : cas)
        EXPECT_EQ(LisTextePolice(c.texte), c.attendu) << c.texte;
    EXPECT_EQ(EcrisTextePolice({UniChaine("Iowan Old Style"), 13}), "Iowan Old Style,13");
    // A fraction is kept, while the whole size above is written 13, without decimals.
    EXPECT_EQ(EcrisTextePolice({UniChaine("Serif"), 10.5}), "Serif,10.5");
}

} // namespace
