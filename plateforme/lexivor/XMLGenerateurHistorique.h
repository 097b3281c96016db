#pragma once

// XMLGenerateurHistorique: the history of words page. For now its links (PAGES.md); 0 is no kind of
// this page.

#include "fondrel/UniChaine.h"

class XMLGenerateurHistorique {
public:
    static constexpr int kLienAucun = 0;
    static constexpr int kLienMot = 80;     // "hist-mot_<0|1>_<fragment>": a word, 1 = in the definitions
    static constexpr int kLienInerte = 81;  // "hist-inerte": the view's own (a bubble, a slide)

    static int DonneTypeLien(const UniChaine& lien);
    // The fragment of a word link, and whether it opens the definitions; empty for another link.
    static UniChaine DonneFragmentDansLien(const UniChaine& lien, bool* versDefinitions = nullptr);

    static UniChaine DonneLienMot(const UniChaine& fragment, bool versDefinitions);
    static UniChaine DonneLienInerte();
};
