// The window without screen keeps the controller's text and selection within bounds.

#include "correcteur/controle/FenCorrecteurSansAffichage.h"
#include "correcteur/controle/Souligne.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace {

TEST(FenSansAffichage, LesOperationsDeTexteRestentDansLeTexte) {
    struct Cas {
        const char* nom;
        void (*operation)(FenCorrecteurSansAffichage&);
        const char16_t* attendu;
    };
    // Each case starts again from "abcdef". The table fixes how bounds are read: an insertion at
    // 99 appends, an end of -1 means the end of the text, an end of 50 is cut to 6, and a reversed
    // range (4, 1) erases nothing.
    const Cas cas[] = {
        {"ajout au milieu", [](FenCorrecteurSansAffichage& f) { f.AjouteTexte(UniChaine(u"XY"), 0, 2); },
         u"abXYcdef"},
        {"ajout après la fin", [](FenCorrecteurSansAffichage& f) { f.AjouteTexte(UniChaine(u"!"), 0, 99); },
         u"abcdef!"},
        {"effacement jusqu'à la fin", [](FenCorrecteurSansAffichage& f) { f.EffaceTexte(2, -1); }, u"ab"},
        {"effacement hors du texte", [](FenCorrecteurSansAffichage& f) { f.EffaceTexte(4, 50); }, u"abcd"},
        {"effacement à l'envers", [](FenCorrecteurSansAffichage& f) { f.EffaceTexte(4, 1); }, u"abcdef"},
        {"remplacement", [](FenCorrecteurSansAffichage& f) { f.RemplaceTexte(1, 3, UniChaine(u"Z")); },
         u"aZdef"},
        {"vidé", [](FenCorrecteurSansAffichage& f) { f.VideEditeur(); }, u""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        FenCorrecteurSansAffichage fenetre;
        fenetre.AjouteTexte(UniChaine(u"abcdef"), 0, 0);
        c.operation(fenetre);
        EXPECT_EQ(fenetre.DonneTexte().u16(), c.attendu);
        EXPECT_EQ(fenetre.DonneLongueur(), std::u16string(c.attendu).size());
    }
}

// Edits anywhere, in any order, small and large, leave the text a plain string would hold.
TEST(FenSansAffichage, DesEditionsAuHasardDonnentLeTexteAttendu) {
    // A fixed seed makes the sequence repeatable, so the index printed by a failed assertion leads
    // back to the same edit.
    std::mt19937 hasard(20261216);
    FenCorrecteurSansAffichage fenetre;
    std::u16string attendu;
    for (int i = 0; i < 3000; ++i) {
        // Positions run from 0 to one past the end, so clamping is exercised too; the added 2 also
        // keeps the divisor above zero when the text is empty.
        const auto position = [&] { return static_cast<int>(hasard() % (attendu.size() + 2)); };
        // About one draw in five gives 400 to 2399 characters, the others 0 to 11, so empty
        // insertions occur as well.
        std::u16string ajout(hasard() % 5 == 0 ? 400 + hasard() % 2000 : hasard() % 12, u'a');
        for (char16_t& c : ajout)
            c = static_cast<char16_t>(u'a' + hasard() % 26);
        // Ordered bounds are needed by the model: f - d is unsigned and would wrap around if the
        // end came first.
        int debut = position(), fin = position();
        if (debut > fin)
            std::swap(debut, fin);
        // The plain string needs its bounds clamped by hand, since insert, erase and replace throw
        // when the start lies past the end.
        const auto d = std::min(attendu.size(), static_cast<std::size_t>(debut));
        const auto f = std::min(attendu.size(), static_cast<std::size_t>(fin));
        switch (hasard() % 3) {
        case 0:
            fenetre.AjouteTexte(UniChaine(ajout), 0, debut);
            attendu.insert(d, ajout);
            break;
        case 1:
            fenetre.EffaceTexte(debut, fin);
            attendu.erase(d, f - d);
            break;
        default:
            fenetre.RemplaceTexte(debut, fin, UniChaine(ajout));
            attendu.replace(d, f - d, ajout);
            break;
        }
        ASSERT_EQ(fenetre.DonneLongueur(), attendu.size()) << i;
        // Clamped again rather than reusing d and f, because the edit has just changed the length
        // of the text.
        const auto a = std::min(attendu.size(), static_cast<std::size_t>(debut));
        const auto b = std::min(attendu.size(), static_cast<std::size_t>(fin));
        ASSERT_EQ(fenetre.DonneSousChaine(debut, fin).u16(), attendu.substr(a, b - a)) << i;
    }
    EXPECT_EQ(fenetre.DonneTexte().u16(), attendu);
}

TEST(FenSansAffichage, LaSelectionEstBorneeAuTexte) {
    FenCorrecteurSansAffichage fenetre;
    fenetre.AjouteTexte(UniChaine(u"Un chat dort."), 0, 0);
    // The text has 13 characters, so the requested end of 99 comes back as 13 while the start
    // stays at 3.
    fenetre.SelectionneTexte(3, 99, false, false, false, 0, 0, false);
    int debut = -1, fin = -1;
    fenetre.DonneSelection(debut, fin);
    EXPECT_EQ(debut, 3);
    EXPECT_EQ(fin, 13);
    EXPECT_EQ(fenetre.DonneTexteSelectionne().u16(), u"chat dort.");
    fenetre.DeselectionneTexte();
    EXPECT_TRUE(fenetre.DonneTexteSelectionne().EstVide());
}

TEST(FenSansAffichage, UnSouligneCreeEstUnEnregistrementSimple) {
    FenCorrecteurSansAffichage fenetre;
    // The caller owns the created underline, hence the unique_ptr; the record keeps the two token
    // indices as given.
    std::unique_ptr<Souligne> souligne(fenetre.CreeSouligne(nullptr, 2, 4));
    ASSERT_NE(souligne, nullptr);
    EXPECT_EQ(souligne->premierJeton, 2);
    EXPECT_EQ(souligne->dernierJeton, 4);
}

} // namespace
