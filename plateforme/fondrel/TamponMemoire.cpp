/*
 * Manages a byte block with malloc, realloc and free: maTaille bytes are in use out of maCapacite
 * allocated, and maPosition marks where the next read starts. Content arrives by copying, by
 * appending or by reading a descriptor to its end. The Lis methods check the remaining bytes
 * before moving the position, and appending leaves that position alone. Assigning new content, by
 * contrast, replaces the block and returns the position to 0.
 */
#include "fondrel/TamponMemoire.h"

#include "fondrel/Exceptions.h"
#include "fondrel/Fichier.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sdd {

namespace {
constexpr std::size_t kCapaciteMinimale = 64;

UniChaine Texte(const std::string& s) {
    return UniChaine::DepuisUTF8(s);
}
} // namespace

TamponMemoire::TamponMemoire(const void* octets, std::size_t taille) {
    MetsDonnees(octets, taille);
}

TamponMemoire TamponMemoire::DepuisOctets(std::string_view octets) {
    return TamponMemoire(octets.data(), octets.size());
}

TamponMemoire::TamponMemoire(const UniChemin& chemin) {
    const std::string natif = chemin.Natif();
    int fd;
    do
        fd = ::open(natif.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        LanceErreurFichier("Lecture du fichier impossible", chemin, errno);
    // Closes the descriptor on every way out, including an exception thrown while reading.
    struct Fermeture {
        int fd;
        ~Fermeture() { ::close(fd); }
    } fermeture{fd};
    LisDescripteur(fd, chemin, std::numeric_limits<std::size_t>::max());
}

TamponMemoire TamponMemoire::DepuisDescripteur(int descripteur, const UniChemin& chemin,
                                               std::size_t tailleMaximale) {
    TamponMemoire tampon;
    // The descriptor is not closed here; it stays the caller's. Reading starts from its current
    // offset.
    tampon.LisDescripteur(descripteur, chemin, tailleMaximale);
    return tampon;
}

void TamponMemoire::LisDescripteur(int fd, const UniChemin& chemin, std::size_t tailleMaximale) {
    struct stat etat;
    if (::fstat(fd, &etat) != 0)
        LanceErreurFichier("Lecture du fichier impossible", chemin, errno);
    if (S_ISDIR(etat.st_mode))
        LanceErreurFichier("Lecture du fichier impossible", chemin, EISDIR);
    // Refuses an oversized regular file before reserving memory for it. Other kinds, such as
    // pipes, are caught by the count in the loop.
    if (S_ISREG(etat.st_mode) && static_cast<std::uintmax_t>(etat.st_size) > tailleMaximale)
        LanceErreurFichier("Lecture du fichier refusée", chemin, EFBIG);
    // The size is a hint only: the file is read until its real end.
    if (S_ISREG(etat.st_mode) && etat.st_size > 0)
        Reserve(static_cast<std::size_t>(etat.st_size) + 1);
    // Thanks to the extra byte reserved above, a 100-byte file gets a capacity of 101: after 100
    // bytes are read, the call that finds the end still has room and causes no growth.
    for (;;) {
        // Files of /proc and the like claim a size of 0.
        if (maTaille == maCapacite) {
            const std::size_t maximum = std::numeric_limits<std::size_t>::max();
            // Space must be free before each read: a request for 0 bytes would return 0 and pass
            // for the end of the file.
            Reserve(maCapacite == 0 ? 4096 : maCapacite > maximum / 2 ? maximum : maCapacite * 2);
        }
        // One byte beyond the limit is enough to know the file is too big (the size here never passes
        // the limit).
        const std::size_t permis = tailleMaximale - maTaille;
        // With a limit of 10 and 10 bytes read, this asks for 1 more: getting it means refusal,
        // getting 0 means the file fits exactly. The test on the maximum keeps permis + 1 from
        // wrapping to 0 when there is no limit.
        const std::size_t voulu =
            std::min(maCapacite - maTaille, permis < std::numeric_limits<std::size_t>::max() ? permis + 1 : permis);
        ssize_t n = ::read(fd, monBloc + maTaille, voulu);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            LanceErreurFichier("Lecture du fichier impossible", chemin, errno);
        if (n == 0)
            break;
        maTaille += static_cast<std::size_t>(n);
        if (maTaille > tailleMaximale)
            LanceErreurFichier("Lecture du fichier refusée", chemin, EFBIG);
    }
}

TamponMemoire::TamponMemoire(const TamponMemoire& autre) {
    MetsDonnees(autre.monBloc, autre.maTaille);
    // Set after MetsDonnees, which resets the position to 0.
    maPosition = autre.maPosition;
}

TamponMemoire& TamponMemoire::operator=(const TamponMemoire& autre) {
    if (this != &autre) {
        // The copy is made first, so a failed allocation leaves this buffer unchanged.
        TamponMemoire copie(autre);
        *this = std::move(copie);
    }
    return *this;
}

TamponMemoire::TamponMemoire(TamponMemoire&& autre) noexcept
    : monBloc(autre.monBloc), maTaille(autre.maTaille), maCapacite(autre.maCapacite),
      maPosition(autre.maPosition) {
    // The block now has one owner; the source becomes empty and its destructor frees a null
    // pointer, which does nothing.
    autre.monBloc = nullptr;
    autre.maTaille = autre.maCapacite = autre.maPosition = 0;
}

TamponMemoire& TamponMemoire::operator=(TamponMemoire&& autre) noexcept {
    if (this != &autre) {
        Libere();
        monBloc = autre.monBloc;
        maTaille = autre.maTaille;
        maCapacite = autre.maCapacite;
        maPosition = autre.maPosition;
        autre.monBloc = nullptr;
        autre.maTaille = autre.maCapacite = autre.maPosition = 0;
    }
    return *this;
}

TamponMemoire::~TamponMemoire() {
    Libere();
}

void TamponMemoire::Libere() noexcept {
    std::free(monBloc);
    monBloc = nullptr;
    maTaille = maCapacite = maPosition = 0;
}

std::uint8_t TamponMemoire::DonneOctet(std::size_t index) const {
    // For an empty buffer the reported range is 0 to -1.
    if (index >= maTaille)
        exceptions::LanceIndexHorsBorne(static_cast<long>(index), 0, static_cast<long>(maTaille) - 1);
    return monBloc[index];
}

void TamponMemoire::MetsPosition(std::size_t position) {
    // A position equal to the size is accepted: it is the end, with nothing left to read.
    if (position > maTaille)
        throw exceptions::ErreurDeserialisation(Texte("position " + std::to_string(position) +
                                                      " au-delà de la fin des données (" +
                                                      std::to_string(maTaille) + " octets)"));
    maPosition = position;
}

void TamponMemoire::VerifieRestant(std::size_t n) const {
    // Comparing n with what remains avoids the sum maPosition + n, which could wrap for a huge n.
    if (n > Restant())
        throw exceptions::ErreurDeserialisation(Texte("lecture de " + std::to_string(n) +
                                                      " octets à la position " + std::to_string(maPosition) +
                                                      " : il n'en reste que " + std::to_string(Restant())));
}

void TamponMemoire::Lis(void* destination, std::size_t n) {
    VerifieRestant(n);
    // A read of 0 bytes returns before the pointer check, so a null destination is accepted in
    // that case.
    if (n == 0)
        return;
    std::memcpy(exceptions::VerifiePointeur(destination, "TamponMemoire::Lis"), monBloc + maPosition, n);
    maPosition += n;
}

std::uint8_t TamponMemoire::LisOctet() {
    VerifieRestant(1);
    return monBloc[maPosition++];
}

std::string_view TamponMemoire::LisVue(std::size_t n) {
    VerifieRestant(n);
    // The view points into the block and copies nothing: it stops being valid once the block is
    // reallocated, replaced or freed.
    std::string_view vue(reinterpret_cast<const char*>(monBloc) + maPosition, n);
    maPosition += n;
    return vue;
}

void TamponMemoire::Realloue(std::size_t capacite) {
    // On failure realloc keeps the old block, so monBloc is replaced only after the test. One byte
    // is requested for a capacity of 0, because realloc with size 0 may free the block and return
    // null.
    void* bloc = std::realloc(monBloc, capacite == 0 ? 1 : capacite);
    if (!bloc)
        exceptions::LanceEchecAllocation(capacite);
    monBloc = static_cast<std::uint8_t*>(bloc);
    maCapacite = capacite;
}

void TamponMemoire::Reserve(std::size_t capacite) {
    // Only ever grows: a smaller request changes nothing.
    if (capacite > maCapacite)
        Realloue(capacite);
}

void TamponMemoire::AjouteFin(const void* octets, std::size_t n) {
    if (n == 0)
        return;
    // Rejects sizes whose sum with maTaille would wrap and yield too small a block.
    if (n > std::numeric_limits<std::size_t>::max() - maTaille)
        exceptions::LanceEchecAllocation(n);
    exceptions::VerifiePointeur(octets, "TamponMemoire::AjouteFin");
    const std::size_t besoin = maTaille + n;
    // The bytes may come from this very block, which growing can move.
    const auto* source = static_cast<const std::uint8_t*>(octets);
    // A source inside the block is remembered as an offset, since its address may be stale after
    // Realloue.
    const bool interne = monBloc && source >= monBloc && source < monBloc + maTaille;
    const std::size_t decalage = interne ? static_cast<std::size_t>(source - monBloc) : 0;
    if (besoin > maCapacite) {
        // Doubling keeps repeated appends cheap. Adding 10 bytes to an empty buffer allocates 64;
        // adding 60 more needs 70 and allocates 128.
        std::size_t capacite =
            maCapacite > std::numeric_limits<std::size_t>::max() / 2 ? besoin : maCapacite * 2;
        Realloue(std::max({capacite, besoin, kCapaciteMinimale}));
    }
    std::memmove(monBloc + maTaille, interne ? monBloc + decalage : source, n);
    maTaille = besoin;
}

void TamponMemoire::MetsDonnees(const void* octets, std::size_t n) {
    std::uint8_t* bloc = nullptr;
    if (n > 0) {
        exceptions::VerifiePointeur(octets, "TamponMemoire::MetsDonnees");
        bloc = static_cast<std::uint8_t*>(std::malloc(n));
        if (!bloc)
            exceptions::LanceEchecAllocation(n);
        std::memcpy(bloc, octets, n);
    }
    // The old block is released only after the copy, so `octets` may point into it, and a failed
    // allocation leaves the previous content in place.
    Libere();
    monBloc = bloc;
    maTaille = maCapacite = n;
}

} // namespace sdd
