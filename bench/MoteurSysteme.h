#pragma once

// The engine on the system's dictionaries and works, loaded once per measure program, then what the
// measures want warm (derived tables, word lists …), whose one-time cost is reported under its label.

#include "lexivor/Lexivor.h"

#include <chrono>
#include <cstdio>
#include <functional>

inline void ChargeMoteurSysteme(const char* libelle, const std::function<void()>& prepare) {
    static const bool charge = [&] {
        lexivor::MetsDossiersDonnees({});
        TableErreursChargement erreurs;
        lexivor::InitLib(kMasqueLangues, true, erreurs);
        const auto debut = std::chrono::steady_clock::now();
        if (prepare)
            prepare();
        std::fprintf(stderr, "%s : %.1f ms\n", libelle,
                     std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count());
        return true;
    }();
    (void)charge;
}
