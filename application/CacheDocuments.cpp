/*
 * Keeps one state file per document in a folder, each named by the document's identifier, and an
 * index in memory that finds the oldest by modification date. OuvreDocument checks the name and
 * the folder, then hands out a Document that reads the file whole or writes it, and reports the
 * new date back to the cache. Trimming and emptying first rebuild the index from the disk, then
 * delete files. A folder refused at construction is remembered in monRefus, which blocks both
 * opening and indexing.
 */
#include "application/modules/CacheDocuments.h"

#include "fondrel/EcritureAtomique.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Fichier.h"
#include "fondrel/MiseDeCote.h"
#include "fondrel/Traduction.h"

#include <boost/heap/d_ary_heap.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The identifier is also the file's name in the folder. The date belongs to the heap order:
// changing it in place must be followed by an update of the heap.
struct Entree {
    std::string identificateur; // UTF-8
    std::uint64_t date = 0;     // nanoseconds of the file's modification
};

// A strict order in which the oldest entry is the greatest, so that it sits on top; equal dates are
// told apart by identifier, so that no two entries are ever equivalent.
struct PlusRecente {
    // With dates 100 and 200, the entry of 100 ranks greater and reaches the top. With equal
    // dates, identifier A comes out before B.
    bool operator()(const Entree& a, const Entree& b) const {
        if (a.date != b.date)
            return a.date > b.date;
        return a.identificateur > b.identificateur;
    }
};

using TasDates = boost::heap::d_ary_heap<Entree, boost::heap::arity<2>, boost::heap::mutable_<true>,
                                         boost::heap::compare<PlusRecente>>;

fs::path Natif(const UniChemin& chemin) {
    return fs::path(chemin.Natif());
}

// The file's date, when it is a regular file (links not followed).
bool DateFichier(const fs::path& chemin, std::uint64_t& date) {
    // Errors go to a code instead of an exception, so a file that vanishes between the two calls
    // just gives false.
    std::error_code erreur;
    const fs::file_status statut = fs::symlink_status(chemin, erreur);
    if (erreur || !fs::is_regular_file(statut))
        return false;
    const fs::file_time_type t = fs::last_write_time(chemin, erreur);
    if (erreur)
        return false;
    // Counted from the file clock's own epoch, so the value serves to compare files with one
    // another, not as a calendar date.
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
    date = static_cast<std::uint64_t>(ns);
    return true;
}

} // namespace

// Three views of the same identifiers, to be changed together: the heap finds the oldest, the
// handles reach an entry inside the heap by identifier, and the list keeps the order of addition.
struct CacheDocuments::Tas {
    TasDates tas;
    std::map<std::string, TasDates::handle_type> poignees;
    std::vector<std::string> ordre; // order added
};

// ---------------------------------------------------------------------------------------------------
// Documents

CacheDocuments::Document::Document(CacheDocuments& cache, const UniChemin& chemin, int mode)
    : monCache(cache), monChemin(chemin), monMode(mode) {
    if (mode == kEcriture) {
        maSortie = std::make_unique<sdd::FluxSortie>(chemin, sdd::eCibleEcriture::kFichierPrive);
    } else {
        // Never through a link, never blocked by a pipe, never more than a state can weigh.
        const int fd = ::open(chemin.Natif().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            sdd::LanceErreurFichier("Lecture du fichier impossible", chemin, errno);
        // Closes the descriptor on leaving the block, including when the checks or the reading
        // throw.
        struct Fermeture {
            int fd;
            ~Fermeture() { ::close(fd); }
        } fermeture{fd};
        // Checked on the open descriptor, not on the path, so the file tested is the very one that
        // is read even if the name is replaced meanwhile.
        struct stat etat;
        if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode))
            sdd::LanceErreurFichier("Lecture du fichier impossible", chemin, EINVAL);
        monEntree = sdd::TamponMemoire::DepuisDescripteur(fd, chemin, kTailleMaximaleEtat);
    }
    // Reading also brings the entry into line with the disk. When writing a file that does not
    // exist yet, nothing is indexed until Ferme.
    monCache.MetsAJourDate(monChemin);
}

