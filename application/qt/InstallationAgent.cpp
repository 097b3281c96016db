/*
 * Decides from the callbacks' answers whether this copy's agent has to be registered and started.
 * The tests go from the build-tree hold to the running process, then to the shipped agent, and the
 * first that settles the matter returns.
 */
#include "application/qt/InstallationAgent.h"

#include <cstdio>
#include <exception>

namespace {

// Swallows the exception after printing it, so a failed registration does not prevent the launch;
// kInstalle therefore means both steps were attempted, not that they succeeded.
template <class Fonction, class... Args>
void Essaie(const char* quoi, const Fonction& action, Args&&... args) {
    if (!action)
        return;
    try {
        action(std::forward<Args>(args)...);
    } catch (const std::exception& erreur) {
        std::fprintf(stderr, "Quillane: %s: %s\n", quoi, erreur.what());
    }
}

} // namespace

ResultatAgent InstalleEtLanceAgentQuillane(const ActionsAgent& actions) {
    if (actions.retenuParLaConstruction)
        return ResultatAgent::kConstruction;
    bool enExecution = false;
    const int pid = actions.donnePidAgent ? actions.donnePidAgent() : 0;
    if (pid > 0) {
        enExecution = true;
        // If either path is empty the two cannot be compared, and the running agent is taken for
        // this copy's.
        const std::string enCours = actions.donneExecutable ? actions.donneExecutable(pid) : std::string();
        // Another copy's agent: it must not start at login any more.
        if (!actions.executableAgent.empty() && !enCours.empty() && enCours != actions.executableAgent) {
            enExecution = false;
            Essaie("agent", actions.desactiveDemarrageAgent);
        }
    }
    if (enExecution)
        return ResultatAgent::kDejaEnExecution;

    if (actions.executableAgent.empty())
        return ResultatAgent::kSansAgent;
    Essaie("démarrage de l’agent", actions.activeDemarrageAgent, actions.executableAgent);
    Essaie("lancement de l’agent", actions.lanceAgent, actions.executableAgent);
    return ResultatAgent::kInstalle;
}
