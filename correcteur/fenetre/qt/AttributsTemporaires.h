#pragma once

// The drawing attributes that the corrector window lays over ranges of its text: underlines, break
// marks, highlights. They live beside the document, never in it: the text, its undo history and what
// goes back to the source document stay untouched.
//
// CarteAttributs is an interval map from character positions to attribute sets: runs of equal sets,
// each from its start to the next run's. Its ranges follow the text's edits: an edit before a range
// shifts it, text removed from it shrinks it, text typed strictly inside it grows it; text typed at
// the edge of a run belongs to no run.

#include "correcteur/fenetre/SouligneCocoa.h"
#include "correcteur/fenetre/qt/GeometrieMarques.h"

#include <QColor>

#include <map>

class Prisme;

struct AttributsTemporaires {
    // The keys of the set.
    enum eCle : unsigned {
        kObjetSouligne = 0x1,       // the underline under the mouse
        kStyleSoulignement = 0x2,   // 1 single, 2 thick: the range has a mark to draw
        kStyleSouligne = 0x4,       // the style word of an underline
        kCouleurSoulignement = 0x8,
        kRuptureStyle = 0x10,       // the break word of a break mark
        kRuptureCouleur = 0x20,
        kFond = 0x40,               // a background highlight
        kObjetFiltre = 0x80,        // the prism of a highlight
        kObjetPos = 0x100,          // the range a highlight was made for
        kCouleurSurligneSpecifiee = 0x200,
        kToutes = 0x3FF,
    };

    unsigned presents = 0;
    PoigneeSouligne souligne;
    int styleSoulignement = 0;
    int styleSouligne = 0;
    QColor couleurSoulignement;
    int ruptureStyle = 0;
    QColor ruptureCouleur;
    QColor fond;
    const Prisme* filtre = nullptr;
    GeometrieMarques::Plage pos;
    bool couleurSurligneSpecifiee = false;

    bool A(unsigned cle) const { return (presents & cle) != 0; }
    bool EstVide() const { return presents == 0; }
    // The keys of `autres` take their values there; the others stay.
    void Fusionne(const AttributsTemporaires& autres);
    void Retire(unsigned cles);
    // Same keys with the same values, over the keys of `cles` only.
    bool Egaux(const AttributsTemporaires& autres, unsigned cles = kToutes) const;
    bool operator==(const AttributsTemporaires& autres) const { return Egaux(autres); }
};

class CarteAttributs {
public:
    using Plage = GeometrieMarques::Plage;

    // addTemporaryAttributes: the keys of `attributs` over [debut, fin), the others kept.
    void Ajoute(int debut, int fin, const AttributsTemporaires& attributs);
    // setTemporaryAttributes: the range gets exactly `attributs`.
    void Mets(int debut, int fin, const AttributsTemporaires& attributs);
    // removeTemporaryAttribute: the keys `cles` leave the range.
    void Retire(int debut, int fin, unsigned cles);
    void Vide() { mesRuns.clear(); }

    // The attributes at `position`, and the range over which they are the same (effective range).
    const AttributsTemporaires& DonneA(int position, Plage* effective = nullptr) const;
    // The longest range around `position`, within `limite`, over which the keys `cles` keep the values
    // they have at `position` (longest effective range).
    Plage DonnePlageLaPlusLongue(int position, unsigned cles, Plage limite) const;
    // The text changed: `retires` characters at `position` replaced by `ajoutes`.
    void TexteAChange(int position, int retires, int ajoutes);

    // The runs: starts and sets (the last run reaches past any text).
    const std::map<int, AttributsTemporaires>& DonneRuns() const { return mesRuns; }

private:
    using Runs = std::map<int, AttributsTemporaires>;
    // A run starts at `position` (cut out of the run that held it); returns it.
    Runs::iterator Coupe(int position);
    // Runs equal to the one before them between `debut` and `fin` (included) merge into it.
    void Fusionne(int debut, int fin);
    template <typename Action>
    void Applique(int debut, int fin, Action action);

    Runs mesRuns;
};
