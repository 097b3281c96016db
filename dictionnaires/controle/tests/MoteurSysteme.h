#pragma once

// The engine on the system's dictionaries, loaded once per test suite: the base of the page tests
// that go through the program's analyser. A test whose engine did not load is skipped.

#include "lexivor/Lexivor.h"

#include <gtest/gtest.h>

namespace essai_ouvrages {

// For the suites whose fixture has another base: its SetUpTestSuite and TearDownTestSuite call these.
struct MoteurSystemeCharge {
    static void Charge() {
        lexivor::MetsDossiersDonnees({});
        TableErreursChargement erreurs;
        theCharge = lexivor::InitLib(kMasqueLangues, true, erreurs) == 0;
    }
    static void Decharge() {
        if (theCharge)
            lexivor::FinaliseLib();
        theCharge = false;
    }
    static bool EstCharge() { return theCharge; }

    static inline bool theCharge = false;
};

class MoteurSysteme : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MoteurSystemeCharge::Charge(); }
    static void TearDownTestSuite() { MoteurSystemeCharge::Decharge(); }
    void SetUp() override {
        if (!MoteurSystemeCharge::EstCharge())
            GTEST_SKIP() << "dictionnaires du système absents";
    }
};

} // namespace essai_ouvrages
