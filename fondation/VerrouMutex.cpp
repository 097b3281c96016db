/*
 * Locks the mutex on construction, unlocks it on destruction, and skips null.
 */
#include "fondation/VerrouMutex.h"

#include "fondrel/Fils.h"

VerrouMutex::VerrouMutex(sdd::DMutex* mutex) : monMutex(mutex) {
    if (monMutex)
        monMutex->Verrouille();
}

VerrouMutex::~VerrouMutex() {
    if (monMutex)
        monMutex->Deverrouille();
}
