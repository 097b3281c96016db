#pragma once

// A fixture for the tests that need the engine's French module loaded (a record read asks whether its
// language is offered): the suite loads it once, and its tests are skipped when it does not load.

#include "lexivor/Lexivor.h"
#include "lexivor/TableErreursChargement.h"

#include <gtest/gtest.h>

class AvecFrancaisCharge : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TableErreursChargement erreurs;
        theFrancaisCharge = lexivor::InitLib(kMasqueFrancais, false, erreurs) == 0;
    }
    static void TearDownTestSuite() {
        if (theFrancaisCharge)
            lexivor::FinaliseLib();
        theFrancaisCharge = false;
    }
    void SetUp() override {
        if (!theFrancaisCharge)
            GTEST_SKIP() << "le français ne se charge pas";
    }

private:
    static inline bool theFrancaisCharge = false;
};
