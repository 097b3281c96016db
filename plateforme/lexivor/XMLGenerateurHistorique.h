#pragma once

// XMLGenerateurHistorique: the history of words page (dictionary type 9). French words from the
// Littré's ÉTYMOLOGIE and HISTORIQUE (attestations by century), English ones from GCIDE's etymology
// brackets, which carry no dates (the page says so); for both, the origin languages and birth the
// origins dictionary (diacro::DicoDiacroPub) gives, and links to the words of the same family.
//
// The page (style sheet Historique.xsl, PAGES.md):
//   <historique mot="…" nombre="…" datee="oui|non">
//     <origine langues="latin, …" naissance="XIe siècle"/>
//     <etymologie source="…">…</etymologie>
//     <siecle nom="XIIe s."><citation auteur="…" oeuvre="…" lieu="…">…</citation></siecle>…
//     <sansdates>…</sansdates>                       (English)
//     <famille><lien href="quildico:hist-mot_0_…">maison</lien>…</famille>
//     <lien href="quildico:hist-mot_1_…">…</lien>   (the word's definitions)
//     <texte-brut>…</texte-brut>                     (an article that did not parse)
//   </historique>
// In the slideshow variant each century, and the etymology, is one <diapositive titre="…">.
//
// Links: 80 a word (its history, or its definitions), 81 the view's own (a bubble, a slide).

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/ServicesOuvrages.h"
#include "lexivor/XMLGenerateurOuvrage.h"

#include <memory>
#include <utility>
#include <vector>

class InterfaceAnalex;
class InterfaceAnalex_MotResultat;

class XMLGenerateurHistorique {
public:
    static constexpr int kLienAucun = 0;
    static constexpr int kLienMot = 80;     // "hist-mot_<0|1>_<fragment>": a word, 1 = in the definitions
    static constexpr int kLienInerte = 81;  // "hist-inerte": the view's own (a bubble, a slide)

    using Options = OptionsGenerateurPage;

    static int DonneTypeLien(const UniChaine& lien);
    // The fragment of a word link, and whether it opens the definitions; empty for another link.
    static UniChaine DonneFragmentDansLien(const UniChaine& lien, bool* versDefinitions = nullptr);

    static UniChaine DonneLienMot(const UniChaine& fragment, bool versDefinitions);
    static UniChaine DonneLienInerte();

    // The history of a word result; null when no work and no origin tells anything of it. The
    // analyser gives the words of the family their fragments (read once, here).
    static std::unique_ptr<XMLGenerateurHistorique> Cree(const InterfaceAnalex_MotResultat& mot,
                                                         const InterfaceAnalex& analyseur, const Options& options);
    // From texts already read (the tests' articles).
    static std::unique_ptr<XMLGenerateurHistorique> DepuisTextes(const InterfaceAnalex_MotResultat& mot,
                                                                 std::vector<lexivor::TextesOuvrage> textes,
                                                                 const Options& options);
    // How many attestations, etymologies and plain articles the page shows.
    static int DonneNbHistorique(const InterfaceAnalex_MotResultat& mot);

    void MetsVarianteContenu(const XMLGenerateurOuvrage::VarianteContenu& variante) { maVariante = variante; }
    int DonneNbResultats() const;
    UniChaine DonneXML() const;
    // The bubble of a word link of the page: its origin, birth and etymology; empty for another link
    // or a word nothing is known of.
    UniChaine DonneXMLPhylactere(const UniChaine& lien) const;

private:
    XMLGenerateurHistorique() = default;
    static std::vector<lexivor::TextesOuvrage> LisTextes(eLangue langue, const UniChaine& lemme);
    static int Compte(const std::vector<lexivor::TextesOuvrage>& textes);

    eLangue maLangue = kLangueIndefinie;
    UniChaine monMot;
    UniChaine monFragment;
    std::vector<lexivor::TextesOuvrage> mesTextes;
    UniChaine mesLangues;
    UniChaine maNaissance;
    std::vector<std::pair<UniChaine, UniChaine>> maFamille; // word, fragment
    Options mesOptions;
    XMLGenerateurOuvrage::VarianteContenu maVariante;
};
