/*
 * Builds a row's attributed text at construction, then looks up its alert text on demand and
 * caches it.
 */
#include "fondation/MotTuFenPref.h"

#include "fondation/TaillesControle.h"
#include "lexivor/Profil.h"

MotTuFenPref::MotTuFenPref(const MotIgnore* mot) : monMot(mot) {
    if (!mot)
        return;
    UniChaine texte = mot->DonneMot();
    // Measured before the detail is appended, so that bold stops at the word's end.
    const long longueurMot = texte.Longueur();
    texte += u' ';
    texte += mot->DonneTexteDetail();
    maDescription = TexteAttribue(texte);

    AttributsTexte gras;
    PoliceTexte police;
    police.taille = kTaillePoliceSystemePetite;
    police.graisse = PoliceTexte::kGraisseGrasse;
    gras.police = police;
    maDescription.MetsAttributs(0, longueurMot, gras);
}

const UniChaine& MotTuFenPref::DonneAlerte() const {
    // Tests for "not yet read", not for empty text: a null word caches a default string too.
    if (!monAlerte) {
        monAlerte.emplace();
        // Words silenced before the bubble was kept have only the alert's title.
        if (monMot)
            *monAlerte = monMot->DonneXMLAlerte().EstVide() ? monMot->DonneTexteAlerte() : monMot->DonneXMLAlerte();
    }
    return *monAlerte;
}
