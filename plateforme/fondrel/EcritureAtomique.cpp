#include "fondrel/EcritureAtomique.h"

#include "fondrel/Exceptions.h"
#include "fondrel/Fichier.h"
#include "fondrel/UniChaine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sdd {

namespace {

constexpr const char* kEchec = "Enregistrement du fichier impossible";
constexpr const char* kPasUnFichier = "Enregistrement du fichier impossible : ce n’est pas un fichier ordinaire";
// Marks the temporaries as ours: a plain ".<name>.XXXXXX" could as well be the user's ".notes.backup".
constexpr std::string_view kMarqueTemporaire = ".quillane-";
constexpr std::string_view kMarqueAncien = ".quillane-ancien-";
constexpr std::size_t kLongueurAleatoire = 6; // the XXXXXX of mkstemp
constexpr std::time_t kAgeAbandon = 60;       // seconds without a change before a temporary counts as left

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

// Folder and name of a target path.
std::pair<std::string, std::string> Partage(const std::string& cible) {
    const std::string::size_type barre = cible.rfind('/');
    if (barre == std::string::npos)
        return {".", cible};
    return {barre == 0 ? "/" : cible.substr(0, barre), cible.substr(barre + 1)};
}

// Hidden, marked, and short enough for NAME_MAX whatever the target's name.
std::string DonnePrefixeTemporaire(const std::string& nom, std::string_view marque) {
    return "." + nom.substr(0, NAME_MAX - 32) + std::string(marque);
}

// Where a write to `chemin` goes: the target (a link followed), its folder and name, what is there
// now, the permissions the new file or folder takes (those of the old one of its kind), and the
// pattern of its temporary for mkstemp or mkdtemp.
struct Emplacement {
    std::string cible, dossier, nom;
    bool existe = false;
    struct stat ancien {};
    mode_t mode = 0;
    std::string temporaire;
};

Emplacement DonneEmplacement(const UniChemin& chemin, bool estDossier) {
    Emplacement e;
    e.cible = DonneCible(chemin.Natif());
    std::tie(e.dossier, e.nom) = Partage(e.cible);
    if (e.nom.empty() || e.nom == "." || e.nom == "..")
        LanceErreurFichier(kEchec, chemin, estDossier ? EINVAL : EISDIR);
    e.existe = (estDossier ? ::lstat(e.cible.c_str(), &e.ancien) : ::stat(e.cible.c_str(), &e.ancien)) == 0;
    e.mode = estDossier ? 0755 : 0644;
    if (e.existe && (estDossier ? S_ISDIR(e.ancien.st_mode) : S_ISREG(e.ancien.st_mode)))
        e.mode = e.ancien.st_mode & 07777;
    e.temporaire = e.dossier + "/" + DonnePrefixeTemporaire(e.nom, kMarqueTemporaire) + "XXXXXX";
    return e;
}

bool EstNomTemporaire(std::string_view nom, std::string_view prefixe) {
    if (nom.size() != prefixe.size() + kLongueurAleatoire || !nom.starts_with(prefixe))
        return false;
    for (char c : nom.substr(prefixe.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

bool EstNomSimple(const std::string& nom) {
    return !nom.empty() && nom != "." && nom != ".." && nom.find('/') == std::string::npos &&
           nom.find('\0') == std::string::npos && nom.size() <= NAME_MAX;
}

void SyncDossier(const std::string& dossier) {
    // Makes the rename durable. Best effort: the new file is in place whatever happens here.
    int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Held until the temporary is renamed or removed, and released by the system if the writer dies.
void VerrouilleTemporaire(int fd) {
    ::flock(fd, LOCK_EX | LOCK_NB); // advisory: without locks, the age of a temporary still protects it
}

void EcritDansDossier(int dossierFd, const std::string& dossier, const std::string& nom,
                      std::string_view octets) {
    const auto echoue = [&](int erreur) {
        LanceErreurFichier(kEchec, UniChemin::DepuisNatif(dossier + "/" + nom), erreur);
    };
    const int fd =
        ::openat(dossierFd, nom.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        echoue(errno);
    std::size_t ecrit = 0;
    while (ecrit < octets.size()) {
        const ssize_t n = ::write(fd, octets.data() + ecrit, octets.size() - ecrit);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int e = errno;
            ::close(fd);
            echoue(e);
        }
        ecrit += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 && errno != EINVAL) {
        const int e = errno;
        ::close(fd);
        echoue(e);
    }
    if (::close(fd) != 0)
        echoue(errno);
}

// Empties a folder that holds files only; false (and nothing removed) when it holds anything else.
bool VideDossierDeFichiers(int fd) {
    const int copie = ::dup(fd);
    if (copie < 0)
        return false;
    DIR* flux = ::fdopendir(copie);
    if (!flux) {
        ::close(copie);
        return false;
    }
    std::vector<std::string> noms;
    bool queDesFichiers = true;
    while (const dirent* e = ::readdir(flux)) {
        const std::string_view nom = e->d_name;
        if (nom == "." || nom == "..")
            continue;
        struct stat etat;
        if (::fstatat(fd, e->d_name, &etat, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(etat.st_mode)) {
            queDesFichiers = false;
            break;
        }
        noms.emplace_back(nom);
    }
    ::closedir(flux);
    if (!queDesFichiers)
        return false;
    for (const auto& nom : noms)
        if (::unlinkat(fd, nom.c_str(), 0) != 0 && errno != ENOENT)
            return false;
    return true;
}

// A temporary whose writer is gone: ours, unchanged for a while, and locked by nobody.
bool RetireSiAbandonne(int dossierFd, const std::string& nom) {
    struct stat etat;
    if (::fstatat(dossierFd, nom.c_str(), &etat, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    const bool estDossier = S_ISDIR(etat.st_mode);
    if ((!S_ISREG(etat.st_mode) && !estDossier) || etat.st_uid != ::geteuid())
        return false;
    if (std::time(nullptr) - etat.st_mtime < kAgeAbandon)
        return false;
    const int fd = ::openat(dossierFd, nom.c_str(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (estDossier ? O_DIRECTORY : 0));
    if (fd < 0)
        return false;
    bool retire = false;
    struct stat ouvert;
    if (::fstat(fd, &ouvert) == 0 && ouvert.st_ino == etat.st_ino && ouvert.st_dev == etat.st_dev &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        if (estDossier)
            retire = VideDossierDeFichiers(fd) && ::unlinkat(dossierFd, nom.c_str(), AT_REMOVEDIR) == 0;
        else
            retire = ::unlinkat(dossierFd, nom.c_str(), 0) == 0;
    }
    ::close(fd);
    return retire;
}

// Only a file is ever replaced: a pipe, a socket, a device or a folder named by the path keeps its
// place, and whoever reads or uses it is not handed a file instead.
void RefuseSiPasUnFichier(const UniChemin& chemin, const struct stat& etat) {
    if (S_ISDIR(etat.st_mode))
        LanceErreurFichier(kEchec, chemin, EISDIR);
    if (!S_ISREG(etat.st_mode))
        LanceErreurFichier(kPasUnFichier, chemin, 0);
}

} // namespace

namespace detail {

void EcritFichierAtomique(const UniChemin& chemin, void (*appel)(std::FILE*, void*), void* contexte,
                          const PrepareTemporaire* prepare) {
    Emplacement e = DonneEmplacement(chemin, false);
    if (e.existe)
        RefuseSiPasUnFichier(chemin, e.ancien);
    const int fd = ::mkostemp(e.temporaire.data(), O_CLOEXEC); // created 0600
    if (fd < 0)
        LanceErreurFichier(kEchec, chemin, errno);
    const std::string& temporaire = e.temporaire;
    VerrouilleTemporaire(fd);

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

    const auto essaie = [&](auto&& etape) {
        try {
            etape();
        } catch (...) {
            std::fclose(flux);
            ::unlink(temporaire.c_str());
            throw;
        }
    };
    essaie([&] {
        errno = 0;
        appel(flux, contexte);
    });
    if (std::ferror(flux))
        echoue(errno != 0 ? errno : EIO);
    if (std::fflush(flux) != 0)
        echoue(errno);
    // Before the sync, so that what the preparation sets is as durable as the bytes.
    if (prepare && *prepare)
        essaie([&] { (*prepare)(fd); });
    if (::fsync(fd) != 0 && errno != EINVAL) // EINVAL: a filesystem without sync
        echoue(errno);
    if (::fchmod(fd, e.mode) != 0)
        echoue(errno);
    // Keep the owner of the replaced file (only root may, and then it matters).
    if (e.existe && (e.ancien.st_uid != ::geteuid() || e.ancien.st_gid != ::getegid())) {
        if (::fchown(fd, e.ancien.st_uid, e.ancien.st_gid) != 0) {
            // Not ours to give away: the file stays with the writer.
        }
    }
    // Closing drops the lock; the temporary, just written, is then too young to count as left.
    const int resultat = std::fclose(flux);
    flux = nullptr;
    if (resultat != 0) {
        const int erreur = errno;
        ::unlink(temporaire.c_str());
        LanceErreurFichier(kEchec, chemin, erreur);
    }
    // What took the name while the bytes were written is not replaced either.
    struct stat present;
    if (::lstat(e.cible.c_str(), &present) == 0) {
        try {
            RefuseSiPasUnFichier(chemin, present);
        } catch (...) {
            ::unlink(temporaire.c_str());
            throw;
        }
    }
    if (::rename(temporaire.c_str(), e.cible.c_str()) != 0) {
        const int erreur = errno;
        ::unlink(temporaire.c_str());
        LanceErreurFichier(kEchec, chemin, erreur);
    }
    SyncDossier(e.dossier);
}

} // namespace detail

void EcritFichierAtomique(const UniChemin& chemin, std::string_view octets,
                          const PrepareTemporaire& prepare) {
    detail::EcritFichierAtomique(
        chemin,
        [](std::FILE* flux, void* contexte) {
            const auto* texte = static_cast<const std::string_view*>(contexte);
            if (!texte->empty())
                std::fwrite(texte->data(), 1, texte->size(), flux);
        },
        &octets, &prepare);
}

void EcritFichierAtomique(const UniChemin& chemin, std::string_view octets) {
    EcritFichierAtomique(chemin, octets, PrepareTemporaire());
}

void EcritDossierAtomique(const UniChemin& dossier, const std::map<std::string, std::string>& fichiers) {
    for (const auto& [nom, octets] : fichiers)
        if (!EstNomSimple(nom))
            throw exceptions::ErreurFichier(UniChaine::DepuisUTF8("Nom de fichier invalide : " + nom),
                                            dossier.DonneChaine(), EINVAL);
    Emplacement e = DonneEmplacement(dossier, true);
    const std::string& cible = e.cible;
    if (!::mkdtemp(e.temporaire.data()))
        LanceErreurFichier(kEchec, dossier, errno);
    const std::string& temporaire = e.temporaire;
    const int fd = ::open(temporaire.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int erreur = errno;
        ::rmdir(temporaire.c_str());
        LanceErreurFichier(kEchec, dossier, erreur);
    }
    VerrouilleTemporaire(fd);
    std::error_code ec;
    try {
        for (const auto& [nomFichier, octets] : fichiers)
            EcritDansDossier(fd, temporaire, nomFichier, octets);
        if (::fchmod(fd, e.mode) != 0 || (::fsync(fd) != 0 && errno != EINVAL))
            LanceErreurFichier(kEchec, dossier, errno);
        if (!e.existe) {
            if (::rename(temporaire.c_str(), cible.c_str()) != 0)
                LanceErreurFichier(kEchec, dossier, errno);
        } else if (::renameat2(AT_FDCWD, temporaire.c_str(), AT_FDCWD, cible.c_str(), RENAME_EXCHANGE) == 0) {
            // The old folder now has the temporary's name.
            std::filesystem::remove_all(temporaire, ec);
        } else if (errno == EINVAL || errno == ENOSYS) {
            // No exchange on this file system: move the old folder aside, then put it back on failure.
            std::string aCote = e.dossier + "/" + DonnePrefixeTemporaire(e.nom, kMarqueAncien) + "XXXXXX";
            if (!::mkdtemp(aCote.data()))
                LanceErreurFichier(kEchec, dossier, errno);
            if (::rename(cible.c_str(), aCote.c_str()) != 0) {
                const int erreur = errno;
                ::rmdir(aCote.c_str());
                LanceErreurFichier(kEchec, dossier, erreur);
            }
            if (::rename(temporaire.c_str(), cible.c_str()) != 0) {
                const int erreur = errno;
                ::rename(aCote.c_str(), cible.c_str());
                LanceErreurFichier(kEchec, dossier, erreur);
            }
            std::filesystem::remove_all(aCote, ec);
        } else {
            LanceErreurFichier(kEchec, dossier, errno);
        }
    } catch (...) {
        ::close(fd);
        std::filesystem::remove_all(temporaire, ec);
        throw;
    }
    ::close(fd);
    SyncDossier(e.dossier);
}

int NettoieTemporairesAbandonnes(const UniChemin& chemin) {
    const std::string cible = DonneCible(chemin.Natif());
    const auto [dossier, nom] = Partage(cible);
    struct stat etat;
    if (nom.empty() || ::lstat(cible.c_str(), &etat) != 0)
        return 0;
    const std::string prefixe = DonnePrefixeTemporaire(nom, kMarqueTemporaire);
    const int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    DIR* flux = ::fdopendir(fd);
    if (!flux) {
        ::close(fd);
        return 0;
    }
    std::vector<std::string> candidats;
    while (const dirent* e = ::readdir(flux))
        if (EstNomTemporaire(e->d_name, prefixe))
            candidats.emplace_back(e->d_name);
    int retires = 0;
    for (const auto& candidat : candidats)
        retires += RetireSiAbandonne(fd, candidat) ? 1 : 0;
    ::closedir(flux);
    return retires;
}

} // namespace sdd
