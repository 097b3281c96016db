#include "fondrel/EcritureAtomique.h"

#include "fondrel/Exceptions.h"
#include "fondrel/Fichier.h"
#include "fondrel/UniChaine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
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

// Where a folder write to `chemin` goes: the target (a link followed), its folder and name, what is
// there now, the permissions the new folder takes (those of the old one), and the pattern of its
// temporary for mkdtemp.
struct Emplacement {
    std::string cible, dossier, nom;
    bool existe = false;
    struct stat ancien {};
    mode_t mode = 0;
    std::string temporaire;
};

Emplacement DonneEmplacementDossier(const UniChemin& chemin) {
    Emplacement e;
    e.cible = DonneCible(chemin.Natif());
    std::tie(e.dossier, e.nom) = Partage(e.cible);
    if (e.nom.empty() || e.nom == "." || e.nom == "..")
        LanceErreurFichier(kEchec, chemin, EINVAL);
    e.existe = ::lstat(e.cible.c_str(), &e.ancien) == 0;
    e.mode = e.existe && S_ISDIR(e.ancien.st_mode) ? e.ancien.st_mode & 07777 : 0755;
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

// The target's name inside one of our temporaries' names (".<name>.quillane-XXXXXX"); empty when
// the name is not one.
std::string_view CibleDuTemporaire(std::string_view nom) {
    const std::size_t suffixe = kMarqueTemporaire.size() + kLongueurAleatoire;
    if (nom.size() <= 1 + suffixe || nom.front() != '.')
        return {};
    const std::string_view cible = nom.substr(1, nom.size() - 1 - suffixe);
    return EstNomTemporaire(nom, "." + std::string(cible) + std::string(kMarqueTemporaire)) ? cible
                                                                                            : std::string_view();
}

// Why a folder is not the user's own (nullptr when it is).
const char* RaisonDossierEtranger(const struct stat& etat) {
    if (!S_ISDIR(etat.st_mode))
        return "ce n’est pas un dossier";
    if (etat.st_uid != ::geteuid())
        return "le dossier appartient à un autre utilisateur";
    if (etat.st_mode & S_IWOTH)
        return "le dossier peut être modifié par tous";
    return nullptr;
}

// A new temporary in the target's folder, ".<name>.quillane-XXXXXX", for writing: always a new entry
// (O_EXCL), never reached through a link (O_NOFOLLOW), readable by the user only until it is done.
int CreeTemporaire(int dossierFd, const std::string& prefixe, std::string& nom) {
    static constexpr std::string_view kAlphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device alea;
    for (int essai = 0; essai < 100; ++essai) {
        nom = prefixe;
        for (std::size_t i = 0; i < kLongueurAleatoire; ++i)
            nom += kAlphabet[alea() % kAlphabet.size()];
        const int fd =
            ::openat(dossierFd, nom.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// The writer of a block of bytes given as a string_view.
void EcritOctets(std::FILE* flux, void* contexte) {
    const auto* octets = static_cast<const std::string_view*>(contexte);
    if (!octets->empty())
        std::fwrite(octets->data(), 1, octets->size(), flux);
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
bool RetireSiAbandonne(int dossierFd, const std::string& nom, bool fichiersSeulement = false) {
    struct stat etat;
    if (::fstatat(dossierFd, nom.c_str(), &etat, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    const bool estDossier = S_ISDIR(etat.st_mode) && !fichiersSeulement;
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
                          const PrepareTemporaire* prepare, eCibleEcriture regle) {
    const bool prive = regle == eCibleEcriture::kFichierPrive;
    // A private file's path is taken as it stands: a link there is refused below, never followed.
    const std::string cible = prive ? chemin.Natif() : DonneCible(chemin.Natif());
    const auto [dossier, nom] = Partage(cible);
    if (nom.empty() || nom == "." || nom == "..")
        LanceErreurFichier(kEchec, chemin, EISDIR);
    // Everything from here on is done relative to the folder as opened, so that the folder checked is
    // the folder written in.
    const int dossierFd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dossierFd < 0)
        LanceErreurFichier(kEchec, chemin, errno);
    struct FermeDossier {
        int fd;
        ~FermeDossier() { ::close(fd); }
    } fermeDossier{dossierFd};

    struct stat ancien {};
    const bool existe = ::fstatat(dossierFd, nom.c_str(), &ancien, prive ? AT_SYMLINK_NOFOLLOW : 0) == 0;
    if (prive) {
        struct stat etatDossier {};
        if (::fstat(dossierFd, &etatDossier) != 0)
            LanceErreurFichier(kEchec, chemin, errno);
        if (const char* raison = RaisonDossierEtranger(etatDossier))
            throw exceptions::ErreurFichier(
                UniChaine::DepuisUTF8(std::string(kEchec) + " : " + raison), chemin.DonneChaine(), EPERM);
        if (existe && S_ISLNK(ancien.st_mode))
            throw exceptions::ErreurFichier(
                UniChaine::DepuisUTF8(std::string(kEchec) + " : le chemin est un lien symbolique"),
                chemin.DonneChaine(), ELOOP);
        if (existe && !S_ISREG(ancien.st_mode))
            throw exceptions::ErreurFichier(
                UniChaine::DepuisUTF8(std::string(kEchec) + " : le chemin n’est pas un fichier ordinaire"),
                chemin.DonneChaine(), EINVAL);
    }
    // Only a regular file is replaced, whatever the rule (a link followed for a user's path).
    if (existe)
        RefuseSiPasUnFichier(chemin, ancien);
    mode_t mode = prive ? 0600 : 0644;
    if (existe && S_ISREG(ancien.st_mode))
        mode = ancien.st_mode & 07777;

    std::string temporaire;
    const int fd = CreeTemporaire(dossierFd, DonnePrefixeTemporaire(nom, kMarqueTemporaire), temporaire);
    if (fd < 0)
        LanceErreurFichier(kEchec, chemin, errno);
    VerrouilleTemporaire(fd);
    const auto retireTemporaire = [&] { ::unlinkat(dossierFd, temporaire.c_str(), 0); };

    std::FILE* flux = ::fdopen(fd, "wb");
    auto echoue = [&](int erreur) {
        if (flux)
            std::fclose(flux);
        else
            ::close(fd);
        retireTemporaire();
        LanceErreurFichier(kEchec, chemin, erreur);
    };
    if (!flux)
        echoue(errno);

    const auto essaie = [&](auto&& etape) {
        try {
            etape();
        } catch (...) {
            std::fclose(flux);
            retireTemporaire();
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
    if (::fchmod(fd, mode) != 0)
        echoue(errno);
    // Keep the owner of the replaced file (only root may, and then it matters).
    if (existe && (ancien.st_uid != ::geteuid() || ancien.st_gid != ::getegid())) {
        if (::fchown(fd, ancien.st_uid, ancien.st_gid) != 0) {
            // Not ours to give away: the file stays with the writer.
        }
    }
    // Closing drops the lock; the temporary, just written, is then too young to count as left.
    const int resultat = std::fclose(flux);
    flux = nullptr;
    if (resultat != 0) {
        const int erreur = errno;
        retireTemporaire();
        LanceErreurFichier(kEchec, chemin, erreur);
    }
    // A private target is looked at once more: what was planted meanwhile is refused, not replaced
    // (rename itself replaces a link, never what it points at).
    struct stat avant {};
    if (prive && ::fstatat(dossierFd, nom.c_str(), &avant, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(avant.st_mode)) {
        retireTemporaire();
        throw exceptions::ErreurFichier(
            UniChaine::DepuisUTF8(std::string(kEchec) + " : le chemin n’est pas un fichier ordinaire"),
            chemin.DonneChaine(), S_ISLNK(avant.st_mode) ? ELOOP : EINVAL);
    }
    // Nor, for any target, what took the name while the bytes were written.
    if (::fstatat(dossierFd, nom.c_str(), &avant, AT_SYMLINK_NOFOLLOW) == 0) {
        try {
            RefuseSiPasUnFichier(chemin, avant);
        } catch (...) {
            retireTemporaire();
            throw;
        }
    }
    if (::renameat(dossierFd, temporaire.c_str(), dossierFd, nom.c_str()) != 0) {
        const int erreur = errno;
        retireTemporaire();
        LanceErreurFichier(kEchec, chemin, erreur);
    }
    // Makes the rename durable. Best effort: the new file is in place whatever happens here.
    ::fsync(dossierFd);
}

} // namespace detail

void EcritFichierAtomique(const UniChemin& chemin, std::string_view octets,
                          const PrepareTemporaire& prepare) {
    detail::EcritFichierAtomique(
        chemin,
        EcritOctets,
        &octets, &prepare);
}

void EcritFichierAtomique(const UniChemin& chemin, std::string_view octets) {
    EcritFichierAtomique(chemin, octets, PrepareTemporaire());
}

void EcritFichierAtomique(const UniChemin& chemin, std::string_view octets, eCibleEcriture regle) {
    detail::EcritFichierAtomique(
        chemin,
        EcritOctets,
        &octets, nullptr, regle);
}

void EcritDossierAtomique(const UniChemin& dossier, const std::map<std::string, std::string>& fichiers) {
    for (const auto& [nom, octets] : fichiers)
        if (!EstNomSimple(nom))
            throw exceptions::ErreurFichier(UniChaine::DepuisUTF8("Nom de fichier invalide : " + nom),
                                            dossier.DonneChaine(), EINVAL);
    Emplacement e = DonneEmplacementDossier(dossier);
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

namespace {

// The entries of a folder that `garde` accepts, each then removed when abandoned.
int RetireAbandonnesDe(const std::string& dossier, const std::function<bool(std::string_view)>& garde,
                       bool fichiersSeulement) {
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
        if (garde(e->d_name))
            candidats.emplace_back(e->d_name);
    int retires = 0;
    for (const auto& candidat : candidats)
        retires += RetireSiAbandonne(fd, candidat, fichiersSeulement) ? 1 : 0;
    ::closedir(flux);
    return retires;
}

} // namespace

int NettoieTemporairesAbandonnes(const UniChemin& chemin) {
    const std::string cible = DonneCible(chemin.Natif());
    const auto [dossier, nom] = Partage(cible);
    struct stat etat;
    if (nom.empty() || ::lstat(cible.c_str(), &etat) != 0)
        return 0;
    const std::string prefixe = DonnePrefixeTemporaire(nom, kMarqueTemporaire);
    return RetireAbandonnesDe(
        dossier, [&](std::string_view entree) { return EstNomTemporaire(entree, prefixe); }, false);
}

int NettoieTemporairesAbandonnesDuDossier(const UniChemin& dossier,
                                          const std::function<bool(std::string_view nom)>& estCible) {
    return RetireAbandonnesDe(
        dossier.Natif(),
        [&](std::string_view entree) {
            const std::string_view cible = CibleDuTemporaire(entree);
            return !cible.empty() && estCible(cible);
        },
        true);
}

bool EstDossierPersonnel(const UniChemin& dossier, std::string* raison) {
    struct stat etat;
    if (::stat(dossier.Natif().c_str(), &etat) != 0) {
        if (raison)
            *raison = TexteErreurSysteme(errno);
        return false;
    }
    const char* pourquoi = RaisonDossierEtranger(etat);
    if (pourquoi && raison)
        *raison = pourquoi;
    return pourquoi == nullptr;
}

} // namespace sdd
