#include "fondrel/Permanent.h"

#include <link.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <stdexcept>

namespace sdd {

namespace {

struct ObjetALiberer {
    void* objet;
    void (*liberation)(void*);
};

// Fixed, static and trivially destroyed: it must outlive everything it frees.
constexpr std::size_t kMaxObjetsPermanents = 16;
ObjetALiberer gObjetsPermanents[kMaxObjetsPermanents];
std::size_t gNombreObjetsPermanents = 0;
std::mutex gMutexObjetsPermanents;

// Runs when a plug-in is unloaded, after its static objects' destructors; in the program, at the very
// end, where it leaves everything in place.
__attribute__((destructor)) void LibereLesObjetsPermanents() {
    if (EstDansLeProgramme())
        return;
    std::lock_guard verrou(gMutexObjetsPermanents);
    while (gNombreObjetsPermanents > 0) {
        const ObjetALiberer o = gObjetsPermanents[--gNombreObjetsPermanents];
        o.liberation(o.objet);
    }
}

}  // namespace

namespace detail {

void LibereAuDechargement(void* objet, void (*liberation)(void*)) {
    std::lock_guard verrou(gMutexObjetsPermanents);
    if (gNombreObjetsPermanents == kMaxObjetsPermanents)
        throw std::length_error("trop d’objets permanents");
    gObjetsPermanents[gNombreObjetsPermanents++] = {objet, liberation};
}

}  // namespace detail

bool EstDansLeProgramme() {
    // The program is always the first object the dynamic linker lists.
    struct Recherche {
        std::uintptr_t adresse;
        int index = 0;
        int trouve = -1;
    } recherche{reinterpret_cast<std::uintptr_t>(&EstDansLeProgramme)};
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* donnees) {
            auto& r = *static_cast<Recherche*>(donnees);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const auto& segment = info->dlpi_phdr[i];
                const std::uintptr_t debut = info->dlpi_addr + segment.p_vaddr;
                if (segment.p_type == PT_LOAD && r.adresse >= debut && r.adresse < debut + segment.p_memsz) {
                    r.trouve = r.index;
                    return 1;
                }
            }
            ++r.index;
            return 0;
        },
        &recherche);
    return recherche.trouve == 0;
}

}  // namespace sdd
