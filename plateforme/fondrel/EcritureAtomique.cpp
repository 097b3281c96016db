#include "fondrel/EcritureAtomique.h"

#include "fondrel/Fichier.h"
#include "fondrel/UniChaine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sdd {

namespace {

constexpr const char* kEchec = "Enregistrement du fichier impossible";

// The file a path designates: a symbolic link is followed so that the link itself survives.
std::string DonneCible(const std::string& natif) {
    struct stat etat;
    if (::lstat(natif.c_str(), &etat) == 0 && S_ISLNK(etat.st_mode)) {
        if (char* reel = ::realpath(natif.c_str(), nullptr)) {
            std::string cible = reel;
            std::free(reel);
            return cible;
        }
    }
    return natif;
}

void SyncDossier(const std::string& dossier) {
    // Makes the rename durable. Best effort: the new file is in place whatever happens here.
    int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

namespace detail {

void EcritFichierAtomique(const UniChemin& chemin, void (*appel)(std::FILE*, void*), void* contexte) {
    const std::string cible = DonneCible(chemin.Natif());
    const std::string::size_type barre = cible.rfind('/');
    const std::string nom = barre == std::string::npos ? cible : cible.substr(barre + 1);
    if (nom.empty())
        LanceErreurFichier(kEchec, chemin, EISDIR);
    const std::string dossier = barre == std::string::npos ? "." : barre == 0 ? "/" : cible.substr(0, barre);

    mode_t mode = 0644;
    struct stat ancien;
    const bool existe = ::stat(cible.c_str(), &ancien) == 0;
    if (existe && S_ISREG(ancien.st_mode))
        mode = ancien.st_mode & 07777;

    // Hidden, unique, and short enough for NAME_MAX whatever the target's name.
    std::string modele = dossier + "/." + nom.substr(0, NAME_MAX - 16) + ".XXXXXX";
    const int fd = ::mkostemp(modele.data(), O_CLOEXEC); // created 0600
    if (fd < 0)
        LanceErreurFichier(kEchec, chemin, errno);
    const std::string& temporaire = modele;

    std::FILE* flux = ::fdopen(fd, "wb");
    auto echoue = [&](int erreur) {
        if (flux)
            std::fclose(flux);
        else
            ::close(fd);
        ::unlink(temporaire.c_str());
        LanceErreurFichier(kEchec, chemin, erreur);
    };
    if (!flux)
        echoue(errno);

    try {
        errno = 0;
        appel(flux, contexte);
    } catch (...) {
        std::fclose(flux);
        ::unlink(temporaire.c_str());
        throw;
    }
    if (std::ferror(flux))
        echoue(errno != 0 ? errno : EIO);
    if (std::fflush(flux) != 0)
        echoue(errno);
    if (::fsync(fd) != 0 && errno != EINVAL) // EINVAL: a filesystem without sync
        echoue(errno);
    if (::fchmod(fd, mode) != 0)
        echoue(errno);
    // Keep the owner of the replaced file (only root may, and then it matters).
    if (existe && (ancien.st_uid != ::geteuid() || ancien.st_gid != ::getegid())) {
        if (::fchown(fd, ancien.st_uid, ancien.st_gid) != 0) {
            // Not ours to give away: the file stays with the writer.
        }
    }
    const int resultat = std::fclose(flux);
    flux = nullptr;
    if (resultat != 0) {
        const int erreur = errno;
        ::unlink(temporaire.c_str());
        LanceErreurFichier(kEchec, chemin, erreur);
    }
    if (::rename(temporaire.c_str(), cible.c_str()) != 0) {
        const int erreur = errno;
        ::unlink(temporaire.c_str());
        LanceErreurFichier(kEchec, chemin, erreur);
    }
    SyncDossier(dossier);
}

} // namespace detail

void EcritFichierAtomique(const UniChemin& chemin, std::string_view octets) {
    detail::EcritFichierAtomique(
        chemin,
        [](std::FILE* flux, void* contexte) {
            const auto* texte = static_cast<const std::string_view*>(contexte);
            if (!texte->empty())
                std::fwrite(texte->data(), 1, texte->size(), flux);
        },
        &octets);
}

} // namespace sdd
