#include "fondrel/ReglagesAllocateur.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUILLANE_SOUS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUILLANE_SOUS_SANITIZER 1
#endif

namespace sdd {

namespace {

// Set only for the process started again: tells it that the settings in its environment are ours.
constexpr const char* kMarque = "QUILLANE_REGLAGES_ALLOCATEUR";

std::atomic<bool> gFinSansLiberation{false};

} // namespace

void AppliqueReglagesAllocateur(char** argv) {
#ifdef QUILLANE_SOUS_SANITIZER
    (void)argv;
#else
    if (std::getenv(kMarque)) {
        unsetenv(kMarque);
        unsetenv("GLIBC_TUNABLES");
        return;
    }
    if (std::getenv("GLIBC_TUNABLES") || !argv || !argv[0])
        return;
    if (setenv("GLIBC_TUNABLES", kReglagesAllocateur, 1) == 0 && setenv(kMarque, "1", 1) == 0)
    {
        // Started again under its own file's name, so that the process keeps the program's name (ps,
        // pkill, the desktop's process list) rather than "exe"; the link itself serves when the file was
        // replaced meanwhile.
        char chemin[PATH_MAX];
        const ssize_t longueur = readlink("/proc/self/exe", chemin, sizeof chemin - 1);
        if (longueur > 0) {
            chemin[longueur] = '\0';
            if (access(chemin, X_OK) == 0)
                execv(chemin, argv);
        }
        execv("/proc/self/exe", argv);
    }
    // Not started again: the program goes on with the allocator's defaults.
    unsetenv(kMarque);
    unsetenv("GLIBC_TUNABLES");
#endif
}

void MetsFinSansLiberation(bool oui) {
#ifdef QUILLANE_SOUS_SANITIZER
    (void)oui;
#else
    gFinSansLiberation.store(oui);
#endif
}

bool FinSansLiberation() {
    return gFinSansLiberation.load();
}

} // namespace sdd
