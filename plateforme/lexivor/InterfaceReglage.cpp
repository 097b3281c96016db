/*
 * Reads and writes one quick setting through a settings node. Label, help, value and writes each
 * go through DonneNoeud first, so nothing read from the node is kept here, and a lookup that fails
 * gives an empty text, a 0 or no write.
 */
#include "lexivor/InterfaceReglage.h"

#include "fondrel/Reglage.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <algorithm>

// Raising the maximum to the minimum keeps the order std::clamp requires in MetsValeur: bounds 5
// and 2 become 5 and 5. A negative tick count becomes 0.
InterfaceReglage::InterfaceReglage(int genre, std::string cle, int minimum, int maximum, int graduations,
                                   bool nouveauGroupe)
    : monGenre(genre), maCle(std::move(cle)), monMinimum(minimum), monMaximum(std::max(minimum, maximum)),
      mesGraduations(std::max(graduations, 0)), monNouveauGroupe(nouveauGroupe) {}

InterfaceReglage::InterfaceReglage(int genre, Reglage* noeud, int minimum, int maximum, int graduations,
                                   bool nouveauGroupe)
    : monGenre(genre), monNoeud(noeud), monMinimum(minimum), monMaximum(std::max(minimum, maximum)),
      mesGraduations(std::max(graduations, 0)), monNouveauGroupe(nouveauGroupe) {}

InterfaceReglage::~InterfaceReglage() = default;

Reglage* InterfaceReglage::DonneNoeud() const {
    if (monNoeud)
        return monNoeud;
    // Also reached when the item was built over a null node: that constructor leaves the key
    // empty, so no lookup is made.
    if (maCle.empty())
        return nullptr;
    ReglagesLinguistiques* actifs = ReglagesLinguistiques::ReglagesActifs();
    return actifs ? actifs->ChercheReglage(maCle) : nullptr;
}

UniChaine InterfaceReglage::DonneLibelle() const {
    const Reglage* noeud = DonneNoeud();
    return noeud ? noeud->DonneLibelle() : UniChaine();
}

UniChaine InterfaceReglage::DonneAide() const {
    const Reglage* noeud = DonneNoeud();
    return noeud ? noeud->DonneDescription() : UniChaine();
}

int InterfaceReglage::DonneValeur() const {
    const Reglage* noeud = DonneNoeud();
    if (!noeud || monGenre == kRecherche)
        return 0;
    try {
        return noeud->DonneValeurEntier();
    } catch (int) {
        // A node without an integer value.
        return 0;
    }
}

void InterfaceReglage::MetsValeur(int valeur) {
    Reglage* noeud = DonneNoeud();
    if (!noeud)
        return;
    switch (monGenre) {
    case kInterrupteur:
        valeur = valeur != 0 ? 1 : 0;
        break;
    case kCurseur:
    case kNombre:
        // With bounds 0 and 10, 14 is stored as 10; the tick marks play no part here.
        valeur = std::clamp(valeur, monMinimum, monMaximum);
        break;
    default:
        return;
    }
    try {
        noeud->MetsValeurEntier(valeur);
    } catch (int) {
        // A node without an integer value keeps its own.
    }
}
