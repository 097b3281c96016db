#pragma once

// Fonts by name and size for the views.
//
// Qt draws italic on a family that has no italic face as a slanted upright face (a synthetic
// oblique, made by the font engine), so asking for italic is always enough; EstItaliqueSynthetique
// tells when that is what the view will get.
//
// Fonts by face name and the interface font itself are Vitrane's (vitrane/FontesNommees.h).

#include "fondation/TaillesControle.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <QFont>

// The face and family names of the interface font at a zoom scale: the "Neue" design above 1.
UniChaine DonneNomFontAvecEchelle(double echelle);
UniChaine DonneNomFamilleFontAvecEchelle(double echelle);

// A size of 0 gives 12 points.
QFont FontAvecFamille(const UniChaine& famille, double taille, bool gras, bool italique);
inline QFont FontAvecFamille(const UniChaine& famille, double taille) {
    return FontAvecFamille(famille, taille, false, false);
}
inline QFont FontAvecFamille(const UniChaine& famille) {
    return FontAvecFamille(famille, 0);
}

// Whether the family has an italic or oblique face installed.
bool FamilleAUneFaceItalique(const QString& famille);
// Italic is asked and will be drawn slanted from the upright face.
bool EstItaliqueSynthetique(const QFont& font);

// Between the program's font description and Qt's. An empty family or a size of 0 take the
// interface's.
QFont VersQFont(const PoliceTexte& police);
PoliceTexte DepuisQFont(const QFont& font);

// The interface font at the small system size (kTaillePoliceSystemePetite): that of the lists' rows,
// the small buttons and the badges.
QFont DonnePetitePoliceSysteme();
