#pragma once

// XMLGenerateurMultiMots: the unknown-word and several-words page, and the suggestions object the
// page controller keeps between two searches. For one word: the spelling suggestions of the word
// cache (made in the background, waited for at most kDelaiSuggestions) and the close words of the
// language's word lists (the forms that begin with it); for a text of several words, each word
// looked up alone: known words link to their pages, unknown ones get their suggestions.
//
// Search parameters (changed by the page's kind-10 links, "mm-parametres?mode=…&nombre=…"): A the
// mode, "orthographe" (spelling only), "proches" (close words only) or empty (both); B the number of
// close words at most (kNombreProchesDefaut when empty or not a number, kNombreProchesMax at most).
//
// The page (style sheet MotInconnu.xsl, PAGES.md):
//   <motinconnu texte="…" nombre="…" plusieurs="oui|non" disponible="oui|non">
//     <orthographe coupee="oui|non"><suggestion lien="quildico:mm-definitions_…" categorie="…">…</suggestion>…
//     <proches><suggestion …>…</suggestion>…</proches>
//     <mot connu="oui|non" lien="…">…<suggestion …/>…</mot>…      (several words)
//     <lien href="quildico:mm-…">…</lien>…
//   </motinconnu>

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/LiensPages.h"
#include "lexivor/XMLGenerateurOuvrage.h"

#include <chrono>
#include <memory>
#include <vector>

class InterfaceAnalex;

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

    // The suggestions object.
    static constexpr std::chrono::milliseconds kDelaiSuggestions{1000};
    static constexpr int kNombreProchesDefaut = 20;
    static constexpr int kNombreProchesMax = 200;

    // What the search asks: the first search option (spelling suggestions asked for: the title counts
    // them) and the fifth (an unknown-word lookup: the text is searched as typed, not cleaned).
    struct Demande {
        UniChaine texte;
        bool premiereOption = false;
        bool cinquiemeOption = false;
        UniChaine parametreA;
        UniChaine parametreB;
        unsigned masqueLangues = 0; // 1 << language; a mask with neither language: French, then English
    };
    // The suggestions of a text; null when the text is empty or no language of the mask is loaded.
    static std::unique_ptr<XMLGenerateurMultiMots> Cree(const InterfaceAnalex& analyseur, const Demande& demande);

    struct Suggestion {
        UniChaine mot;
        UniChaine fragment;  // empty when the analyser gives no word result
        UniChaine categorie;
    };
    struct MotDuTexte {
        UniChaine mot;
        UniChaine fragment;
        UniChaine categorie;
        bool connu = false;
        std::vector<Suggestion> suggestions;
    };

    bool EstDisponible() const { return monDisponible; }
    void MetsDisponible(bool disponible) { monDisponible = disponible; }
    // The first option the search ran with: asked, and the text was one word.
    bool DonnePremiereOption() const { return maPremiereOption; }
    // One word: its suggestions and close words; several words: the words.
    int DonneNbResultats() const;
    void MetsVarianteContenu(const XMLGenerateurOuvrage::VarianteContenu& variante) { maVariante = variante; }
    UniChaine DonneXML(int forme) const;
    // The precisions panel: what was searched, in which language, how, and whether time cut it short.
    UniChaine DonneXMLPrecisions() const;
    // The script of a kind-9 link ("mm-script?section=<orthographe|proches|mots>"); empty for any
    // other.
    UniChaine DonneScriptLien(const UniChaine& lien) const;
    // The (name, value) pairs of a link.
    lexivor::liens::Paires DonnePaires(const UniChaine& lien) const { return DonneClesValeurs(lien); }

    eLangue DonneLangue() const { return maLangue; }
    bool EstPlusieursMots() const { return !mesMots.empty(); }
    const std::vector<Suggestion>& DonneSuggestions() const { return mesSuggestions; }
    const std::vector<Suggestion>& DonneProches() const { return mesProches; }
    const std::vector<MotDuTexte>& DonneMots() const { return mesMots; }
    // The spelling suggestions did not all come within the time bound.
    bool EstCoupe() const { return monCoupe; }

private:
    XMLGenerateurMultiMots() = default;

    UniChaine monTexte;
    eLangue maLangue = kLangueIndefinie;
    UniChaine monMode;
    int monNombreProches = kNombreProchesDefaut;
    bool monDisponible = true;
    bool maPremiereOption = false;
    bool monCoupe = false;
    std::vector<Suggestion> mesSuggestions;
    std::vector<Suggestion> mesProches;
    std::vector<MotDuTexte> mesMots;
    XMLGenerateurOuvrage::VarianteContenu maVariante;
};
