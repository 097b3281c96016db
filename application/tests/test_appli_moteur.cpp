// The engine start of the application object: load results turned into alerts, the start result and
// what the shell is asked for; the settings read once the engine is ready; the settings object failing.

#include "FixtureAppli.h"
#include "NomsCasEssai.h"

#include "application/MessagesApplication.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One simulated engine load and what it must lead to. The first fields set up the doubles, the
// rest are compared after the start. A new row needs both halves, because the test body holds no
// expectation of its own beyond those shared by all rows.
struct CasDemarrage {
    const char* nom;
    // Decides how serious an error is: code 300 on French lets the application go on when "fr,en"
    // is asked for, but ends it when "fr" is the whole list.
    const char* langues; // the analysis languages of the user defaults
    int code;
    // Load code to the languages it struck, handed as it is to the engine double. The number of
    // languages chooses between the singular and plural titles: code 200 with one language gives
    // "Un module", with two "Certains modules".
    std::map<int, std::vector<eLangue>> erreurs;
    // Expected
    const char* titre; // null: no alert
    // Compared, like the dialogue type, just when a title is expected; in a row without an alert
    // both values are fillers.
    const char* explication;
    DAlerteInfo::eTypeDialogue type;
    // Does not tell alone whether an alert came or the application ends: one damaged module out of
    // two returns 0 with an alert, and the only module missing returns 2 although the application
    // ends.
    int resultat;
    bool fin;            // the application ends
    const char* requete; // the shell's modules window or update check, or null
};

// The rows pair the same code with different language sets, since the outcome depends on what is
// left to run. With "fr,en" and code 400 on French, English remains: result 0 and the application
// goes on. With 400 on both, nothing remains: result 3 and the end. Rows that end the application
// expect no request for the modules window or the update check.
const CasDemarrage kCasDemarrage[] = {
    {"succes", "fr,en", 0, {}, nullptr, nullptr, DAlerteInfo::kTypeDialogueAucun, 0, false, nullptr},
    {"lancement",
     "fr,en",
     100,
     {{100, {kFrancais}}},
     "Erreur au lancement d\u2019Quillane.",
     "Des fichiers sont peut-être manquants ou endommagés.\nVeuillez réinstaller Quillane.\n"
     "Code d\u2019erreur : 100.",
     DAlerteInfo::kTypeDialogueAvertissement,
     3,
     true,
     nullptr},
    {"un module incompatible",
     "fr,en",
     200,
     {{200, {kAnglais}}},
     "Un module Quillane installé est incompatible avec cette version.",
     "Veuillez mettre à jour Quillane.\nCode d\u2019erreur : 200.",
     DAlerteInfo::kTypeDialogueQuestion,
     1,
     false,
     "hote:mise a jour"},
    {"deux modules incompatibles",
     "fr,en",
     200,
     {{200, {kFrancais, kAnglais}}},
     "Certains modules Quillane installés sont incompatibles avec cette version.",
     "Veuillez mettre à jour Quillane.\nCode d\u2019erreur : 200.",
     DAlerteInfo::kTypeDialogueAvertissement,
     1,
     false,
     "hote:mise a jour"},
    {"un module manquant sur deux",
     "fr,en",
     300,
     {{300, {kAnglais}}},
     "Le module anglais est introuvable.",
     "Veuillez réinstaller le module manquant.\nCode d\u2019erreur : 300.",
     DAlerteInfo::kTypeDialogueQuestion,
     2,
     false,
     "hote:fenetre modules"},
    // The only language asked for is missing: nothing can run, whatever the result says.
    {"le seul module manquant",
     "fr",
     300,
     {{300, {kFrancais}}},
     "Le module français est introuvable.",
     "Veuillez réinstaller le module manquant.\nCode d\u2019erreur : 300.",
     DAlerteInfo::kTypeDialogueQuestion,
     2,
     true,
     nullptr},
    {"tous les modules manquants",
     "fr,en",
     300,
     {{300, {kFrancais, kAnglais}}},
     "Des modules sont introuvables.",
     "Veuillez réinstaller Quillane.\nCode d\u2019erreur : 300.",
     DAlerteInfo::kTypeDialogueAvertissement,
     3,
     true,
     nullptr},
    {"un module endommage sur deux",
     "fr,en",
     400,
     {{400, {kFrancais}}},
     "Un module Quillane semble endommagé.",
     "Veuillez réinstaller Quillane.\nCode d\u2019erreur : 400.",
     DAlerteInfo::kTypeDialogueAvertissement,
     0,
     false,
     nullptr},
    {"le seul module endommage",
     "en",
     400,
     {{400, {kAnglais}}},
     "Un module Quillane semble endommagé.",
     "Veuillez réinstaller Quillane.\nCode d\u2019erreur : 400.",
     DAlerteInfo::kTypeDialogueAvertissement,
     3,
     true,
     nullptr},
    {"deux modules endommages",
     "fr,en",
     400,
     {{400, {kFrancais, kAnglais}}},
     "Certains modules Quillane semblent endommagés.",
     "Veuillez réinstaller Quillane.\nCode d\u2019erreur : 400.",
     DAlerteInfo::kTypeDialogueAvertissement,
     3,
     true,
     nullptr},
};

