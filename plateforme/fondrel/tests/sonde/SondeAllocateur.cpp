// A program that applies the allocator's settings as Quillane does, then says what it sees: one
// "demarrage" line per start, then whether the settings are in force (the heap grown by the large step),
// and what its environment now holds of them (what the programs it would run inherit).

#include "fondrel/ReglagesAllocateur.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    std::ofstream(argv[1], std::ios::app) << "demarrage\n";
    sdd::AppliqueReglagesAllocateur(argv);
    // Without the settings the heap grows by 128 kB beyond a request; with them by 32 MB.
    void* bloc = std::malloc(1000);
    const bool grandPas = mallinfo2().arena >= (std::size_t{32} << 20);
    std::free(bloc);
    const char* reglages = std::getenv("GLIBC_TUNABLES");
    const char* marque = std::getenv("QUILLANE_REGLAGES_ALLOCATEUR");
    std::ofstream(argv[1], std::ios::app) << "grand pas " << (grandPas ? "oui" : "non")
                                          << "\nGLIBC_TUNABLES " << (reglages ? reglages : "-") << "\nmarque "
                                          << (marque ? marque : "-") << '\n';
    return 0;
}
