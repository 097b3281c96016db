// The cost calculator's values in the user defaults: repaired when the panel is made, read back, and
// the total of a rate and a unit.

#include "correcteur/controle/Statistiques.h"
#include "correcteur/panneaux/CalculCout.h"
#include "fondation/qt/tests/DefautsEnMemoire.h"
#include "fondrel/Valeur.h"
#include "ChainesEssai.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace calcul_cout;

TEST(CalculCout, LesValeursStockeesSontReparees) {
    struct Cas {
        const char* nom;
        // A null Valeur in one of these means the key is not written at all.
        sdd::Valeur unite, devise, taux;
        std::int64_t uniteReparee;
        const char* deviseReparee;
        std::optional<double> tauxRepare; // none: left absent
    };
    // Units 0 to 4 are kept and others become 2, so 5, equal to the number of units, is the first
    // one refused above. An unknown currency gives way to the default passed in, and a negative
    // rate becomes 0.
    const Cas cas[] = {
        {"unité 7", sdd::Valeur(7), sdd::Valeur("€"), sdd::Valeur(3.5), 2, "€", 3.5},
        {"unité -1", sdd::Valeur(-1), sdd::Valeur("$"), sdd::Valeur(1), 2, "$", 1.0},
        {"unité 5 (le nombre d'unités)", sdd::Valeur(5), sdd::Valeur("CHF"), sdd::Valeur(0.0), 2, "CHF", 0.0},
        {"unité 4 gardée", sdd::Valeur(4), sdd::Valeur("£"), sdd::Valeur(), 4, "£", std::nullopt},
        {"rien de stocké", sdd::Valeur(), sdd::Valeur(), sdd::Valeur(), 2, "¥", std::nullopt},
        {"devise étrangère", sdd::Valeur(0), sdd::Valeur("DM"), sdd::Valeur(-4.0), 0, "¥", 0.0},
        {"types faux", sdd::Valeur("2"), sdd::Valeur(3), sdd::Valeur("x"), 2, "¥", std::nullopt},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        DefautsEnMemoire d;
        // Skipping null values lets the repair meet a missing key rather than a stored null.
        if (!c.unite.EstNul())
            d.MetsObjet(U(kCleUnite), c.unite);
        if (!c.devise.EstNul())
            d.MetsObjet(U(kCleDevise), c.devise);
        if (!c.taux.EstNul())
            d.MetsObjet(U(kCleTaux), c.taux);
        RepareDefauts(d, U("¥"));
        EXPECT_EQ(d.DonneObjet(U(kCleUnite)).DonneEntier(), c.uniteReparee);
        EXPECT_EQ(d.DonneObjet(U(kCleDevise)).DonneChaine().EnUTF8(), c.deviseReparee);
        // Without an expected rate, the check is that no number is stored, which covers both a
        // missing rate and the text "x".
        if (c.tauxRepare)
            EXPECT_EQ(d.DonneObjet(U(kCleTaux)).DonneReel(), *c.tauxRepare);
        else
            EXPECT_FALSE(d.DonneObjet(U(kCleTaux)).EstEntier() || d.DonneObjet(U(kCleTaux)).EstReel());
        // The accessors must agree with the raw stored values checked above.
        EXPECT_EQ(DonneUnite(d), c.uniteReparee);
        EXPECT_EQ(DonneDevise(d).EnUTF8(), c.deviseReparee);
    }
    // A default currency that is none of the five gives "€".
    DefautsEnMemoire d;
    // Nothing is stored here, so the currency comes from the default, which is itself checked
    // against the known ones.
    RepareDefauts(d, U("DM"));
    EXPECT_EQ(DonneDevise(d).EnUTF8(), "€");
}

TEST(CalculCout, LeTotalEstLeTauxParLeCompteDeLUnite) {
    sStatsContenu contenu;
    contenu.nbCarac = 7000;
    contenu.nbCarSansEsp = 6000;
    contenu.nbMots = 1234;
    contenu.nbPhrases = 80;
    contenu.nbParags = 9;
    // Each count differs, so a unit reading the wrong field shows up: unit 2 gives 1234 × 12.5 =
    // 15425 and unit 4 gives 9 × 12.5 = 112.5. Units 5 and -1, just outside the range, give 0.
    const std::pair<int, double> cas[] = {{0, 7000 * 12.5}, {1, 6000 * 12.5}, {2, 15425.0}, {3, 1000.0},
                                          {4, 112.5},       {5, 0.0},         {-1, 0.0}};
    for (const auto& [unite, total] : cas)
        EXPECT_DOUBLE_EQ(CalculeTotal(12.5, unite, contenu), total) << unite;
}

// The rate is kept in single precision; what cannot be a rate is kept as 0.
TEST(CalculCout, LeTauxStockeEstUnReelSimple) {
    DefautsEnMemoire d;
    MetsTaux(d, 0.1);
    // 0.1f widened to double is about 0.1000000015, not 0.1, so this exact comparison fails if the
    // rate is stored in double precision.
    EXPECT_EQ(d.DonneObjet(U(kCleTaux)).DonneReel(), static_cast<double>(0.1f));
    MetsTaux(d, -2);
    EXPECT_EQ(DonneTaux(d), 0.0);
    // 1e300 is beyond the largest float, about 3.4e38, and must end as 0 rather than infinity.
    MetsTaux(d, 1e300);
    EXPECT_EQ(DonneTaux(d), 0.0);
}

} // namespace