// Cases print as their name (gtest would dump their bytes).
void PrintTo(const CasDemarrage& cas, std::ostream* flux) {
    *flux << cas.nom;
}

// Joins the application fixture, a plain class that other tests also create as a local object, to
// the gtest base that supplies the row.
class DemarrageMoteur : public FixtureAppli, public ::testing::TestWithParam<CasDemarrage> {};

// Loads the row into the factory and engine doubles before the application exists, starts the
// engine once, then checks the alert, the shell journal and the state left behind. One flag, fin,
// drives the shutdown checks together: the end told to the shell, the ending state, the
// preferences gone and the engine finalised once.
TEST_P(DemarrageMoteur, AlerteResultatEtSuite) {
    const CasDemarrage& cas = GetParam();
    fabrique.languesAnalyse = cas.langues;
    moteur.code = cas.code;
    moteur.languesEnErreur = cas.erreurs;
    CreeAppli();

    EXPECT_EQ(appli->DemarreMoteur(), cas.resultat);

    if (cas.titre) {
        // Fatal check, because the next line indexes the first alert and would read past an empty
        // list.
        ASSERT_EQ(afficheur.alertes.size(), 1u);
        const doubles::AlerteVue& alerte = afficheur.alertes[0];
        EXPECT_EQ(alerte.Titre(), cas.titre);
        EXPECT_EQ(alerte.Explication(), cas.explication);
        EXPECT_EQ(alerte.info.DonneTypeDialogue(), cas.type);
        EXPECT_EQ(alerte.parent, nullptr);
        EXPECT_EQ(alerte.boutons, BoutonsAlerte()); // one button, the default one
    } else {
        EXPECT_TRUE(afficheur.alertes.empty());
    }
    EXPECT_EQ(Contient("hote:termine"), cas.fin);
    EXPECT_EQ(appli->EstEnFin(), cas.fin);
    // An ending application is shut down without a further message; its settings go.
    EXPECT_EQ(appli->DonnePrefs() == nullptr, cas.fin);
    EXPECT_EQ(moteur.appelsFinalise, cas.fin ? 1 : 0);
    // Both requests are looked for in each row, so the one not expected must be absent. The null
    // test comes first because a std::string cannot be built from a null pointer; the string then
    // makes the comparison one of text, not of addresses.
    for (const char* requete : {"hote:mise a jour", "hote:fenetre modules"})
        EXPECT_EQ(Contient(requete), cas.requete && requete == std::string(cas.requete)) << requete;
}

INSTANTIATE_TEST_SUITE_P(Appli, DemarrageMoteur, ::testing::ValuesIn(kCasDemarrage), NomsDesCas());

// The user defaults name English alone, so the mask that reaches the engine must hold that single
// language and not the full set.
TEST_F(AppliEssai, LeMasqueDesLanguesVientDesReglages) {
    fabrique.languesAnalyse = "en";
    CreeAppli();
    appli->InitialiseMoteur();
    EXPECT_EQ(moteur.masqueRecu, kMasqueAnglais);
}

