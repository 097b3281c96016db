// The process-wide personal-dictionaries window: made by the creation function the window library
// registers, deleted once.

#include "application/FabriqueModules.h"
#include "application/modules/FenDicoPersoAbs.h"
#include "DoublesFenetreDicoPerso.h"
#include "lexivor/MotPourAjoutDuCorrecteur.h"

#include <gtest/gtest.h>

namespace {

// Both counters are file-scope and nothing resets them, so the expected values are running totals
// for the process; another test using `Cree` would shift them.
int theCreees = 0;
int theDetruites = 0;

class FenDicoPersoEssai : public doubles_dico_perso::FenetreEssai {
public:
    ~FenDicoPersoEssai() override { ++theDetruites; }
};

// Whoever calls this receives the new window; here `DetruisGlobal` is what deletes it.
FenDicoPersoAbs* Cree() {
    ++theCreees;
    return new FenDicoPersoEssai;
}

TEST(FenDicoPersoAbs, UneSeuleFenetreFaiteParLaFonctionEnregistree) {
    // The registration is process-wide, so it is cleared first: the throw must not depend on an
    // earlier one.
    FenDicoPersoAbs::MetsFonctionCreation(nullptr);
    EXPECT_THROW(FenDicoPersoAbs::Global(), ModuleAbsent);
    FenDicoPersoAbs::DetruisGlobal(); // nothing to delete

    FenDicoPersoAbs::MetsFonctionCreation(&Cree);
    FenDicoPersoAbs* fenetre = FenDicoPersoAbs::Global();
    ASSERT_NE(fenetre, nullptr);
    EXPECT_EQ(FenDicoPersoAbs::Global(), fenetre);
    EXPECT_EQ(fenetre->DonneTypeModule(), kTypeModuleDicoPerso);
    EXPECT_EQ(theCreees, 1);
    FenDicoPersoAbs::DetruisGlobal();
    // A second deletion finds nothing, so the count stays at 1.
    FenDicoPersoAbs::DetruisGlobal();
    EXPECT_EQ(theDetruites, 1);
    // Once deleted, the window is made afresh: the second call to `Cree`.
    FenDicoPersoAbs::Global();
    EXPECT_EQ(theCreees, 2);
    FenDicoPersoAbs::DetruisGlobal();
    FenDicoPersoAbs::MetsFonctionCreation(nullptr);
}

} // namespace
