/*
 * Checks a hash table with open addressing: a key starts at its hash modulo the capacity and moves
 * on by a step taken from its low four bits. Slots are allocated at the first insertion, with a
 * prime count, and are rebuilt when live keys plus tombstones pass 0.8 of the capacity. The later
 * tests use pointer keys, which the table clones and owns, and count the live objects to detect a
 * leak or a double destruction.
 */
#include "fondation/TableHache.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>
#include <vector>

using sdd::EstPremier;
using TableEntiers = sdd::TableHache<unsigned long, int>;

// 1 counts as prime here and 2 does not, which agrees with the capacities below: a request for 1
// stays 1, a request for 2 gives 3.
TEST(EstPremier, Cas) {
    const std::pair<unsigned long, bool> cas[] = {
        {0, false},  {1, true},   {2, false},  {3, true},    {4, false},  {5, true},   {9, false},
        {25, false}, {49, false}, {113, true}, {115, false}, {227, true}, {229, true}, {7919, true},
    };
    for (auto [n, premier] : cas)
        EXPECT_EQ(EstPremier(n), premier) << n;
}

// The constructor only records the requested capacity. The first insertion rounds it up to a
// number EstPremier accepts and allocates: 24 gives 29, while 113 is kept.
TEST(TableHache, CapaciteDePremiereAllocation) {
    const std::pair<unsigned long, unsigned long> cas[] = {
        {113, 113}, {0, 1}, {1, 1}, {2, 3}, {4, 5}, {8, 11}, {24, 29}, {100, 101},
    };
    for (auto [demandee, attendue] : cas) {
        TableEntiers table(demandee);
        EXPECT_EQ(table.DonneCapacite(), demandee);
        EXPECT_FALSE(table.PossedeEmplacements());
        table[1] = 1;
        EXPECT_EQ(table.DonneCapacite(), attendue) << demandee;
    }
}

// The load is tested with the count before the insertion. With 113 slots the limit is 90.4: the
// 91st key finds 90 and fits, the 92nd finds 91 and triggers growth to 227, the first prime from 2
// × 113 = 226.
TEST(TableHache, CroissanceAuQuatreVingtDouziemeClef) {
    TableEntiers table;
    // Even without an assignment, operator[] inserts the key with a default value, so key 0 is one
    // of the 91 counted below.
    table[0];
    EXPECT_EQ(table.DonneCapacite(), 113u);
    for (unsigned long k = 1; k < 91; ++k)
        table[k] = static_cast<int>(k);
    EXPECT_EQ(table.Taille(), 91u);
    EXPECT_EQ(table.DonneCapacite(), 113u); // 90 is not above 113 × 0.8
    table[91] = 91;
    EXPECT_EQ(table.DonneCapacite(), 227u);
    for (unsigned long k = 1; k < 92; ++k)
        ASSERT_EQ(*table.Trouve(k), static_cast<int>(k));
}

// The low four bits of the hash pick one of 16 primes, from 3 to 59. A step equal to the capacity
// would come back to the same slot for ever, so the next prime is taken: hash 1 picks 5, but with
// 5 slots it gets 7.
TEST(TableHache, PasDeSondage) {
    struct Cas {
        std::uint64_t hache;
        unsigned long capacite;
        unsigned long pas;
    };
    const Cas cas[] = {
        {0, 113, 3}, {0x40, 113, 3}, {0, 3, 5},     {0x30, 3, 5}, // low four bits 0
        {1, 113, 5}, {1, 5, 7},      {15, 113, 59}, {15, 59, 3},  // wraps to the first prime
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TableEntiers::DonnePas(c.hache, c.capacite), c.pas) << c.hache << " " << c.capacite;
}

TEST(TableHache, IterateurSurTableJamaisUtilisee) {
    TableEntiers table;
    TableEntiers::Iterateur it(table);
    EXPECT_FALSE(it.Prochain());
    EXPECT_FALSE(it.Prochain());
}

// 43 keys, from 0 to 294000, stay under the growth limit of 113 slots. Strictly rising positions
// show that no slot is visited twice.
TEST(TableHache, IterateurVisiteChaqueClefDansLOrdreDesEmplacements) {
    TableEntiers table;
    std::set<unsigned long> attendues;
    for (unsigned long k = 0; k < 300; k += 7) {
        table[k * 1000] = 1;
        attendues.insert(k * 1000);
    }
    std::set<unsigned long> vues;
    unsigned long position = 0;
    TableEntiers::IterateurConst it(table);
    while (it.Prochain()) {
        // Key 0 sits in slot 0, yet its position must already be above 0: the position is past the
        // slot just read.
        EXPECT_GT(it.DonnePosition(), position);
        position = it.DonnePosition();
        vues.insert(it.Clef());
    }
    EXPECT_EQ(vues, attendues);
    EXPECT_FALSE(it.Prochain());
}

