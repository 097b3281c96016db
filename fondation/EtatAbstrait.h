#pragma once

// Navigation states: what a dictionary or guide page shows (work, word, entry, searched string,
// scroll, search options and the page's own details), so that the page can be shown again from the
// history arrows, from the history saved between runs, or at the request of another module.
//
// EtatAbstrait is the reference-counted root. A new state has one reference, its creator's; holders
// take one more with Retiens and give theirs back with Relache, which deletes the state with the last
// one. Counts are plain integers: states live on the main thread (the history's lock guards its
// lists, not the counts). boost::intrusive_ptr works over them (see the two functions at the end).
//
// Each state writes itself into a Boost property tree and reads itself back; a subclass writes its own
// keys first and then calls the base. A missing path reads as its default; SerialisationEtat.h turns
// the tree into XML text and back.

#include "fondation/OptionRecherche.h"
#include "fondrel/UniChaine.h"

#include <boost/property_tree/ptree_fwd.hpp>

#include <cstdint>
#include <memory>

class InterfaceAnalex_MotResultat;

// The string at `chemin` of a saved state's tree; empty when absent.
UniChaine LisChaineEtat(const boost::property_tree::ptree& arbre, const char* chemin);

class EtatAbstrait {
public:
    // Version written at the root of every saved tree.
    static constexpr double kVersion = 1.0;
    // Type read from a tree that names none: the definitions page.
    static constexpr int kTypeDictionnaireParDefaut = 17;

    EtatAbstrait();
    // Copies the common part (current flag, word, work, entry number, type, current string, the two
    // page integers, scroll, options) and clones the word result. The encoded fragment and the title
    // start empty and the copy has one reference.
    EtatAbstrait(const EtatAbstrait& autre);
    virtual ~EtatAbstrait();

    // ---- Reference counting
    void Retiens() { ++monCompteReferences; }
    // Gives one reference back; the last one deletes the state.
    void Relache();
    std::uint32_t DonneCompteReferences() const { return monCompteReferences; }

    // ---- Virtual operations
    // A state that must not be remembered as the last state shown.
    virtual bool EstEphemere() const;
    // Set by the history on the entry that stands for the page being shown.
    virtual bool EstCourant() const;
    virtual bool EstEquivalent(const EtatAbstrait& autre) const;
    virtual bool EstDifferent(const EtatAbstrait& autre) const;
    // Same dictionary type, word and current string; when both hold a word result, equal results.
    virtual bool EstEquivalentDeBase(const EtatAbstrait& autre) const;
    // Builds the title for the history menus: "word, category – work". The reference stays valid
    // while the state lives (and until the next call).
    virtual const UniChaine& DonneNomEtat();
    virtual void Sauvegarde(boost::property_tree::ptree& arbre) const;
    // Reads the base keys; a missing one gives its default. The word result is left as it is.
    virtual void Charge(const boost::property_tree::ptree& arbre);

    // ---- Fields
    void MetsCourant(bool courant) { monEstCourant = courant; }

    const UniChaine& DonneFragmentEncoday() const { return monFragmentEncoday; }
    void MetsFragmentEncoday(const UniChaine& fragment) { monFragmentEncoday = fragment; }
    const UniChaine& DonneMot() const { return monMot; }
    void MetsMot(const UniChaine& mot) { monMot = mot; }
    const UniChaine& DonneOuvrage() const { return monOuvrage; }
    void MetsOuvrage(const UniChaine& ouvrage) { monOuvrage = ouvrage; }
    std::int32_t DonneNoMot() const { return monNoMot; }
    void MetsNoMot(std::int32_t noMot) { monNoMot = noMot; }
    // The last title built (empty until DonneNomEtat is called).
    const UniChaine& DonneTitre() const { return monNomEtat; }
    std::uint32_t DonneTypeDictionnaire() const { return monTypeDictionnaire; }
    void MetsTypeDictionnaire(std::uint32_t type) { monTypeDictionnaire = type; }
    const UniChaine& DonneChaineCourante() const { return maChaineCourante; }
    void MetsChaineCourante(const UniChaine& chaine) { maChaineCourante = chaine; }
    // Two integers of the page controllers, copied with the state and never saved. `index` 0 or 1.
    std::int32_t DonneEntierPage(int index) const { return mesEntiersPage[index & 1]; }
    void MetsEntierPage(int index, std::int32_t valeur) { mesEntiersPage[index & 1] = valeur; }
    std::int32_t DonneDefilement() const { return monDefilement; }
    void MetsDefilement(std::int32_t defilement) { monDefilement = defilement; }
    const OptionRecherche& DonneOptionRecherche() const { return monOptionRecherche; }
    OptionRecherche& DonneOptionRecherche() { return monOptionRecherche; }
    void MetsOptionRecherche(const OptionRecherche& options) { monOptionRecherche = options; }

    // The engine's word result, owned by the state; null when none.
    const InterfaceAnalex_MotResultat* DonneMotResultat() const { return monMotResultat.get(); }
    void MetsMotResultat(std::unique_ptr<InterfaceAnalex_MotResultat> motResultat);

protected:
    // The same fields as the copy constructor; the count stays this state's own.
    EtatAbstrait& operator=(const EtatAbstrait& autre);

private:
    bool monEstCourant = false;
    std::uint32_t monCompteReferences = 1;
    UniChaine monFragmentEncoday;
    UniChaine monMot;
    UniChaine monOuvrage;
    std::int32_t monNoMot = 0;
    UniChaine monNomEtat;
    std::uint32_t monTypeDictionnaire = 0;
    std::unique_ptr<InterfaceAnalex_MotResultat> monMotResultat;
    UniChaine maChaineCourante;
    std::int32_t mesEntiersPage[2] = {0, 0};
    std::int32_t monDefilement = 0;
    OptionRecherche monOptionRecherche;
};

// For boost::intrusive_ptr<EtatAbstrait>: adopt a new state with intrusive_ptr(etat, false).
inline void intrusive_ptr_add_ref(EtatAbstrait* etat) {
    etat->Retiens();
}
inline void intrusive_ptr_release(EtatAbstrait* etat) {
    etat->Relache();
}