// Calls the error report directly, without an engine start. The flag begins false, so finding it
// true proves the call set it. The outcome matches the row where both modules are missing: code
// 300 recorded, both languages listed under it, and the plural title.
TEST_F(AppliEssai, SansAucuneLangueToutEstIntrouvableEtFatal) {
    CreeAppli();
    bool fatal = false;
    EXPECT_EQ(appli->SignaleErreursChargement(0, fatal), Appli::kMoteurEchecFatal);
    EXPECT_TRUE(fatal);
    EXPECT_EQ(appli->DonneCodeMoteur(), 300);
    // Kept in a local because the list found below is reached through a pointer that must stay
    // valid while it is copied into a vector.
    const TableErreursChargement erreurs = appli->DonneErreursChargement();
    const sdd::ListeC<eLangue>* langues = erreurs.Trouve(300);
    ASSERT_NE(langues, nullptr);
    EXPECT_EQ(std::vector<eLangue>(langues->begin(), langues->end()),
              (std::vector<eLangue>{kFrancais, kAnglais}));
    ASSERT_EQ(afficheur.alertes.size(), 1u);
    EXPECT_EQ(afficheur.alertes[0].Titre(), "Des modules sont introuvables.");
}

// An incompatible module is not fatal, so the engine counts as ready although the start returned
// 1. The second call must give the same result without loading the library or showing the alert
// again.
TEST_F(AppliEssai, LeMoteurNeDemarreQuUneFois) {
    moteur.code = 200;
    moteur.languesEnErreur = {{200, {kAnglais}}};
    CreeAppli();
    EXPECT_EQ(appli->InitialiseMoteur(), 1);
    EXPECT_EQ(appli->InitialiseMoteur(), 1);
    EXPECT_TRUE(appli->MoteurEstPret());
    EXPECT_EQ(moteur.appelsInitLib, 1);
    EXPECT_EQ(afficheur.alertes.size(), 1u);
}

TEST_F(AppliEssai, UnMoteurQuiLeveNEstJamaisPret) {
    moteur.leveException = true;
    CreeAppli();
    // Asking whether the engine is ready is enough to start it: no other call is made here, yet
    // the library load is counted and the alert shown.
    EXPECT_FALSE(appli->MoteurEstPret());
    // With the cause of the failure removed, a new attempt would succeed; the answer stays false
    // and the load count stays at 1, so a failed start is final for this application.
    moteur.leveException = false;
    EXPECT_FALSE(appli->MoteurEstPret());
    EXPECT_EQ(moteur.appelsInitLib, 1);
    ASSERT_EQ(afficheur.alertes.size(), 1u);
    EXPECT_EQ(afficheur.alertes[0].Titre(), "Impossible d\u2019ouvrir le correcteur.");
    EXPECT_EQ(afficheur.alertes[0].info.DonneTypeDialogue(), DAlerteInfo::kTypeDialogueErreur);
}

TEST_F(AppliEssai, LesReglagesSontLusQuandLeMoteurLesAccepte) {
    CreeAppli();
    appli->InitialiseMoteur();
    EXPECT_EQ(moteur.appelsApresPrefs, 0); // the shared preferences did not say the engine is ready

    // A second application with its own doubles, because the first has already started its engine
    // and would not do so again. The ready flag must be set before that start to be seen.
    FixtureAppli autre;
    autre.prefsLing.MetsReglagesPrets(true);
    autre.CreeAppli();
    autre.appli->InitialiseMoteur();
    EXPECT_EQ(autre.moteur.appelsApresPrefs, 1);
    EXPECT_EQ(autre.arbre.DonneReglagesLinguistiques(), ReglagesLinguistiques::ReglagesActifs());
}