// Closes a stream left open, so Abandonne must be called first if the writing is not to be kept.
// Exceptions stop here because one leaving a destructor would end the program.
CacheDocuments::Document::~Document() {
    try {
        Ferme();
    } catch (...) {
        // The former file stays whole; the state is saved again next time.
    }
}

sdd::FluxSortie& CacheDocuments::Document::DonneSortie() {
    if (!maSortie)
        throw sdd::exceptions::ErreurFichier(UniChaine("Document ouvert en lecture"),
                                             monChemin.DonneChaine());
    return *maSortie;
}

sdd::TamponMemoire& CacheDocuments::Document::DonneEntree() {
    // Tests the mode and not the buffer, since an empty file also gives an empty buffer.
    if (monMode != kLecture)
        throw sdd::exceptions::ErreurFichier(UniChaine("Document ouvert en écriture"),
                                             monChemin.DonneChaine());
    return monEntree;
}

// Can be called again without effect. The date is read after closing, once the file has its final
// content.
void CacheDocuments::Document::Ferme() {
    if (maSortie && !maSortie->EstFerme()) {
        maSortie->Ferme();
        monCache.MetsAJourDate(monChemin);
    }
}

// The index is left alone, as no new content is put in place.
void CacheDocuments::Document::Abandonne() {
    if (maSortie && !maSortie->EstFerme())
        maSortie->Abandonne();
}

// ---------------------------------------------------------------------------------------------------
// The cache

CacheDocuments::CacheDocuments(const UniChemin& dossier)
    : monDossier(dossier), monTas(std::make_unique<Tas>()) {
    // An empty path, a folder that cannot be created or a refused one leaves an empty index
    // without throwing; Cree is the entry that turns these into exceptions.
    if (monDossier.DonneChaine().EstVide())
        return;
    std::error_code erreur;
    const fs::path natif = Natif(monDossier);
    // The parents get default permissions and only the last folder is restricted to its owner.
    // Errors are not examined here: the second directory test decides.
    if (!fs::is_directory(natif, erreur)) {
        // The states tell what the user writes about: the folder is theirs alone.
        fs::create_directories(natif.parent_path(), erreur);
        ::mkdir(natif.c_str(), 0700);
    }
    if (!fs::is_directory(natif, erreur))
        return;
    // The reason is kept in monRefus, and returning here leaves the folder's files untouched.
    if (!sdd::EstDossierPersonnel(monDossier, &monRefus)) {
        std::cerr << "Dossier du cache des documents inutilisé (" << monRefus << ") : " << natif.string()
                  << '\n';
        return;
    }
    // The filter limits the clean-up to temporaries of names that could be identifiers of this
    // cache.
    sdd::NettoieTemporairesAbandonnesDuDossier(monDossier, [](std::string_view nom) {
        return EstNomIdentificateur(UniChaine::DepuisUTF8(std::string(nom)));
    });
    Reindexe();
}

std::unique_ptr<CacheDocuments> CacheDocuments::Cree(const UniChemin& dossier) {
    // The existence test comes before VerifieDossier because monRefus stays empty when the folder
    // could not be created.
    auto cache = std::make_unique<CacheDocuments>(dossier);
    std::error_code erreur;
    if (dossier.DonneChaine().EstVide() || !fs::is_directory(Natif(dossier), erreur))
        throw sdd::exceptions::ErreurFichier(_Tr("Dossier du cache des documents impossible à créer"),
                                             dossier.DonneChaine());
    cache->VerifieDossier();
    return cache;
}

void CacheDocuments::VerifieDossier() const {
    if (!monRefus.empty())
        throw sdd::exceptions::ErreurFichier(
            _Tr("Dossier du cache des documents refusé") + UniChaine::DepuisUTF8(" : " + monRefus),
            monDossier.DonneChaine(), EPERM);
}

CacheDocuments::CacheDocuments() = default;
// Defined here because Tas is complete only in this file, and unique_ptr needs the complete type
// to destroy it.
CacheDocuments::~CacheDocuments() = default;

// With neither separators nor dots allowed, an identifier is always a plain name directly inside
// the folder. An empty name is refused.
bool CacheDocuments::EstNomIdentificateur(const UniChaine& nom) {
    const std::u16string& s = nom.u16();
    if (s.empty())
        return false;
    return std::all_of(s.begin(), s.end(), [](char16_t c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
               c == u'+' || c == u'_' || c == u'=';
    });
}

