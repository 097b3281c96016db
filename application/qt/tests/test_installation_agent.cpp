// The agent step at start-up over the real system actions (session bus, /proc, XDG folders): what
// it may leave in the user's folders.

#include "application/dbus/DemarrageAgent.h"
#include "application/qt/InstallationAgent.h"
#include "application/qt/ServeurRequetesAppli.h"
#include "processus/ArbreConstruction.h"

#include "FixtureCtrlApp.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct CasEtape {
    const char* nom;
    bool dansLaConstruction; // the program lies in the build tree
    bool agentACote;         // an executable AgentQuillane beside it
    const char* demande;     // QUILLANE_AGENT_DEPUIS_CONSTRUCTION; nullptr: unset
    ResultatAgent resultat;
    bool entreeDemarrage; // the agent's autostart entry is written
};

TEST(EtapeAgent, NEcritQueLeDemarrageDUnAgentPresentEtJamaisDepuisLaConstructionSansDemande) {
    essai::AssureApplicationQt();
    const CasEtape cas[] = {
        {"installé sans agent", false, false, nullptr, ResultatAgent::kSansAgent, false},
        {"installé avec agent", false, true, nullptr, ResultatAgent::kInstalle, true},
        {"construction sans demande", true, true, nullptr, ResultatAgent::kConstruction, false},
        {"construction, demande autre que 1", true, true, "oui", ResultatAgent::kConstruction, false},
        {"construction avec demande", true, true, "1", ResultatAgent::kInstalle, true},
        {"construction avec demande, sans agent", true, false, "1", ResultatAgent::kSansAgent, false},
    };
    for (const CasEtape& c : cas) {
        SCOPED_TRACE(c.nom);
        essai::DossierTemporaire maison;
        essai::VariablesEnvironnement environnement;
        environnement.Mets("XDG_CONFIG_HOME", (maison.Chemin() / "config").string());
        environnement.Mets("XDG_DATA_HOME", (maison.Chemin() / "donnees").string());
        environnement.Mets(kVariableAgentDepuisConstruction, c.demande ? c.demande : "");
        if (!c.demande)
            ::unsetenv(kVariableAgentDepuisConstruction); // restored with the others

        // The program's folder: in the build tree (this test's output folder) or outside it.
        const fs::path dossierProgramme =
            c.dansLaConstruction
                ? fs::path(QUILLANE_DOSSIER_IMAGES_TESTS) / ("etape-agent-" + std::to_string(::getpid()))
                : maison.Chemin() / "bin";
        fs::remove_all(dossierProgramme);
        fs::create_directories(dossierProgramme);
        const fs::path programme = dossierProgramme / "Quillane";
        ASSERT_EQ(EstDansArbreDeConstruction(programme.string()), c.dansLaConstruction);
        if (c.agentACote) {
            // An agent that ends at once: the step starts it.
            essai::EcrisFichier(dossierProgramme / "AgentQuillane", "#!/bin/sh\nexit 0\n");
            fs::permissions(dossierProgramme / "AgentQuillane", fs::perms::owner_all);
        }

        EXPECT_EQ(InstalleEtLanceAgentQuillane(DonneActionsAgentSysteme(programme.string())), c.resultat);

        // Never the program's own desktop entry, nor anything else in the data folder.
        EXPECT_FALSE(fs::exists(maison.Chemin() / "donnees"));
        if (c.entreeDemarrage) {
            const fs::path entree =
                maison.Chemin() / "config" / "autostart" / "com.tolvane.AgentQuillane.desktop";
            ASSERT_TRUE(fs::exists(entree));
            const std::string exec =
                "\nExec=" + CiteArgumentExec((dossierProgramme / "AgentQuillane").string());
            EXPECT_NE(essai::LisFichier(entree).find(exec + "\n"), std::string::npos);
        } else {
            EXPECT_FALSE(fs::exists(maison.Chemin() / "config"));
        }
        fs::remove_all(dossierProgramme);
    }
}

} // namespace
