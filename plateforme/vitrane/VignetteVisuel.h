#pragma once

// VignetteVisuel: the pictures of the illustrated dictionary's thumbnails, decoded from their bytes
// (any raster format Qt reads, or SVG), and the same picture with one rectangle of interest
// highlighted: the rest dimmed, the rectangle outlined.
//
// Bytes that do not decode give a null image (size zero): the caller shows nothing and goes on.
// Main thread or any thread (no widget is touched).

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>

namespace VignetteVisuel {

// The size in points a thumbnail is drawn at.
inline constexpr QSizeF kTailleVignette(164, 113);
// Pixels per point of the images made here, so that they stay sharp on dense screens and in print.
inline constexpr double kEchelle = 2;

// The picture, `taille` points (at kEchelle pixels each), scaled to fill; null when the bytes do not
// decode.
QImage donneImageAvecDonnees(const QByteArray& donnees, QSizeF taille = kTailleVignette);
// The picture with `rectInteret` (fractions of the picture, origin at its top left) highlighted. An
// empty rectangle gives the plain picture; null when the bytes do not decode.
QImage donneImageAvecDonnees(const QByteArray& donnees, const QRectF& rectInteret, QSizeF taille = kTailleVignette);

} // namespace VignetteVisuel
