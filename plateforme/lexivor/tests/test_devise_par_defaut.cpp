/*
 * Checks the currency symbol deduced from a locale's name against a table of names, then that the
 * shared preferences hold one of the symbols used in that table.
 */
#include "lexivor/PrefsLingPub.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The default currency follows the locale's territory, else its language.
TEST(DeviseParDefaut, SuitLeTerritoirePuisLaLangueDeLaLocale) {
    // The encoding and the @ suffix have no influence. Names without a known territory or
    // language, such as "C" or the empty string, give the euro.
    const std::pair<const char*, const char*> cas[] = {
        {"fr_FR.UTF-8", "€"},
        {"fr_CH.UTF-8", "CHF"},
        {"de_LI", "CHF"},
        {"en_GB.UTF-8", "£"},
        {"ja_JP.UTF-8", "¥"},
        {"en_US.UTF-8", "$"},
        {"fr_CA.UTF-8", "$"},
        {"en", "$"},
        {"fr", "€"},
        {"C", "€"},
        {"", "€"},
        {"de_DE@euro", "€"},
    };
    for (const auto& [locale, devise] : cas)
        EXPECT_EQ(PrefsLingPub::DeviseParDefautPourLocale(locale).EnUTF8(), std::string(devise)) << locale;
    const std::string commune = PrefsLingPub::Commun()->DonneDeviseParDefaut().EnUTF8();
    EXPECT_TRUE(commune == "$" || commune == "¥" || commune == "£" || commune == "€" || commune == "CHF");
}

} // namespace
