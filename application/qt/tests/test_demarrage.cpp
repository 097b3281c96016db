// The start order, the menus of each language, restoration, the performance run and the quit.

#include "FixtureCtrlApp.h"
#include "application/FenModule.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "fondrel/Valeur.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <csignal>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>

namespace {

using essai::FixtureCtrlApp;

// Starts a CtrlApp through the shared fixture and checks the steps it records, the menus it
// enables and the state it is left in. A test sets its language before the controller is made,
// then either runs the whole start with Demarre or uses CreeCtrl and AvantDemarrage to stop
// midway. The fixture's members, such as the engine, the alerts and the awaited process ids,
// record what the controller asked for. The performance runs exchange plain files in Dossier(),
// and the quit tests register windows whose answers are fixed in advance.
std::set<std::string> ActionsPermises(const CtrlApp& ctrl) {
    std::set<std::string> noms;
    // The search goes down the whole object tree, so commands in nested menus count too. The
    // action that merely opens a submenu is left out by the test on menu().
    for (QAction* action : ctrl.DonneBarreMenus()->findChildren<QAction*>()) {
        if (!action->menu() && !action->isSeparator() && action->isEnabled())
            noms.insert(action->objectName().toStdString());
    }
    return noms;
}

struct CasLangue {
    int langue;
    // Compared with the size of the menu's action list, so a separator would count as an entry as
    // well.
    int dictionnaires;
    int guides;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of
// CasLangue; failures then show the language rather than raw bytes.
void PrintTo(const CasLangue& cas, std::ostream* flux) {
    *flux << "langue " << cas.langue;
}

// The fixture is already a test class, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second test base.
class DemarrageParLangue : public FixtureCtrlApp, public ::testing::WithParamInterface<CasLangue> {};

TEST_P(DemarrageParLangue, OrdreDesEtapesEtMenus) {
    const CasLangue& cas = GetParam();
    MetsLangues(cas.langue);
    CtrlApp& ctrl = Demarre();

    std::vector<std::string> attendues = {
        "traductions", "appli",  "serveur requetes", "defauts", "restaurations en attente",
        "moteur",      "langues"};
    // Seven steps are common to each start. With a language four more follow, eleven in all, and
    // the comparison is exact: an added, lost or moved step fails.
    if (cas.langue != 0)
        attendues.insert(attendues.end(), {"menus ouvrages", "appli demarree", "agent", "restauration"});
    EXPECT_EQ(ctrl.DonneEtapes(), attendues);
    EXPECT_EQ(ctrl.DonneLangueApplication(), cas.langue);
    EXPECT_EQ(demarragesServeur, 1);
    // Without a language the launch stops before the agent.
    EXPECT_EQ(installationsAgent, cas.langue != 0 ? 1 : 0);
    EXPECT_TRUE(pidsAttendus.empty());
    // Expected in language 0 too: the engine is initialised before the languages are known.
    EXPECT_EQ(moteur.appelsInitLib, 1);
    EXPECT_EQ(ctrl.DonneAppli()->EstDemarree(), cas.langue != 0);
    EXPECT_EQ(ctrl.EstRestaurationComplete(), cas.langue != 0);
    EXPECT_FALSE(ctrl.EstEnFin());

    EXPECT_EQ(ctrl.DonneMenuDictionnaires()->actions().size(), cas.dictionnaires);
    EXPECT_EQ(ctrl.DonneMenuGuides()->actions().size(), cas.guides);
    // No updater: no update command.
    EXPECT_EQ(ctrl.DonneAction("miseAJour"), nullptr);

    const std::set<std::string> permises = ActionsPermises(ctrl);
    if (cas.langue == 0) {
        for (const std::string& nom : permises) {
            // rfind with position 0 can match only at the start, so this is a prefix test:
            // "aideGuide" passes, a name with "aide" further in does not.
            const bool attendue =
                nom == "aPropos" || nom == "modules" || nom == "quitter" || nom.rfind("aide", 0) == 0;
            EXPECT_TRUE(attendue) << nom;
        }
        // The loop above only rejects extra commands and would accept an empty set; these lines
        // require the commands that must stay usable.
        EXPECT_TRUE(permises.count("modules"));
        EXPECT_TRUE(permises.count("aPropos"));
        EXPECT_TRUE(permises.count("aideGuide"));
        EXPECT_FALSE(permises.count("reglages"));
    } else {
        EXPECT_TRUE(permises.count("reglages"));
        EXPECT_TRUE(permises.count("toutFermer"));
        // The personal dictionaries only when this build has their module.
        EXPECT_EQ(permises.count("dicoPerso") != 0, fabrique.ContientModule(kTypeModuleDicoPerso));
        // No corrector window: the corrector command waits for one.
        EXPECT_FALSE(permises.count("correcteur"));
    }
}

// Each case also gives the test its suffix, such as "langue2", so two cases with the same language
// would clash. Language 2 expects 8 dictionaries and 9 guides, languages 1 and 3 expect 10 and 11,
// and language 0 expects empty menus.
INSTANTIATE_TEST_SUITE_P(Langues, DemarrageParLangue,
                         ::testing::Values(CasLangue{0, 0, 0}, CasLangue{1, 10, 11}, CasLangue{2, 8, 9},
                                           CasLangue{3, 10, 11}),
                         [](const auto& info) { return "langue" + std::to_string(info.param.langue); });

TEST_F(FixtureCtrlApp, UneCopieRelanceeAttendLAncienneAvantTout) {
    MetsLangues(3);
    CtrlApp& ctrl = Demarre({"Quillane", "-AttendsFinProcessus", "4321"});
    // The argument's text "4321" must arrive as the number 4321, and be waited for once.
    EXPECT_EQ(pidsAttendus, std::vector<int>{4321});
    // Fatal on purpose: the next lines index the first two steps.
    ASSERT_GE(ctrl.DonneEtapes().size(), 2u);
    EXPECT_EQ(ctrl.DonneEtapes()[0], "attente ancienne copie");
    EXPECT_EQ(ctrl.DonneEtapes()[1], "traductions");
    EXPECT_EQ(ctrl.DonneEtapes().back(), "restauration");
}

TEST_F(FixtureCtrlApp, MenuDesOuvragesPorteLIndexDuPanneau) {
    MetsLangues(2);
    CtrlApp& ctrl = Demarre();
    const QList<QAction*> actions = ctrl.DonneMenuDictionnaires()->actions();
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_EQ(actions.front()->text(), QStringLiteral("Définitions"));
    // toInt gives 0 when the action carries no data or data that is no number, so a positive value
    // proves that an index was set.
    EXPECT_GT(actions.front()->data().toInt(), 0);
}

TEST_F(FixtureCtrlApp, RestaurationTrouveOuSignaleChaqueFenetre) {
    MetsLangues(3);
    CreeCtrl();
    // Only the first half of the start is run, so the requests below have to queue until
    // ApresDemarrage.
    ctrl->AvantDemarrage();
    QWidget guides;
    guides.setObjectName(QStringLiteral("Guides"));
    std::vector<std::pair<QWidget*, std::string>> resultats;
    auto fin = [&](QWidget* fenetre, const UniChaine& erreur) {
        resultats.emplace_back(fenetre, erreur.EnUTF8());
    };
    ctrl->AjouteRestauration("Guides", fin);
    ctrl->AjouteRestauration("Inconnue", fin);
    EXPECT_TRUE(resultats.empty()); // waiting for the end of the start

    ctrl->ApresDemarrage();
    // Both requests are answered, in the order they were made. A window that is not found gives a
    // null pointer and a message with its name, so its callback is still called.
    ASSERT_EQ(resultats.size(), 2u);
    EXPECT_EQ(resultats[0].first, &guides);
    EXPECT_EQ(resultats[0].second, "");
    EXPECT_EQ(resultats[1].first, nullptr);
    EXPECT_EQ(resultats[1].second, "La fenêtre « Inconnue » n’a pas pu être restaurée");

    // Once the start is over, a request is served at once.
    ctrl->AjouteRestauration("Guides", fin);
    EXPECT_EQ(resultats.size(), 3u);
}

TEST_F(FixtureCtrlApp, LesFenetresOuvertesAuDepartReviennentAuDemarrageSuivant) {
    MetsLangues(1);
    {
        CtrlApp& premier = Demarre();
        QWidget dictionnaires, passagere;
        dictionnaires.setObjectName(QStringLiteral("Dictionnaires"));
        // This property is what separates the two windows: both are shown, but only the marked one
        // is expected at the next start.
        dictionnaires.setProperty(CtrlApp::kProprieteRestaurable, true);
        passagere.setObjectName(QStringLiteral("Passagere"));
        dictionnaires.show();
        passagere.show();
        // The windows must still exist and be visible here, which is why they share the inner
        // scope with the first controller.
        premier.TermineMaintenant();
        EXPECT_TRUE(premier.EstEnFin());
        // Destroys the first controller before the second is made; the reference premier is not
        // valid after this line.
        ctrl.reset();
    }
    CreeCtrl();
    ctrl->AvantDemarrage();
    EXPECT_EQ(ctrl->DonneRestaurationsEnAttente(), std::vector<std::string>{"Dictionnaires"});
}

TEST_F(FixtureCtrlApp, TestDePerformanceEcritLesStatistiquesEtQuitte) {
    MetsLangues(3);
    const auto entree = Dossier() / "entree.txt";
    const auto sortie = Dossier() / "sortie.txt";
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // the file closed before the controller reads it.
    std::ofstream(entree) << "Les chat dorment. Il pleu!\n";
    std::vector<std::string> corriges;
    // Takes the place of the correction without window: it keeps the text it receives, writes
    // fixed statistics to the path it is given and reports success. The list is captured by
    // reference, so it must outlive the run.
    corrigeSansFenetre = [&corriges](const UniChaine& texte, const std::string& chemin, std::string*) {
        corriges.push_back(texte.EnUTF8());
        std::ofstream(chemin) << "<stats>\n\t<phrases>2</phrases>\n</stats>\n";
        return true;
    };
    CtrlApp& ctrl =
        Demarre({"Quillane", "-TestDePerformance", entree.string(), "-FichierSortie", sortie.string()});
    // The run takes the place of the usual last step, "restauration".
    EXPECT_EQ(ctrl.DonneEtapes().back(), "test performance");
    EXPECT_TRUE(ctrl.EstEnFin());
    EXPECT_TRUE(ctrl.DonneAppli()->EstTestPerformance());
    // The corrector got the file's text once, and its statistics are the output.
    EXPECT_EQ(corriges, std::vector<std::string>{"Les chat dorment. Il pleu!\n"});
    std::ifstream flux(sortie);
    std::stringstream contenu;
    contenu << flux.rdbuf();
    EXPECT_NE(contenu.str().find("<phrases>2</phrases>"), std::string::npos) << contenu.str();
    EXPECT_EQ(moteur.appelsFinalise, 1); // full shutdown after the run
}

TEST_F(FixtureCtrlApp, TestDePerformanceSansEntreeSortEnErreur) {
    MetsLangues(3);
    const auto sortie = Dossier() / "sortie.txt";
    ::testing::internal::CaptureStderr();
    // The input file is never created, so reading it must fail. The start has to happen between
    // the capture and its reading, since GetCapturedStderr also ends the capture.
    CtrlApp& ctrl = Demarre({"Quillane", "-TestDePerformance", (Dossier() / "absente.txt").string(),
                             "-FichierSortie", sortie.string()});
    const std::string erreurs = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ctrl.EstEnFin());
    // A script must see that nothing was measured; the reason goes to the terminal, not to a dialog.
    EXPECT_EQ(ctrl.DonneCodeSortie(), 1);
    EXPECT_NE(erreurs.find("absente.txt"), std::string::npos) << erreurs;
    EXPECT_FALSE(std::filesystem::exists(sortie));
    EXPECT_TRUE(afficheur.alertes.empty());
}

// A signal that comes while the engine loads (the loop turns then) ends the run before it measured
// anything: not a success for its script, which reads 128 + the signal.
TEST_F(FixtureCtrlApp, TestDePerformanceArreteParUnSignalAvantSonAnalyseSortEnErreur) {
    MetsLangues(3);
    const auto entree = Dossier() / "entree.txt";
    std::ofstream(entree) << "Texte.\n";
    CtrlApp& ctrl = CreeCtrl(
        {"Quillane", "-TestDePerformance", entree.string(), "-FichierSortie", (Dossier() / "sortie.txt").string()});
    // ApresDemarrage is not called, so the signal finds the run requested but not yet made.
    ctrl.AvantDemarrage();
    ::testing::internal::CaptureStderr();
    ctrl.TermineSurSignal(SIGTERM);
    const std::string erreurs = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ctrl.EstEnFin());
    // With SIGTERM at 15, as on Linux, the script reads 143.
    EXPECT_EQ(ctrl.DonneCodeSortie(), 128 + SIGTERM);
    EXPECT_NE(erreurs.find("SIGTERM"), std::string::npos) << erreurs;
}

