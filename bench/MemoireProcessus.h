#pragma once

// The resident memory of the benchmark's own process, read from /proc.

#include <fstream>
#include <string>

namespace bench {

// In MB; 0 when it cannot be read.
inline double MemoireResidente() {
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    while (std::getline(statut, ligne))
        if (ligne.rfind("VmRSS:", 0) == 0)
            return std::stod(ligne.substr(6)) / 1024.0;
    return 0;
}

} // namespace bench
