/*
 * Gives the pixmap for a picture name: null for an empty name, else the registered picture scaled
 * to the requested size, else one painted here. The painted one is chosen by parts of the name,
 * and most of its measures are fractions of cote, so it follows the size asked for.
 */
#include "dicoperso/qt/IconesDicoPerso.h"

#include "vitrane/ImagesNommees.h"

#include <QPainter>
#include <QPainterPath>

QPixmap DonneIconeDicoPerso(const QString& nom, int cote) {
    if (nom.isEmpty())
        return {};
    QPixmap image = DonneImageNommee(nom);
    // A picture that is not square keeps its proportions and comes out smaller than cote on one
    // side.
    if (!image.isNull())
        return image.scaled(cote, cote, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image = QPixmap(cote, cote);
    // A new QPixmap has undefined content, so it is cleared before painting.
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    const QRectF cadre(1, 1, cote - 2, cote - 2);
    if (nom.startsWith(QLatin1String("DicoPersoAlerte"))) {
        // A warning triangle.
        QPainterPath triangle;
        triangle.moveTo(cadre.center().x(), cadre.top());
        triangle.lineTo(cadre.right(), cadre.bottom());
        triangle.lineTo(cadre.left(), cadre.bottom());
        triangle.closeSubpath();
        peintre.fillPath(triangle, QColor(0xF2, 0xB2, 0x00));
        peintre.setPen(QPen(Qt::black, cote / 10.0));
        // With cote 14 the frame runs from 1 to 13: the stroke goes from 5.9 to 8.8 and the dot
        // sits near 11.
        peintre.drawLine(QPointF(cadre.center().x(), cadre.top() + cote * 0.35),
                         QPointF(cadre.center().x(), cadre.bottom() - cote * 0.3));
        peintre.drawPoint(QPointF(cadre.center().x(), cadre.bottom() - cote * 0.14));
        return image;
    }
    // A book: blue when active, grey when not; a padlock when read-only; crossed when missing.
    const bool inactif = nom.contains(QLatin1String("nactif"));
    const bool verrou = nom.startsWith(QLatin1String("lock"));
    const bool absent = nom.contains(QLatin1Char('X'));
    peintre.setPen(Qt::NoPen);
    // Without its first letter, "nactif" matches both "inactif14" and "lockInactif14".
    peintre.setBrush(inactif ? QColor(0xA0, 0xA0, 0xA0) : QColor(0x2F, 0x6F, 0xD0));
    peintre.drawRoundedRect(cadre, 2, 2);
    peintre.setBrush(Qt::white);
    peintre.drawRect(QRectF(cadre.left() + cote * 0.2, cadre.top() + cote * 0.15, cote * 0.08, cadre.height() * 0.75));
    if (verrou) {
        peintre.setBrush(QColor(0xE0, 0xA0, 0x20));
        peintre.drawRect(QRectF(cote * 0.45, cote * 0.55, cote * 0.45, cote * 0.38));
        peintre.setPen(QPen(QColor(0xE0, 0xA0, 0x20), cote / 12.0));
        peintre.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree: 180 * 16 from 0 draws the upper half, the shackle.
        peintre.drawArc(QRectF(cote * 0.52, cote * 0.32, cote * 0.3, cote * 0.4), 0, 180 * 16);
    }
    if (absent) {
        peintre.setPen(QPen(QColor(0xD0, 0, 0), cote / 7.0));
        peintre.drawLine(cadre.topLeft(), cadre.bottomRight());
        peintre.drawLine(cadre.topRight(), cadre.bottomLeft());
    }
    return image;
}
