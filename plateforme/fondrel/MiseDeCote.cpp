/*
 * Renames a file to a timestamped name beside it, trying further names while the target is taken.
 * MetsFichierDeCote chooses the names and retries on EEXIST alone; RenommeSansRemplacer tries
 * three ways of renaming in turn, falling back only on errors that mean the method is not
 * supported.
 */
#include "fondrel/MiseDeCote.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

} // namespace

int RenommeSansRemplacer(const std::string& source, const std::string& cible) {
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, cible.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // link refuses a taken name as well; the old name then goes.
    if (::link(source.c_str(), cible.c_str()) == 0)
        return ::unlink(source.c_str()) == 0 ? 0 : errno;
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)
        return errno;
    struct stat etat;
    // lstat does not follow links, so even a dangling symbolic link counts as a taken name.
    if (::lstat(cible.c_str(), &etat) == 0)
        return EEXIST;
    return std::rename(source.c_str(), cible.c_str()) == 0 ? 0 : errno;
}

std::string MetsFichierDeCote(const std::string& cheminNatif, int* erreur) {
    const std::string base = cheminNatif + ".endommage-" + Horodatage();
    int resultat = EEXIST;
    // The initial EEXIST lets the first pass run. Numbered names go from "-2" to "-999"; after
    // that EEXIST itself is reported.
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
