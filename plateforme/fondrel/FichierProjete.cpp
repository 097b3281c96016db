/*
 * Maps a whole regular file read-only and gives the mapping a single owner. The constructor opens,
 * checks and maps the file, then closes the descriptor, which the mapping does not need. Moves
 * hand the address and size over together, and Libere unmaps them.
 */
#include "fondrel/FichierProjete.h"

#include "fondrel/Fichier.h"
#include "fondrel/UniChaine.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace sdd {

FichierProjete::FichierProjete(const UniChemin& chemin, eAcces acces, bool suitLiens) {
    int fd;
    do
        fd = ::open(chemin.Natif().c_str(), O_RDONLY | O_CLOEXEC | (suitLiens ? 0 : O_NOFOLLOW));
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        LanceErreurFichier("Lecture du fichier impossible", chemin, errno);
    struct stat etat {};
    if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        const int erreur = errno;
        ::close(fd);
        LanceErreurFichier("Ce n'est pas un fichier ordinaire", chemin, erreur);
    }
    // mmap refuses a length of zero, so an empty file keeps a null pointer and a size of 0.
    if (etat.st_size > 0) {
        const auto taille = static_cast<std::size_t>(etat.st_size);
        void* adresse = ::mmap(nullptr, taille, PROT_READ, MAP_SHARED | (acces == eAcces::kPeuple ? MAP_POPULATE : 0),
                               fd, 0);
        if (adresse == MAP_FAILED) {
            // Saved first, because close may change errno.
            const int erreur = errno;
            ::close(fd);
            LanceErreurFichier("Projection du fichier impossible", chemin, erreur);
        }
        monDebut = static_cast<const char*>(adresse);
        maTaille = taille;
        // Only advice to the kernel: the mapping works the same if it is ignored.
        if (acces == eAcces::kSequentiel)
            ::madvise(adresse, taille, MADV_SEQUENTIAL);
    }
    ::close(fd);
}

FichierProjete::FichierProjete(FichierProjete&& autre) noexcept
    : monDebut(std::exchange(autre.monDebut, nullptr)), maTaille(std::exchange(autre.maTaille, 0)) {}

FichierProjete& FichierProjete::operator=(FichierProjete&& autre) noexcept {
    // Without this test, a self-assignment would unmap the very view it has to keep.
    if (this != &autre) {
        Libere();
        monDebut = std::exchange(autre.monDebut, nullptr);
        maTaille = std::exchange(autre.maTaille, 0);
    }
    return *this;
}

FichierProjete::~FichierProjete() {
    Libere();
}

void FichierProjete::Libere() noexcept {
    if (monDebut)
        ::munmap(const_cast<char*>(monDebut), maTaille);
    monDebut = nullptr;
    maTaille = 0;
}

void FichierProjete::Peuple() const {
    if (!monDebut)
        return;
#ifdef MADV_POPULATE_READ
    if (::madvise(const_cast<char*>(monDebut), maTaille, MADV_POPULATE_READ) == 0)
        return;
#endif
    // Older kernels: one read a page.
    const long page = ::sysconf(_SC_PAGESIZE);
    volatile char somme = 0;
    // The volatile sum keeps the compiler from dropping the reads. With pages of 4096, a file of
    // 10000 bytes is touched at 0, 4096 and 8192.
    for (std::size_t i = 0; i < maTaille; i += static_cast<std::size_t>(page > 0 ? page : 4096))
        somme = static_cast<char>(somme + monDebut[i]);
}

} // namespace sdd
