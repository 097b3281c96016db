#pragma once

// Where the widget tests write the images a reviewer looks at: $QUILLANE_IMAGES_TESTS when set, else
// the folder of the test program, always in the build tree wherever the test is run from.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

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
