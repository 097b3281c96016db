#pragma once

// IdentificateurDocument: the name of a document's state file in the document cache. Created on the
// heap; the caller owns it.

#include "fondrel/UniChaine.h"

class IdentificateurDocument : public UniChaine {
public:
    // An empty text gives the null text; otherwise the text's UTF-8 bytes in Base64 with every "/"
    // replaced by "_".
    static IdentificateurDocument* CreePourChaine(const UniChaine& texte);
    // The path's last component, unchanged.
    static IdentificateurDocument* CreePourChemin(const UniChemin& chemin);
};
