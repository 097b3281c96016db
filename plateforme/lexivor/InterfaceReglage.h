#pragma once

// InterfaceReglage: one quick setting of a prism, shown under the prism's row in its details panel. It
// stands over a settings node (the linguistic setting it changes, found by key in the active set, or a
// node given directly): the node gives the label, the help and the value; the item adds what a quick
// control needs (kind, bounds, tick marks, a separator above it).
//
// Main thread only.

#include "fondrel/UniChaine.h"

#include <string>

class Reglage;

class InterfaceReglage {
public:
    // The kind of control; any other value has none.
    enum eGenre : int {
        kInterrupteur = 0, // a check box: 0 or 1
        kCurseur = 1,      // a slider between the bounds, stopping on its tick marks when it has some
        kNombre = 2,       // a number field with its stepper
        kRecherche = 3,    // a search field (no integer value)
    };

    // Over the node of `cle` in the active linguistic settings (looked up at each use; without it the
    // item has no label and its value is 0).
    InterfaceReglage(int genre, std::string cle, int minimum = 0, int maximum = 1, int graduations = 0,
                     bool nouveauGroupe = false);
    // Over a node the caller keeps alive.
    InterfaceReglage(int genre, Reglage* noeud, int minimum = 0, int maximum = 1, int graduations = 0,
                     bool nouveauGroupe = false);
    InterfaceReglage(const InterfaceReglage&) = delete;
    InterfaceReglage& operator=(const InterfaceReglage&) = delete;
    virtual ~InterfaceReglage();

    int DonneGenre() const { return monGenre; }
    UniChaine DonneLibelle() const;
    UniChaine DonneAide() const;
    int DonneMinimum() const { return monMinimum; }
    int DonneMaximum() const { return monMaximum; }
    // Number of tick marks (0: a continuous slider).
    int DonneNombreGraduations() const { return mesGraduations; }
    // A separator line goes above its control.
    bool CommenceNouveauGroupe() const { return monNouveauGroupe; }

    // The node's integer value (0 without node or for a node without an integer value).
    int DonneValeur() const;
    // Writes the value to the node, brought within the bounds for a slider and a number, to 0 or 1
    // for a switch; nothing for a search field or without node.
    void MetsValeur(int valeur);

    Reglage* DonneNoeud() const;

private:
    int monGenre;
    std::string maCle;
    Reglage* monNoeud = nullptr;
    int monMinimum;
    int monMaximum;
    int mesGraduations;
    bool monNouveauGroupe;
};
