/*
 * Reads text files line by line through a block buffer, and wraps the system calls that examine,
 * rename, remove and create files and folders. An open Fichier owns one Lecteur, which holds the
 * descriptor and the bytes read but not yet handed out. The line methods and LisReste advance the
 * same position, so one can take over where the other stopped. Lines are gathered as bytes and
 * tagged or decoded only once whole. System errors are raised through LanceErreurFichier, while
 * the yes-or-no tests answer false.
 */
#include "fondrel/Fichier.h"
#include "fondrel/MiseDeCote.h"

#include "fondrel/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sdd {

namespace {

// strerror_r comes in two flavours (GNU returns the text, XSI fills the buffer).
[[maybe_unused]] const char* TexteStrerror(int resultat, const char* tampon) {
    return resultat == 0 ? tampon : "erreur inconnue";
}
[[maybe_unused]] const char* TexteStrerror(const char* resultat, const char*) {
    return resultat;
}

constexpr std::size_t kTailleBlocFichier = 8 * 1024;

} // namespace

std::string TexteErreurSysteme(int erreurSysteme) {
    char tampon[256] = {};
    // The return type of strerror_r selects the overload, so one of the two goes unused on a given
    // platform.
    return TexteStrerror(strerror_r(erreurSysteme, tampon, sizeof tampon), tampon);
}

// With an erreurSysteme of 0 the message is quoi alone, with no reason after it.
void LanceErreurFichier(const char* quoi, const UniChemin& chemin, int erreurSysteme) {
    std::string message = quoi;
    if (erreurSysteme != 0)
        message += " : " + TexteErreurSysteme(erreurSysteme);
    throw exceptions::ErreurFichier(UniChaine::DepuisUTF8(message), chemin.DonneChaine(), erreurSysteme);
}

// ---- The line reader shared by Fichier and FichierAvecTampon -------------------------------------

class Fichier::Lecteur {
public:
    // A constructor that throws never reaches its destructor, so the failures after the opening
    // close monFd by hand.
    Lecteur(const UniChemin& chemin, int encodage, std::size_t tailleBloc)
        : monChemin(chemin), monEncodage(encodage), maCapacite(std::max<std::size_t>(tailleBloc, 16)),
          monTampon(new char[maCapacite]) {
        do
            monFd = ::open(chemin.Natif().c_str(), O_RDONLY | O_CLOEXEC);
        while (monFd < 0 && errno == EINTR);
        if (monFd < 0)
            LanceErreurFichier("Ouverture du fichier impossible", monChemin, errno);
        struct stat etat;
        // A folder can be opened read-only without error and would fail only at the first read;
        // this reports it at once.
        if (::fstat(monFd, &etat) == 0 && S_ISDIR(etat.st_mode)) {
            ::close(monFd);
            LanceErreurFichier("Ouverture du fichier impossible", monChemin, EISDIR);
        }
        // A read may return fewer bytes than asked, so it repeats until three are held or the file
        // ends. The minimum capacity of 16 leaves room for them.
        try {
            while (maFin < 3 && Remplis()) {
            }
        } catch (...) {
            ::close(monFd);
            throw;
        }
        if (maFin >= 3 && std::memcmp(monTampon.get(), "\xEF\xBB\xBF", 3) == 0) {
            monDebut = 3;
            monBOM = true;
            monEncodage = UniChaine::kUTF8;
        }
    }
    Lecteur(const Lecteur&) = delete;
    Lecteur& operator=(const Lecteur&) = delete;
    ~Lecteur() { ::close(monFd); }

    bool BOM() const { return monBOM; }
    int Encodage() const { return monEncodage; }

    // Gathers one line over as many blocks as it takes. With "a\r\nb", the first call gives "a"
    // and leaves the '\n' pending, the second skips it and gives "b", the third returns false. lu
    // turns true once a byte is available, which tells an empty line or an unterminated last line
    // from the end of the file.
    bool LisLigne(std::string& ligne) {
        ligne.clear();
        SauteLFEnAttente();
        bool lu = false;
        for (;;) {
            if (monDebut == maFin && !Remplis())
                return lu;
            lu = true;
            const char* debut = monTampon.get() + monDebut;
            const char* fin = monTampon.get() + maFin;
            const char* p = std::find_if(debut, fin, [](char c) { return c == '\n' || c == '\r'; });
            ligne.append(debut, p);
            if (p == fin) {
                monDebut = maFin;
                continue;
            }
            monDebut += static_cast<std::size_t>(p - debut) + 1;
            // The '\n' of a "\r\n" may be in the next block: it is skipped on the next read.
            monLFEnAttente = *p == '\r';
            return true;
        }
    }

