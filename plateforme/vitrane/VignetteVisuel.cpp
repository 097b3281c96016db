/*
 * Turns encoded picture bytes into a thumbnail and can dim everything outside one rectangle. The
 * second overload paints over the result of the first, so a decoding failure passes through it as
 * a null image. The first paints in pixels and sets the device pixel ratio last, which lets the
 * second paint in points.
 */
#include "vitrane/VignetteVisuel.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace VignetteVisuel {

QImage donneImageAvecDonnees(const QByteArray& donnees, QSizeF taille) {
    if (donnees.isEmpty() || taille.isEmpty())
        return QImage();
    // The default 164 by 113 points gives 328 by 226 pixels.
    const QSize pixels = (taille * kEchelle).toSize();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QImage raster;
    if (raster.loadFromData(donnees)) {
        QPainter peintre(&image);
        peintre.setRenderHint(QPainter::SmoothPixmapTransform);
        peintre.drawImage(QRectF(QPointF(0, 0), QSizeF(pixels)), raster);
    } else {
        // SVG is tried second: its reader warns about anything that is not SVG.
        QSvgRenderer svg;
        if (!donnees.trimmed().startsWith('<') || !svg.load(donnees) || !svg.isValid())
            return QImage();
        QPainter peintre(&image);
        peintre.setRenderHint(QPainter::Antialiasing);
        svg.render(&peintre, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    // Set after painting: a painter opened with this ratio in place would scale the pixel-sized
    // rectangles above a second time.
    image.setDevicePixelRatio(kEchelle);
    return image;
}

QImage donneImageAvecDonnees(const QByteArray& donnees, const QRectF& rectInteret, QSizeF taille) {
    QImage image = donneImageAvecDonnees(donnees, taille);
    // A rectangle reaching outside the picture is highlighted only where the two overlap.
    const QRectF interet = rectInteret.normalized() & QRectF(0, 0, 1, 1);
    if (image.isNull() || interet.isEmpty())
        return image;
    const QRectF cadre(interet.x() * taille.width(), interet.y() * taille.height(), interet.width() * taille.width(),
                       interet.height() * taille.height());
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    QPainterPath reste;
    reste.addRect(QRectF(QPointF(0, 0), taille));
    QPainterPath trou;
    trou.addRect(cadre);
    peintre.fillPath(reste.subtracted(trou), QColor(0, 0, 0, 115));
    peintre.setPen(QPen(QColor(255, 255, 255), 1.5));
    // The inset is half the pen's width, which keeps the white line inside the frame.
    peintre.drawRect(cadre.adjusted(0.75, 0.75, -0.75, -0.75));
    peintre.setPen(QPen(QColor(40, 110, 200), 1));
    peintre.drawRect(cadre.adjusted(-0.5, -0.5, 0.5, 0.5));
    return image;
}

} // namespace VignetteVisuel
