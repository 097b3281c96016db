#pragma once

// What the pages with a definitions side panel (synonyms, antonyms, co-occurrences) ask of it beyond
// the page controller's own operations: a word shown as it was seen in a text, and how many entries
// the panel holds. The definitions page implements it; a side panel that does not is left alone.

#include "fondrel/UniChaine.h"

class InterfaceAnalex_MotResultat;

class IPanneauDefinitions {
public:
    // The word as picked in a page: its word result, the text picked and the page's word result.
    virtual void MetsMotEnContexte(const InterfaceAnalex_MotResultat* mot, const UniChaine& texte,
                                   const InterfaceAnalex_MotResultat* contexte) = 0;
    // The entries the panel shows (definitions, phrases or both, by its type); 0 without a word.
    virtual int DonneNbArticles() = 0;
    virtual ~IPanneauDefinitions() = default;
};
