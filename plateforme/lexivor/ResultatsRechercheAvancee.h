#pragma once

// ResultatsRechercheAvancee: the results of an advanced search, shown as a page. For now the links
// of that page (PAGES.md): "<name>?<key>=<value>&…", or "ra-mot_<fragment>" for a word of the results.

#include "lexivor/LiensPages.h"

class ResultatsRechercheAvancee {
public:
    static constexpr int kLienAucun = 0;
    static constexpr int kLienOptionAffichage = 1;  // "ra-affichage?<option>=<value>"
    static constexpr int kLienPage = 2;             // "ra-page?page=<n>"
    static constexpr int kLienMot = 3;              // "ra-mot_<fragment>"
    static constexpr int kLienTri = 4;              // "ra-tri?tri=<column>&ordre=<order>"
    static constexpr int kLienApercu = 5;           // "ra-apercu?masquer=<true|false>"
    static constexpr int kLienOptionRequete = 6;    // "ra-option?<request option>=<vrai|faux>"
    static constexpr int kLienGroupe = 7;           // "ra-groupe?…": a result page
    static constexpr int kLienDeplie = 8;           // "ra-deplie?…": a result page
    static constexpr int kLienAjoutDicoPerso = 9;   // "ra-ajoutdicoperso?mot=<word>"
    static constexpr int kLienColonnes = 10;        // "ra-colonnes?…": a result page
    static constexpr int kLienRafraichis = 11;      // "ra-rafraichis?origine=<page>"
    static constexpr int kLienRelance = 12;         // "ra-relance"
    static constexpr int kLienLangue = 13;          // "ra-langue?langue=<n>"
    static constexpr int kLienAlphabet = 14;        // "ra-alphabet"
    static constexpr int kLienVoile = 15;           // "ajouterOverlay?…": the loading veil (a script)

    static int DonneTypeLien(const UniChaine& lien);
    // The (key, value) pairs of a link of this page, in order; empty for a link of no kind.
    static lexivor::liens::Paires DonneClesValeurs(const UniChaine& lien);

    static UniChaine DonneLien(int type, const lexivor::liens::Paires& paires = {});
    static UniChaine DonneLienMot(const UniChaine& fragment);
};
