#pragma once

// File bookmarks: for each corrected file, a stable identifier (a fresh UUID, Base64-encoded with "_"
// for "/") that names its state file and must survive renames and moves of the file.
//
// Linux has no bookmark data, so a bookmark records the file's path and identity: device, inode and,
// where the file system gives it, birth time (which tells a reused inode from the original file). It
// is resolved in this order:
//   1. the recorded path, when the file there has the recorded identity, or when the record has no
//      identity (older records): the path alone then decides;
//   2. the recorded identity, looked for in the folders the document was known in: its recorded
//      folder, the folder of the path being looked up, and the folders of the other bookmarks, each
//      with its immediate subfolders, on the same device, at most kEntreesExaminees entries in all.
//      This follows a rename, or a move within one file system to one of those folders;
//   3. when the original is found nowhere, another file now at the recorded path: editors that save
//      by writing a new file and renaming it over the old one replace the inode at every save, and
//      the document is still the same. MetsSuitRemplacement(false) refuses this step.
// A file that has moved elsewhere leaves its newcomer at the old path alone: step 2 finds the
// original first. A bookmark that cannot be resolved is dropped, never pointed at another file.
// A resolution that changed the path or the identity rewrites the record (same identifier).
//
// Stored form: an array under the store's key (the autosave name, or "bookmarks"), each element a
// dictionary {"Signet": text, "Identificateur": text}; "Signet" holds the JSON record
// {"version":1,"chemin":…,"peripherique":…,"inode":…,"naissance":[seconds, nanoseconds]}. Elements of
// any other shape (the bookmark data of another system, a missing identifier …) cannot be resolved
// and go at the next lookup; a value under the key that is not an array reads as no bookmark and is
// left in place until the list changes.
//
// Main thread only.

#include "fondrel/UniChaine.h"
#include "fondrel/Valeur.h"

#include <cstddef>
#include <memory>
#include <vector>

class IDefautsUtilisateur;

// The list of bookmarks and its store.
class GestionnaireSignetsFichierMac {
public:
    static constexpr std::size_t kIntrouvable = static_cast<std::size_t>(-1);
    static constexpr std::size_t kEntreesExaminees = 20000;

    // Reads the list. `defauts` (not owned) may be null: the list then lives in memory only.
    explicit GestionnaireSignetsFichierMac(IDefautsUtilisateur* defauts);

    // Reads the list anew, then drops the bookmarks that no longer resolve.
    void Charge();
    // Writes the list when it changed since the last write.
    void Sauvegarde();
    void MetsNomSauvegarde(const UniChaine& nom);
    const UniChaine& DonneNomSauvegarde() const { return monNomSauvegarde; }
    UniChaine DonneCleDefauts() const;
    bool EstSauvegardeNecessaire() const { return maSauvegardeNecessaire; }
    const sdd::Valeur::Tableau& DonneMarqueurs() const { return mesMarqueurs; }

    // Position of the file's bookmark, or kIntrouvable. Every bookmark met on the way is resolved:
    // those that fail are dropped, those that moved are rewritten, and the list is saved. Null: the
    // whole list is cleaned.
    std::size_t IndexAvecChemin(const UniChemin* chemin);
    bool Existe(const UniChemin& chemin);
    // Adds a bookmark with a new identifier; false when the file has one or cannot be read.
    bool Ajoute(const UniChemin& chemin);
    bool Enleve(const UniChemin& chemin);
    void EnleveTous();
    // The file's identifier; empty when it has no bookmark.
    UniChaine IdentificateurAvecChemin(const UniChemin& chemin);
    // Keeps only the bookmarks whose identifiers are listed.
    void EnleveTousSauf(const std::vector<UniChaine>& identificateurs);

    // Whether step 3 above is taken (true by default).
    void MetsSuitRemplacement(bool suit) { monSuitRemplacement = suit; }

private:
    void RetireA(const std::vector<std::size_t>& positions);

    IDefautsUtilisateur* monDefauts;
    sdd::Valeur::Tableau mesMarqueurs;
    UniChaine monNomSauvegarde;
    bool maSauvegardeNecessaire = false;
    bool monSuitRemplacement = true;
};

// What the corrector uses.
class GestionnaireSignetsFichier {
public:
    explicit GestionnaireSignetsFichier(IDefautsUtilisateur* defauts);
    ~GestionnaireSignetsFichier();

    bool Ajoute(const UniChemin& chemin);
    bool Existe(const UniChemin& chemin);
    bool Enleve(const UniChemin& chemin);
    void EnleveTous();
    // Empty when the path has no bookmark.
    UniChaine IdentificateurAvecChemin(const UniChemin& chemin);
    void EnleveTousSauf(const std::vector<UniChaine>& identificateurs);
    UniChaine DonneNomSauvegarde() const;
    void MetsNomSauvegarde(const UniChaine& nom);

    GestionnaireSignetsFichierMac& DonneGestionnaire() { return *monGestionnaire; }

private:
    std::unique_ptr<GestionnaireSignetsFichierMac> monGestionnaire;
};
