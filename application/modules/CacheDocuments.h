#pragma once

// CacheDocuments: the saved states of corrected documents, one file per document in the folder that
// Lexivor's shared preferences give, each named by an IdentificateurDocument. The files are indexed
// by modification date (oldest on top of a binary heap) so that the folder can be trimmed to a size
// limit, oldest first, always keeping the newest file.
//
// Only regular files lying directly in the folder and named like identifiers (Base64 with "_" for
// "/") belong to the cache: the folder is never walked into, links are never followed, and nothing
// else in it is ever deleted, so a folder setting that points at a shared folder loses no user file.
//
// The states are written as the program's private files (sdd::eCibleEcriture::kFichierPrive): a link,
// a pipe or a device planted under a state's name is refused, never written through nor replaced,
// and a folder that is not the user's own (another owner, or writable by all) is not used at all.
// Opening the cache removes the temporaries that interrupted saves left behind. A state file larger
// than kTailleMaximaleEtat is not read: it is set aside in the folder ("<nom>.endommage-<date>") and
// the document opens without it.
//
// Each corrector builds its own over the folder; the application builds one to empty it. Main thread.

#include "fondrel/FluxSortie.h"
#include "fondrel/TamponMemoire.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CacheDocuments {
public:
    // Modes of OuvreDocument.
    enum eMode : int { kEcriture = 1, kLecture = 2 };
    // Far beyond any real document's state (a few kilobytes to a few megabytes for a book).
    static constexpr std::uint64_t kTailleMaximaleEtat = 64u * 1024 * 1024;

    // One state file, open for writing or for reading; owned by whoever asked for it. A file open for
    // writing is replaced whole when the document is closed (Ferme, or its destruction), so that a
    // save that fails half-way leaves the former file as it was; Abandonne drops what was written.
    // Opening and closing re-date the file in its cache.
    class Document {
    public:
        Document(CacheDocuments& cache, const UniChemin& chemin, int mode);
        ~Document();
        Document(const Document&) = delete;
        Document& operator=(const Document&) = delete;

        int DonneMode() const { return monMode; }
        const UniChemin& DonneChemin() const { return monChemin; }
        // Writing mode only (ErreurFichier otherwise).
        sdd::FluxSortie& DonneSortie();
        // Reading mode only: the whole file, read at opening.
        sdd::TamponMemoire& DonneEntree();
        // Writes the file (writing mode); ErreurFichier when it cannot be, the former file then stays.
        void Ferme();
        void Abandonne();

    private:
        CacheDocuments& monCache;
        UniChemin monChemin;
        int monMode;
        std::unique_ptr<sdd::FluxSortie> maSortie;
        sdd::TamponMemoire monEntree;
    };

    // Scans the folder when it exists or can be made (with its parents, the folder itself for the user
    // only) and is the user's own, after removing the temporaries of interrupted saves; otherwise the
    // cache stays empty and opening a document in it fails.
    explicit CacheDocuments(const UniChemin& dossier);
    // The cache of a folder that exists or can be made and is the user's own; ErreurFichier otherwise.
    static std::unique_ptr<CacheDocuments> Cree(const UniChemin& dossier);
    CacheDocuments(const CacheDocuments&) = delete;
    CacheDocuments& operator=(const CacheDocuments&) = delete;
    virtual ~CacheDocuments();

    const UniChemin& DonneDossier() const { return monDossier; }
    // The folder's files, indexed anew.
    void Reindexe();
    // Null without an identifier, or in reading mode when there is no regular file of that name
    // (nothing is made then) or when it is too large (it is set aside). ErreurFichier when the file
    // cannot be read, the identifier is not a file name or the folder is not the user's own.
    std::unique_ptr<Document> OuvreDocument(const UniChaine& identificateur, int mode);
    // Called by the documents after opening and after closing.
    void MetsAJourDate(const UniChemin& fichier);
    // Deletes the oldest files until the folder's files weigh at most `limite` bytes, keeping at
    // least one.
    void LimiteTaille(std::uint64_t limite);
    // Deletes the file and the entry of one identifier (nothing when unknown).
    void SupprimeDocument(const UniChaine& identificateur);
    // Deletes every file of the cache; throws ErreurFichier when the folder cannot be read.
    virtual void Vide();
    // The identifiers of all entries, in the order they were added.
    std::vector<UniChaine> DonneIdentificateurs() const;
    // The identifier of the oldest entry (empty when none).
    UniChaine DonnePlusAncien() const;

    // A name the cache may hold: Base64 letters, digits, "+", "_" and "=", nothing else.
    static bool EstNomIdentificateur(const UniChaine& nom);

protected:
    // For test doubles: no folder.
    CacheDocuments();

private:
    struct Tas;
    void Ajoute(const UniChaine& identificateur, std::uint64_t date);
    void Retire(const UniChaine& identificateur);
    void SupprimeFichier(const UniChaine& identificateur);
    void MetsDeCote(const UniChemin& fichier);
    // ErreurFichier when the folder is not the user's own.
    void VerifieDossier() const;

    UniChemin monDossier;
    std::string monRefus; // why the folder is not used; empty when it is
    std::unique_ptr<Tas> monTas;
};
