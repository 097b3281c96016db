// The settings context of the corrector's style pane: a change made in its panel applies at once with
// the panel's own change mask, through the application to the open correctors, or to its own corrector
// without the application; the panel's controller gives its default layout until it is given one.

#include "preferences/ContexteReglagesStyle.h"

#include "preferences/ContexteInterfacePreferencesMinimaliste.h"
#include "preferences/VuePreferenceLayoutDelegate.h"
#include "preferences/VuePreferenceViewController.h"

#include "application/tests/FixtureAppli.h"
#include "lexivor/Prisme.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

class ContexteStyle : public AppliEssai {};

TEST_F(ContexteStyle, SansApplicationLeChangementVaAuCorrecteurDuContexte) {
    doubles::CorrecteurEssai correcteur(journal, "c");
    auto contexte = ContexteReglagesStyle::contexteAvecCtrl(&correcteur);
    EXPECT_TRUE(contexte->estContextuel());
    auto vc = VuePreferenceViewController::vuePreferenceAvecContexte(*contexte);
    vc->setDelegate(contexte.get());

    // No panel: nothing to apply.
    contexte->reglageDidChange(*vc);
    EXPECT_TRUE(journal.empty());

    Reglage* panneau = Prisme::PanneauOptionsStyle(0);
    ASSERT_NE(panneau, nullptr);
    contexte->setPanneau(panneau);
    contexte->reglageDidChange(*vc);
    EXPECT_EQ(journal,
              (doubles::Journal{"c:reglages " + std::to_string(panneau->DonneImpactHierarchique())}));
    EXPECT_NE(panneau->DonneImpactHierarchique(), 0u);
}

TEST_F(ContexteStyle, AvecLApplicationLeChangementVaAuxCorrecteursOuverts) {
    CreeAppliDemarree();
    appli->TraiteRequete(NouveauDocument("doc"), 1, 0, 0);
    ASSERT_EQ(fabrique.correcteurs.size(), 1u);
    fabrique.correcteurs[0]->phrases = 2;
    journal.clear();

    auto contexte = ContexteReglagesStyle::contexteAvecCtrl(fabrique.correcteurs[0]);
    Reglage* panneau = Prisme::PanneauOptionsStyle(2);
    ASSERT_NE(panneau, nullptr);
    contexte->setPanneau(panneau);
    auto vc = VuePreferenceViewController::vuePreferenceAvecContexte(*contexte);
    contexte->reglageDidChange(*vc);
    EXPECT_TRUE(Contient("correcteur1:reglages " + std::to_string(panneau->DonneImpactHierarchique())));
}

TEST(VuePreferenceViewController, DispositionParDefautTantQuOnNEnDonnePas) {
    ContexteReglagesStyle contexte(nullptr);
    VuePreferenceViewController vc(contexte);
    EXPECT_EQ(&vc.contexte(), &contexte);
    EXPECT_EQ(vc.view(), nullptr);
    VuePreferenceLayoutDelegate* defaut = vc.layoutDelegate();
    ASSERT_NE(dynamic_cast<VuePreferenceDefaultLayoutDelegate*>(defaut), nullptr);
    EXPECT_EQ(vc.layoutDelegate(), defaut);
    VuePreferenceDefaultLayoutDelegate autre;
    vc.setLayoutDelegate(&autre);
    EXPECT_EQ(vc.layoutDelegate(), &autre);
    vc.setLayoutDelegate(nullptr);
    EXPECT_EQ(vc.layoutDelegate(), defaut);
}

// The plain holder: nothing to validate, no house pane kept, and the window is wherever the
// generator's view was placed.
TEST(ContexteMinimaliste, SaFenetreSuitLaVueDuGenerateur) {
    ReglagesQuillane arbre;
    ContexteInterfacePreferencesMinimaliste contexte;
    EXPECT_FALSE(contexte.estContextuel());
    EXPECT_TRUE(contexte.validerChangements());
    EXPECT_EQ(contexte.panneauxMaison(), nullptr);
    EXPECT_EQ(contexte.window(), nullptr);
    contexte.setPanneau(arbre.DonneReglage(0, 1));
    VuePreferenceViewController vc(contexte);
    contexte.setVc(&vc);
    QWidget hote;
    ASSERT_NE(vc.view(), nullptr);
    vc.view()->setParent(&hote);
    EXPECT_EQ(contexte.window(), &hote);
}

} // namespace