TEST_F(AppliEssai, UneLangueDisparueEffaceLaNavigation) {
    // Each row gives the languages active in the preferences, those the engine now offers, whether
    // navigation is cleared, and the mask stored afterwards. Both active with French alone offered
    // means English is lost: navigation is cleared and the mask becomes French. From mask 0
    // nothing can be lost, so English simply becomes active.
    const struct {
        std::uint32_t actives;
        std::vector<eLangue> disponibles;
        bool efface;
        std::uint32_t nouvelles;
    } cas[] = {
        {kMasqueLangues, {kFrancais, kAnglais}, false, kMasqueLangues},
        {kMasqueLangues, {kFrancais}, true, kMasqueFrancais},
        {kMasqueFrancais, {kFrancais, kAnglais}, false, kMasqueLangues}, // a language that came is no loss
        {0, {kAnglais}, false, kMasqueAnglais},
    };
    for (const auto& c : cas) {
        FixtureAppli f;
        f.prefsLing.MetsReglagesPrets(true);
        f.moteur.disponibles = c.disponibles;
        f.CreeAppli();
        // Has to come before the engine start, which compares this mask with the available
        // languages and then replaces it.
        f.appli->DonnePrefs()->MetsLanguesActives(c.actives);
        f.appli->InitialiseMoteur();
        SCOPED_TRACE(c.actives);
        EXPECT_EQ(f.Contient("dictionnaires:efface navigation"), c.efface);
        EXPECT_EQ(f.Contient("guides:efface navigation"), c.efface);
        EXPECT_EQ(f.appli->DonnePrefs()->DonneLanguesActives(), c.nouvelles);
    }
}

TEST_F(AppliEssai, DesPreferencesIllisiblesTerminentLApplication) {
    // Makes the preferences fail while the application is being created, so the alert, the end and
    // the shutdown happen inside CreeAppli, with no engine start asked for.
    fabrique.echecPrefs = true;
    CreeAppli();
    EXPECT_EQ(appli->DonnePrefs(), nullptr);
    ASSERT_EQ(afficheur.alertes.size(), 1u);
    EXPECT_EQ(afficheur.alertes[0].Titre(), "Une erreur de type indéfini s\u2019est produite.");
    EXPECT_EQ(afficheur.alertes[0].info.DonneTypeDialogue(), DAlerteInfo::kTypeDialogueAvertissement);
    // Ended, then shut down.
    EXPECT_EQ(journal,
              (doubles::Journal{"hote:termine", "personnalisation:detruite", "hote:libere requetes"}));
    EXPECT_EQ(moteur.appelsFinalise, 1);
}

TEST_F(AppliEssai, LAppliEstLeDelegueDesAlertes) {
    // Remembered so that the last lines can check that destroying the application puts the former
    // delegate back, whatever it was.
    DAlerteDeleguay* avant = DAlerteDeleguay::DonneDAlerteDeleguay();
    CreeAppli();
    EXPECT_EQ(DAlerteDeleguay::DonneDAlerteDeleguay(), appli.get());
    EXPECT_EQ(Appli::DonneAppli(), appli.get());
    EXPECT_EQ(DAlerteDeleguay::DAlerteParDeleguay(CreeAlerteErreur(DAlerteInfo::kTypeDialogueErreur, 4, 0)),
              1);
    ASSERT_EQ(afficheur.alertes.size(), 1u);
    EXPECT_EQ(afficheur.alertes[0].Titre(), "Impossible d\u2019ouvrir les dictionnaires.");
    EXPECT_EQ(afficheur.alertes[0].parent, nullptr);

    // A reminder alert takes the same road through the delegate but carries a key, which the
    // display double records apart from the alerts.
    DAlerteDeleguay::DAlerteRappelParDeleguay(DAlerteInfo(DAlerteInfo::kTypeDialogueNote, UniChaine("Note")),
                                              UniChaine("cleNote"));
    EXPECT_EQ(afficheur.cles, (std::vector<std::string>{"cleNote"}));

    // Destroys the application while the test still runs: the global access must then return null
    // and not a dangling pointer.
    appli.reset();
    EXPECT_EQ(DAlerteDeleguay::DonneDAlerteDeleguay(), avant);
    EXPECT_EQ(Appli::DonneAppli(), nullptr);
}

} // namespace
