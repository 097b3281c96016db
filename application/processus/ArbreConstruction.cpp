#include "application/processus/ArbreConstruction.h"

#include <filesystem>

bool EstDansArbreDeConstruction(const std::string& executable) {
#if defined(QUILLANE_DOSSIER_BUILD)
    namespace fs = std::filesystem;
    if (executable.empty())
        return false;
    std::error_code erreur;
    const fs::path construction = fs::weakly_canonical(fs::path(QUILLANE_DOSSIER_BUILD), erreur);
    if (erreur || construction.empty())
        return false;
    const fs::path programme = fs::weakly_canonical(fs::path(executable), erreur);
    if (erreur)
        return false;
    // Component by component, so that "/build-2" is not inside "/build".
    auto composant = programme.begin();
    for (const fs::path& partie : construction) {
        if (partie.empty())
            continue; // the empty name after a trailing slash
        if (composant == programme.end() || *composant != partie)
            return false;
        ++composant;
    }
    return composant != programme.end();
#else
    (void)executable;
    return false;
#endif
}