// Integer keys hash to themselves, so with 11 slots key k starts at slot k mod 11.
class TableHacheOnzeEmplacements : public testing::Test {
protected:
    TableEntiers maTable{11};
};

TEST_F(TableHacheOnzeEmplacements, UneSondePasseLesTombesEtLInsertionLesReutilise) {
    maTable[0] = 1;  // slot 0
    maTable[11] = 2; // starts at 0; step P[11] = 41, so slot 41 mod 11 = 8
    bool trouve;
    EXPECT_EQ(maTable.TrouveEmplacement(11, trouve), 8u);
    // Leaves a tombstone in slot 0. If the slot became plainly empty, the probe for 11 would stop
    // there and miss the key in slot 8.
    ASSERT_TRUE(maTable.Retire(0));
    EXPECT_EQ(maTable.DonneNbRetires(), 1);
    EXPECT_EQ(*maTable.Trouve(11), 2); // found past the tombstone

    // 22 starts at 0 (the tombstone), passes 8 and stops at an empty slot: the tombstone is reused.
    EXPECT_EQ(maTable.TrouveEmplacement(22, trouve), 0u);
    // The low bits of 22 are 6, which gives step 19, or 8 modulo 11: the probe sees slots 0, 8,
    // then 5. It has to go on past the tombstone to be sure that 22 is not further along.
    EXPECT_FALSE(trouve);
    maTable[22] = 3;
    EXPECT_EQ(maTable.TrouveEmplacement(22, trouve), 0u);
    EXPECT_TRUE(trouve);
    EXPECT_EQ(maTable.DonneNbRetires(), 0);
    EXPECT_EQ(maTable.Taille(), 2u);
}

TEST_F(TableHacheOnzeEmplacements, LesTombesSontEffaceesSansAgrandir) {
    // Keys 0 to 7 each take the slot of their own number, with no collision.
    for (unsigned long k = 0; k < 8; ++k)
        maTable[k] = 1;
    for (unsigned long k = 0; k < 5; ++k)
        maTable.Retire(k);
    maTable[8] = 1; // 3 + 5 = 8 is not above 8.8
    // Key 8 starts at slot 8, which was never used, so it takes over no tombstone and the five
    // remain.
    EXPECT_EQ(maTable.DonneNbRetires(), 5);
    maTable[9] = 1; // 9 is: rebuilt at the same capacity since only 4 slots are occupied
    EXPECT_EQ(maTable.DonneCapacite(), 11u);
    EXPECT_EQ(maTable.DonneNbRetires(), 0);
    EXPECT_EQ(maTable.Taille(), 5u);
    for (unsigned long k : {5, 6, 7, 8, 9})
        EXPECT_TRUE(maTable.Possede(k)) << k;
}

TEST(TableHache, VideEtLibereEmplacements) {
    sdd::TableHache<unsigned short, UniChaine> noms;
    noms[250] = UniChaine("latin");
    // This lookup also inserts 251 with an empty value.
    EXPECT_TRUE(noms[251].EstVide());
    // Vide removes the keys but keeps the slots and the capacity, whereas LibereEmplacements gives
    // the slots back too.
    noms.Vide();
    EXPECT_EQ(noms.Taille(), 0u);
    EXPECT_TRUE(noms.PossedeEmplacements());
    EXPECT_EQ(noms.DonneCapacite(), 113u);
    EXPECT_FALSE(noms.Possede(250));

    noms[7] = UniChaine("grec");
    noms.LibereEmplacements();
    EXPECT_FALSE(noms.PossedeEmplacements());
    EXPECT_EQ(noms.Taille(), 0u);
    decltype(noms)::Iterateur it(noms);
    EXPECT_FALSE(it.Prochain());
}

// Copies are deep: a write to one table does not show in the other. Assignment first loses the
// target's own content, here the key "z".
TEST(TableHache, CopieEtAffectation) {
    sdd::TableHache<UniChaine, UniChaine> source;
    source[UniChaine("a")] = UniChaine("1");
    source[UniChaine("b")] = UniChaine("2");

    auto copie(source);
    copie[UniChaine("a")] = UniChaine("autre");
    EXPECT_EQ(*source.Trouve(UniChaine("a")), UniChaine("1"));
    EXPECT_EQ(*copie.Trouve(UniChaine("b")), UniChaine("2"));

    decltype(source) affectee(7);
    affectee[UniChaine("z")] = UniChaine("0");
    affectee = source;
    EXPECT_EQ(affectee.Taille(), 2u);
    EXPECT_FALSE(affectee.Possede(UniChaine("z")));
    // Self-assignment must not free the slots before they are copied, since source and target are
    // the same table.
    affectee = affectee;
    EXPECT_EQ(*affectee.Trouve(UniChaine("a")), UniChaine("1"));
}