TEST_F(FixtureCtrlApp, TestDePerformanceSansLangueQuitte) {
    MetsLangues(0);
    const auto entree = Dossier() / "entree.txt";
    const auto sortie = Dossier() / "sortie.txt";
    std::ofstream(entree) << "Texte.\n";
    CtrlApp& ctrl =
        Demarre({"Quillane", "-TestDePerformance", entree.string(), "-FichierSortie", sortie.string()});
    // An ordinary start without a language stays open with its reduced menus; a performance run
    // has no one to close it, so it must end by itself.
    EXPECT_TRUE(ctrl.EstEnFin());
    EXPECT_FALSE(std::filesystem::exists(sortie));
}

TEST_F(FixtureCtrlApp, LigneDeCommandeMalFormeeEstIgnoree) {
    MetsLangues(3);
    const auto entree = Dossier() / "entree.txt";
    std::ofstream(entree) << "Texte.\n";
    // The same two options as in the runs above, but in the other order: they do not start a
    // performance run, and the application opens normally.
    CtrlApp& ctrl = Demarre({"Quillane", "-FichierSortie", "x", "-TestDePerformance", entree.string()});
    EXPECT_FALSE(ctrl.EstEnFin());
    EXPECT_EQ(ctrl.DonneEtapes().back(), "restauration");
}

