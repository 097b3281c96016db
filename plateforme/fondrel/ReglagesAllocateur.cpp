#include "fondrel/ReglagesAllocateur.h"

#include <unistd.h>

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
        execv("/proc/self/exe", argv);
    // Not started again: the program goes on with the allocator's defaults.
    unsetenv(kMarque);
    unsetenv("GLIBC_TUNABLES");
#endif
}

} // namespace sdd
