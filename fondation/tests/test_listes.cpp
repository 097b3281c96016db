/*
 * Checks, with GoogleTest, how ListeT and ListeTDePtr grow, remove, copy, iterate and destroy
 * their elements. Many tests fill a list, then compare it with an expected vector through Contenu.
 * Out-of-range accesses go through AttendsHorsBorne, which checks the numbers carried by the
 * exception as well as its type. Growth cases come from a parameter table. The ownership tests use
 * objects that write their Libere calls and destruction into a Journal, so the journal must
 * outlive them.
 */
#include "fondation/ListeT.h"
#include "fondation/ListeTDePtr.h"
#include "fondrel/Exceptions.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

using sdd::ListeT;
using sdd::exceptions::EchecAllocation;
using sdd::exceptions::IndexHorsBorne;

namespace {

// The braces select the iterator-range constructor as long as T cannot itself be built from an
// iterator.
template <class T> std::vector<T> Contenu(const ListeT<T>& liste) {
    return {liste.begin(), liste.end()};
}

// The default capacity of 16 exceeds every length used with this helper, so growth plays no part
// in those tests.
ListeT<int> ListeDe(std::initializer_list<int> valeurs, long capacite = 16) {
    ListeT<int> liste(capacite);
    for (int v : valeurs)
        liste.Ajoute(v);
    return liste;
}

// Runs `action`, expects IndexHorsBorne with the given bounds.
template <class F> void AttendsHorsBorne(F action, long index, long inferieur, long superieur) {
    // FAIL() returns from the function, which is why this helper must return void. An exception of
    // another type escapes and fails the calling test.
    try {
        action();
        FAIL() << "IndexHorsBorne attendue";
    } catch (const IndexHorsBorne& e) {
        EXPECT_EQ(e.DonneIndex(), index);
        EXPECT_EQ(e.DonneInferieur(), inferieur);
        EXPECT_EQ(e.DonneSuperieur(), superieur);
    }
}

} // namespace

// ---- Growth ------------------------------------------------------------------------------------

