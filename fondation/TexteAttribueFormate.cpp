/*
 * Converts a formatted string into attributed text: the base attributes are given for the whole
 * text, then each run adds only the color, underline or font it changes, over its own range.
 */
#include "fondation/TexteAttribueFormate.h"

#include "fondation/TaillesControle.h"

TexteAttribue TexteAttribueDepuisFormatee(const UniChaineFormatee& texte, const AttributsTexte& base) {
    TexteAttribue resultat(texte.DonneTexte(), base);
    for (const UniChaineFormatee::Run& run : texte.DonneRuns()) {
        AttributsTexte a;
        if (run.couleur != UniChaineFormatee::kCouleurDefaut)
            a.couleur = CouleurRVBA::DepuisRVB(UniChaineFormatee::DonneCouleurRVB(run.couleur));
        if (run.style & UniChaineFormatee::kStyleSouligne)
            a.souligne = true;
        if ((run.style & (UniChaineFormatee::kStyleGras | UniChaineFormatee::kStyleItalique)) ||
            run.taille != UniChaineFormatee::kTailleNormale) {
            // The run's font starts as a copy of the base one, so a bold run keeps the base size.
            PoliceTexte police = base.police.value_or(PoliceTexte());
            if (run.style & UniChaineFormatee::kStyleGras)
                police.graisse = PoliceTexte::kGraisseGrasse;
            if (run.style & UniChaineFormatee::kStyleItalique)
                police.italique = true;
            // A size of 0 or less counts as unset and is taken as 11: a small run gets 9, a large
            // one 13.
            const double taille = police.taille > 0 ? police.taille : kTaillePoliceSystemePetite;
            if (run.taille == UniChaineFormatee::kTaillePetite)
                police.taille = taille - 2;
            else if (run.taille == UniChaineFormatee::kTailleGrande)
                police.taille = taille + 2;
            a.police = police;
        }
        if (!a.EstVide())
            resultat.AjouteAttributs(run.debut, run.longueur, a);
    }
    return resultat;
}
