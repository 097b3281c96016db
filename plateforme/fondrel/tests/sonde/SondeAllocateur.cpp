// A program that applies the allocator's settings as Quillane does, then says what it sees: one
// "demarrage" line per start, then whether the settings are in force (the heap grown by the large step,
// eighteen busy threads sharing at most nine heaps), and what its environment now holds of them (what the
// programs it would run inherit), and the process's name.

#include "fondrel/ReglagesAllocateur.h"

#include <malloc.h>

#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The heaps eighteen threads allocating at once leave, as the allocator's report counts them (the
// default allows eight a processor).
int TasAvecDixHuitFils() {
    constexpr int kFils = 18;
    std::barrier tousAlloues(kFils + 1), mesure(kFils + 1);
    std::vector<std::thread> fils;
    for (int i = 0; i < kFils; ++i)
        fils.emplace_back([&] {
            // Volatile: a block nobody reads may be left out by the compiler, and its heap with it.
            void* volatile bloc = std::malloc(4000);
            tousAlloues.arrive_and_wait();
            mesure.arrive_and_wait();
            std::free(bloc);
        });
    tousAlloues.arrive_and_wait();
    char* texte = nullptr;
    std::size_t taille = 0;
    FILE* flux = open_memstream(&texte, &taille);
    malloc_info(0, flux);
    std::fclose(flux);
    mesure.arrive_and_wait();
    for (std::thread& f : fils)
        f.join();
    int tas = 0;
    for (const char* p = texte; (p = std::strstr(p, "<heap nr=")) != nullptr; ++p)
        ++tas;
    std::free(texte);
    return tas;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    std::ofstream(argv[1], std::ios::app) << "demarrage\n";
    sdd::AppliqueReglagesAllocateur(argv);
    // Without the settings the heap grows by 128 kB beyond a request; with them by 32 MB.
    void* bloc = std::malloc(1000);
    const bool grandPas = mallinfo2().arena >= (std::size_t{32} << 20);
    std::free(bloc);
    const bool tasPartages = TasAvecDixHuitFils() <= 9;
    const char* reglages = std::getenv("GLIBC_TUNABLES");
    const char* marque = std::getenv("QUILLANE_REGLAGES_ALLOCATEUR");
    std::string nom;
    std::getline(std::ifstream("/proc/self/comm"), nom);
    std::ofstream(argv[1], std::ios::app) << "grand pas " << (grandPas ? "oui" : "non")
                                          << "\ntas partages " << (tasPartages ? "oui" : "non")
                                          << "\nGLIBC_TUNABLES " << (reglages ? reglages : "-") << "\nmarque "
                                          << (marque ? marque : "-") << "\nnom " << nom << '\n';
    return 0;
}
