/*
 * Maps an index to a list colour, deriving the pale shades from the list background at each call,
 * so no colour is stored here.
 */
#include "fondation/qt/CouleursQuillane.h"

#include "vitrane/CouleursQt.h"

QColor donneCouleurListe(int index) {
    switch (index) {
    case 0:
        return palisCouleur(couleurFondListe(), 0.6, 0.2);
    case 1:
    case 5:
        return couleurFondListe();
    case 2:
        return palisCouleur(couleurFondListe(), 0.55, 1.0);
    case 3:
        return QColor::fromRgbF(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f);
    case 4:
        return palisCouleur(couleurFondListe(), 0.55, 0.45);
    default:
        return QColor();
    }
}