// ---- Quit

class FenetreEssai : public IFenetreQuittable {
public:
    explicit FenetreEssai(bool accepte) : accepte(accepte) {}
    bool AccepteDeFermerPourQuitter() override {
        // Counted so that a test can tell which windows were asked, and how often.
        ++demandes;
        return accepte;
    }
    void FermePourQuitter() override { fermee = true; }
    bool accepte;
    int demandes = 0;
    bool fermee = false;
};

TEST_F(FixtureCtrlApp, QuitterAttendLaFenetreQuiRefuse) {
    MetsLangues(3);
    CtrlApp& ctrl = Demarre();
    // The refusing window sits in the middle, to show that the questions stop there and later
    // resume after it.
    FenetreEssai premiere(true), refusante(false), derniere(true);
    ctrl.AjouteFenetreQuittable(&premiere);
    ctrl.AjouteFenetreQuittable(&refusante);
    ctrl.AjouteFenetreQuittable(&derniere);

    ctrl.Quitte();
    EXPECT_TRUE(ctrl.EstTerminaisonEnAttente());
    EXPECT_FALSE(ctrl.EstEnFin());
    EXPECT_EQ(derniere.demandes, 0);
    // A second request while one is pending gets "later" and asks no window again: the count of
    // the first window is still 1 below.
    EXPECT_EQ(ctrl.DemandeTerminaison(), CtrlApp::kTerminaisonPlusTard); // still waiting

    // The late yes resumes the round: the last window is asked, the first is not asked twice, and
    // the three are closed, the one that had refused included.
    ctrl.RepondsTerminaison(true);
    EXPECT_EQ(premiere.demandes, 1);
    EXPECT_EQ(derniere.demandes, 1);
    EXPECT_TRUE(ctrl.EstEnFin());
    EXPECT_TRUE(premiere.fermee && refusante.fermee && derniere.fermee);
}

