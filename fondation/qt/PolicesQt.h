#pragma once

// Fonts by name and size for the views.
//
// Qt draws italic on a family that has no italic face as a slanted upright face (a synthetic
// oblique, made by the font engine), so asking for italic is always enough; EstItaliqueSynthetique
// tells when that is what the view will get.
//
// Names may be family names ("Helvetica Neue") or face names ("HelveticaNeue-Medium"): the part
// after the last "-" picks the weight and the italic (Thin, ExtraLight, Light, Regular, Medium,
// SemiBold, Bold, ExtraBold, Black, each optionally followed by Italic or Oblique). A family that is
// not installed is replaced by the system's nearest one.

#include "fondation/TexteAttribue.h"

#include <QFont>

// The font of the interface (the application's), or Qt's default before the application exists.
QFont DonneFontInterface();
// Its size in points.
double DonneTailleInterface();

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

// A font by family or face name; a size of 0 or less gives the interface size.
QFont FonteAvecNom(const UniChaine& nom, double taille);
// Variants of a family: 0 regular, 1 medium (the header face that stands for the bold interface
// font), 2 bold; other numbers give the regular face.
QFont FonteAvecNom(const UniChaine& nom, int variante, double taille);

// Whether the family has an italic or oblique face installed.
bool FamilleAUneFaceItalique(const QString& famille);
// Italic is asked and will be drawn slanted from the upright face.
bool EstItaliqueSynthetique(const QFont& font);

// Between the program's font description and Qt's. An empty family or a size of 0 take the
// interface's.
QFont VersQFont(const PoliceTexte& police);
PoliceTexte DepuisQFont(const QFont& font);
