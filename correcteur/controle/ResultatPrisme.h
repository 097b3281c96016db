#pragma once

// What the controller needs to file the results of the prism shown: the key that gathers identical
// results under one row, what a result comes from, and the pieces of the corrector text that a
// result row shows. Main thread only.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <compare>

class IFenCorrecteur;

// Results with the same text, the same grouping object and the same language go under one row.
struct CleDetectionPrisme {
    UniChaine texte;
    const void* regroupement = nullptr;
    eLangue langue = kLangueIndefinie;

    friend bool operator==(const CleDetectionPrisme&, const CleDetectionPrisme&) = default;
    friend auto operator<=>(const CleDetectionPrisme& a, const CleDetectionPrisme& b) {
        if (auto c = a.texte <=> b.texte; c != 0)
            return c;
        if (auto c = std::compare_three_way()(a.regroupement, b.regroupement); c != 0)
            return c;
        return a.langue <=> b.langue;
    }
};

// The object of the sentence's prism pass that found a result.
class SourceResultatPrisme {
public:
    virtual ~SourceResultatPrisme() = default;
    // The object that stands for every result of `valeur` alike (the key's grouping object); null when
    // each result stands alone.
    virtual const void* DonneRegroupement(int valeur) const = 0;
};

// The pieces of text a word result shows: the match and at most kLongueurContexte characters on each
// side, none of them across a line break.
struct ExtraitsMots {
    static constexpr int kLongueurContexte = 100;

    UniChaine occurrence;
    UniChaine avant;
    UniChaine apres;
};

// The text up to its first line break.
UniChaine CoupeAuPremierSautDeLigne(const UniChaine& texte);
// The text after its last line break.
UniChaine GardeApresDernierSautDeLigne(const UniChaine& texte);
// The pieces of [debut, fin) of the window's text.
ExtraitsMots DonneExtraitsMots(const IFenCorrecteur& fenetre, int debut, int fin);