void CacheDocuments::Ajoute(const UniChaine& identificateur, std::uint64_t date) {
    const std::string id = identificateur.EnUTF8();
    const auto it = monTas->poignees.find(id);
    // A known identifier keeps its place in the order of addition; only its date changes. The heap
    // is updated afterwards because the date may have moved either way.
    if (it != monTas->poignees.end()) {
        (*it->second).date = date;
        monTas->tas.update(it->second);
        return;
    }
    monTas->poignees.emplace(id, monTas->tas.push(Entree{id, date}));
    monTas->ordre.push_back(id);
}

void CacheDocuments::Retire(const UniChaine& identificateur) {
    const std::string id = identificateur.EnUTF8();
    const auto it = monTas->poignees.find(id);
    if (it == monTas->poignees.end())
        return;
    // The heap entry goes first, since its handle is stored in the map entry erased next.
    monTas->tas.erase(it->second);
    monTas->poignees.erase(it);
    // The search cannot fail as long as the list and the handles are changed together.
    monTas->ordre.erase(std::find(monTas->ordre.begin(), monTas->ordre.end(), id));
}

// Rebuilds the index from the folder. It is emptied before the folder is checked, so a refusal
// leaves it empty and not out of date.
void CacheDocuments::Reindexe() {
    if (!monTas)
        monTas = std::make_unique<Tas>();
    monTas->tas.clear();
    monTas->poignees.clear();
    monTas->ordre.clear();
    VerifieDossier();
    std::error_code erreur;
    fs::directory_iterator it(Natif(monDossier), erreur);
    if (erreur)
        throw sdd::exceptions::ErreurFichier(_Tr("Dossier du cache des documents illisible"),
                                             monDossier.DonneChaine(), erreur.value());
    std::vector<fs::path> fichiers;
    // An error midway ends the scan and keeps the files found so far.
    for (; it != fs::directory_iterator(); it.increment(erreur)) {
        if (erreur)
            break;
        const fs::path& chemin = it->path();
        if (EstNomIdentificateur(UniChaine::DepuisUTF8(chemin.filename().string())))
            fichiers.push_back(chemin);
    }
    // Sorted so that the order of addition does not depend on how the system lists the folder.
    std::sort(fichiers.begin(), fichiers.end());
    for (const fs::path& chemin : fichiers) {
        std::uint64_t date = 0;
        // Links and directories are skipped silently; another entry whose date cannot be read is
        // reported and left out.
        if (DateFichier(chemin, date))
            Ajoute(UniChaine::DepuisUTF8(chemin.filename().string()), date);
        else if (!fs::is_symlink(chemin, erreur) && !fs::is_directory(chemin, erreur))
            std::cerr << "Impossible de consulter la dernière date de modification du fichier : "
                      << chemin.string() << '\n';
    }
}

// Null means there is no state to give: empty identifier, missing file, or one too large. An
// invalid name, a refused folder and other failures throw.
std::unique_ptr<CacheDocuments::Document> CacheDocuments::OuvreDocument(const UniChaine& identificateur,
                                                                        int mode) {
    if (identificateur.EstVide())
        return nullptr;
    if (!EstNomIdentificateur(identificateur))
        throw sdd::exceptions::ErreurFichier(_Tr("Nom de document du cache invalide"), identificateur);
    VerifieDossier();
    UniChemin chemin = monDossier;
    chemin.AjouteComposantChemin(identificateur);
    if (mode != kLecture)
        return std::make_unique<Document>(*this, chemin, mode);
    std::uint64_t date = 0;
    // Checked beforehand so that a missing file is an ordinary null and not an exception from the
    // Document.
    if (!DateFichier(Natif(chemin), date))
        return nullptr;
    try {
        return std::make_unique<Document>(*this, chemin, mode);
    } catch (const sdd::exceptions::ErreurFichier& e) {
        // Only the too-large error is absorbed; the file is then set aside so that it does not
        // fail again at the next opening.
        if (e.DonneCode() != EFBIG)
            throw;
    }
    MetsDeCote(chemin);
    return nullptr;
}