TEST_F(FixtureCtrlApp, UneFenetreQuiRefuseFinalementLaisseLApplicationOuverte) {
    MetsLangues(3);
    CtrlApp& ctrl = Demarre();
    FenetreEssai refusante(false);
    ctrl.AjouteFenetreQuittable(&refusante);
    ctrl.Quitte();
    // A late no drops the pending quit altogether, so nothing is left waiting and no window is
    // closed.
    ctrl.RepondsTerminaison(false);
    EXPECT_FALSE(ctrl.EstTerminaisonEnAttente());
    EXPECT_FALSE(ctrl.EstEnFin());
    EXPECT_FALSE(refusante.fermee);
}

TEST_F(FixtureCtrlApp, QuitterPendantUneMiseAJourDemande) {
    MetsLangues(3);
    CtrlApp& ctrl = Demarre();
    afficheur.alertes.clear(); // the start-up window's
    miseAJour.enCours = true;
    // The reply the alert will give. The button set must be 128 and 512 together, that is 640; 512
    // cancels the quit, and 128, tried below, lets it go on at once.
    afficheur.reponse = 512;
    EXPECT_EQ(ctrl.DemandeTerminaison(), CtrlApp::kTerminaisonAnnulee);
    ASSERT_EQ(afficheur.alertes.size(), 1u);
    EXPECT_EQ(afficheur.alertes[0].boutons.jeu, 128u | 512u);
    EXPECT_NE(afficheur.alertes[0].Titre().find("mise à jour"), std::string::npos);
    afficheur.reponse = 128;
    EXPECT_EQ(ctrl.DemandeTerminaison(), CtrlApp::kTerminaisonMaintenant);
}

TEST_F(FixtureCtrlApp, QuitterEcritLesReglages) {
    MetsLangues(3);
    CtrlApp& ctrl = Demarre();
    ctrl.DonneAppli()->DonnePrefs()->MetsValeurUtilisateur(UniChaine("essaiQuitter"), sdd::Valeur(7));
    ctrl.Quitte();
    // Fatal, because the settings file is worth reading only once the quit has gone through.
    ASSERT_TRUE(ctrl.EstEnFin());
    std::ifstream flux(Dossier() / "config" / "tolvane" / "com.tolvane.Quillane.json");
    std::stringstream contenu;
    contenu << flux.rdbuf();
    EXPECT_NE(contenu.str().find("essaiQuitter"), std::string::npos);
}

} // namespace
