#pragma once

// The reopen event ('aevt'/'rapp') sent to the running login agent, after which it reads its settings
// domain and its menu file again. On the bus it is a call requete("aevt", "rapp", {}) of the agent's
// interface, sent without waiting for a reply and without starting an agent that does not run.

#include "application/HoteAppli.h"

#include <QDBusConnection>


// Sends the event to the agent's name, or, with `parProcessus`, to the connection of the process
// that owns it now (the event then reaches that very process even if another takes the name). 0 when
// sent, kReouvertureAgentAbsent, or another negative code when the bus refused the message.
int EnvoieReouvertureAgent(bool parProcessus, QDBusConnection connexion = QDBusConnection::sessionBus());
