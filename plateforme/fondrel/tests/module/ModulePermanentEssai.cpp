// A plug-in that holds a permanent object: the test loads it, makes the object, unloads it, and sees
// whether the object went with it.

#include "fondrel/Permanent.h"

namespace {

struct ObjetSuivi {
    explicit ObjetSuivi(void (*surFin)()) : fSurFin(surFin) {}
    ~ObjetSuivi() { fSurFin(); }
    void (*fSurFin)();
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void CreeObjetPermanent(void (*surFin)()) {
    static ObjetSuivi* objet = sdd::Permanent(new ObjetSuivi(surFin));
    (void)objet;
}

extern "C" __attribute__((visibility("default"))) bool ModuleEstLeProgramme() {
    return sdd::EstDansLeProgramme();
}
