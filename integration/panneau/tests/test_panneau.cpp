// The connectors' pane in the installation assistant, offscreen: the assistant loads the built pane, the
// pane loads the built view module under the assistant's target prefix (a folder of the test's), and
// the view's search reads a made-up machine (the assistant's machine root) while the executor that
// installs serves on the test run's session bus over the same machine, whose unopkg is the made-up one.

#include "ApplicationGraphiqueEssai.h"
#include "InstallationFactice.h"

#include "AssistantInstallation.h"
#include "ConfianceModule.h"
#include "PanneauRaccordel.h"
#include "brindel/executeur/IAExecuteurAction.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QSignalSpy>

#include <cstdlib>

namespace {

// Turns the event loop until `condition` holds (at most 60 s); whether it does.
template <class Condition>
bool Attends(Condition condition) {
    const QDeadlineTimer delai(60000);
    while (!condition() && !delai.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so that a condition met in the last turn counts even when the time is up.
    return condition();
}

// SetUp prepares the machine, the module and the executor, but no assistant. A test can thus
// change the files before Montre, which makes the assistant load its pane and the pane look for
// its module.
class PanneauEssai : public InstallationFactice {
protected:
    void SetUp() override {
        // googletest still runs TearDown after this skip, with `assistant` and `executeur` null,
        // which reset() accepts.
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "pas de bus de session";
        InstallationFactice::SetUp();
        AssureApplicationGraphique();
        CreeDebian("4:7.4.7-1");
        Ecris(racine / "var/lib/dpkg/status", "Package: libreoffice-writer-nogui\nStatus: install ok installed\n"
                                              "Version: 4:7.4.7-1\n\n");
        CreeInstallation(racine / "opt/libreoffice7.6", "BuildVersion=7.6.4.1");
        prefixe = racine / "prefixe";
        module = prefixe / "lib/quillane" / kNomModuleVueIntegrateur;
        fs::create_directories(module.parent_path());
        // A copy, so that tests can remove the module or change its mode without touching the
        // built one.
        fs::copy_file(CHEMIN_MODULE_VUE, module);
        executeur = std::make_unique<IAExecuteurAction>(environnement);
        ASSERT_TRUE(executeur->enregistre(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("brindel-executeur"))));
    }
    void TearDown() override {
        // The order matters: the assistant goes before the executor that serves it, and the
        // executor before the bus connection it is registered on.
        assistant.reset();
        executeur.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("brindel-executeur"));
        InstallationFactice::TearDown();
    }
    // The assistant shown, on the pane's page.
    void Montre(bool installationReussie = true) {
        assistant = std::make_unique<AssistantInstallation>(prefixe.string(), fs::path(CHEMIN_PANNEAU).parent_path().string(),
                                                            installationReussie, racine.string());
        // A second loadable "Panneau*.so" beside the built pane would fail here.
        ASSERT_EQ(assistant->panneaux().size(), 1u);
        // PanneauInstallateur is not the first base of PanneauRaccordel, so the cast shifts the
        // pointer; it holds because the one plug-in expected here is that pane.
        panneau = static_cast<PanneauRaccordel*>(assistant->panneaux().front());
        assistant->resize(640, 420);
        assistant->show();
    }
    // The pane's page is added before the closing page, so its id comes first.
    int PagePanneau() const { return assistant->pageIds().front(); }
    bool SurLaFin() { return Attends([&] { return assistant->currentId() == assistant->pageFin(); }); }
    // The view found the machine's word processors.
    void AttendsRecherche() {
        ASSERT_NE(panneau->ctrlIntegration(), nullptr);
        // The spy records just the signals sent after it is made: call this right after the pane
        // is entered, before the event loop can finish the search.
        QSignalSpy recherche(panneau->ctrlIntegration()->view(), SIGNAL(rechercheTerminee()));
        ASSERT_TRUE(recherche.wait(60000));
    }
    int Ajouts() const {
        int ajouts = 0;
        // Each comparison adds 0 or 1: a call whose second word is "add" adds 1, and a call of one
        // word adds 0 without reading argv[1].
        for (const std::vector<std::string>& argv : Appels())
            ajouts += argv.size() > 1 && argv[1] == "add";
        return ajouts;
    }

    fs::path prefixe;
    fs::path module;
    std::unique_ptr<IAExecuteurAction> executeur;
    std::unique_ptr<AssistantInstallation> assistant;
    // Borrowed from `assistant`, and valid until that is reset or Montre makes another.
    PanneauRaccordel* panneau = nullptr;
};

