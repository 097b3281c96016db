#pragma once

// Splash: the picture shown while the linguistic engine loads. A frameless, translucent window centred
// in the available area of its screen, in which the three frames of one picture (side by side, equal
// widths) fade in one after the other, the product's short version written on the first. Showing and
// closing run synchronously on the main thread: the launch waits for the animation.

#include "fondrel/UniChaine.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class QWidget;

class Splash {
public:
    // The picture file; its absence makes Affiche do nothing.
    explicit Splash(QString cheminImage);
    virtual ~Splash();
    Splash(const Splash&) = delete;
    Splash& operator=(const Splash&) = delete;

    // Makes and animates the window; returns when the animation is over (false: no picture).
    bool Affiche();
    // Fades the window out when asked, then closes it; nothing without a window.
    void Ferme(bool anime);

    // The window while shown, or null; what it shows so far.
    QWidget* DonneFenetre() const;
    QImage DonneRendu() const;

    // Top-left corner of a window of that size centred in a visible area (rounded to whole points).
    static QPoint DonnePositionCentree(const QRect& zoneVisible, const QSize& taille);
    // The picture "images/EcranChoc.png" of the first data folder that has one; empty when none has.
    static QString TrouveImage(const std::vector<UniChemin>& dossiersDonnees);

private:
    void FonduEntrant(int decalage);
    void Montre();

    QString monCheminImage;
    QImage monImage;
    QImage monRendu;
    std::unique_ptr<QWidget> maFenetre;
};