    std::string LisReste() {
        SauteLFEnAttente();
        std::string reste;
        struct stat etat;
        off_t ici = ::lseek(monFd, 0, SEEK_CUR);
        // The size only serves to reserve memory; the loop below reads to the real end. With
        // 100000 bytes in the file, 65536 read and 10 of them consumed, it reserves 34464 + 65526
        // = 99990.
        if (::fstat(monFd, &etat) == 0 && ici >= 0 && etat.st_size > ici)
            reste.reserve(static_cast<std::size_t>(etat.st_size - ici) + (maFin - monDebut));
        // The held bytes are appended before each refill; marking them consumed lets Remplis start
        // the block over.
        do
            reste.append(monTampon.get() + monDebut, maFin - monDebut);
        while ((monDebut = maFin, Remplis()));
        return reste;
    }

private:
    // Reads what fits after the bytes still held; false at the end of the file.
    bool Remplis() {
        if (monFinAtteinte)
            return false;
        // The block restarts at 0 only when everything in it is consumed, so unread bytes are
        // never overwritten.
        if (monDebut == maFin)
            monDebut = maFin = 0;
        // Asking read for zero bytes would return 0, which would pass for the end of the file.
        if (maFin == maCapacite)
            return true;
        ssize_t n;
        do
            n = ::read(monFd, monTampon.get() + maFin, maCapacite - maFin);
        while (n < 0 && errno == EINTR);
        if (n < 0)
            LanceErreurFichier("Lecture du fichier impossible", monChemin, errno);
        if (n == 0) {
            monFinAtteinte = true;
            return false;
        }
        maFin += static_cast<std::size_t>(n);
        return true;
    }

    // Completes a line end seen as '\r'. Another byte than '\n' stays in place, since it belongs
    // to the next line.
    void SauteLFEnAttente() {
        if (!monLFEnAttente)
            return;
        monLFEnAttente = false;
        if (monDebut == maFin && !Remplis())
            return;
        if (monTampon[monDebut] == '\n')
            ++monDebut;
    }

    UniChemin monChemin;
    int monEncodage;
    int monFd = -1;
    // Must stay declared before monTampon, whose size is taken from it during initialisation.
    std::size_t maCapacite;
    std::unique_ptr<char[]> monTampon;
    // The unread bytes are [monDebut, maFin), with monDebut <= maFin <= maCapacite.
    std::size_t monDebut = 0;
    std::size_t maFin = 0;
    bool monFinAtteinte = false;
    bool monLFEnAttente = false;
    bool monBOM = false;
};

// ---- Fichier -------------------------------------------------------------------------------------

Fichier::Fichier() : maTailleBloc(kTailleBlocFichier) {}

Fichier::Fichier(std::size_t tailleBloc) : maTailleBloc(tailleBloc) {}

Fichier::Fichier(const UniChemin& chemin, int encodage) : maTailleBloc(kTailleBlocFichier) {
    Ouvre(chemin, encodage);
}

// Defaulted here rather than in the header because unique_ptr needs the complete Lecteur to delete
// it.
Fichier::Fichier(Fichier&&) noexcept = default;
Fichier& Fichier::operator=(Fichier&&) noexcept = default;
Fichier::~Fichier() = default;

// The new reader is built before the old one is dropped, so a failed opening leaves the current
// file, its position and its path as they were.
void Fichier::Ouvre(const UniChemin& chemin, int encodage) {
    auto lecteur = std::make_unique<Lecteur>(chemin, encodage, maTailleBloc);
    monLecteur = std::move(lecteur);
    monChemin = chemin;
}

// monChemin keeps the last path, while the encoding reported falls back to UTF-8.
void Fichier::Ferme() {
    monLecteur.reset();
}

bool Fichier::LisLigneOctets(std::string& octets) {
    if (!monLecteur) {
        octets.clear();
        return false;
    }
    return monLecteur->LisLigne(octets);
}

bool Fichier::DonneLigne(UniChaine& ligne) {
    std::string octets;
    bool lu = LisLigneOctets(octets);
    ligne = UniChaine(octets.data(), DonneEncodage(), static_cast<long>(octets.size()));
    return lu;
}

bool Fichier::DonneLigne(ChaineN& ligne) {
    std::string octets;
    bool lu = LisLigneOctets(octets);
    ligne = ChaineN(std::move(octets), DonneEncodage());
    return lu;
}

bool Fichier::DonneBOMUTF() const {
    return monLecteur && monLecteur->BOM();
}

int Fichier::DonneEncodage() const {
    return monLecteur ? monLecteur->Encodage() : UniChaine::kUTF8;
}

std::string Fichier::LisReste() {
    return monLecteur ? monLecteur->LisReste() : std::string();
}

FichierAvecTampon::FichierAvecTampon(const UniChemin& chemin, int encodage) : Fichier(kTailleBloc) {
    Ouvre(chemin, encodage);
}

// ---- File routines -------------------------------------------------------------------------------

