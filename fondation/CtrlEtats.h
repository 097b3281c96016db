#pragma once

// The navigation history of a window of dictionary or guide pages. Two lists of states, oldest
// first, each entry holding one reference on its state (the same state may sit in both):
//  - the back-and-forward list behind the arrows and the history menus, at most 30 entries, with a
//    current index;
//  - the visited states that the history window shows and that are saved between runs, at most
//    "tailleListeHistorique" (50 unless the settings say otherwise).
//
// The owner (SourceEtats) gives the state of what is shown now; recording can be switched off while
// the owner restores or rebuilds a page, so that doing so adds no entry.
//
// Threads: the operations that change the lists (AjouteEtat, the replacing branch of
// MemoriseEtatCourant, RetablisFleches, AjouteAuxEtatsVisites, Vide) hold the lock, which readers on
// other threads (the guides walk the visited states) take through DonneMutex. Everything else runs
// on the main thread; reference counts are not atomic.

#include "fondrel/Fils.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

class EtatAbstrait;
class IStockageHistorique;
class SourceEtats;

class CtrlEtats {
public:
    static constexpr std::size_t kTailleMaxNavigation = 30;
    static constexpr std::uint32_t kTailleListeHistoriqueParDefaut = 50;
    // Code of a forward entry at visited position 0 (−0 cannot be written).
    static constexpr std::int32_t kCodeZeroNegatif = INT32_MIN;

    // `stockage` gives the capacity of the visited list (read at each addition, so a change of the
    // setting applies at once); without one the capacity is 50. Neither is owned; both may be null.
    explicit CtrlEtats(SourceEtats* proprietaire, IStockageHistorique* stockage = nullptr);
    ~CtrlEtats();
    CtrlEtats(const CtrlEtats&) = delete;
    CtrlEtats& operator=(const CtrlEtats&) = delete;

    // With an owner and recording on: AjouteEtat of the owner's current state.
    void AjouteEtatCourant();
    // Adds a state after the current entry (dropping the forward entries) and to the visited states;
    // takes over the caller's reference. Null: nothing.
    void AjouteEtat(EtatAbstrait* etat);
    // Stores the state of what is shown at the current position (the page may have scrolled since).
    void MemoriseEtatCourant();
    // Records the current state, then moves to the position (relative to the current entry when
    // asked). The state to show (no reference for the caller), or null when the position is outside
    // the list, which then stays as it was.
    EtatAbstrait* Navigue(int position, bool relatif);
    // Records the current state, then the titles of the back-and-forward list in order; `index` gets
    // the position of the current entry, −1 when none.
    std::vector<UniChaine> DonneListeTitres(int& index);
    // Switching off keeps the owner's current state aside; switching on adds it when the page shown
    // now differs from it. True when a state was added.
    bool MetsEnregistrementActif(bool actif);
    bool EstEnregistrementActif() const { return monEnregistrementActif; }
    // Walking back from the current entry over the entries of the same text and entry, the first
    // state of that dictionary type that is not the current one; null when none (no reference).
    EtatAbstrait* ChercheEtatOuvrage(int typeDictionnaire);
    // Removes that very state from the visited states and releases it. Unless `sansPrevenir`, the
    // owner is told first when it is the newest one. False when it is not there.
    bool RetireDesEtatsVisites(EtatAbstrait* etat, bool sansPrevenir);

    // ---- Between runs
    // For each entry of the back-and-forward list, its position in the visited list (the list's
    // size when it is not there); entries after the current one are negated, −0 written
    // kCodeZeroNegatif.
    std::vector<std::int32_t> DonneIndexFleches() const;
    // Appends the visited states the codes designate to the back-and-forward list; the current entry
    // is the last one designated by a non-negative code.
    void RetablisFleches(const std::vector<std::int32_t>& codes);
    // Appends a state read back to the visited list, taking over the caller's reference.
    void AjouteAuxEtatsVisites(EtatAbstrait* etat);
    // Records the current state, then writes the visited states (their XML text) and the codes of the
    // back-and-forward list into the store.
    void Sauvegarde(IStockageHistorique& stockage);
    // Empties both lists, then reads the visited states and the codes back from the store. A text
    // that cannot be read is skipped, and the codes are renumbered so that the others still designate
    // their states. `createur` chooses the state class (FabriqueEtats when empty). A state that
    // keeps only the encoded fragment of its word result gets the result back from it.
    void Charge(const IStockageHistorique& stockage, const std::function<EtatAbstrait*(int)>& createur = {});

    // Releases every entry of both lists; current index 0. The flags and the kept state stay.
    void Vide();

    // ---- Reading (for the arrows and the history window; walk under DonneMutex off the main thread)
    const std::deque<EtatAbstrait*>& DonneListeNavigation() const { return mesEtats; }
    const std::deque<EtatAbstrait*>& DonneEtatsVisites() const { return mesEtatsVisites; }
    std::uint32_t DonneIndexCourant() const { return monIndexCourant; }
    // Back: the current entry is not the first, or the page shown is not recorded yet (the first entry
    // is not the current one). Forward: an entry follows the current one. Read from the list as it
    // stands, without recording the page shown.
    bool PeutReculer() const;
    bool PeutAvancer() const;
    sdd::DMutex& DonneMutex() { return monMutex; }
    std::uint32_t DonneTailleListeHistorique() const;
    SourceEtats* DonneProprietaire() const { return monProprietaire; }

private:
    std::deque<EtatAbstrait*> mesEtats;        // back and forward
    std::deque<EtatAbstrait*> mesEtatsVisites; // visited
    sdd::DMutex monMutex{sdd::DMutex::kNonRecursif};
    std::uint32_t monIndexCourant = 0;
    bool monEnregistrementActif = true;
    bool monANavigue = false;
    EtatAbstrait* monEtatSauvegarde = nullptr;
    bool monEtatSauvegardeAjoute = false;
    SourceEtats* monProprietaire;
    IStockageHistorique* monStockage;

    // Releases the kept state unless the lists took it over, and forgets it.
    void OublieEtatSauvegarde();
};
