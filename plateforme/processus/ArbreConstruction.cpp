/*
 * Resolves the program's path, symbolic links included, then looks for a build tree from its
 * parent folder; an empty or unresolvable path gives false.
 */
#include "processus/ArbreConstruction.h"

#include "fondrel/EmplacementsProgramme.h"

#include <filesystem>

bool EstDansArbreDeConstruction(const std::string& executable) {
    if (executable.empty())
        return false;
    std::error_code erreur;
    const std::filesystem::path programme = std::filesystem::weakly_canonical(executable, erreur);
    if (erreur)
        return false;
    return sdd::DonneArbreConstruction(programme.parent_path().string()).has_value();
}
