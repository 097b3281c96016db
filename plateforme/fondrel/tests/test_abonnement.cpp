/*
 * Exercises Abonneur, which sends a code and a data pointer to its subscribers, with subscribers
 * that append (number, code) pairs to one shared journal, so that the order of deliveries can be
 * compared as a whole. A subscriber can also run a callback from inside its notice: the tests use
 * it to change the list, nest a notice or destroy objects while a round is in progress.
 */
#include "fondrel/Abonnement.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Journal = std::vector<std::pair<int, int>>; // (subscriber, code)

class Abonne : public Abonnay {
public:
    Abonne(int numero, Journal& journal) : monNumero(numero), monJournal(journal) {}
    void EstPrevenu(int code, void* donnees) override {
        monJournal.emplace_back(monNumero, code);
        mesDernieresDonnees = donnees;
        // Called after the entry is logged, so a notice nested in the callback is journalled
        // behind the one that caused it.
        if (quandPrevenu)
            quandPrevenu();
    }
    std::function<void()> quandPrevenu;
    void* mesDernieresDonnees = nullptr;

private:
    int monNumero;
    Journal& monJournal;
};

} // namespace

TEST(Abonneur, ChaqueAbonneRecoitCodeEtDonnees) {
    Journal journal;
    Abonneur editeur;
    Abonne a(1, journal), b(2, journal);
    editeur.Abonne(&a);
    editeur.Abonne(&b);
    editeur.Abonne(&a); // once only
    int donnees = 0;
    editeur.PreviensAbonnes(200, &donnees);
    editeur.PreviensAbonnes(202);
    EXPECT_EQ(journal, (Journal{{1, 200}, {2, 200}, {1, 202}, {2, 202}}));
    // The second notice gave no data, so the pointer left by the first has been replaced by null.
    EXPECT_EQ(b.mesDernieresDonnees, nullptr);

    editeur.Desabonne(&a);
    editeur.PreviensAbonnes(201, &donnees);
    EXPECT_EQ(journal.back(), std::make_pair(2, 201));
    EXPECT_EQ(b.mesDernieresDonnees, &donnees);
    EXPECT_EQ(editeur.DonneNombreAbonnes(), 1);
}

TEST(Abonneur, DesabonnementPendantLAvis) {
    Journal journal;
    Abonneur editeur;
    Abonne a(1, journal), b(2, journal), c(3, journal);
    for (Abonne* x : {&a, &b, &c})
        editeur.Abonne(x);

    // a removes c (not told yet) and itself; a subscriber added meanwhile waits for the next notice.
    Abonne d(4, journal);
    a.quandPrevenu = [&] {
        editeur.Desabonne(&c);
        editeur.Desabonne(&a);
        editeur.Abonne(&d);
    };
    editeur.PreviensAbonnes(200);
    EXPECT_EQ(journal, (Journal{{1, 200}, {2, 200}}));
    EXPECT_FALSE(editeur.EstAbonne(&c));
    // Three subscribers, less c and a, plus d.
    EXPECT_EQ(editeur.DonneNombreAbonnes(), 2);

    journal.clear();
    editeur.PreviensAbonnes(201);
    EXPECT_EQ(journal, (Journal{{2, 201}, {4, 201}}));
}

TEST(Abonneur, AvisImbriqueEtDestructionsPendantLAvis) {
    Journal journal;
    auto editeur = std::make_unique<Abonneur>();
    Abonne a(1, journal);
    auto b = std::make_unique<Abonne>(2, journal);
    Abonne c(3, journal);
    editeur->Abonne(&a);
    editeur->Abonne(b.get());
    editeur->Abonne(&c);

    // A nested notice from a, during which b is destroyed.
    bool imbrique = false;
    a.quandPrevenu = [&] {
        // The nested notice reaches a again; without this flag it would recurse without end.
        if (imbrique)
            return;
        imbrique = true;
        editeur->PreviensAbonnes(5);
        b.reset();
    };
    editeur->PreviensAbonnes(4);
    // Code 4 reaches a, which sends 5 to all three before destroying b; the outer round then skips
    // b and ends with c.
    EXPECT_EQ(journal, (Journal{{1, 4}, {1, 5}, {2, 5}, {3, 5}, {3, 4}}));
    EXPECT_EQ(editeur->DonneNombreAbonnes(), 2);

    // The publisher destroyed by a subscriber: the round stops there.
    journal.clear();
    a.quandPrevenu = [&] { editeur.reset(); };
    editeur->PreviensAbonnes(6);
    EXPECT_EQ(journal, (Journal{{1, 6}}));
}

TEST(Abonneur, AbonneDetruitRetire) {
    Journal journal;
    Abonneur premier, second;
    {
        // One subscriber held by two publishers: its destruction has to take it off both lists.
        Abonne a(1, journal);
        premier.Abonne(&a);
        second.Abonne(&a);
        EXPECT_EQ(premier.DonneNombreAbonnes(), 1);
    }
    EXPECT_EQ(premier.DonneNombreAbonnes(), 0);
    EXPECT_EQ(second.DonneNombreAbonnes(), 0);
    premier.PreviensAbonnes(200);
    EXPECT_TRUE(journal.empty());

    // The publisher first: the subscriber outlives it safely.
    Abonne b(2, journal);
    {
        Abonneur temporaire;
        temporaire.Abonne(&b);
    }
    second.Abonne(&b);
    second.PreviensAbonnes(1);
    EXPECT_EQ(journal, (Journal{{2, 1}}));
}
