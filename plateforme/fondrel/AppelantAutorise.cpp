/*
 * Compares a bus peer's uid with a local one, refusing negative values before the unsigned
 * comparison.
 */
#include "fondrel/AppelantAutorise.h"

#include <unistd.h>

bool EstAppelantAutorise(long long uidAppelant, uid_t uidLocal) {
    return uidAppelant >= 0 && static_cast<unsigned long long>(uidAppelant) == uidLocal;
}

bool EstAppelantAutorise(long long uidAppelant) {
    return EstAppelantAutorise(uidAppelant, getuid());
}
