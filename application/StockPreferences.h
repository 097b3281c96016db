#pragma once

// StockPreferences: one preferences domain of the user ("com.tolvane.Quillane" …), kept as a JSON file
// <dossier>/<domaine>.json, the folder being $XDG_CONFIG_HOME/tolvane (~/.config/tolvane by default).
//
// - The user domain is the file's dictionary. Changes are made in memory and recorded as pending
//   operations (set, deep merge, removal); Synchronise re-reads the file when it changed on disk,
//   replays the pending operations over what it read, and writes the result atomically. A removal is
//   an operation of its own: a key removed here never comes back from the file or from a merge.
// - The registration domain holds the defaults (EnregistreDefauts); it lives in memory only and is
//   never written. Readers with `avecDefauts` fall back on it.
// - A file that cannot be read as a JSON dictionary (malformed, truncated, another type, too large)
//   is renamed aside as "<nom>.endommage-AAAAMMJJ-HHMMSS" with a warning on stderr, and the domain
//   starts empty, so that the defaults apply. When it cannot be set aside, nothing is ever written
//   over it (Synchronise answers false) until it is repaired or removed.
// - Nothing is written by the destructor: the owner calls Synchronise (the settings object does it
//   when it is flushed at quit).
//
// Keys: the one-key operations take a top-level key as it is (a key may hold dots:
// "com.tolvane.lexivor.langues"); the "AuChemin" operations take a dotted path ("a.b.c"), and the
// CheminCles ones a list of components.
// Thread-safe: every operation takes the domain's lock (the linguistic preferences write from any
// thread). Readers return copies.

#include "fondrel/UniChaine.h"
#include "fondrel/Valeur.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kDomaineQuillane = "com.tolvane.Quillane";
inline constexpr const char* kDomaineAgentQuillane = "com.tolvane.AgentQuillane";
inline constexpr const char* kDomaineIntegrateur = "com.tolvane.Integrateur";

// $XDG_CONFIG_HOME/tolvane, or ~/.config/tolvane (a relative XDG_CONFIG_HOME is ignored).
UniChemin DonneDossierPreferences();

class StockPreferences {
public:
    using CheminCles = std::vector<UniChaine>;

    // Files larger than this are not read (treated as damaged).
    static constexpr std::int64_t kTailleMaxFichier = 32 * 1024 * 1024;

    // Reads <dossier>/<domaine>.json at once; an empty `dossier` is DonneDossierPreferences().
    explicit StockPreferences(std::string domaine, UniChemin dossier = UniChemin());
    StockPreferences(const StockPreferences&) = delete;
    StockPreferences& operator=(const StockPreferences&) = delete;
    ~StockPreferences();

    const std::string& DonneDomaine() const { return monDomaine; }
    const UniChemin& DonneChemin() const { return monChemin; }

    // ---- Registration domain: the dictionary's entries are merged in (the new ones win, deeply).
    void EnregistreDefauts(const sdd::Valeur& defauts);
    sdd::Valeur DonneDefauts() const;

    // ---- Reading (copies; null when there is nothing)
    sdd::Valeur DonneDictionnaire() const; // the user domain
    // The user domain completed by the defaults, at every depth (the user's entries win).
    sdd::Valeur DonneRepresentation() const;
    sdd::Valeur Donne(const UniChaine& cle, bool avecDefauts = true) const;
    sdd::Valeur DonneAuChemin(std::string_view chemin, bool avecDefauts = true) const;
    sdd::Valeur DonneAuChemin(const CheminCles& chemin, bool avecDefauts = true) const;
    bool Contient(const UniChaine& cle) const; // in the user domain

    // ---- Changes (in memory until Synchronise). Dictionaries are created on the way; a null value
    // removes. A change that leaves the domain as it is records nothing.
    void Mets(const UniChaine& cle, sdd::Valeur valeur);
    void MetsAuChemin(std::string_view chemin, sdd::Valeur valeur);
    void MetsAuChemin(const CheminCles& chemin, sdd::Valeur valeur);
    // Deep merge of a dictionary into the stored one (the new entries win, the stored entries that
    // it lacks stay); a value that is not a dictionary, or a stored value that is not one, is set.
    void Fusionne(const UniChaine& cle, sdd::Valeur valeur);
    // False when there was nothing to remove.
    bool Retire(const UniChaine& cle);
    bool RetireAuChemin(std::string_view chemin);
    bool RetireAuChemin(const CheminCles& chemin);
    bool AModificationsEnAttente() const;

    // ---- Disk
    // Re-reads the file when it changed, replays the pending changes and writes them. False when the
    // file could not be written (the changes stay pending) or a damaged file blocks the writing.
    bool Synchronise();
    // Re-reads the file when it changed since it was last read or written (pending changes replayed
    // over it); true when it did.
    bool RelisSiModifie();
    // A damaged file that could not be set aside blocks writing.
    bool EstEcritureBloquee() const;
    // Where the last damaged file was set aside; empty when none was.
    UniChemin DonneCheminMisDeCote() const;

    static CheminCles DecoupeChemin(std::string_view chemin);

private:
    enum eOperation { kMets, kFusionne, kRetire };
    struct Operation {
        eOperation type;
        CheminCles chemin;
        sdd::Valeur valeur;
    };
    struct Signature {
        bool existe = false;
        std::uint64_t peripherique = 0, inode = 0;
        std::int64_t taille = 0, secondes = 0, nanosecondes = 0;
        friend bool operator==(const Signature&, const Signature&) = default;
    };

    Signature LisSignature() const;
    void ChargeFichier();
    void MetsDeCote(const std::string& raison);
    void Rejoue();
    void Enregistre(Operation operation);
    static bool Applique(sdd::Valeur& dictionnaire, const Operation& operation);

    std::string monDomaine;
    UniChemin monChemin;
    mutable std::mutex monVerrou;
    sdd::Valeur maBase;     // as last read from or written to the file
    sdd::Valeur monCourant; // maBase with the pending operations applied
    sdd::Valeur mesDefauts;
    std::vector<Operation> mesOperations;
    Signature maSignature;
    bool monEcritureBloquee = false;
    UniChemin monCheminMisDeCote;
};