bool Fichier::FichierExiste(const UniChemin& chemin) {
    return RoutinesFichier::FichierExiste(chemin);
}

namespace {
struct stat Examine(const UniChemin& chemin) {
    struct stat etat;
    if (::stat(chemin.Natif().c_str(), &etat) != 0)
        LanceErreurFichier("Fichier inaccessible", chemin, errno);
    return etat;
}
} // namespace

std::int64_t Fichier::TailleFichier(const UniChemin& chemin) {
    return static_cast<std::int64_t>(Examine(chemin).st_size);
}

double Fichier::DonneDate(const UniChemin& chemin) {
    struct stat etat = Examine(chemin);
    return static_cast<double>(etat.st_mtim.tv_sec) + static_cast<double>(etat.st_mtim.tv_nsec) / 1e9;
}

bool Fichier::SupprimeFichier(const UniChemin& chemin) {
    return RoutinesFichier::DetruisFichier(chemin);
}

namespace {
// Without the trailing slashes, except for the root.
std::string SansSeparateurFinal(std::string natif) {
    // "/a/b//" becomes "/a/b", and "///" becomes "/".
    while (natif.size() > 1 && natif.back() == '/')
        natif.pop_back();
    return natif;
}

bool EstDossier(const std::string& natif) {
    struct stat etat;
    return ::stat(natif.c_str(), &etat) == 0 && S_ISDIR(etat.st_mode);
}
} // namespace

void CreeDossier(const UniChemin& chemin, bool intermediaires) {
    const std::string natif = SansSeparateurFinal(chemin.Natif());
    if (natif.empty())
        LanceErreurFichier("Création du dossier impossible", chemin, ENOENT);
    auto cree = [&](const std::string& dossier) {
        if (::mkdir(dossier.c_str(), 0755) == 0)
            return;
        int erreur = errno;
        // A folder already there, or made meanwhile by another process, counts as success.
        // Anything else under that name is reported as ENOTDIR.
        if (erreur == EEXIST) {
            if (EstDossier(dossier))
                return;
            erreur = ENOTDIR;
        }
        LanceErreurFichier("Création du dossier impossible", UniChemin::DepuisNatif(dossier), erreur);
    };
    if (intermediaires) {
        // The search starts at 1 to pass over the slash of the root. "/a//b" creates "/a", skips
        // the empty name between the two slashes and leaves the full path to the last call.
        for (std::size_t i = natif.find('/', 1); i != std::string::npos; i = natif.find('/', i + 1)) {
            if (natif[i - 1] != '/')
                cree(natif.substr(0, i));
        }
    }
    cree(natif);
}

} // namespace sdd

namespace RoutinesFichier {

bool FichierExiste(const UniChemin& chemin) {
    struct stat etat;
    return ::stat(chemin.Natif().c_str(), &etat) == 0 && !S_ISDIR(etat.st_mode);
}

bool DossierExiste(const UniChemin& chemin) {
    struct stat etat;
    return ::stat(chemin.Natif().c_str(), &etat) == 0 && S_ISDIR(etat.st_mode);
}

bool DetruisFichier(const UniChemin& chemin) {
    if (::unlink(chemin.Natif().c_str()) == 0)
        return true;
    if (errno == ENOENT)
        return false;
    sdd::LanceErreurFichier("Suppression du fichier impossible", chemin, errno);
}

void RenommeFichier(const UniChemin& de, const UniChemin& vers) {
    if (::rename(de.Natif().c_str(), vers.Natif().c_str()) != 0)
        sdd::LanceErreurFichier("Renommage du fichier impossible", de, errno);
}

void RenommeFichierSansRemplacer(const UniChemin& de, const UniChemin& vers) {
    // The error number comes back as the result here, so errno is not consulted.
    if (const int erreur = sdd::RenommeSansRemplacer(de.Natif(), vers.Natif()); erreur != 0)
        sdd::LanceErreurFichier("Renommage du fichier impossible", de, erreur);
}

bool PeutEcrire(const UniChemin& chemin) {
    const std::string natif = chemin.Natif();
    if (natif.empty())
        return false;
    if (::access(natif.c_str(), W_OK) == 0)
        return true;
    // Only a missing path goes on to the test of its folder; a refusal on an existing file is
    // final.
    if (errno != ENOENT)
        return false;
    // The folder is "." for "notes.txt", "/" for "/notes.txt" and "/a" for "/a/b/".
    std::string::size_type barre = sdd::SansSeparateurFinal(natif).rfind('/');
    std::string dossier = barre == std::string::npos ? "." : barre == 0 ? "/" : natif.substr(0, barre);
    // Adding an entry to a folder takes both write and search permission on it.
    return sdd::EstDossier(dossier) && ::access(dossier.c_str(), W_OK | X_OK) == 0;
}

} // namespace RoutinesFichier
