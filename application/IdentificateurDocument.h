#pragma once

// IdentificateurDocument: the name of a document's state file in the document cache, and the
// identifier of a file bookmark. Created on the heap; the caller owns it. The corrector's document
// cache and the application's file bookmarks both name their entries through it.

#include "fondrel/UniChaine.h"

class IdentificateurDocument : public UniChaine {
public:
    // An empty text gives the null text; otherwise all of the text's UTF-8 bytes in Base64 (with its
    // padding) with every "/" replaced by "_".
    static IdentificateurDocument* CreePourChaine(const UniChaine& texte);
    // The path's last component, unchanged.
    static IdentificateurDocument* CreePourChemin(const UniChemin& chemin);

private:
    explicit IdentificateurDocument(UniChaine texte) : UniChaine(std::move(texte)) {}
};
