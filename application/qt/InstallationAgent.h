#pragma once

// The agent application at each start of the program: the agent that runs must be this copy's. An
// agent of another copy (another installation) loses its start at login; when no agent of this copy
// runs, the program's desktop entry is written again (so that the desktop knows this copy), the
// agent's start at login is written for this copy's agent, and the agent is started.
//
// What it needs of the system goes through ActionsAgent, so that every case can be followed without a
// bus or a desktop.

#include <functional>
#include <string>

struct ActionsAgent {
    // The process that owns the agent's bus name for this user; 0 when none.
    std::function<int()> donnePidAgent;
    // The executable of a process; empty when unknown.
    std::function<std::string(int pid)> donneExecutable;
    // This copy's agent; empty when this copy ships none.
    std::string executableAgent;
    std::function<void()> desactiveDemarrageAgent;
    std::function<void(const std::string& executableAgent)> activeDemarrageAgent;
    std::function<void(const std::string& executableAgent)> lanceAgent;
    std::function<void()> enregistreEntreeApplication;
};

enum class ResultatAgent {
    kDejaEnExecution, // this copy's agent runs: nothing done
    kInstalle,        // entry written, start at login written, agent started
    kSansAgent,       // this copy ships no agent: only the program's entry was written
};

// Every action may be missing (it is then skipped); a failing action (exception) is reported on the
// standard error stream and the others still run.
ResultatAgent InstalleEtLanceAgentQuillane(const ActionsAgent& actions);
