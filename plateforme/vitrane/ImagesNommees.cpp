/*
 * Finds a pixmap by name in three places, in this order: the images registered at run time, those
 * drawn here in code, then the application's resources. The drawn ones are painted afresh at each
 * request, with nothing kept between calls. A null pixmap means that the name gave nothing.
 */
#include "vitrane/ImagesNommees.h"

#include <QFile>
#include <QHash>
#include <QPainter>

namespace {

// The table is built at the first call, so an image can be registered however early the caller
// runs; lookup and registration share it.
QHash<QString, QPixmap>& ImagesEnregistrees() {
    static QHash<QString, QPixmap> images;
    return images;
}

// The close button's artwork: a disc with a white cross, darker under the mouse and when pressed.
QPixmap DessineX(const QColor& disque) {
    constexpr int kCote = 14;
    QPixmap image(kCote, kCote);
    // A new pixmap's content is undefined until it is filled; the corners around the disc must be
    // clear.
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(disque);
    // The half-pixel inset keeps the smoothed edge inside the image: the disc runs from 0.5 to
    // 13.5 in 14 pixels.
    peintre.drawEllipse(QRectF(0.5, 0.5, kCote - 1, kCote - 1));
    peintre.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    // The strokes run from 4.5 to 9.5 both ways, so they cross at 7, the centre of the disc.
    peintre.drawLine(QPointF(4.5, 4.5), QPointF(kCote - 4.5, kCote - 4.5));
    peintre.drawLine(QPointF(kCote - 4.5, 4.5), QPointF(4.5, kCote - 4.5));
    return image;
}

// The handle of a sliding pane: a grip line with a chevron pointing down or up.
QPixmap DessinePoignee(bool versLeBas) {
    constexpr int kLargeur = 24;
    constexpr int kHauteur = 10;
    QPixmap image(kLargeur, kHauteur);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(QPen(QColor(120, 120, 120), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double haut = 2.5;
    // With a height of 10 the chevron lies between 2.5 and 7.5, which leaves room for its round
    // ends. Pointing down, it goes from (6, 2.5) to (12, 7.5) and up to (18, 2.5).
    const double bas = kHauteur - 2.5;
    const double milieu = kLargeur / 2.0;
    if (versLeBas)
        peintre.drawPolyline(
            QPolygonF({QPointF(milieu - 6, haut), QPointF(milieu, bas), QPointF(milieu + 6, haut)}));
    else
        peintre.drawPolyline(
            QPolygonF({QPointF(milieu - 6, bas), QPointF(milieu, haut), QPointF(milieu + 6, bas)}));
    return image;
}

// The works' icons of the contextual menus, 16 points: a closed book for the dictionaries, an open
// book with a bookmark for the guides.
QPixmap DessineLivre(bool ouvert) {
    constexpr int kCote = 16;
    QPixmap image(kCote, kCote);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    const QColor trait(60, 60, 70);
    if (!ouvert) {
        peintre.setPen(QPen(trait, 1));
        peintre.setBrush(QColor(40, 90, 170));
        peintre.drawRoundedRect(QRectF(3.5, 1.5, 10, 13), 1.5, 1.5);
        peintre.setBrush(QColor(245, 245, 240));
        // The edge of the pages, drawn over the foot of the cover: both end at 14.5.
        peintre.drawRect(QRectF(3.5, 12.5, 10, 2));
        peintre.setPen(QPen(QColor(230, 200, 90), 1.2));
        peintre.drawLine(QPointF(6, 5), QPointF(11, 5));
        peintre.drawLine(QPointF(6, 7.5), QPointF(10, 7.5));
        return image;
    }
    peintre.setPen(QPen(trait, 1));
    peintre.setBrush(QColor(250, 250, 245));
    // The two pages mirror each other about x = 8 and share that edge as the spine.
    peintre.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(8, 5), QPointF(8, 14.5), QPointF(1.5, 13)}));
    peintre.drawPolygon(QPolygonF({QPointF(14.5, 3.5), QPointF(8, 5), QPointF(8, 14.5), QPointF(14.5, 13)}));
    peintre.setPen(QPen(QColor(150, 150, 150), 0.8));
    // The lines of text slope down towards the spine as the pages do: for 7, from 6.5 at the outer
    // side to 7.3 near the middle.
    for (double y : {7.0, 9.0, 11.0}) {
        peintre.drawLine(QPointF(3, y - 0.5), QPointF(6.5, y + 0.3));
        peintre.drawLine(QPointF(9.5, y + 0.3), QPointF(13, y - 0.5));
    }
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(QColor(200, 40, 40));
    // The bookmark comes last to lie over the page and its lines; the point at 5.5 between the two
    // at 7 cuts the notch in its end.
    peintre.drawPolygon(QPolygonF({QPointF(10.5, 1), QPointF(13, 1), QPointF(13, 7), QPointF(11.75, 5.5), QPointF(10.5, 7)}));
    return image;
}

// Names are matched exactly, case included. The null pixmap for an unknown name is what sends
// DonneImageNommee on to the resources.
QPixmap ImageIntegree(const QString& nom) {
    if (nom == QLatin1String("IconeDictionnaire16"))
        return DessineLivre(false);
    if (nom == QLatin1String("IconeGuide16"))
        return DessineLivre(true);
    if (nom == QLatin1String("PoigneeBas"))
        return DessinePoignee(true);
    if (nom == QLatin1String("PoigneeHaut"))
        return DessinePoignee(false);
    // The same cross on a darker disc for each state: 160, then 120 under the mouse and 80 when
    // pressed.
    if (nom == QLatin1String("XFermer"))
        return DessineX(QColor(160, 160, 160));
    if (nom == QLatin1String("XFermerRollover"))
        return DessineX(QColor(120, 120, 120));
    if (nom == QLatin1String("XFermerPressed"))
        return DessineX(QColor(80, 80, 80));
    return QPixmap();
}

} // namespace

QPixmap DonneImageNommee(const QString& nom) {
    if (nom.isEmpty())
        return QPixmap();
    // Registered images come first, so one can replace a drawn image of the same name. A null
    // pixmap registered under a name is returned as it is and hides the others.
    const auto it = ImagesEnregistrees().constFind(nom);
    if (it != ImagesEnregistrees().constEnd())
        return *it;
    QPixmap image = ImageIntegree(nom);
    if (!image.isNull())
        return image;
    // When both files exist, the PNG is taken.
    for (const char* extension : {".png", ".svg"}) {
        const QString chemin = QStringLiteral(":/images/") + nom + QLatin1String(extension);
        if (QFile::exists(chemin))
            return QPixmap(chemin);
    }
    return QPixmap();
}

void EnregistreImageNommee(const QString& nom, const QPixmap& image) {
    // A second image under the same name replaces the first; pixmaps already handed out keep their
    // content. One stored under an empty name cannot be fetched, since the lookup refuses that
    // name.
    ImagesEnregistrees().insert(nom, image);
}
