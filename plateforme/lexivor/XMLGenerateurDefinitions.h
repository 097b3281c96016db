#pragma once

// XMLGenerateurDefinitions: the definitions and phrases page. For now its links (PAGES.md): their
// kinds, what the page controller reads out of them, and their builders; 0 is no kind of this page.

#include "fondrel/UniChaine.h"

class XMLGenerateurDefinitions {
public:
    static constexpr int kLienAucun = 0;
    static constexpr int kLienRien = 20;                 // "def-rien"
    static constexpr int kLienMasqueDefsLocutions = 21;  // "def-masquedefsloc"
    static constexpr int kLienMotPerso = 22;             // "def-perso_<word identifier>"
    static constexpr int kLienMot = 24;                  // "def-mot_<fragment>"
    static constexpr int kLienVedette = 25;              // "def-vedette_<word>"
    static constexpr int kLienIllustration = 26;         // "def-illus_<picture number>"
    static constexpr int kLienInerte = 27;               // "def-inerte"
    static constexpr int kLienConjugaison = 28;          // "def-conjugaison"
    static constexpr int kLienConjugaisonPronominale = 29; // "def-conjpronominale"
    static constexpr int kLienChampLexical = 30;         // "def-champlexical"
    static constexpr int kLienHistorique = 31;           // "def-historique"
    static constexpr int kLienSynonymes = 32;            // "def-synonymes"
    static constexpr int kLienLocutionsFautives = 33;    // "def-locfautives"
    static constexpr int kLienCarte = 36;                // "def-carte_<x>_<word y>_<page string>"
    static constexpr int kLienRechercheAvancee = 37;     // "def-recherche_<quick advanced search>"
    static constexpr int kLienMotsProches = 38;          // "def-proches_<text>"
    static constexpr int kLienChargeLocutions = 39;      // "def-chargeloc"

    static int DonneTypeLien(const UniChaine& lien);

    static UniChaine DonneIdentMotPerso(const UniChaine& lien);         // 22
    static UniChaine DonneFragmentDansLien(const UniChaine& lien);      // 24
    static UniChaine DonneVedetteDansLien(const UniChaine& lien);       // 25
    static int DonneNoIllus(const UniChaine& lien);                     // 26 (0 or more); -1 for another link
    // 36: the three strings; false (and the strings emptied) for another link.
    static bool DonneComposantCarteXDuMotY(const UniChaine& lien, UniChaine& x, UniChaine& mot, UniChaine& chaine);
    static UniChaine DonneChaineRechercheAvanceeRapide(const UniChaine& lien); // 37
    static UniChaine DonneChaineMotsProches(const UniChaine& lien);     // 38

    // In-page anchors (a fragment beginning with "_" is followed inside the page).
    static UniChaine NomAncreLocutionsFautives();
    static UniChaine NomAncrePremierSurlignement();

    // Builders.
    static UniChaine DonneLienSimple(int type);  // 20, 21, 27–33, 39; empty for another kind
    static UniChaine DonneLienMotPerso(const UniChaine& identificateur);
    static UniChaine DonneLienMot(const UniChaine& fragment);
    static UniChaine DonneLienVedette(const UniChaine& mot);
    static UniChaine DonneLienIllustration(int numero);
    static UniChaine DonneLienCarte(const UniChaine& x, const UniChaine& mot, const UniChaine& chaine);
    static UniChaine DonneLienRechercheAvancee(const UniChaine& recherche);
    static UniChaine DonneLienMotsProches(const UniChaine& texte);
};
