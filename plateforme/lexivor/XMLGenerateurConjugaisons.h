#pragma once

// XMLGenerateurConjugaisons: the conjugation page. For now its links (PAGES.md): each carries the
// options it changes as pairs ("conj-affiche?temps=3") and its kind tells the page what to do next;
// 0 is no kind of this page (the page then asks the definitions' kinds).

#include "lexivor/LiensPages.h"

class XMLGenerateurConjugaisons {
public:
    static constexpr int kLienAucun = 0;
    static constexpr int kLienOptions = 100;     // "conj-options?…": the options alone
    static constexpr int kLienMarque = 101;      // "conj-marque?…": redrawn when next shown
    static constexpr int kLienScript = 102;      // "conj-script?…": a script of the page
    static constexpr int kLienVerbe = 103;       // "conj-verbe?…": another form of the verb, redrawn now
    static constexpr int kLienAffiche = 104;     // "conj-affiche?…": redrawn now
    static constexpr int kLienPhonetique = 105;  // "conj-phonetique": phonetics shown or hidden

    static int DonneTypeLien(const UniChaine& lien);
    // The options a link carries (key, value), in order; empty for a link of no kind.
    static lexivor::liens::Paires DonneClesValeurs(const UniChaine& lien);

    static UniChaine DonneLien(int type, const lexivor::liens::Paires& options = {});
};
