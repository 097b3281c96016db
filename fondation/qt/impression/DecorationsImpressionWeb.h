#pragma once

// What a page view prints around the engine's pages of a web view: a header band (the title and the
// page number), a footer band (product, copyright, date), and the window's note above the footer. The
// page view gives the bands' heights at the print scale; the web print leaves that room on every
// page and draws them there (UtilitairesImpressionWeb).

#include "vitrane/noyau/TexteAttribue.h"

#include <optional>

struct DecorationsImpressionWeb {
    // In points; 0: no band.
    double hauteurEnTete = 0;
    double hauteurPied = 0;
    std::optional<TexteAttribue> note;
    bool cacheCopyright = false;

    bool EstVide() const { return hauteurEnTete <= 0 && hauteurPied <= 0; }

    // The bands of a view printed at a scale (the print settings' factor), in the view's own units:
    // 20 points of paper for the header, 44 for the footer under a note (else 20), divided by the
    // scale. A scale that is not a positive number counts as 1.
    static double EchelleValide(double echelle) { return echelle > 0 && echelle < 1e6 ? echelle : 1; }
    static double HauteurEnTetePourEchelle(double echelle) { return 20 / EchelleValide(echelle); }
    static double HauteurPiedPourEchelle(double echelle, bool avecNote) {
        return (avecNote ? 44 : 20) / EchelleValide(echelle);
    }
};
