// A plug-in whose instance answers no interface: QueryInterface fails. Counts its live references so
// that the test sees the instance released.
#include "illustrations-wikipedia/IParserWikipedia.h"

namespace {
struct Instance {
    const IParserWikipedia* table;
};
int gReferences = 0;

std::int32_t Query(void*, OctetsUUID, void** instance) {
    *instance = nullptr;
    return kResultatSansInterface;
}
std::uint32_t Ajoute(void*) { return static_cast<std::uint32_t>(++gReferences); }
std::uint32_t Relache(void* soi) {
    if (--gReferences == 0)
        delete static_cast<Instance*>(soi);
    return static_cast<std::uint32_t>(gReferences);
}
const IParserWikipedia kTable{nullptr, Query, Ajoute, Relache};
} // namespace

extern "C" __attribute__((visibility("default"))) void* LectorelCreeInstance(const OctetsUUID*) {
    ++gReferences;
    return new Instance{&kTable};
}
extern "C" __attribute__((visibility("default"))) int ReferencesVivantes() { return gReferences; }
