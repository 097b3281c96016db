#pragma once

// XMLGenerateurSynonymes: the synonyms and antonyms pages of one word (PAGES.md).
//
// Synonyms come from the language module's thesaurus (mythes-fr, mythes-en-us), one group per sense
// as the thesaurus gives it with its category; entries it marks "(antonym)" are no synonyms and stay
// off; an English sense takes in the members of the WordNet synset it stands for that it lacks. The
// Littré's SYNONYME note of a French word follows the groups, its source named. Antonyms are French
// only: the pairs derived from the Littré (TablesDerivees), marked as derived; an English word gets
// none (WordNet's antonyms are not shown).
//
// The analyser makes one per word result (InterfaceAnalex::DonneGenerateurSynonymes). Links are
// signs, '\0' for a link of no kind of these pages.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <memory>
#include <vector>

class InterfaceAnalex_MotResultat;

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

    // ---- The page of one word

    // Which page the generator serves.
    enum ePlace : int { kPlaceSynonymes = 0, kPlaceAntonymes = 1 };
    // Display options (MetsOptionsAffichage).
    enum : unsigned {
        kAffichageElementSeul = 1, // the synonymes/antonymes element alone, for a side panel
        kAffichageSurligne = 2,    // the words of the marked text carry marque="oui"
        kAffichageSansNote = 8,    // the Littré's note left out
    };

    // One word of a group: its text and, for an English word, the relation the thesaurus names
    // ("similar term", "generic term" …, empty for a true synonym); `wordnet` when it came from the
    // synset, `derive` when we derived it (antonyms).
    struct Mot {
        UniChaine texte;
        UniChaine relation;
        bool wordnet = false;
        bool derive = false;
    };
    struct Groupe {
        UniChaine categorie; // "Adjectif Nom", "adj"; empty for the antonyms
        std::vector<Mot> mots;
    };
    // How the pages read the thesaurus: a sense's category without its parentheses ("(Adjectif Nom)"
    // → "Adjectif Nom"), and an entry with its relation ("blessed (similar term)").
    static UniChaine DonneCategorieThesaurus(const UniChaine& categorie);
    static Mot LisEntreeThesaurus(const UniChaine& entree);

    // The page of a word result. `complet`: the English senses completed from WordNet; `remplacable`:
    // the page's words may replace the word in a text (InterfaceAnalex::PrepareSynonymes).
    static std::unique_ptr<XMLGenerateurSynonymes> Cree(const InterfaceAnalex_MotResultat& mot, bool complet,
                                                        ePlace place, bool remplacable);

    // The page XML: variant 1 the element alone, 2 the whole page (the display options may still ask
    // for the element alone).
    UniChaine DonneXML(int variante) const;
    // How many words the page lists (each once).
    int DonneNbResultats() const { return monNombre; }
    // The page holds a note or words of a derived source.
    bool DonneOptionNom() const { return monOptionNom; }
    void MetsOptionsAffichage(unsigned options, bool actif) {
        mesOptions = options;
        monSurlignageActif = actif;
    }
    unsigned DonneOptionsAffichage() const { return mesOptions; }
    // The words of this text are marked in the page.
    void MetsTexteMarque(const UniChaine& texte) { monTexteMarque = texte; }
    const UniChaine& DonneTexteMarque() const { return monTexteMarque; }
    // The page's words may replace the word of the text.
    bool EstRemplacable() const { return monRemplacable; }

    const std::vector<Groupe>& DonneGroupes() const { return mesGroupes; }
    const UniChaine& DonneNote() const { return maNote; }
    const UniChaine& DonneSourceNote() const { return maSourceNote; }
    const UniChaine& DonneSource() const { return maSource; }
    ePlace DonnePlace() const { return maPlace; }

private:
    XMLGenerateurSynonymes() = default;
    bool EstMarque(const UniChaine& mot) const;

    eLangue maLangue = kLangueIndefinie;
    ePlace maPlace = kPlaceSynonymes;
    UniChaine monMot;
    std::vector<Groupe> mesGroupes;
    UniChaine maSource;     // the thesaurus, or the derived table
    UniChaine maNote;       // the Littré's SYNONYME
    UniChaine maSourceNote; // "Littré (1863–1877)"
    int monNombre = 0;
    bool monOptionNom = false;
    bool monRemplacable = false;
    unsigned mesOptions = 0;
    bool monSurlignageActif = false;
    UniChaine monTexteMarque;
};