struct CasCroissance {
    // May be zero or negative; the table expects growth from either to begin at 1.
    long capaciteInitiale;
    int ajouts;
    long capaciteAttendue;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// CasCroissance.
void PrintTo(const CasCroissance& c, std::ostream* flux) {
    *flux << "capacité " << c.capaciteInitiale << ", " << c.ajouts << " ajouts";
}

class CroissanceListe : public testing::TestWithParam<CasCroissance> {};

TEST_P(CroissanceListe, DoubleLaCapaciteOuPartDeUn) {
    const CasCroissance c = GetParam();
    ListeT<int> liste(c.capaciteInitiale);
    EXPECT_FALSE(liste.PossedeStockage()); // nothing allocated before the first append
    for (int i = 0; i < c.ajouts; ++i)
        liste.Ajoute(i);
    // From 16, the 17th append doubles to 32; from 0, five appends go through 1, 2, 4 and 8.
    EXPECT_EQ(liste.Capacite(), c.capaciteAttendue);
    // An ASSERT, because the loop below would index past the end of a shorter list.
    ASSERT_EQ(liste.Taille(), static_cast<unsigned long>(c.ajouts));
    for (int i = 0; i < c.ajouts; ++i)
        EXPECT_EQ(liste[i], i);
}

INSTANTIATE_TEST_SUITE_P(Listes, CroissanceListe,
                         testing::Values(CasCroissance{16, 1, 16}, CasCroissance{16, 16, 16},
                                         CasCroissance{16, 17, 32}, CasCroissance{0, 1, 1},
                                         CasCroissance{0, 2, 2}, CasCroissance{0, 3, 4},
                                         CasCroissance{0, 5, 8}, CasCroissance{-1, 1, 1}),
                         [](const testing::TestParamInfo<CasCroissance>& info) {
                             // Test names may not contain a minus sign, so -1 becomes "Negative".
                             // Names must also be unique: two negative capacities with the same
                             // number of appends would collide.
                             const CasCroissance& c = info.param;
                             const std::string capacite =
                                 c.capaciteInitiale < 0 ? "Negative" : std::to_string(c.capaciteInitiale);
                             return "capacite" + capacite + "_" + std::to_string(c.ajouts) + "ajouts";
                         });

TEST(ListeT, AjouteUnElementDeLaListeQuandElleSAgrandit) {
    // Capacity 1 is full after the first append, so the second must grow while its argument still
    // refers to an element of the list.
    ListeT<std::string> liste(1);
    liste.Ajoute(std::string(40, 'x'));
    liste.Ajoute(liste[0]); // the source moves with the storage
    ASSERT_EQ(liste.Taille(), 2u);
    EXPECT_EQ(liste[1], std::string(40, 'x'));
}

TEST(ListeT, TaillesQuiDebordentEchouentALAllocation) {
    ListeT<int> liste;
    EXPECT_THROW(liste.Alloue(-1), EchecAllocation);
    EXPECT_THROW(liste.Alloue(LONG_MAX), EchecAllocation);
    // Construction allocates nothing, so a huge capacity fails only at the first append, which
    // must leave the size at 0.
    ListeT<long> enorme(LONG_MAX / 4);
    EXPECT_THROW(enorme.Ajoute(1), EchecAllocation);
    EXPECT_EQ(enorme.Taille(), 0u);
}

// ---- Removal and bounds ------------------------------------------------------------------------

TEST(ListeT, RetireAHorsBorneLanceEtLaisseLaListeIntacte) {
    struct Cas {
        // The array behind this list lives as long as the Cas because the aggregate is
        // brace-initialised directly; a constructor taking the list would leave it dangling.
        std::initializer_list<int> valeurs;
        unsigned long index;
        // Last valid index, hence 2 for three elements and -1 for an empty list.
        long superieur;
    };
    const Cas cas[] = {{{1, 2, 3}, 3, 2}, {{1, 2, 3}, 100, 2}, {{}, 0, -1}};
    for (const Cas& c : cas) {
        ListeT<int> liste = ListeDe(c.valeurs);
        const std::vector<int> avant = Contenu(liste);
        AttendsHorsBorne([&] { liste.RetireA(c.index); }, static_cast<long>(c.index), 0, c.superieur);
        EXPECT_EQ(Contenu(liste), avant);
    }
}

TEST(ListeT, RetireADecaleLesSuivants) {
    ListeT<int> liste = ListeDe({1, 2, 3, 4});
    liste.RetireA(1);
    EXPECT_EQ(Contenu(liste), (std::vector<int>{1, 3, 4}));
    // Index 2 is now the last element, so this covers a removal with nothing to shift.
    liste.RetireA(2);
    EXPECT_EQ(Contenu(liste), (std::vector<int>{1, 3}));
}

TEST(ListeT, DernierEtIndexHorsBorne) {
    ListeT<int> vide;
    // An empty list reports 0 as upper bound here, whereas RetireA reports -1.
    AttendsHorsBorne([&] { vide.Dernier(); }, 0, 0, 0);
    ListeT<int> liste = ListeDe({7, 8});
    EXPECT_EQ(liste.Dernier(), 8);
    AttendsHorsBorne([&] { liste[2]; }, 2, 0, 1);
}

TEST(ListeT, RetireTousGardeLOrdreDesAutres) {
    struct Cas {
        std::vector<std::string> valeurs;
        std::string retire;
        std::vector<std::string> attendu;
    };
    const Cas cas[] = {
        {{"a", "b", "a", "c"}, "a", {"b", "c"}},
        {{"a", "a"}, "a", {}},
        {{"b", "c"}, "a", {"b", "c"}},
        {{}, "a", {}},
    };
    for (const Cas& c : cas) {
        ListeT<std::string> liste;
        for (const auto& v : c.valeurs)
            liste.Ajoute(v);
        // The return value is the number removed: for a, b, a, c it is 4 - 2 = 2, and 0 when
        // nothing matches.
        EXPECT_EQ(liste.RetireTous(c.retire), c.valeurs.size() - c.attendu.size());
        EXPECT_EQ(Contenu(liste), c.attendu);
    }
}

TEST(ListeT, RetireTousAvecUnElementDeLaListe) {
    ListeT<std::string> liste;
    for (const char* v : {"a", "b", "a"})
        liste.Ajoute(v);
    // If "b" were moved into slot 0 while the argument was still read by reference, the last "a"
    // would no longer match.
    liste.RetireTous(liste[0]); // the value must survive its own removal
    EXPECT_EQ(Contenu(liste), (std::vector<std::string>{"b"}));
}

// ---- Storage ------------------------------------------------------------------------------------

TEST(ListeT, AlloueAjusteEtMetsTaille) {
    ListeT<int> liste = ListeDe({1, 2, 3});
    liste.Ajuste();
    EXPECT_EQ(liste.Capacite(), 3);
    EXPECT_EQ(Contenu(liste), (std::vector<int>{1, 2, 3}));

    // Going past the capacity of 3 gives exactly 5, not a doubled 6, and the new ints are zero.
    liste.MetsTaille(5);
    EXPECT_EQ(Contenu(liste), (std::vector<int>{1, 2, 3, 0, 0}));
    EXPECT_EQ(liste.Capacite(), 5);
    liste.MetsTaille(2);
    EXPECT_EQ(Contenu(liste), (std::vector<int>{1, 2}));

    // Alloue drops the contents and obtains storage at once, unlike the constructor, which waits
    // for the first append.
    liste.Alloue(7);
    EXPECT_EQ(liste.Taille(), 0u);
    EXPECT_EQ(liste.Capacite(), 7);
    EXPECT_TRUE(liste.PossedeStockage());
}

TEST(ListeT, CopieEtAffectation) {
    ListeT<std::string> source(4);
    source.Ajoute("un");
    source.Ajoute("deux");

    // The copy takes over the source's capacity of 4, not its size of 2, and the write to copie[0]
    // below must not reach the source.
    ListeT<std::string> copie(source);
    EXPECT_EQ(copie.Capacite(), 4);
    EXPECT_EQ(Contenu(copie), Contenu(source));
    copie[0] = "autre";
    EXPECT_EQ(source[0], "un");

    ListeT<std::string> affectee(32);
    affectee.Ajoute("x");
    affectee = source;
    EXPECT_EQ(affectee.Capacite(), 4);
    EXPECT_EQ(Contenu(affectee), Contenu(source));

    // Self-assignment must not release the storage before reading from it.
    affectee = affectee;
    EXPECT_EQ(Contenu(affectee), Contenu(source));

    // A source without storage leaves the target without storage.
    ListeT<std::string> sansStockage(8);
    // The capacity of 8 is carried over even though no block exists; the next append must then
    // allocate.
    affectee = sansStockage;
    EXPECT_FALSE(affectee.PossedeStockage());
    EXPECT_EQ(affectee.Capacite(), 8);
    affectee.Ajoute("y");
    EXPECT_EQ(affectee.Dernier(), "y");
}

// ---- Iterator -----------------------------------------------------------------------------------

TEST(ListeTIterateur, CourantHorsDesPositions) {
    ListeT<int> liste = ListeDe({10, 20});
    ListeT<int>::Iterateur it(liste);
    // A new iterator stands at -1, before the first element, so Prochain must come before Courant.
    // The upper bound reported here is the size, 2, not the last index.
    AttendsHorsBorne([&] { it.Courant(); }, -1, 0, 2);
    EXPECT_EQ(it.CourantOuNul(), nullptr);
    ASSERT_TRUE(it.Prochain());
    EXPECT_EQ(it.Courant(), 10);
    ASSERT_TRUE(it.Prochain());
    EXPECT_EQ(*it.CourantOuNul(), 20);
    EXPECT_FALSE(it.Prochain());
    EXPECT_FALSE(it.Prochain()); // stays past the end
    EXPECT_EQ(it.CourantOuNul(), nullptr);
    AttendsHorsBorne([&] { it.Courant(); }, 2, 0, 2);
}

TEST(ListeTIterateur, RetireCourantPendantLeParcours) {
    ListeT<int> liste = ListeDe({1, 2, 3, 4, 5, 6});
    ListeT<int>::Iterateur it(liste);
    // RetireCourant changes the list under the iterator, so Prochain must remain usable after it,
    // including once 6, the last element, is gone.
    while (it.Prochain())
        if (it.Courant() % 2 == 0)
            it.RetireCourant();
    EXPECT_EQ(Contenu(liste), (std::vector<int>{1, 3, 5}));
}

// ---- Owned elements -----------------------------------------------------------------------------

namespace {

struct Journal {
    std::vector<std::string> evenements;
};

// Holds the journal by reference and writes to it even while being destroyed. Libere only records
// the call, so deletion is left to the list or the test.
class ObjetJournalise : public sdd::Objet {
public:
    ObjetJournalise(Journal& journal, std::string nom) : monJournal(journal), monNom(std::move(nom)) {}
    ~ObjetJournalise() override { monJournal.evenements.push_back("delete " + monNom); }
    void Libere() override { monJournal.evenements.push_back("libere " + monNom); }

private:
    Journal& monJournal;
    std::string monNom;
};

} // namespace

TEST(ListeTDePtr, DetruisToutLibereEtDetruitDansLOrdre) {
    Journal journal;
    sdd::ListeTDePtr liste;
    liste.Ajoute(new ObjetJournalise(journal, "a"));
    // A null element is accepted, and DetruisTout must pass over it without leaving an entry.
    liste.Ajoute(nullptr);
    liste.Ajoute(new ObjetJournalise(journal, "b"));
    liste.DetruisTout();
    EXPECT_EQ(liste.Taille(), 0u);
    // Libere and delete alternate element by element; releasing all the objects before deleting
    // any would fail here.
    EXPECT_EQ(journal.evenements, (std::vector<std::string>{"libere a", "delete a", "libere b", "delete b"}));
    EXPECT_EQ(liste.DonneListe(), &liste);
}

TEST(ListeTDePtr, UneListeDansUneListeDetruitSesElements) {
    Journal journal;
    // Allocated with new because the outer list's DetruisTout deletes it.
    auto* interieure = new sdd::ListeTDePtr;
    interieure->Ajoute(new ObjetJournalise(journal, "x"));
    {
        sdd::ListeTDePtr exterieure;
        exterieure.Ajoute(interieure);
        exterieure.DetruisTout();
    }
    // Checked after the outer list is gone, so its destructor must not add a second release or
    // deletion of x.
    EXPECT_EQ(journal.evenements, (std::vector<std::string>{"libere x", "delete x"}));
}

TEST(ListeTDePtr, LeDestructeurNeDetruitPasLesElements) {
    Journal journal;
    auto* objet = new ObjetJournalise(journal, "a");
    {
        sdd::ListeTDePtr liste;
        liste.Ajoute(objet);
    }
    EXPECT_TRUE(journal.evenements.empty());
    // The list left the object alive, so the test deletes it, after checking the journal because
    // this adds an entry.
    delete objet;
}

TEST(ListeT, DetruisElementsDetruitLesPointes) {
    Journal journal;
    ListeT<ObjetJournalise*> liste;
    liste.Ajoute(new ObjetJournalise(journal, "a"));
    liste.Ajoute(new ObjetJournalise(journal, "b"));
    // On a plain list of pointers the elements are deleted without a Libere call, unlike with
    // DetruisTout, and the list ends up empty.
    liste.DetruisElements();
    EXPECT_EQ(liste.Taille(), 0u);
    EXPECT_EQ(journal.evenements, (std::vector<std::string>{"delete a", "delete b"}));
}
