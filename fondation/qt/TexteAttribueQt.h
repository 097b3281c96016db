#pragma once

// The program's attributed text for the Qt views: conversions to and from QTextDocument and its
// formats, line heights, and images of a text.
//
// What a QTextDocument cannot hold as such (the selection colour, the exact baseline shift in
// points, the line break mode, line spacing next to a line-height multiple, the maximum line height,
// which only the list cells' own drawing applies) travels in user properties of the formats, so
// that TexteAttribue → QTextDocument → TexteAttribue gives the text back, with three limits:
// paragraph attributes come back over the whole paragraph (a view applies those of its first
// character anyway), "\r" and U+2029 come back as "\n", and fonts come back with only the family,
// size, weight and italic that PoliceTexte holds.
//
// Needs a QGuiApplication (fonts).

#include "vitrane/noyau/TexteAttribue.h"

#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QPixmap>
#include <QRectF>
#include <QTextFormat>

#include <cmath>
#include <optional>

// Attributed texts travel in QVariants (cells, descriptors): one declaration, seen before any use.
Q_DECLARE_METATYPE(TexteAttribue)

class QTextDocument;

// User properties of the formats written by the adapter.
enum ePropriete : int {
    kProprieteCouleurSelection = QTextFormat::UserProperty + 0x510, // QColor
    kProprieteDecalageLigneBase,                                    // double, points
    kProprieteParagraphe,                                           // bool: the block has our style
    kProprieteCoupure,                                              // int, StyleParagraphe::eCoupure
    kProprieteInterligne,                                           // double, points
    kProprieteMultipleHauteurLigne,                                 // double
    kProprieteRetraitPremiereLigne,                                 // double, points
    kProprieteHauteurLigneMax,                                      // double, points
};

QColor VersQColor(const CouleurRVBA& couleur);
CouleurRVBA DepuisQColor(const QColor& couleur);

// Only the attributes the text has are set, so that the rest comes from the document's defaults.
QTextCharFormat VersQTextCharFormat(const AttributsTexte& attributs);
AttributsTexte DepuisQTextCharFormat(const QTextCharFormat& format);
QTextBlockFormat VersQTextBlockFormat(const StyleParagraphe& style);
// Nothing when the format carries no paragraph attribute.
std::optional<StyleParagraphe> DepuisQTextBlockFormat(const QTextBlockFormat& format);

// Replaces the document's content; positions in the document are those of the text.
void RemplisQTextDocument(QTextDocument& document, const TexteAttribue& texte);
TexteAttribue DepuisQTextDocument(const QTextDocument& document);

// ---- Line heights
// The largest ascent + descent of the fonts of the text (the interface font for a run without
// one; Helvetica Neue measured as Helvetica); each non-null out-pointer gets the largest ascent,
// descent or leading. 0 for an empty text.
double DonneHauteurLigne(const TexteAttribue& texte, double* ascendante = nullptr,
                         double* descendante = nullptr, double* interligne = nullptr);
// Height plus leading, the leading being a fifth of the height (rounded) when the fonts give none.
double DonneHauteurLigneAvecInterligne(const TexteAttribue& texte);
inline double AjouteInterligne(double hauteur, double interligne) {
    return hauteur + (interligne > 0 ? interligne : std::round(0.2 * hauteur));
}

// ---- Images of a text, transparent around the glyphs
// At its natural size, lines unwrapped. An empty text gives an image of size zero.
QImage ImageDepuisTexte(const TexteAttribue& texte);
// Wrapped to at most `largeurMax`.
QImage ImageDepuisTexte(const TexteAttribue& texte, double largeurMax);
// An image of the rectangle's size, the text laid out and drawn in it (the origin is not used).
QImage ImageDepuisTexte(const TexteAttribue& texte, const QRectF& cadre);
inline QPixmap PixmapDepuisTexte(const TexteAttribue& texte) {
    return QPixmap::fromImage(ImageDepuisTexte(texte));
}
