/*
 * Reads the process's resident size from Linux's /proc and asks glibc to release free heap memory.
 */
#include "fondrel/MemoireProcessus.h"

#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace sdd {

std::uint64_t DonneMemoireResidente() {
    std::ifstream statm("/proc/self/statm");
    long taille = 0, resident = 0;
    if (!(statm >> taille >> resident) || resident < 0)
        return 0;
    // statm counts pages, not bytes: 1000 pages of 4096 bytes give 4096000.
    const long page = sysconf(_SC_PAGESIZE);
    return static_cast<std::uint64_t>(resident) * static_cast<std::uint64_t>(page > 0 ? page : 4096);
}

void RendsMemoireLibre() {
    malloc_trim(0);
}

} // namespace sdd
