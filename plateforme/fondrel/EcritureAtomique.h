#pragma once

// The one way user data reaches the disk. The bytes go to a new temporary file in the same
// folder, are flushed and synced, take the permissions of the file they replace (0644 for a new
// file), and the temporary is then renamed over the target. Whatever fails, the previous file is
// left intact, the temporary is removed, and ErreurFichier is raised with the path and the
// system's reason. The temporary is always a new entry (O_EXCL), never reached through a link
// (O_NOFOLLOW). Only a regular file is replaced: a path that names a pipe, a socket, a device or a
// folder (itself or through a link) raises ErreurFichier and is left as it is, also when it came there
// during the write. By default a symbolic link at the path is followed: the file it points to is
// replaced, the link stays (a user's document opened through a link); the program's own files ask
// for the stricter rule of eCibleEcriture::kFichierPrive.
// An interrupted process may leave a ".<name>.quillane-XXXXXX" temporary behind, never a half file;
// its writer holds a lock on it for as long as it lives, so that NettoieTemporairesAbandonnes can
// tell a temporary whose writer was killed from one being written.

#include <concepts>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

class UniChemin;

namespace sdd {

// Called with the temporary's descriptor once its bytes are written, before it is synced and takes
// the target's place: what must travel with the file (an extended attribute) is set here, so that no
// crash can leave the new file without it. An exception abandons the write (the previous file stays).
using PrepareTemporaire = std::function<void(int descripteur)>;

// What a write may replace.
enum class eCibleEcriture {
    // A user's path: a symbolic link is followed, whatever is there is replaced.
    kCheminUtilisateur,
    // A file of the program's own, in a folder anyone could have planted things in: the folder must
    // be the user's own (EstDossierPersonnel; EPERM otherwise), and the path must name a regular
    // file or nothing. A link is refused, never followed (ELOOP); a pipe, a device or a socket is
    // refused (EINVAL) instead of being replaced. A new file is readable by the user only.
    kFichierPrive,
};

void EcritFichierAtomique(const UniChemin& chemin, std::string_view octets);
void EcritFichierAtomique(const UniChemin& chemin, std::string_view octets, const PrepareTemporaire& prepare);
void EcritFichierAtomique(const UniChemin& chemin, std::string_view octets, eCibleEcriture regle);

// Streaming form: `ecrivain(FILE*)` writes the contents; stream errors are detected afterwards,
// and an exception from `ecrivain` abandons the write and propagates.
template <class F>
requires std::invocable<F&, std::FILE*>
void EcritFichierAtomique(const UniChemin& chemin, F&& ecrivain);

// A folder of files (name → bytes) written whole, the same way: the files go to a new hidden folder
// beside it, which then takes the old folder's place in one step (where the file system cannot
// exchange two names, the old folder is moved aside first and put back on failure). Its permissions
// are kept, a symbolic link to it is followed, and names must be plain file names (EINVAL otherwise).
void EcritDossierAtomique(const UniChemin& dossier, const std::map<std::string, std::string>& fichiers);

// Removes what writes to `chemin` left behind when their process was killed: only entries named
// exactly as this writer names its temporaries, owned by the user, unchanged for a minute, locked by
// no living writer, and only while the target itself exists (an interrupted folder swap may leave the
// document nowhere else); a folder only when it holds nothing but files. Everything else is left
// alone, and failures are ignored. Answers how many were removed.
int NettoieTemporairesAbandonnes(const UniChemin& chemin);

// The same for the files of a folder of the program's own (kFichierPrive): the temporaries of every
// target whose name `estCible` accepts, whether the target is there or not (a first write killed
// leaves its temporary alone). Temporary files only; the same rules of age, owner and lock.
int NettoieTemporairesAbandonnesDuDossier(const UniChemin& dossier,
                                          const std::function<bool(std::string_view nom)>& estCible);

// Whether a folder (a link to it followed) is the user's own: owned by the effective user, and not
// writable by others, so that nobody else can plant a link or a file in it. When it is not, `raison`
// (when given) receives why.
bool EstDossierPersonnel(const UniChemin& dossier, std::string* raison = nullptr);

namespace detail {
void EcritFichierAtomique(const UniChemin& chemin, void (*appel)(std::FILE*, void*), void* contexte,
                          const PrepareTemporaire* prepare = nullptr,
                          eCibleEcriture regle = eCibleEcriture::kCheminUtilisateur);
} // namespace detail

template <class F>
requires std::invocable<F&, std::FILE*>
void EcritFichierAtomique(const UniChemin& chemin, F&& ecrivain) {
    using Type = std::remove_reference_t<F>;
    detail::EcritFichierAtomique(
        chemin, [](std::FILE* f, void* c) { (*static_cast<Type*>(c))(f); },
        const_cast<void*>(static_cast<const void*>(std::addressof(ecrivain))));
}

} // namespace sdd
