#pragma once

// XMLGenerateurSynonymes: the synonyms and antonyms pages. For now their links (PAGES.md): the kind
// of a link is a sign, '\0' for a link of no kind of these pages.

#include "fondrel/UniChaine.h"

class XMLGenerateurSynonymes {
public:
    static constexpr char kLienAucun = '\0';
    static constexpr char kLienGroupe = '(';            // "syn-groupe": a heading, nothing to do
    static constexpr char kLienMot = ')';               // "syn-mot_<fragment>"
    static constexpr char kLienTexte = '*';             // "syn-texte_<text>"
    static constexpr char kLienVedette = '+';           // "syn-vedette": the page's own word
    static constexpr char kLienTextePhylactere = ',';   // "syn-phyltexte_<text>"
    static constexpr char kLienTextePhylactereBis = '-'; // "syn-phylcontraire_<text>"
    static constexpr char kLienMotPhylactere = '.';     // "syn-phylmot_<fragment>"

    static char DonneTypeLien(const UniChaine& lien);

    // The encoded fragment of a ')' or '.' link; empty for another link.
    static UniChaine DonneIdentificateurDansLien(const UniChaine& lien);
    static UniChaine DonneIdentificateurDansLienPhylactere(const UniChaine& lien);
    // The text of a '*' or of a ',' / '-' link written into `texte` (emptied for another link).
    static void DonneChDansLien(const UniChaine& lien, UniChaine& texte);
    static void DonneChDansLienPhylactere(const UniChaine& lien, UniChaine& texte);

    // Builders; the kinds without field ('(', '+') through DonneLienSimple, empty for another kind.
    static UniChaine DonneLien(char type, const UniChaine& champ);
    static UniChaine DonneLienSimple(char type);
};
