/*
 * Checks a table that keeps its entries sorted by key and balanced as they come and go. Entries
 * are made by indexing or by Insere, and read back through an iterator in ascending key order,
 * which Contenu flattens into a vector so that whole tables can be compared. VerifieInvariants is
 * called after changes to check the inner structure, which a correct content alone would not
 * prove. The last two tests stress it with sorted runs and with random operations mirrored in a
 * std::map.
 */
#include "fondrel/Langue.h"
#include "fondrel/ListeC.h"
#include "fondrel/TableTriee.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

using TableChaines = sdd::TableTriee<UniChaine, UniChaine>;
using TableEntiers = sdd::TableTriee<int, int>;
// Lists of languages by code, as in the engine-start report.
using TableListes = sdd::TableTriee<int, sdd::ListeC<eLangue>>;

namespace {

// The iterator starts before the first entry, so Prochain has to succeed before Clef and Valeur
// are read. Comparing two results checks the order as well as the pairs.
template <class Table> auto Contenu(const Table& table) {
    std::vector<std::pair<typename Table::TypeClef, typename Table::TypeValeur>> contenu;
    typename Table::IterateurConst it(table);
    while (it.Prochain())
        contenu.emplace_back(it.Clef(), it.Valeur());
    return contenu;
}

} // namespace

TEST(TableTriee, ValeursParDefaut) {
    // A missing key gets a value-initialised value: zero for a number, an empty text or an empty
    // list.
    sdd::TableTriee<UniChaine, unsigned long> compteurs;
    EXPECT_EQ(compteurs[UniChaine("mot")], 0u);
    TableChaines chaines;
    EXPECT_TRUE(chaines[UniChaine("mot")].EstVide());
    TableListes erreurs;
    EXPECT_TRUE(erreurs[300].EstVide());
}

TEST(TableTriee, InsererUneClefExistanteRendSonNoeudInchange) {
    TableChaines table;
    table[UniChaine("b")] = UniChaine("deux");
    // Starts as the opposite of the expected answer, so Insere has to write it.
    bool existait = true;
    auto& noeud = table.Insere(UniChaine("a"), existait);
    EXPECT_FALSE(existait);
    noeud.DonneValeur() = UniChaine("un");

    auto& encore = table.Insere(UniChaine("b"), existait);
    EXPECT_TRUE(existait);
    // Inserting an existing key hands back its node with the old value, neither replaced nor
    // reset, and the size stays at 2.
    EXPECT_EQ(encore.DonneValeur(), UniChaine("deux"));
    EXPECT_EQ(table.Taille(), 2u);
}

TEST(TableTriee, ParcoursEnOrdreCroissant) {
    TableChaines table;
    for (const char* mot : {"poire", "abricot", "zeste", "melon", "banane"})
        table[UniChaine(mot)] = UniChaine(mot).Majuscules();
    std::vector<std::string> clefs;
    for (const auto& [clef, valeur] : Contenu(table))
        clefs.push_back(clef.EnUTF8());
    EXPECT_EQ(clefs, (std::vector<std::string>{"abricot", "banane", "melon", "poire", "zeste"}));

    TableChaines vide;
    TableChaines::Iterateur it(vide);
    EXPECT_FALSE(it.Prochain());
    // Asking again after the end must keep answering false.
    EXPECT_FALSE(it.Prochain());
}

TEST(TableTriee, PossedeTrouveEtSupprime) {
    TableEntiers table;
    table[5] = 50;
    EXPECT_TRUE(table.Possede(5));
    EXPECT_FALSE(table.Possede(6));
    ASSERT_NE(table.Trouve(5), nullptr);
    EXPECT_EQ(*table.Trouve(5), 50);
    EXPECT_EQ(table.Trouve(6), nullptr);
    // Supprime tells whether the key was there, so removing an absent one is harmless and returns
    // false.
    EXPECT_FALSE(table.Supprime(6));
    EXPECT_TRUE(table.Supprime(5));
    EXPECT_EQ(table.Taille(), 0u);
    EXPECT_FALSE(table.Possede(5));
}

