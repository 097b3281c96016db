#pragma once

// Helpers of the widget tests: where the review images go, and mouse-over events.

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTest>
#include <QWidget>

// $QUILLANE_IMAGES_TESTS when set, else the folder of the test program: always in the build tree,
// wherever the test is run from.
inline QString CheminImageEssai(const QString& nom) {
    const QString dossier = qEnvironmentVariable("QUILLANE_IMAGES_TESTS");
    QDir d(dossier.isEmpty() ? QCoreApplication::applicationDirPath() : dossier);
    d.mkpath(QStringLiteral("."));
    return d.filePath(nom);
}

inline bool EcrisImageEssai(const QImage& image, const QString& nom) {
    return image.save(CheminImageEssai(nom), "PNG");
}

inline bool EcrisImageEssai(QWidget& vue, const QString& nom) {
    return EcrisImageEssai(vue.grab().toImage(), nom);
}

// An opaque image to paint cells into.
inline QImage ImageVide(int largeur, int hauteur) {
    QImage image(largeur, hauteur, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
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
