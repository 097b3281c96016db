/*
 * Holds an exclusive flock on a hidden file beside the dictionary for as long as a VerrouDicoPerso
 * lives, and takes a file's stamp from stat so that two moments can be compared.
 */
#include "lexivor/dicoperso/VerrouDicoPerso.h"

#include "fondrel/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lexivor::dicoperso {

VerrouDicoPerso::VerrouDicoPerso(const std::string& cheminFichier) {
    const std::filesystem::path chemin(cheminFichier);
    const std::string verrou =
        (chemin.parent_path() / ("." + chemin.filename().string() + ".verrou")).string();
    monFd = ::open(verrou.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (monFd < 0)
        throw sdd::exceptions::ErreurFichier(UniChaine::DepuisUTF8(std::strerror(errno)), UniChaine::DepuisUTF8(verrou), errno);
    while (::flock(monFd, LOCK_EX) != 0) {
        if (errno == EINTR)
            continue;
        // Saved before close, which may change errno.
        const int erreur = errno;
        ::close(monFd);
        monFd = -1;
        throw sdd::exceptions::ErreurFichier(UniChaine::DepuisUTF8(std::strerror(erreur)), UniChaine::DepuisUTF8(verrou), erreur);
    }
}

VerrouDicoPerso::~VerrouDicoPerso() {
    // Closing the descriptor releases the lock; the lock file itself stays on disk for the next
    // writer.
    if (monFd >= 0)
        ::close(monFd);
}

EmpreinteDisque DonneEmpreinte(const std::string& chemin) {
    EmpreinteDisque e;
    struct stat etat {};
    // Any failure of stat, not just a missing file, leaves existe false and the other fields at
    // zero.
    if (::stat(chemin.c_str(), &etat) != 0)
        return e;
    e.existe = true;
    e.appareil = etat.st_dev;
    e.inode = etat.st_ino;
    e.taille = static_cast<unsigned long long>(etat.st_size);
    e.secondes = etat.st_mtim.tv_sec;
    e.nanosecondes = etat.st_mtim.tv_nsec;
    return e;
}

} // namespace lexivor::dicoperso
