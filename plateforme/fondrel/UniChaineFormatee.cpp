/*
 * Grows a text and its attribute runs together: each append notes the old length, extends the
 * text, then hands runs placed from that length to AjouteRun.
 */
#include "fondrel/UniChaineFormatee.h"

UniChaineFormatee::UniChaineFormatee(const UniChaine& texte, int couleur, int style, int taille)
    : monTexte(texte) {
    if (!texte.EstVide())
        mesRuns.push_back(Run{0, texte.Longueur(), couleur, style, taille});
}

void UniChaineFormatee::AjouteRun(const Run& run) {
    if (run.longueur <= 0)
        return;
    // Only a run that starts exactly where the last one ends is merged: {0,3} then {3,2} with
    // equal attributes becomes {0,5}.
    if (!mesRuns.empty() && mesRuns.back().MemesAttributs(run) &&
        mesRuns.back().debut + mesRuns.back().longueur == run.debut) {
        mesRuns.back().longueur += run.longueur;
        return;
    }
    mesRuns.push_back(run);
}

UniChaineFormatee& UniChaineFormatee::operator+=(const UniChaineFormatee& autre) {
    // Without the copy, AjouteRun could grow the very vector the loop below is iterating,
    // invalidating its iterators.
    if (&autre == this) {
        const UniChaineFormatee copie(autre);
        return *this += copie;
    }
    const long decalage = monTexte.Longueur();
    monTexte += autre.monTexte;
    for (Run run : autre.mesRuns) {
        run.debut += decalage;
        AjouteRun(run);
    }
    return *this;
}

UniChaineFormatee& UniChaineFormatee::operator+=(const UniChaine& texte) {
    // Must be read before the text grows, as the new run starts here.
    const long debut = monTexte.Longueur();
    monTexte += texte;
    AjouteRun(Run{debut, texte.Longueur()});
    return *this;
}

std::uint32_t UniChaineFormatee::DonneCouleurRVB(int couleur) {
    switch (couleur) {
    case kCouleurRouge: return 0xC62828;
    case kCouleurGris: return 0x808080;
    case kCouleurBleu: return 0x1565C0;
    case kCouleurVert: return 0x2E7D32;
    case kCouleurOrange: return 0xEF6C00;
    default: return 0x000000;
    }
}
