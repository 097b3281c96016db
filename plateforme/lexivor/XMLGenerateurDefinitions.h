#pragma once

// XMLGenerateurDefinitions: the definitions and phrases page of one word. The analyser makes one for
// a word result (InterfaceAnalex::CreeGenerateurDefinitions) from the works' texts (ServicesOuvrages):
// for French the Littré's senses, locutions and proverbs; for English WordNet's senses grouped by
// part of speech, then GCIDE's, and as phrases WordNet's lemmas of several words that hold the word,
// then GCIDE's phrase sub-entries. It writes the page XML (PAGES.md) in a short (1) or full (2)
// display form, its counts and titles, the bubbles' XML and the highlights the page asks for.
//
// The static part: the page's links (PAGES.md), their kinds, what the page controller reads out of
// them, and their builders; 0 is no kind of this page.
//
// A generator is used by one thread at a time; the statics from any thread.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/ServicesOuvrages.h"
#include "lexivor/XMLGenerateurOuvrage.h"

#include <cstdint>
#include <memory>
#include <vector>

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

    // ---- The generator of a word

    // The byte of options (InterfaceAnalex::DonneOptionsDefinitionsOctet).
    static constexpr std::uint8_t kOctetMotPersonnel = 0x1;   // a personal word: the page offers its link
    static constexpr std::uint8_t kOctetFragmentSuivant = 0x2; // a further bubble fragment: no title, no source line
    // The integer of options (InterfaceAnalex::DonneOptionsDefinitionsEntier).
    static constexpr std::uint32_t kEntierCacherDefsLocutions = 0x1; // phrases without their definitions
    static constexpr std::uint32_t kEntierSansCitations = 0x2;       // senses without their quotations

    // A word to highlight in the definitions (the analyser's item for a word number).
    using ElementSurlignage = lexivor::ElementSurlignage;

    // The generator of a word result from the works' texts. `complet`: the full display (the senses'
    // quotations); `avecLocutions` 0 skips the phrases (bubble fragments). Never null for a word
    // result that is not empty: a word the works lack gives a generator that counts 0 and says so.
    static std::unique_ptr<XMLGenerateurDefinitions> Cree(const InterfaceAnalex_MotResultat& mot, bool complet,
                                                          int avecLocutions, std::uint8_t octet, std::uint32_t entier);
    // The same from texts already read (the analyser's, or a test's), and the phrases beside them.
    static std::unique_ptr<XMLGenerateurDefinitions>
    CreeDepuisTextes(const InterfaceAnalex_MotResultat& mot, std::vector<lexivor::TextesOuvrage> textes,
                     bool complet, std::uint8_t octet, std::uint32_t entier);

    ~XMLGenerateurDefinitions();
    XMLGenerateurDefinitions(const XMLGenerateurDefinitions&) = delete;
    XMLGenerateurDefinitions& operator=(const XMLGenerateurDefinitions&) = delete;

    // What the page shows besides its texts.
    void MetsIllustrationsExistent(bool existent) { mesIllustrations = existent; }
    void MetsVarianteContenu(const XMLGenerateurOuvrage::VarianteContenu& variante) { maVariante = variante; }
    // The text selected in the page: the phrases that hold it are marked.
    void MetsSelection(const UniChaine& selection) { maSelection = selection; }
    // The completion the analyser makes before each page build: the word's category as it reads it.
    void MetsCategorieAnalyseur(const UniChaine& categorie) { maCategorieAnalyseur = categorie; }

    // The page XML: definitions, phrases, or both, for a display form (1 short, 2 full); `variante` is 0.
    UniChaine DonneXMLDefinitions(int forme, int variante) const;
    UniChaine DonneXMLLocutions(int forme, int variante) const;
    UniChaine DonneXMLDefinitionsEtLocutions(int forme, int variante) const;
    // The phrases element alone, which the page's script loads in place ("chargeLocutions").
    UniChaine DonneXMLChargeLocutions() const;
    // The word's precisions: pronunciation, principal parts, etymology, notes, each under its source.
    UniChaine DonneXMLPrecisions() const;
    // The text the page's script inserts for a definitions XML: its definitions element alone.
    static UniChaine ConvertisXMLEnTexteInsere(const UniChaine& xml);

    // Counts. `toutesSources`: the senses of every work (the full page); else of the first work alone,
    // which is what the short display shows.
    int DonneNbDefinitions(bool toutesSources) const;
    int DonneNbLocutions() const;
    // The works that give senses, and phrases.
    int DonneNbEntreesDefinitions() const;
    int DonneNbEntreesLocutions() const;
    // The work's name names the phrases too ("Définitions et locutions").
    bool DonneOptionNom() const { return DonneNbLocutions() > 0; }
    bool DonneOptionCacherDefsLocutions() const { return (monEntier & kEntierCacherDefsLocutions) != 0; }
    void MetsOptionCacherDefsLocutions(bool cacher);
    // The headword and the category, for the page's title.
    UniChaine DonneTitre() const;
    UniChaine DonneComplementTitre() const;

    // Highlights. The options (1 the words, 2 the senses, 8 the first highlight's anchor) and whether
    // highlighting is on; then the words of a text, the items of word numbers, and definition numbers.
    void MetsReglagesSurlignage(unsigned options, bool actif);
    void MetsTexteASurligner(const UniChaine& texte);
    void MetsElementsSurlignage(const std::vector<ElementSurlignage>& elements);
    void MetsDefinitionsASurligner(const std::vector<std::int32_t>& numeros);

    // Bubbles, by content kind: 1 a phrase (its index among the section's phrases, the position of
    // the variant, the section: the index of the work, -1 for all of them in order), 2 a sense by its
    // number (from 1), 3 the precisions, 6 the pronunciation, 7 the notes, 8 the source line, 10 the
    // category. Empty when there is nothing to show.
    UniChaine DonneXMLPhylactereLocution(int index, int positionVariante, int section) const;
    UniChaine DonneXMLPhylactere(int genre, int numero = -1) const;

    const InterfaceAnalex_MotResultat& DonneMotResultat() const { return monMot; }
    const std::vector<lexivor::TextesOuvrage>& DonneTextes() const { return mesTextes; }
    std::uint8_t DonneOctet() const { return monOctet; }
    std::uint32_t DonneEntier() const { return monEntier; }

private:
    XMLGenerateurDefinitions() = default;
    struct Ecrivain;
    // What the page says when no work has the word.
    UniChaine DonneAvisSansDefinitions() const;

    InterfaceAnalex_MotResultat monMot;
    std::vector<lexivor::TextesOuvrage> mesTextes;
    bool monComplet = true;
    std::uint8_t monOctet = 0;
    std::uint32_t monEntier = 0;
    bool mesIllustrations = false;
    XMLGenerateurOuvrage::VarianteContenu maVariante;
    UniChaine maSelection;
    UniChaine maCategorieAnalyseur;
    unsigned mesOptionsSurlignage = 0;
    bool monSurlignageActif = false;
    std::vector<UniChaine> mesMotsASurligner;  // lower case
    std::vector<std::int32_t> mesDefinitionsASurligner;
};
