#pragma once

// XMLGenerateurMultiMots: the unknown-word and several-words page. For now its links (PAGES.md): a
// link's kind and its fields; the page checks how many fields each kind needs.

#include "lexivor/LiensPages.h"

#include <vector>

class XMLGenerateurMultiMots {
public:
    enum eTypeLienMM : int {
        kLienAucun = 0,
        kLienAjoutDicoPerso = 1,     // "mm-ajoutdicoperso_<word>_<language>"
        kLienDefinitions = 2,        // "mm-definitions_<fragment>"
        kLienCombinatoire = 3,       // "mm-combi_<fragment>_<co-occurrence number>"
        kLienSynonymes = 4,          // "mm-synonymes_<fragment>_<marked text>"
        kLienAntonymes = 5,          // "mm-antonymes_<fragment>_<marked text>"
        kLienDefinition = 6,         // "mm-definition_<fragment>_<definition>_<word>…"
        kLienLocution = 7,           // "mm-locution_<fragment>_<n1>_<n2>_<word>…"
        kLienLocutionMarquee = 8,    // "mm-locutionmarquee_<fragment>_<n1>_<n2>_<word>…"
        kLienScript = 9,             // "mm-script?…": a script of the page
        kLienParametres = 10,        // "mm-parametres?<name>=<value>&…": search again
        kLienInerte = 11,            // "mm-inerte"
        kLienLangue = 12,            // "mm-langue?langue=<n>": the search in another language
    };

    // The kind, and the fields in order (emptied for a link of no kind).
    static eTypeLienMM DonneTypeLien(const UniChaine& lien, std::vector<UniChaine>& champs);
    // The (name, value) pairs of a link of this page, in order.
    static lexivor::liens::Paires DonneClesValeurs(const UniChaine& lien);

    static UniChaine DonneLien(eTypeLienMM type, const std::vector<UniChaine>& champs = {},
                               const lexivor::liens::Paires& paires = {});
};
