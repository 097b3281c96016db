#include "fondrel/MiseDeCote.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace sdd {

namespace {

std::string Horodatage() {
    std::time_t maintenant = std::time(nullptr);
    std::tm local{};
    localtime_r(&maintenant, &local);
    char texte[32];
    std::strftime(texte, sizeof texte, "%Y%m%d-%H%M%S", &local);
    return texte;
}

// rename without replacing: 0, or the error code (EEXIST when the name is taken).
int RenommeSansRemplacer(const std::string& source, const std::string& cible) {
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, cible.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot refuse to replace: look first (a narrow race, only there).
    struct stat etat;
    if (::lstat(cible.c_str(), &etat) == 0)
        return EEXIST;
    return std::rename(source.c_str(), cible.c_str()) == 0 ? 0 : errno;
}

} // namespace

std::string MetsFichierDeCote(const std::string& cheminNatif, int* erreur) {
    const std::string base = cheminNatif + ".endommage-" + Horodatage();
    int resultat = EEXIST;
    for (int n = 1; n < 1000 && resultat == EEXIST; ++n) {
        const std::string cible = n == 1 ? base : base + "-" + std::to_string(n);
        resultat = RenommeSansRemplacer(cheminNatif, cible);
        if (resultat == 0)
            return cible;
    }
    if (erreur)
        *erreur = resultat;
    return {};
}

} // namespace sdd
