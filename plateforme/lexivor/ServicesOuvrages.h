#pragma once

// What the dictionary pages show of a word, per source: its definitions, locutions and proverbs,
// quotations, history (attestations by century and etymology), synonymy note, notes, antonyms and
// families, and their counts. Each source names itself and its date ("Littré (1863–1877)"). French
// words are answered by the Littré, English ones by GCIDE then WordNet; the antonyms and families
// come from the derived tables (TablesDerivees.h) and are marked derived. A source that lacks the
// word gives nothing for it.
//
// Any thread; the first call may wait for the derived tables to be built, so pages ask from a
// background queue.

#include "fondrel/Langue.h"
#include "lexivor/TablesDerivees.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class InterfaceAnalex_MotResultat;

namespace lexivor {

struct SourceOuvrage {
    std::string nom;   // "Littré"
    std::string date;  // "1863–1877"
    // "Littré (1863–1877)"
    std::string DonneLibelle() const { return nom + " (" + date + ")"; }
};

struct CitationOuvrage {
    std::string texte;
    std::string auteur;
    std::string oeuvre;
    std::string lieu;
};

struct DefinitionOuvrage {
    std::string numero;  // "1°", "1."; empty for the only sense
    std::string texte;
    std::vector<CitationOuvrage> citations;  // the work's quotations, or WordNet's examples
    std::string nature;  // WordNet's part of speech ("noun", "verb" …); empty for the other works
};

struct LocutionOuvrage {
    std::string texte;
    std::vector<CitationOuvrage> citations;
    bool proverbe = false;
    std::string definition;  // apart from the text when the work gives it apart (WordNet's gloss)
};

struct AttestationOuvrage {
    std::string siecle;  // "XIIe s."
    std::vector<CitationOuvrage> citations;
};

struct RelationOuvrage {
    std::string mot;
    bool derivee = true;  // read off the works by us, not written in them
};

struct TextesOuvrage {
    SourceOuvrage source;
    std::string vedette;
    std::string prononciation;
    std::string categorie;
    std::vector<std::pair<std::string, std::string>> formes;  // principal parts: ("imp.", "Went")
    std::vector<DefinitionOuvrage> definitions;
    std::vector<LocutionOuvrage> locutions;  // locutions, then proverbs
    std::vector<CitationOuvrage> citations;  // every quotation of the definitions and locutions
    std::vector<AttestationOuvrage> historique;
    std::string etymologie;
    std::string synonymie;
    std::vector<std::string> notes;          // the Littré's REMARQUE, GCIDE's "Note:" paragraphs
    std::vector<RelationOuvrage> antonymes;
    std::vector<FamilleDerivee> familles;
    // The articles whose markup did not parse, as plain text: the pages show them as they are.
    std::vector<std::string> textesBruts;
};

// The counts a list of works shows, summed over the sources.
struct ComptesOuvrages {
    int definitions = 0;
    int locutions = 0;
    int citations = 0;
    int historique = 0;  // attestations and etymologies
    int antonymes = 0;
    int familles = 0;
};

class ServicesOuvrages {
public:
    // The word's texts, one entry per source that has it, in the order above; empty for a language
    // without works or a word none of them has.
    static std::vector<TextesOuvrage> DonneTextes(eLangue langue, std::string_view lemme);
    // For a word result: its lemma (its word when it has none) in its language.
    static std::vector<TextesOuvrage> DonneTextes(const InterfaceAnalex_MotResultat& mot);
    static ComptesOuvrages DonneComptes(const std::vector<TextesOuvrage>& textes);

    // One source each; none when it is off or lacks the word. Without `avecRelations` the antonyms and
    // families are left out: a page that shows none of them does not wait for the derived tables.
    static std::optional<TextesOuvrage> DonneTextesLittre(std::string_view lemme, bool avecRelations = true);
    static std::optional<TextesOuvrage> DonneTextesGcide(std::string_view lemme);
    static std::optional<TextesOuvrage> DonneTextesWordNet(std::string_view lemme, bool avecRelations = true);
    // The language's own work without the derived relations: the Littré for French, GCIDE for
    // English (what the quotations and history pages read); none for another language or a word the
    // work lacks.
    static std::optional<TextesOuvrage> DonneTextesOuvrageLangue(eLangue langue, std::string_view lemme);
    // WordNet's lemmas of several words that hold the word as one of them ("cat" → "alley cat",
    // "cat burglar"), each with the gloss of its first sense, in WordNet's order (noun, verb,
    // adjective, adverb; alphabetical within each). The index of such lemmas is built once per
    // WordNet, on first use. Empty when WordNet is off.
    static std::vector<LocutionOuvrage> DonneLocutionsWordNet(std::string_view mot);
};

} // namespace lexivor
