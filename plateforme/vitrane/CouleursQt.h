#pragma once

// Colours of the drawing code: the 16-bit channel triples the mark tables are written in, the darker
// variant of a colour that shows a highlight under the selection or a badge's oval, its paler variant,
// and the background of the lists.

#include <QColor>

#include <cstdint>

// An opaque colour from three 16-bit channels (red, green, blue), with their full precision.
QColor QDtoNSColor(std::uint16_t rouge, std::uint16_t vert, std::uint16_t bleu);

// An opaque colour packed in an integer: red in the low byte, then green, then blue (the high byte is
// ignored), as the plain code hands out the colours of prisms, rows and margin labels.
QColor colorWithTupleRGB(std::uint32_t rgb);

// A darker, deeper variant of `couleur`: its brightness multiplied by `facteur` (brought back into
// [0, 1]) and its saturation moved towards full by `facteurSaturation` (0 keeps it, 1 makes it full).
// A grey (no saturation) stays grey whatever the saturation factor; the alpha is kept.
QColor fonceCouleur(const QColor& couleur, double facteur, double facteurSaturation);

// A paler, softer variant of `couleur`: its brightness moved towards full by `facteur` (0 keeps it, 1
// makes it full) and its saturation multiplied by `facteurSaturation` (1 keeps it, 0 makes a grey),
// both brought back into [0, 1]; the alpha is kept.
QColor palisCouleur(const QColor& couleur, double facteur, double facteurSaturation);

// The background of the lists and side panels (a light blue grey).
QColor couleurFondListe();
