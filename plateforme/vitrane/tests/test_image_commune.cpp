/*
 * Makes images from files, registered names and the theme, and checks that DonneIcone gives an
 * icon only when a picture can really be found. A failed lookup has to show as a null icon, which
 * callers can test.
 */
#include "vitrane/ImageCommuneQt.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "vitrane/ImagesNommees.h"

TEST(ImageCommune, ChaqueSorteDonneSonIconeOuRien) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString fichier = dossier.filePath(QStringLiteral("icone.png"));
    QImage carre(8, 8, QImage::Format_ARGB32);
    carre.fill(Qt::blue);
    ASSERT_TRUE(carre.save(fichier));
    QPixmap vert(4, 4);
    vert.fill(Qt::green);
    // The name must be registered before DonneIcone looks it up below; the unregistered name in
    // the table gives nothing.
    EnregistreImageNommee(QStringLiteral("IconeDeTest"), vert);

    struct Cas {
        ImageCommune image;
        bool icone;
    };
    const Cas cas[] = {
        {ImageCommune(), false},
        {ImageCommune::DuFichier(fichier.toStdString()), true},
        {ImageCommune::DuFichier(dossier.filePath(QStringLiteral("absente.png")).toStdString()), false},
        {ImageCommune::DuFichier(dossier.path().toStdString()), false},  // a folder is no image
        {ImageCommune::Nommee("IconeDeTest"), true},
        {ImageCommune::Nommee("AucuneImageDeCeNom"), false},
        {ImageCommune::DuTheme(""), false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(!DonneIcone(c.image).isNull(), c.icone) << c.image.DonneValeur();

    ImageCommune image = ImageCommune::Nommee("IconeDeTest");
    // Two images made separately from the same name compare equal.
    EXPECT_EQ(image, ImageCommune::Nommee("IconeDeTest"));
    image.Vide();
    EXPECT_TRUE(image.EstVide());
}
