#pragma once

// UniChaineFormatee: a text with formatting runs (colour, style, size), for messages and
// explanations that the views draw with emphasis. Runs cover the text with no gap once any text is
// present; neighbouring runs with the same attributes are merged.

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <vector>

class UniChaineFormatee {
public:
    // Index in a small palette; kCouleurDefaut is the view's own text colour.
    enum eCouleur : int {
        kCouleurDefaut = 0,
        kCouleurRouge = 1,
        kCouleurGris = 2,
        kCouleurBleu = 3,
        kCouleurVert = 4,
        kCouleurOrange = 5,
    };
    // Bits.
    enum eStyle : int {
        kStyleNormal = 0,
        kStyleGras = 1,
        kStyleItalique = 2,
        kStyleSouligne = 4,
    };
    enum eTaille : int {
        kTailleNormale = 0,
        kTaillePetite = 1,
        kTailleGrande = 2,
    };

    struct Run {
        long debut = 0;
        long longueur = 0;
        int couleur = kCouleurDefaut;
        int style = kStyleNormal;
        int taille = kTailleNormale;

        bool MemesAttributs(const Run& autre) const {
            return couleur == autre.couleur && style == autre.style && taille == autre.taille;
        }
        friend bool operator==(const Run&, const Run&) = default;
    };

    UniChaineFormatee() = default;
    UniChaineFormatee(const UniChaine& texte, int couleur = kCouleurDefaut, int style = kStyleNormal,
                      int taille = kTailleNormale);

    UniChaineFormatee& operator+=(const UniChaineFormatee& autre);
    // Plain text takes the default attributes.
    UniChaineFormatee& operator+=(const UniChaine& texte);
    friend UniChaineFormatee operator+(UniChaineFormatee a, const UniChaineFormatee& b) { return a += b; }

    const UniChaine& DonneTexte() const { return monTexte; }
    const std::vector<Run>& DonneRuns() const { return mesRuns; }
    long Longueur() const { return monTexte.Longueur(); }
    bool EstVide() const { return monTexte.EstVide(); }

    // 0xRRGGBB of a palette entry; kCouleurDefaut and unknown indexes give black (the view is
    // expected to use its own text colour for kCouleurDefaut).
    static std::uint32_t DonneCouleurRVB(int couleur);

    friend bool operator==(const UniChaineFormatee&, const UniChaineFormatee&) = default;

private:
    void AjouteRun(const Run& run);

    UniChaine monTexte;
    std::vector<Run> mesRuns;
};
