#pragma once

// Peers of the session bus: a peer is served (or trusted with text) only when it runs as the same
// user. The one rule for every service of ours on the bus, the program's and the integration's.

#include <sys/types.h>

// An unknown uid (−1) is refused.
bool EstAppelantAutorise(long long uidAppelant, uid_t uidLocal);
// Against the real uid of this process.
bool EstAppelantAutorise(long long uidAppelant);