TEST(TableHache, TailleQuiDebordeEchoueALAllocation) {
    // Succeeds because nothing is allocated yet. The byte size of that many slots goes beyond an
    // unsigned long, so the first insertion throws and leaves the table without slots.
    TableEntiers table(ULONG_MAX / 2);
    EXPECT_THROW(table[1], sdd::exceptions::EchecAllocation);
    EXPECT_FALSE(table.PossedeEmplacements());
}

// ---- Owned key objects --------------------------------------------------------------------------

namespace {

// Key that counts its live instances. Both constructors add one and the destructor takes one away,
// so clones made by the table are counted like keys on the stack.
class ClefMot : public sdd::ClefPolymorphe {
public:
    explicit ClefMot(int id) : monId(id) { ++ourVivantes; }
    ClefMot(const ClefMot& autre) : sdd::ClefPolymorphe(autre), monId(autre.monId) { ++ourVivantes; }
    ~ClefMot() override { --ourVivantes; }
    ClefPolymorphe* Clone() const override { return new ClefMot(*this); }
    std::uint64_t Hache() const override { return static_cast<std::uint64_t>(monId) * 16; } // always step 3
    // The cast holds only because a table in these tests never mixes ClefMot with another key
    // class.
    bool Egal(const ClefPolymorphe& autre) const override {
        return monId == static_cast<const ClefMot&>(autre).monId;
    }

    static inline int ourVivantes = 0;
    int monId;
};

using TableMots = sdd::TableHache<sdd::ClefPolymorphe*, int>;

class TableHacheClefsPossedees : public testing::Test {
protected:
    // Runs once the locals of the test body are destroyed, tables included, so a clone left over
    // shows up here.
    void TearDown() override { EXPECT_EQ(ClefMot::ourVivantes, 0); }
};

} // namespace

TEST_F(TableHacheClefsPossedees, LaTableClonesEtDetruitSesClefs) {
    {
        TableMots table;
        ClefMot un(1), deux(2);
        // The table stores a clone, not the address of un, so the caller's key may die before the
        // table.
        table[&un] = 10;
        table[&deux] = 20;
        EXPECT_EQ(ClefMot::ourVivantes, 4); // two on the stack, two clones
        ClefMot autreUn(1);
        EXPECT_EQ(table[&autreUn], 10); // equal by the key's own operation: no new clone
        EXPECT_EQ(ClefMot::ourVivantes, 5);

        // Storing over an occupied slot replaces its key object.
        bool trouve;
        const unsigned long index = table.TrouveEmplacement(&autreUn, trouve);
        ASSERT_TRUE(trouve);
        // Clones autreUn and destroys the key that was in the slot: one more, one less, and the
        // count stays at 5.
        table.Insere(index, &autreUn, 11);
        EXPECT_EQ(ClefMot::ourVivantes, 5);
        EXPECT_EQ(table[&un], 11);

        table.Retire(&deux);
        // Three keys on the stack and the clone of un; the clone of deux went with Retire.
        EXPECT_EQ(ClefMot::ourVivantes, 4);

        TableMots copie(table);
        // The copied table has its own clone of un, which is why it still answers after Vide on
        // the original.
        EXPECT_EQ(ClefMot::ourVivantes, 5);
        table.Vide();
        EXPECT_EQ(ClefMot::ourVivantes, 4);
        EXPECT_EQ(copie[&un], 11);
    }
    EXPECT_EQ(ClefMot::ourVivantes, 0);
}

TEST_F(TableHacheClefsPossedees, LaCroissanceNeCloneNiNeDetruit) {
    TableMots table;
    for (int i = 0; i < 500; ++i) {
        ClefMot clef(i);
        table[&clef] = i;
    }
    EXPECT_GT(table.DonneCapacite(), 500u);
    // The stack key of each turn is gone, so exactly one clone per entry remains after several
    // growths: none lost, none left over.
    EXPECT_EQ(ClefMot::ourVivantes, 500);
    for (int i = 0; i < 500; ++i) {
        ClefMot clef(i);
        ASSERT_EQ(*table.Trouve(&clef), i);
    }
    table.LibereEmplacements();
    EXPECT_EQ(ClefMot::ourVivantes, 0);
}

// A null key is stored and compared as a value of its own. ClefMot(0) has the same hash, so its
// probe meets the null key and the comparison has to cope with it without dereferencing it.
TEST_F(TableHacheClefsPossedees, DeuxClefsNullesSontEgales) {
    TableMots table;
    table[nullptr] = 5;
    EXPECT_EQ(table[nullptr], 5);
    EXPECT_EQ(table.Taille(), 1u);
    ClefMot zero(0); // hashes like the null key, but is not equal to it
    EXPECT_FALSE(table.Possede(&zero));
}