TEST(TableTriee, DescriptionsDesNoeuds) {
    TableChaines chaines;
    bool existait;
    auto& noeud = chaines.Insere(UniChaine::DepuisUTF8("clé"), existait);
    EXPECT_EQ(noeud.DonneDescription().Octets(), "clé");
    EXPECT_EQ(noeud.DonneDescription().DonneEncodage(), UniChaine::kSysteme);
    // The value was never set, so its description is empty while the key already has one.
    EXPECT_TRUE(noeud.DonneDescriptionValeur().EstVide());

    TableListes erreurs;
    EXPECT_EQ(erreurs.Insere(-400, existait).DonneDescription().Octets(), "-400");
}

TEST(TableTriee, CopieEtAffectationCopientChaqueNoeud) {
    TableListes source;
    source[400].AjouteFin(kFrancais);
    source[300].AjouteFin(kFrancais);
    source[300].AjouteFin(kAnglais);

    TableListes copie(source);
    EXPECT_EQ(Contenu(copie), Contenu(source));
    EXPECT_TRUE(copie.VerifieInvariants());
    // Emptying a list in the copy must leave both languages in the source, so the nodes are not
    // shared.
    copie[300].Vide();
    EXPECT_EQ(source[300].Taille(), 2u);

    TableListes affectee;
    // Key 100 exists only in the target: assignment must drop it, not merge the two tables.
    affectee[100].AjouteFin(kAnglais);
    affectee = source;
    EXPECT_EQ(Contenu(affectee), Contenu(source));
    // On self-assignment, freeing the old nodes before copying would destroy the source.
    affectee = affectee;
    EXPECT_EQ(Contenu(affectee), Contenu(source));

    TableListes deplacee(std::move(affectee));
    EXPECT_EQ(Contenu(deplacee), Contenu(source));
    // The table promises more than a merely valid state after a move: the source is empty.
    EXPECT_EQ(affectee.Taille(), 0u);
}

// Sorted runs are the worst case for balancing; every removal order must keep the invariants.
TEST(TableTriee, SuitesTrieesRestentEquilibrees) {
    TableEntiers table;
    for (int i = 0; i < 1000; ++i) {
        table[i] = i;
        ASSERT_TRUE(table.VerifieInvariants()) << "insertion " << i;
    }
    // Removes the odd keys from the top down, which leaves 500 even ones for the loop below to
    // remove from the bottom up.
    for (int i = 999; i >= 0; i -= 2)
        ASSERT_TRUE(table.Supprime(i));
    for (int i = 0; i < 1000; i += 2) {
        ASSERT_TRUE(table.Supprime(i));
        ASSERT_TRUE(table.VerifieInvariants()) << "suppression " << i;
    }
    EXPECT_EQ(table.Taille(), 0u);
}

TEST(TableTriee, AleatoireCommeStdMap) {
    // The fixed seed repeats the same operations on each run, so a failure reported at a given op
    // can be replayed.
    std::mt19937 alea(20240611);
    std::uniform_int_distribution<int> clefs(0, 1999);
    std::uniform_int_distribution<int> choix(0, 9);
    TableEntiers table;
    std::map<int, int> modele;
    for (int op = 0; op < 10000; ++op) {
        const int clef = clefs(alea);
        // Six draws in ten write and four remove. With 2000 possible keys for 10000 operations,
        // overwrites and successful removals are both frequent.
        if (choix(alea) < 6) {
            table[clef] = op;
            modele[clef] = op;
        } else {
            // std::map::erase returns 0 or 1 for a key, so both sides must agree on whether it was
            // present.
            EXPECT_EQ(table.Supprime(clef), modele.erase(clef) == 1) << "op " << op;
        }
        ASSERT_EQ(table.Taille(), modele.size()) << "op " << op;
        if (op % 50 == 0) {
            ASSERT_TRUE(table.VerifieInvariants()) << "op " << op;
        }
    }
    EXPECT_TRUE(table.VerifieInvariants());
    // A std::map is walked in ascending key order, so this compares order and values together.
    EXPECT_EQ(Contenu(table), (std::vector<std::pair<int, int>>(modele.begin(), modele.end())));
}
