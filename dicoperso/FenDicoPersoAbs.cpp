/*
 * Keeps the one personal-dictionaries window and builds it on the first call to Global, through
 * the creation function registered beforehand; without one, Global throws ModuleAbsent. After
 * DetruisGlobal, the next Global builds a new window.
 */
#include "application/modules/FenDicoPersoAbs.h"

#include "application/FabriqueModules.h"

namespace {
FenDicoPersoAbs* theFenetre = nullptr;
FenDicoPersoAbs::FonctionCreation theCreation = nullptr;
} // namespace

void FenDicoPersoAbs::MetsFonctionCreation(FonctionCreation creation) { theCreation = creation; }

FenDicoPersoAbs* FenDicoPersoAbs::Global() {
    if (!theFenetre) {
        if (!theCreation)
            throw ModuleAbsent("dictionnaires personnels");
        theFenetre = theCreation();
    }
    return theFenetre;
}

FenDicoPersoAbs* FenDicoPersoAbs::DonneGlobalExistante() { return theFenetre; }

void FenDicoPersoAbs::DetruisGlobal() {
    delete theFenetre;
    theFenetre = nullptr;
}
