#pragma once

// Files on disk: text read line by line, and the usual file routines.
// Paths are UniChemin, UTF-8 on disk. Failures raise sdd::exceptions::ErreurFichier with the path
// and the system's reason.

#include "fondrel/ChaineN.h"
#include "fondrel/UniChaine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace sdd {

// Raises ErreurFichier "<quoi> : <reason>" with the path as explanation and the errno value as code.
[[noreturn]] void LanceErreurFichier(const char* quoi, const UniChemin& chemin, int erreurSysteme);
// The system's text for an errno value.
std::string TexteErreurSysteme(int erreurSysteme);

// A text file opened for reading line by line.
// Lines end with "\n", "\r\n" or "\r"; the end is not part of the line, and a last line without
// one is still a line (an empty file has none). A leading UTF-8 BOM is skipped and makes the lines
// decode as UTF-8 whatever encoding was asked for, since it says what the bytes are.
class Fichier {
public:
    static bool FichierExiste(const UniChemin& chemin);
    // Both raise ErreurFichier when the file cannot be examined.
    static std::int64_t TailleFichier(const UniChemin& chemin);
    static double DonneDate(const UniChemin& chemin); // last modification, seconds since the epoch
    // False when there was nothing to remove.
    static bool SupprimeFichier(const UniChemin& chemin);

    Fichier();
    // Opens for reading; ErreurFichier when it cannot. `encodage`: see UniChaine::Encodage.
    explicit Fichier(const UniChemin& chemin, int encodage = UniChaine::kUTF8);
    Fichier(Fichier&&) noexcept;
    Fichier& operator=(Fichier&&) noexcept;
    virtual ~Fichier();

    void Ouvre(const UniChemin& chemin, int encodage = UniChaine::kUTF8);
    void Ferme();
    bool EstOuvert() const { return monLecteur != nullptr; }
    const UniChemin& DonneChemin() const { return monChemin; }

    // The next line; false (and an empty line) at the end of the file or when nothing is open.
    bool DonneLigne(UniChaine& ligne);
    // The line's bytes, tagged with the encoding they are in.
    bool DonneLigne(ChaineN& ligne);
    bool DonneBOMUTF() const;
    // The encoding lines are decoded with.
    int DonneEncodage() const;

protected:
    explicit Fichier(std::size_t tailleBloc);
    // The bytes not read yet, as they are (a skipped BOM excluded).
    std::string LisReste();

private:
    class Lecteur;
    bool LisLigneOctets(std::string& octets);

    std::unique_ptr<Lecteur> monLecteur;
    UniChemin monChemin;
    std::size_t maTailleBloc;
};

// The same reader over a large block, for large files; LisTout() takes the rest at once.
class FichierAvecTampon : public Fichier {
public:
    static constexpr std::size_t kTailleBloc = 64 * 1024;

    FichierAvecTampon() : Fichier(kTailleBloc) {}
    explicit FichierAvecTampon(const UniChemin& chemin, int encodage = UniChaine::kUTF8);

    // Every byte not read yet (after the BOM, if any); empty at the end. Raw bytes, not decoded.
    std::string LisTout() { return LisReste(); }
};

// Creates a folder (0755 before the umask); with `intermediaires`, the missing folders above it
// too. An existing folder is fine; an existing file in the way raises ErreurFichier.
void CreeDossier(const UniChemin& chemin, bool intermediaires = true);

} // namespace sdd

namespace RoutinesFichier {

// Something that is not a folder exists at the path (links followed).
bool FichierExiste(const UniChemin& chemin);
bool DossierExiste(const UniChemin& chemin);
// Removes a file; false when there was none; ErreurFichier when it cannot.
bool DetruisFichier(const UniChemin& chemin);
// Same-filesystem rename, replacing `vers`; ErreurFichier when it cannot.
void RenommeFichier(const UniChemin& de, const UniChemin& vers);
// The same, never replacing: a file already at `vers` stays and ErreurFichier (code EEXIST) is raised.
void RenommeFichierSansRemplacer(const UniChemin& de, const UniChemin& vers);
// The file could be written: it is writable, or it does not exist and its folder is writable.
bool PeutEcrire(const UniChemin& chemin);

} // namespace RoutinesFichier
