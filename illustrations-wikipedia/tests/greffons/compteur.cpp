// A parser plug-in that counts its live references and says every address is an article named
// "Compteur": enough to see which interface a page holds and that the others were released.
#include "illustrations-wikipedia/IParserWikipedia.h"

namespace {
struct Instance {
    const IParserWikipedia* table;
    int references;
};
int gReferences = 0;

std::int32_t Query(void* soi, OctetsUUID interface, void** instance) {
    if (!(interface == kUUIDInterfaceParserWikipedia)) {
        *instance = nullptr;
        return kResultatSansInterface;
    }
    ++gReferences;
    ++static_cast<Instance*>(soi)->references;
    *instance = soi;
    return kResultatOK;
}
std::uint32_t Ajoute(void* soi) {
    ++gReferences;
    return static_cast<std::uint32_t>(++static_cast<Instance*>(soi)->references);
}
std::uint32_t Relache(void* soi) {
    --gReferences;
    auto* moi = static_cast<Instance*>(soi);
    const int restantes = --moi->references;
    if (restantes == 0)
        delete moi;
    return static_cast<std::uint32_t>(restantes);
}
bool Oui(void*, const UniChaine&) { return true; }
bool Non(void*, const UniChaine&) { return false; }
UniChaine Nom(void*, const UniChaine&) { return UniChaine(u"Compteur"); }
void Hotes(void*, const UniChaine&, const UniChaine&, const UniChaine&) {}
void Langue(void*, bool) {}
const IParserWikipedia kTable{nullptr, Query,   Ajoute,  Relache, nullptr, nullptr, nullptr, nullptr, Non,
                              Oui,     Non,     Non,     Non,     Nom,     Hotes,   nullptr, Langue,  Langue};
} // namespace

extern "C" __attribute__((visibility("default"))) void* LectorelCreeInstance(const OctetsUUID*) {
    ++gReferences;
    return new Instance{&kTable, 1};
}
extern "C" __attribute__((visibility("default"))) int ReferencesVivantes() { return gReferences; }
