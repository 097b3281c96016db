#pragma once

// RoutinesGenerales: services of the foundation that several modules share and that belong to no
// type: for now the XSL transformation that turns the engine's XML into the HTML of a page.

#include "fondrel/UniChaine.h"

#include <string>
#include <utility>
#include <vector>

class RoutinesGenerales {
public:
    // A parameter of a style sheet: its name and its value, passed as a string (quoted for the
    // style sheet, so that any text is safe).
    using ParametreXSL = std::pair<std::string, UniChaine>;

    // Turns `xml` into the text the style sheet at `feuille` outputs (HTML for the pages). The XML is
    // read without network access and without expanding entities; the style sheet may read files but
    // never writes one nor reaches the network. Text of the XML stays text: only the style sheet makes
    // markup. Malformed XML, a missing or malformed style sheet, or a failing transformation give an
    // empty result and, when `erreur` is given, a message naming the fault.
    static UniChaine AppliqueTransformationXSL_Fichier(const UniChaine& xml, const UniChemin& feuille,
                                                       const std::vector<ParametreXSL>& parametres = {},
                                                       UniChaine* erreur = nullptr);
};
