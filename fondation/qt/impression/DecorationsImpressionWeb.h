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
};
