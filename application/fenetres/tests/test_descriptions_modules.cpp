// The module descriptions built from the engine's versions and load errors.

#include "application/fenetres/DescriptionsModules.h"
#include "fondrel/Traduction.h"
#include "lexivor/Lexivor.h"
#include "EtatModulesEssai.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// These tests turn engine states built by Etat into module descriptions through
// CtrlModulesQuillane, then check each module's state, the need for an update and the displayed
// texts. A table of cases combines module versions with load errors, always against engine 9.0.0.
// The last test instead reads the real state from the engine's own data folders, which means
// temporarily changing a setting shared by the whole process.
struct CasChargement {
    const char* nom;
    EtatModulesLexivor etat;
    eEtatModule francais, anglais;
    bool miseAJour;
};

TEST(CtrlModulesQuillane, EtatDesModulesSelonLeChargement) {
    using namespace lexivor;
    // In these cases an update is needed exactly when a module that isn't missing differs from the
    // engine in major or minor number. Revisions don't count: 9.0.2 suits 9.0.0. A damaged module
    // reporting 0.0.0 is therefore incompatible and needs an update, while one refused at 9.0.0 is
    // incompatible without needing one.
    const CasChargement cas[] = {
        {"réussi", Etat({9, 0, 2}, {9, 0, 0}, {}), kModuleInstalle, kModuleInstalle, false},
        {"anglais manquant", Etat({9, 0, 0}, {0, 0, 0}, {{kErreurModuleManquant, kAnglais}}), kModuleInstalle,
         kModuleNonInstalle, false},
        {"aucun module",
         Etat({0, 0, 0}, {0, 0, 0}, {{kErreurModuleManquant, kFrancais}, {kErreurModuleManquant, kAnglais}}),
         kModuleNonInstalle, kModuleNonInstalle, false},
        {"français endommagé", Etat({9, 0, 0}, {9, 0, 0}, {{kErreurModuleEndommage, kFrancais}}),
         kModuleEndommage, kModuleInstalle, false},
        {"endommagé sans descripteur lisible",
         Etat({0, 0, 0}, {9, 0, 0}, {{kErreurModuleEndommage, kFrancais}}), kModuleIncompatible,
         kModuleInstalle, true},
        {"français d'une autre majeure", Etat({8, 0, 0}, {9, 0, 0}, {{kErreurModuleIncompatible, kFrancais}}),
         kModuleIncompatible, kModuleInstalle, true},
        {"même majeure et mineure mais refusé",
         Etat({9, 0, 0}, {9, 0, 0}, {{kErreurModuleIncompatible, kAnglais}}), kModuleInstalle,
         kModuleIncompatible, false},
        {"mineure différente", Etat({9, 0, 0}, {9, 1, 0}, {}), kModuleInstalle, kModuleIncompatible, true},
        // Only the minor number used to be compared: 8.0 beside an engine 9.0 went unnoticed.
        {"seule la majeure diffère", Etat({8, 0, 0}, {9, 0, 0}, {}), kModuleIncompatible, kModuleInstalle,
         true},
        {"erreur de lancement", Etat({9, 0, 0}, {9, 0, 0}, {{kErreurLancement, kFrancais}}), kModuleInstalle,
         kModuleInstalle, false},
    };
    for (const CasChargement& c : cas) {
        SCOPED_TRACE(c.nom);
        const CtrlModulesQuillane ctrl(c.etat);
        // The accesses by index below rely on this count; a mismatch ends the whole test, so later
        // cases don't run.
        ASSERT_EQ(ctrl.DonneNombreModules(), 3);
        EXPECT_EQ(ctrl.DonneModule(0).type, DescriptionModuleQuillane::kFrancais);
        EXPECT_EQ(ctrl.DonneModule(0).DonneEtat(), c.francais);
        EXPECT_EQ(ctrl.DonneModule(1).DonneEtat(), c.anglais);
        EXPECT_EQ(ctrl.NecessiteMiseAJour(), c.miseAJour);
        // The illustrated dictionary ignores the engine.
        const DescriptionModuleQuillane& illustrations = ctrl.DonneModule(2);
        // The extra parentheses keep the macro from splitting its argument at the commas inside
        // the braces.
        EXPECT_EQ(illustrations.version, (std::array<int, 3>{1, 0, 0}));
        EXPECT_TRUE(illustrations.compatible);
        EXPECT_FALSE(illustrations.endommagay);
        // A module not installed shows 0.0.0.
        for (int i = 0; i < 2; ++i) {
            if (!ctrl.DonneModule(i).installay) {
                EXPECT_EQ(DonneTexteVersionModule(ctrl.DonneModule(i)), UniChaine("0.0.0"));
            }
        }
    }
}

TEST(CtrlModulesQuillane, TextesDEtatEtResume) {
    // The expected texts are French, so the language must be set before any of them is built.
    _InitLocale(kFrancais);
    EtatModulesLexivor etat = Etat({9, 0, 3}, {9, 1, 0}, {});
    const CtrlModulesQuillane ctrl(etat);
    EXPECT_EQ(DonneTexteEtatModule(ctrl.DonneModule(0)), UniChaine("Français 9.0.3 (installé)"));
    EXPECT_EQ(DonneTexteEtatModule(ctrl.DonneModule(1)), UniChaine("Anglais 9.1.0 (incompatible)"));
    // The split keeps empty pieces, so the blank line after the title counts: title, blank line
    // and three modules make five.
    const std::vector<UniChaine> lignes = DonneResumeModules(ctrl).Jetonise(u'\n');
    ASSERT_EQ(lignes.size(), 5u);
    EXPECT_TRUE(lignes[0].CommencePar(UniChaine("Quillane bilingue ")));
    EXPECT_TRUE(lignes[1].EstVide());
    EXPECT_EQ(lignes[2], UniChaine("• Français 9.0.3 (installé)"));
    EXPECT_EQ(lignes[3], UniChaine("• <r>Anglais 9.1.0 (incompatible)</r>"));
    EXPECT_TRUE(lignes[4].CommencePar(UniChaine("• <gris>"))) << lignes[4]; // illustrations not installed
    EXPECT_EQ(DonneNomFichierGenerique(), UniChaine("GeneriqueFR"));
}

// The engine's own data folders carry the shipped picture data: the illustrated dictionary is installed.
TEST(CtrlModulesQuillane, LesIllustrationsLivreesSontInstallees) {
    // The folder list is global to the engine. It is saved here and put back before the first
    // expectation, so a failed check can't leave the empty list in place for other tests.
    const std::vector<UniChemin> avant = lexivor::DonneDossiersDonnees();
    lexivor::MetsDossiersDonnees({});
    // The empty error table means no load failure is reported, so the result for the illustrations
    // rests on what is found in the folders.
    const EtatModulesLexivor etat = LisEtatModulesLexivor(TableErreursChargement());
    lexivor::MetsDossiersDonnees(avant);
    EXPECT_TRUE(etat.illustrationsInstallees);
    const CtrlModulesQuillane ctrl(etat);
    EXPECT_EQ(ctrl.DonneModule(DescriptionModuleQuillane::kIllustrations).DonneEtat(), kModuleInstalle);
}

} // namespace
