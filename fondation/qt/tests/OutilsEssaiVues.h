#pragma once

// Helpers of the widget tests: where the review images go, mouse-over events, and images of list
// rows to compare with what a delegate painted.

#include "fondation/qt/CelluleTableVue.h"
#include "vitrane/tests/EcritureImagesEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QSet>
#include <QString>
#include <QTest>
#include <QWidget>

// How many colours a part of a picture holds: a row of text drawn holds the glyphs' colour and their
// smoothed edges besides the background; an empty part holds one colour.
inline int NombreDeCouleurs(const QImage& image, const QRect& partie) {
    QSet<QRgb> couleurs;
    const QRect dedans = partie.intersected(image.rect());
    for (int y = dedans.top(); y <= dedans.bottom(); ++y)
        for (int x = dedans.left(); x <= dedans.right(); ++x)
            couleurs.insert(image.pixel(x, y));
    return static_cast<int>(couleurs.size());
}

// An opaque image to paint cells into.
inline QImage ImageVide(int largeur, int hauteur) {
    QImage image(largeur, hauteur, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Two images of the same size with the same pixels; else how many pixels differ and where the first is.
inline testing::AssertionResult MemesPixels(const QImage& obtenue, const QImage& attendue) {
    if (obtenue.size() != attendue.size())
        return testing::AssertionFailure()
               << "tailles différentes : " << obtenue.width() << "×" << obtenue.height() << " au lieu de "
               << attendue.width() << "×" << attendue.height();
    const QImage a = obtenue.convertToFormat(QImage::Format_ARGB32);
    const QImage b = attendue.convertToFormat(QImage::Format_ARGB32);
    int differents = 0;
    QPoint premier;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && differents++ == 0)
                premier = QPoint(x, y);
    if (differents == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << differents << " pixels différents, le premier en (" << premier.x()
                                       << ", " << premier.y() << ")";
}

// A row of cell widgets as it must look in an image of `taille`: the row's background as the style
// draws it for `option`, then the cell (already given the row's value and size) drawn in the
// background style and state asked for.
inline QImage ImageRangeeAttendue(CelluleTableVue& cellule, const QStyleOptionViewItem& option,
                                  eStyleFond style, bool actif, QSize taille) {
    QImage image = ImageVide(taille.width(), taille.height());
    QPainter peintre(&image);
    QApplication::style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &peintre, nullptr);
    cellule.setEnabled(actif);
    cellule.MetsStyleFond(style);
    QPixmap rendu(option.rect.size());
    rendu.fill(Qt::transparent);
    cellule.render(&rendu, QPoint(), QRegion(), QWidget::DrawChildren);
    peintre.drawPixmap(option.rect.topLeft(), rendu);
    return image;
}

inline void EntreSouris(QWidget& vue) {
    const QPointF centre = QRectF(vue.rect()).center();
    QEnterEvent evenement(centre, vue.mapTo(vue.window(), centre), vue.mapToGlobal(centre));
    QApplication::sendEvent(&vue, &evenement);
}

inline void QuitteSouris(QWidget& vue) {
    QEvent evenement(QEvent::Leave);
    QApplication::sendEvent(&vue, &evenement);
}

// Shows the window and makes it the active one (hover and focus follow the active window).
inline bool MontreEtActive(QWidget& fenetre) {
    fenetre.show();
    fenetre.activateWindow();
    return QTest::qWaitForWindowActive(&fenetre);
}
