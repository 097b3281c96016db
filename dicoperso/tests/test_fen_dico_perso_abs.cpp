// The process-wide personal-dictionaries window: made by the creation function the window library
// registers, deleted once.

#include "application/FabriqueModules.h"
#include "application/modules/FenDicoPersoAbs.h"
#include "lexivor/MotPourAjoutDuCorrecteur.h"

#include <gtest/gtest.h>

namespace {

int theCreees = 0;
int theDetruites = 0;

class FenDicoPersoEssai : public FenDicoPersoAbs {
public:
    ~FenDicoPersoEssai() override { ++theDetruites; }
    void Affiche() override {}
    void Ferme() override {}
    bool EstFenetrePrincipale() const override { return false; }
    void AjustePolice() override {}
    void Rafraichis() override {}
    void AfficheDicoNomme(const UniChaine&) override {}
    void AfficheMotPourIdent(const UniChaine&) override {}
    void AfficheDialogueAjoutMot(const UniChaine&) override {}
    void AfficheDialogueAjoutMots(const std::vector<rdico::MotPourAjoutDuCorrecteur>&) override {}
};

FenDicoPersoAbs* Cree() {
    ++theCreees;
    return new FenDicoPersoEssai;
}

TEST(FenDicoPersoAbs, UneSeuleFenetreFaiteParLaFonctionEnregistree) {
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
    FenDicoPersoAbs::DetruisGlobal();
    EXPECT_EQ(theDetruites, 1);
    FenDicoPersoAbs::Global();
    EXPECT_EQ(theCreees, 2);
    FenDicoPersoAbs::DetruisGlobal();
    FenDicoPersoAbs::MetsFonctionCreation(nullptr);
}

} // namespace