TEST_F(PanneauEssai, SansModuleLePanneauSIgnore) {
    fs::remove(module);
    Montre();
    EXPECT_TRUE(SurLaFin());
    // willEnterPane returned before dlopen, and didEnterPane moved on for lack of a view.
    EXPECT_EQ(panneau->chargements(), 0);
}

TEST_F(PanneauEssai, InstallationEchoueeLePanneauSIgnore) {
    Montre(false);
    EXPECT_TRUE(SurLaFin());
    // willEnterPane loads the module without looking at the installation's result; didEnterPane is
    // what checks it and skips.
    EXPECT_EQ(panneau->chargements(), 1);
}

TEST_F(PanneauEssai, UnModuleModifiableParAutruiEstRefuse) {
    // First the file is writable by others, then its folder. The mode is put back after each
    // round, so the second refusal is due to the folder alone.
    for (const fs::path& chemin : {module, module.parent_path()}) {
        fs::permissions(chemin, fs::perms::others_write, fs::perm_options::add);
        Montre();
        EXPECT_TRUE(SurLaFin()) << chemin;
        EXPECT_EQ(panneau->chargements(), 0) << chemin;
        EXPECT_EQ(panneau->ctrlIntegration(), nullptr);
        fs::permissions(chemin, fs::perms::others_write, fs::perm_options::remove);
    }
    // With its mode restored the file passes again, so the added bit was what refused it.
    EXPECT_TRUE(FichierDeConfiance(module.string()));
}

TEST_F(PanneauEssai, SansTraitementDeTexteIgnoreEnAvantResteEnArriere) {
    fs::remove_all(racine / "usr");
    fs::remove_all(racine / "opt");
    Montre();
    EXPECT_TRUE(SurLaFin());
    // back() changes page at once and starts a new search, this time with the backward direction
    // recorded.
    assistant->back();
    ASSERT_EQ(assistant->currentId(), PagePanneau());
    AttendsRecherche();
    // A skip would wait in gotoNextPane's zero timer; this turn of the loop lets it happen, so
    // that the next check would catch it.
    QCoreApplication::processEvents();
    EXPECT_EQ(assistant->currentId(), PagePanneau()) << "entered backward, the pane stays";
    EXPECT_EQ(panneau->chargements(), 1);
}

TEST_F(PanneauEssai, ToutDecocherEteintLaCaseEtRienNeSInstalle) {
    Montre();
    AttendsRecherche();
    QCheckBox* boite = panneau->caseEffectuerIntegrations();
    EXPECT_TRUE(boite->isChecked()) << "what lacks a connector is offered checked";
    // Changes the view, not the box: the box follows through the view's signal and observeValeur.
    panneau->ctrlIntegration()->cocher(false);
    EXPECT_FALSE(boite->isChecked());
    assistant->next();
    // With the box unchecked shouldExitPane agrees at once, so the page has changed by the time
    // next() returns.
    EXPECT_EQ(assistant->currentId(), assistant->pageFin());
    EXPECT_EQ(Ajouts(), 0);
}

TEST_F(PanneauEssai, LaCaseCocheeInstalleParLExecuteurPuisPasseALaSuite) {
    Montre();
    AttendsRecherche();
    QCheckBox* boite = panneau->caseEffectuerIntegrations();
    // The other way round from the previous test: the box changes first and the view follows
    // through cocher.
    boite->setChecked(false);
    EXPECT_TRUE(panneau->ctrlIntegration()->aucuneApplicationCochee()) << "the box clears every application";
    boite->setChecked(true);
    EXPECT_TRUE(panneau->ctrlIntegration()->aAuMoinsUneApplicationCochee());

    const fs::path image = fs::path(BRINDEL_DOSSIER_ESSAIS) / "panneau-raccordel.png";
    ASSERT_TRUE(assistant->grab().save(QString::fromStdString(image.string())));

    // shouldExitPane starts the integration and answers false, so this next() leaves the page as
    // it is; the later move comes from termine().
    assistant->next();
    EXPECT_EQ(assistant->currentId(), PagePanneau()) << "the pane waits for the installation";
    ASSERT_TRUE(SurLaFin());
    EXPECT_EQ(Ajouts(), 2) << "one installation per checked application, by the executor";

    assistant->back();
    EXPECT_EQ(assistant->currentId(), PagePanneau());
    // Entering again starts a second search in the view already there, hence a count of loads that
    // stays at 1.
    AttendsRecherche();
    EXPECT_EQ(panneau->chargements(), 1) << "the module is loaded once per pane";
}

} // namespace
