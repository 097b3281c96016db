/*
 * Tests a path with one stat call, which follows links; a failed call refuses it.
 */
#include "ConfianceModule.h"

#include <sys/stat.h>
#include <unistd.h>

bool FichierDeConfiance(const std::string& chemin) {
    struct stat etat {};
    if (::stat(chemin.c_str(), &etat) != 0)
        return false;
    return (etat.st_uid == 0 || etat.st_uid == ::geteuid()) && (etat.st_mode & S_IWOTH) == 0;
}
