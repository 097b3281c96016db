#pragma once

// Fonts by name and size for the views.
//
// Names may be family names ("Helvetica Neue") or face names ("HelveticaNeue-Medium"): the part
// after the last "-" picks the weight and the italic (Thin, ExtraLight, Light, Regular, Medium,
// SemiBold, Bold, ExtraBold, Black, each optionally followed by Italic or Oblique). A family that is
// not installed is replaced by the system's nearest one.

#include "fondrel/UniChaine.h"

#include <QFont>

// The font of the interface (the application's), or Qt's default before the application exists.
QFont DonneFontInterface();
// Its size in points.
double DonneTailleInterface();

// A font by family or face name; a size of 0 or less gives the interface size.
QFont FonteAvecNom(const UniChaine& nom, double taille);
// Variants of a family: 0 regular, 1 medium (the header face that stands for the bold interface
// font), 2 bold; other numbers give the regular face.
QFont FonteAvecNom(const UniChaine& nom, int variante, double taille);

// The narrow (condensed) face of a family, for the header texts that ask for a narrow trait: the
// family itself when it has a condensed width, else the condensed sans-serif that fontconfig matches
// (DejaVu Sans Condensed of fonts-dejavu-extra, Liberation Sans Narrow of fonts-liberation), else the
// family stretched by Qt. Same variants and sizes as above.
QFont FonteEtroiteAvecNom(const UniChaine& nom, int variante, double taille);