void CacheDocuments::MetsDeCote(const UniChemin& fichier) {
    // Too large to be a state: kept for whoever wants to look at it, out of the cache's names.
    int erreur = 0;
    const std::string cible = sdd::MetsFichierDeCote(fichier.Natif(), &erreur);
    if (cible.empty())
        std::cerr << "État de document trop grand, impossible de le mettre de côté (" << sdd::TexteErreurSysteme(erreur)
                  << ") : " << fichier.Natif() << '\n';
    else
        std::cerr << "État de document trop grand, ignoré et conservé sous " << cible << '\n';
    // Leaves the index even if the move failed; in that case the next Reindexe finds the file
    // again.
    Retire(fichier.DonneDernierComposantChemin());
}

// A file that is missing or not regular changes nothing: its entry, if there is one, is not
// removed here.
void CacheDocuments::MetsAJourDate(const UniChemin& fichier) {
    std::uint64_t date = 0;
    if (!monTas || !DateFichier(Natif(fichier), date))
        return;
    Ajoute(fichier.DonneDernierComposantChemin(), date);
}

void CacheDocuments::SupprimeFichier(const UniChaine& identificateur) {
    // Touches the disk only; the index is up to the caller. A failure is logged and not thrown.
    UniChemin chemin = monDossier;
    chemin.AjouteComposantChemin(identificateur);
    std::error_code erreur;
    // Only a regular file (a link is left alone, and so is what it points at).
    if (!fs::is_regular_file(fs::symlink_status(Natif(chemin), erreur)) || !fs::remove(Natif(chemin), erreur))
        std::cerr << "Impossible de supprimer le fichier : " << chemin.Natif() << '\n';
}

void CacheDocuments::SupprimeDocument(const UniChaine& identificateur) {
    if (!monTas || monTas->poignees.count(identificateur.EnUTF8()) == 0)
        return;
    SupprimeFichier(identificateur);
    // Removed even if the file could not be deleted, which guarantees that the loop in
    // LimiteTaille moves forward.
    Retire(identificateur);
}

void CacheDocuments::LimiteTaille(std::uint64_t limite) {
    Reindexe();
    std::map<std::string, std::uint64_t> tailles;
    std::uint64_t total = 0;
    for (const std::string& id : monTas->ordre) {
        std::error_code erreur;
        const std::uintmax_t taille = fs::file_size(Natif(monDossier) / id, erreur);
        if (!erreur) {
            tailles[id] = taille;
            total += taille;
        }
    }
    // Deletes from the oldest on. With a limit of 100 and sizes 60, 50 and 40 from oldest to
    // newest, the total of 150 drops to 90 after one deletion. The last entry is kept even if it
    // exceeds the limit alone.
    while (total > limite && monTas->tas.size() >= 2) {
        const UniChaine plusAncien = DonnePlusAncien();
        const auto it = tailles.find(plusAncien.EnUTF8());
        // A file whose size could not be read was not counted in the total, so it subtracts 0.
        const std::uint64_t taille = it == tailles.end() ? 0 : it->second;
        SupprimeDocument(plusAncien);
        // Bounded so that the unsigned total cannot wrap below zero.
        total -= std::min(total, taille);
    }
}

void CacheDocuments::Vide() {
    Reindexe();
    // Only indexed files are deleted, so entries with other names stay. The index is then cleared
    // in one go instead of entry by entry.
    for (const UniChaine& id : DonneIdentificateurs())
        SupprimeFichier(id);
    monTas->tas.clear();
    monTas->poignees.clear();
    monTas->ordre.clear();
}

// In order of addition, which after Reindexe is the sorted order of the names.
std::vector<UniChaine> CacheDocuments::DonneIdentificateurs() const {
    std::vector<UniChaine> ids;
    if (monTas)
        for (const std::string& id : monTas->ordre)
            ids.push_back(UniChaine::DepuisUTF8(id));
    return ids;
}

UniChaine CacheDocuments::DonnePlusAncien() const {
    // An empty string means that nothing is indexed.
    if (!monTas || monTas->tas.empty())
        return UniChaine();
    return UniChaine::DepuisUTF8(monTas->tas.top().identificateur);
}
