#pragma once

// RoutinesGenerales: services of the foundation that several modules share and that belong to no
// type: the XSL transformation that turns the engine's XML into the HTML of a page, and the paths of
// the files a user names.

#include "fondrel/DossiersXdg.h"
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

    // Whether `nom` names one file inside a folder: not empty, neither "." nor "..", without "/" nor
    // any control character (NUL included). A name typed or received is checked here before it
    // becomes part of a path, so that it cannot lead out of its folder.
    static bool EstNomFichierValide(const UniChaine& nom);
    // The file `nom` in `dossier`, or in the program's own folder of an XDG kind
    // ("…/tolvane/Quillane"). Empty when the name is not valid (EstNomFichierValide). Nothing is created.
    static UniChemin DonneCheminPourTypRep(const UniChemin& dossier, const UniChaine& nom);
    static UniChemin DonneCheminPourTypRep(sdd::eDossierXdg typRep, const UniChaine& nom);
};
