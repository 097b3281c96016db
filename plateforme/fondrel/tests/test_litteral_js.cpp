#include "fondrel/LitteralJS.h"
#include "fondrel/Valeur.h"

#include <gtest/gtest.h>

namespace {

struct CasLitteral {
    sdd::Valeur valeur;
    std::string attendu;
};

TEST(LitteralJS, UneValeurDevientUnLitteralQuiNeSortPasDeSaChaine) {
    const CasLitteral cas[] = {
        {sdd::Valeur(3), "3"},
        {sdd::Valeur(true), "true"},
        {sdd::Valeur(), "null"},
        // Quotes and a backslash stay inside the string.
        {sdd::Valeur(R"(L'« accord » "du" \ verbe)"), R"("L'« accord » \"du\" \\ verbe")"},
        // The line separators JSON lets through, escaped for a script.
        {sdd::Valeur("a\u2028b\u2029c"), R"("a\u2028b\u2029c")"},
        // A closing tag cannot end the page's script element.
        {sdd::Valeur("</script><b>"), R"("<\/script><b>")"},
        {sdd::Valeur("a\nb"), R"("a\nb")"},
    };
    for (const CasLitteral& c : cas)
        EXPECT_EQ(EnLitteralJS(c.valeur), c.attendu) << c.attendu;
}

TEST(LitteralJS, UnTableauGardeSesElementsDansLOrdre) {
    sdd::Valeur tableau = sdd::Valeur::NouveauTableau();
    tableau.DonneTableau().push_back(sdd::Valeur(1));
    tableau.DonneTableau().push_back(sdd::Valeur("x</y"));
    EXPECT_EQ(EnLitteralJS(tableau), R"([1,"x<\/y"])");
}

} // namespace
