#pragma once

// The agent application at login, and the relaunch after a change of interface language.
//
// - The agent starts at login through an XDG autostart entry,
//   $XDG_CONFIG_HOME/autostart/com.tolvane.AgentQuillane.desktop; enabling writes it, disabling
//   removes it (both atomic: a reader never sees half an entry). That entry is all the program
//   writes at run time; its own desktop entry belongs to its installation.
// - A program run from its build tree writes no entry (it would start the build's agent at every
//   login, long after the build is gone) unless asked with QUILLANE_AGENT_DEPUIS_CONSTRUCTION=1 in
//   its environment.
// - After the interface language changed, the program writes it into the agent's settings, restarts
//   the agent, checks (on a timer, from any thread) that the agent's settings show it, then starts a
//   new copy of itself and quits; the new copy waits for the old process to end before going on.

#include "fondrel/UniChaine.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

inline constexpr const char* kIdentifiantAgentQuillane = "com.tolvane.AgentQuillane";

// An autostart entry of type Application that runs `arguments` (quoted as desktop entries require).
std::string DonneEntreeDemarrageSession(const UniChaine& nom, const UniChaine& commentaire,
                                        const std::vector<std::string>& arguments);
// One argument of an Exec line: quoted when it holds a reserved character; '%' doubled.
std::string CiteArgumentExec(const std::string& argument);

// ---- Agent at login
inline constexpr const char* kVariableAgentDepuisConstruction = "QUILLANE_AGENT_DEPUIS_CONSTRUCTION";
// Whether the program at `executableProgramme` may install its agent at login: always when it is
// installed; from its build tree only when kVariableAgentDepuisConstruction is "1".
bool EstAgentInstallablePour(const std::string& executableProgramme);
UniChemin DonneCheminEntreeDemarrageAgent();
// Writes the autostart entry that starts `executableAgent`; raises ErreurFichier on failure.
void ActiveDemarrageAgent(const UniChemin& executableAgent);
// Removes the entry; false when there was none.
bool DesactiveDemarrageAgent();
bool DemarrageAgentEstActif();

// ---- Relaunch
// Options of the new copy: wait for a process to end, and the update checker's settings for that launch.
inline constexpr const char* kArgAttendsFinProcessus = "-AttendsFinProcessus";
inline constexpr const char* kArgIntervalleVerificationMiseAJour = "-IntervalleVerificationMiseAJour";
inline constexpr const char* kArgVerificationMiseAJourAuDemarrage = "-VerificationMiseAJourAuDemarrage";
inline constexpr const char* kArgSansAvisMisesAJourPayantes = "-SansAvisMisesAJourPayantes";

// The argument vector of the new copy: the program, then the wait for `pidAncien`, then the update
// options (interval 0, check at start-up 1, no notice of paid upgrades 1).
std::vector<std::string> DonneArgumentsRelance(const std::string& executable, int pidAncien);
// The process the new copy must wait for (−1 when the option is absent or malformed).
int DonnePidAAttendre(const std::vector<std::string>& arguments);
// Waits until `pid` has ended, testing at most `essaisMax` times with `pause` between tests. True
// when it ended.
bool AttendsFinProcessus(int pid, int essaisMax = 3000,
                         std::chrono::milliseconds pause = std::chrono::milliseconds(200),
                         const std::function<bool(int)>& existe = nullptr);
// Starts the new copy detached, without a shell. False when it could not be started.
bool LanceRelance(const std::string& executable, int pidAncien);

// ---- Check of the agent's language
// The language the agent's settings must show before the relaunch; tried on every tick of a timer,
// possibly from another thread. Gives up after a bounded number of tries.
class VerificationLangueAgent {
public:
    enum eEtat { kInactive, kEnCours, kTrouvee, kAbandonnee };
    static constexpr int kEssaisMax = 120; // one minute at two tries a second

    // An empty `dossier` is the user's settings folder.
    explicit VerificationLangueAgent(UniChemin dossier = UniChemin(), int essaisMax = kEssaisMax);

    // Starts a new check (the count starts again).
    void Demarre(const UniChaine& langueAttendue, bool relancer);
    // One try: reads the agent's language and compares it with the expected one.
    eEtat Essaie();
    eEtat DonneEtat() const;
    UniChaine DonneLangueAttendue() const;
    bool DoitRelancer() const;

private:
    UniChemin monDossier;
    int mesEssaisMax;
    mutable std::mutex monVerrou;
    UniChaine maLangueAttendue;
    bool monRelancer = false;
    int mesEssais = 0;
    eEtat monEtat = kInactive;
};
