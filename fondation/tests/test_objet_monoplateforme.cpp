// The holder of an element's toolkit counterpart: it owns the object, and its destruction callback
// runs once, before the object goes.

#include "fondation/ObjetMonoplateforme.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records its own destruction in a shared journal.
struct Temoin {
    // Keeps a reference to the journal, which has to outlive the Temoin because the destructor
    // writes to it.
    Temoin(std::vector<std::string>& journal, std::string nom) : monJournal(journal), monNom(std::move(nom)) {}
    ~Temoin() { monJournal.push_back("detruit " + monNom); }
    std::vector<std::string>& monJournal;
    std::string monNom;
};

using Support = ObjetMonoplateformeObjC<Temoin>;

} // namespace

TEST(ObjetMonoplateforme, LeBlocPasseUneFoisAvantLObjetParLeDestructeurVirtuel) {
    std::vector<std::string> journal;
    // Held through the base type, so that reset() depends on the virtual destructor to reach the
    // Temoin.
    std::unique_ptr<ObjetMonoplateforme> support =
        std::make_unique<Support>(std::make_unique<Temoin>(journal, "ligne"));
    const void* natif = support->DonneObjetNatif();
    ASSERT_NE(natif, nullptr);
    support->MetsBlocDestruction([&journal, natif](ObjetMonoplateforme& s) {
        // The object is still there while the callback runs.
        EXPECT_EQ(s.DonneObjetNatif(), natif);
        // The downcast needs the derived part to be still alive, so the callback has to run before
        // destruction reaches the base class.
        journal.push_back("bloc " + static_cast<Support&>(s).DonneObjet()->monNom);
    });
    support.reset();
    EXPECT_EQ(journal, (std::vector<std::string>{"bloc ligne", "detruit ligne"}));
}

TEST(ObjetMonoplateforme, UnNouveauBlocRemplaceLAncienEtUnVideLeRetire) {
    // One row per sequence of calls: second installs two callbacks in a row, vide then removes
    // whichever is there.
    struct Cas {
        const char* nom;
        bool second;
        bool vide;
        std::vector<std::string> attendu;
    };
    const Cas cas[] = {
        {"aucun bloc", false, false, {"detruit x"}},
        {"remplacé", true, false, {"second", "detruit x"}},
        {"retiré", true, true, {"detruit x"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<std::string> journal;
        {
            // Destroyed at the end of the inner block, so the journal is complete when it is
            // compared.
            Support support(std::make_unique<Temoin>(journal, "x"));
            if (c.second) {
                // "premier" is in no expected journal: a new callback replaces the earlier one and
                // is not chained to it.
                support.MetsBlocDestruction([&journal](ObjetMonoplateforme&) { journal.push_back("premier"); });
                support.MetsBlocDestruction([&journal](ObjetMonoplateforme&) { journal.push_back("second"); });
            }
            if (c.vide)
                support.MetsBlocDestruction(nullptr);
        }
        EXPECT_EQ(journal, c.attendu);
    }
}

TEST(ObjetMonoplateforme, UnSupportSansObjetNeDonneRien) {
    // Leaving the test also destroys a holder that has neither object nor callback.
    Support support(nullptr);
    EXPECT_EQ(support.DonneObjetNatif(), nullptr);
    EXPECT_EQ(support.DonneObjet(), nullptr);
}

TEST(ObjetMonoplateformeMort, UneExceptionDuBlocArreteLeProgramme) {
    // The threadsafe style starts the test program afresh for the child process, so the child does
    // not depend on the state of threads copied by a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exception leaves a callback that runs during destruction, which ends the child process;
    // the parent only observes that end and goes on.
    EXPECT_DEATH(
        {
            std::vector<std::string> journal;
            auto support = std::make_unique<Support>(std::make_unique<Temoin>(journal, "x"));
            support->MetsBlocDestruction([](ObjetMonoplateforme&) { throw std::runtime_error("bloc"); });
            support.reset();
        },
        "");
}
