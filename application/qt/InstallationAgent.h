#pragma once

// The agent application at each start of the program: the agent that runs must be this copy's. An
// agent of another copy (another installation) loses its start at login; when no agent of this copy
// runs and this copy ships one, the agent's start at login is written for it and the agent is
// started. Nothing else is written: the program's own desktop entry belongs to its installation.
// A program run from its build tree leaves the system alone unless asked (see DemarrageAgent.h).
//
// What it needs of the system goes through ActionsAgent, so that every case can be followed without a
// bus or a desktop.

#include <functional>
#include <string>

struct ActionsAgent {
    // The program runs from its build tree and was not asked to install its agent: nothing is done.
    bool retenuParLaConstruction = false;
    // The process that owns the agent's bus name for this user; 0 when none.
    std::function<int()> donnePidAgent;
    // The executable of a process; empty when unknown.
    std::function<std::string(int pid)> donneExecutable;
    // This copy's agent; empty when this copy ships none.
    std::string executableAgent;
    std::function<void()> desactiveDemarrageAgent;
    std::function<void(const std::string& executableAgent)> activeDemarrageAgent;
    std::function<void(const std::string& executableAgent)> lanceAgent;
};

enum class ResultatAgent {
    kDejaEnExecution, // this copy's agent runs: nothing done
    kInstalle,        // start at login written, agent started
    kSansAgent,       // this copy ships no agent: nothing written
    kConstruction,    // run from the build tree without being asked: nothing looked at or written
};

// Every action may be missing (it is then skipped); a failing action (exception) is reported on the
// standard error stream and the others still run.
ResultatAgent InstalleEtLanceAgentQuillane(const ActionsAgent& actions);
