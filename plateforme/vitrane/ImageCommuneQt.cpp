/*
 * Picks the way to load an icon by the kind of image, with a null icon when nothing is found.
 */
#include "vitrane/ImageCommuneQt.h"

#include <QFileInfo>

#include "vitrane/ImagesNommees.h"

QIcon DonneIcone(const ImageCommune& image) {
    if (image.EstVide())
        return {};
    const QString valeur = QString::fromStdString(image.DonneValeur());
    switch (image.DonneSorte()) {
        case ImageCommune::eSorte::kNomTheme:
            return QIcon::fromTheme(valeur);
        case ImageCommune::eSorte::kChemin:
            // Checked first because an icon made from a missing path is not null, and the caller
            // could not tell it from a real one.
            return QFileInfo(valeur).isFile() ? QIcon(valeur) : QIcon();
        case ImageCommune::eSorte::kNommee: {
            const QPixmap image_nommee = DonneImageNommee(valeur);
            return image_nommee.isNull() ? QIcon() : QIcon(image_nommee);
        }
        case ImageCommune::eSorte::kAucune:
            break;
    }
    return {};
}
