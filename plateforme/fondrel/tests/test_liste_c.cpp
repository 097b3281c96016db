/*
 * Checks that a list fills in order, that a copy is independent of its source, and that emptying
 * resets both ends.
 */
#include "fondrel/ListeC.h"

#include <gtest/gtest.h>

#include <vector>

// ---- Linked list --------------------------------------------------------------------------------

TEST(ListeC, AjouteFinCopieAffectationEtVide) {
    sdd::ListeC<int> liste;
    EXPECT_TRUE(liste.EstVide());
    for (int v : {3, 1, 2})
        liste.AjouteFin(v);
    EXPECT_EQ(std::vector<int>(liste.begin(), liste.end()), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(liste.DonneTete()->maValeur, 3);
    EXPECT_EQ(liste.DonneQueue()->maValeur, 2);

    sdd::ListeC<int> copie(liste);
    EXPECT_EQ(copie, liste);
    copie.AjouteFin(9);
    EXPECT_EQ(liste.Taille(), 3u);

    sdd::ListeC<int> affectee;
    // The target holds an element beforehand, so the assignment must drop 42 rather than append
    // after it.
    affectee.AjouteFin(42);
    affectee = liste;
    EXPECT_EQ(affectee, liste);
    // Self-assignment must not empty the list before reading from it.
    affectee = affectee;
    EXPECT_EQ(affectee, liste);

    liste.Vide();
    EXPECT_EQ(liste.Taille(), 0u);
    EXPECT_EQ(liste.DonneTete(), nullptr);
    EXPECT_EQ(liste.DonneQueue(), nullptr);
    liste.AjouteFin(5); // head set again on an emptied list
    EXPECT_EQ(liste.DonneTete(), liste.DonneQueue());
}
