#pragma once

// XMLGenerateurCitations: the quotations page (dictionary type 8) of a word: the quotations of the
// Littré (text, author, work and place) for French, GCIDE's ("--Shak.") for English, each source
// named. An article whose markup did not parse gives its plain text instead of its quotations.
//
// The page (style sheet Citations.xsl, PAGES.md):
//   <citations mot="…" nombre="…"><source nom="…"><citation auteur="…" oeuvre="…" lieu="…">texte
//   </citation>…<texte-brut>…</texte-brut></source></citations>
//
// Any thread; one object per page build.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/ServicesOuvrages.h"

#include <memory>
#include <vector>

class InterfaceAnalex_MotResultat;

class XMLGenerateurCitations {
public:
    // The works' quotations of the word result's lemma; null when no work has any for it.
    static std::unique_ptr<XMLGenerateurCitations> Cree(const InterfaceAnalex_MotResultat& mot);
    // From texts already read (a source without quotations nor plain text adds nothing); null when
    // none is left.
    static std::unique_ptr<XMLGenerateurCitations> DepuisTextes(eLangue langue, const UniChaine& mot,
                                                                std::vector<lexivor::TextesOuvrage> textes);
    // How many quotations the page of the word result shows (plain articles count one each).
    static int DonneNbCitations(const InterfaceAnalex_MotResultat& mot);

    int DonneNbResultats() const { return monNombre; }
    UniChaine DonneXML() const;

private:
    XMLGenerateurCitations() = default;
    static std::vector<lexivor::TextesOuvrage> LisTextes(const InterfaceAnalex_MotResultat& mot);
    static int Compte(const std::vector<lexivor::TextesOuvrage>& textes);

    eLangue maLangue = kLangueIndefinie;
    UniChaine monMot;
    std::vector<lexivor::TextesOuvrage> mesTextes;
    int monNombre = 0;
};
