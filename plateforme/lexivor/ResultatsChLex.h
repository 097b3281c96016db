#pragma once

// ResultatsChLex: the lexical field of one word, as the lexical-field page shows it (outline and
// cloud). It is derived from the language's thesaurus (mythes-fr, mythes-en-us: Thesaurus.h), the
// same sense-grouped look-up as the synonyms page, by these rules:
// - senses: the thesaurus's meanings of the word's lemma (its word when it has none), in the
//   thesaurus's order; each sense's label is its category as the thesaurus writes it, in bold,
//   followed by its first three words. A meaning left with no word is dropped.
// - entries: the words of a meaning, each once per sense; those the thesaurus marks "(antonym)"
//   stay off, its other marks ("similar term" …) are dropped from the text. Each word is read
//   straight from the language's index (LectureLemme): no word result when the dictionary lacks it
//   (the page then shows it as text).
// - categories: the parts of speech of those readings, in the order nouns, adjectives, verbs,
//   adverbs, others (a word without reading goes to the others); an empty one is left out. An
//   entry's category text is its reading's, else the sense's thesaurus category.
// - strength: the meanings the two words share: how many of the word's meanings list the entry, plus
//   how many of the entry's own meanings list the word (case ignored); at least 1. The maximum
//   strength is the largest of the results; pages divide by it.
// - value bits: from the entry's own articles in the Littré or GCIDE (DonnePolariteOuvrages): « en
//   mauvaise part » kValeurNegativeChLex, « en bonne part » kValeurPositiveChLex, 0 for neither or
//   both; remembered per lemma for the process (reading it is most of a field's cost).
// - degree bits: 0. No source here grades the words; 4 and 8 are the bits a graded source would set.
// - order within a category: strongest first, then by word (case and accents ignored).
//
// The analyser makes it (InterfaceAnalex::DonneResultatsChLex); read-only afterwards.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "fondrel/UniChaineFormatee.h"
#include "lexivor/InterfaceAnalex.h"

#include <optional>
#include <vector>

inline constexpr unsigned kValeurNegativeChLex = 1;
inline constexpr unsigned kValeurPositiveChLex = 2;
inline constexpr unsigned kDegreFaibleChLex = 4;
inline constexpr unsigned kDegreFortChLex = 8;

// One word of a category.
class EntreeChLex {
public:
    EntreeChLex(UniChaine mot, UniChaine categorie, float force, std::optional<InterfaceAnalex_MotResultat> resultat,
                unsigned degre, unsigned valeur);

    const UniChaine& DonneMot() const { return monMot; }
    const UniChaine& DonneCategorie() const { return maCategorie; }
    float DonneForce() const { return maForce; }
    // Null when the dictionary does not know the word.
    const InterfaceAnalex_MotResultat* DonneMotResultat() const { return monResultat ? &*monResultat : nullptr; }
    unsigned DonneDegre() const { return monDegre; }
    unsigned DonneValeur() const { return maValeur; }
    // Negative, zero or positive. By word and by category: case and accents ignored first; by
    // strength: weaker first.
    int CompareMot(const EntreeChLex& autre) const;
    int CompareCategorie(const EntreeChLex& autre) const;
    int CompareForce(const EntreeChLex& autre) const;

private:
    UniChaine monMot;
    UniChaine maCategorie;
    float maForce;
    std::optional<InterfaceAnalex_MotResultat> monResultat;
    unsigned monDegre;
    unsigned maValeur;
};

class CategorieChLex {
public:
    CategorieChLex(UniChaine nom, std::vector<EntreeChLex> entrees)
        : monNom(std::move(nom)), mesEntrees(std::move(entrees)) {}
    const UniChaine& DonneNom() const { return monNom; }
    const std::vector<EntreeChLex>& DonneEntrees() const { return mesEntrees; }

private:
    UniChaine monNom;
    std::vector<EntreeChLex> mesEntrees;
};

class SensChLex {
public:
    SensChLex(UniChaineFormatee libelle, std::vector<CategorieChLex> categories)
        : monLibelle(std::move(libelle)), mesCategories(std::move(categories)) {}
    const UniChaineFormatee& DonneLibelle() const { return monLibelle; }
    const std::vector<CategorieChLex>& DonneCategories() const { return mesCategories; }
    // One of its entries is that word: the same word result, else the same text (case ignored).
    bool Contient(const InterfaceAnalex_MotResultat& mot) const;

private:
    UniChaineFormatee monLibelle;
    std::vector<CategorieChLex> mesCategories;
};

class ResultatsChLex {
public:
    ResultatsChLex(eLangue langue, UniChaine mot, std::vector<SensChLex> sens);

    eLangue DonneLangue() const { return maLangue; }
    const UniChaine& DonneMot() const { return monMot; }
    const std::vector<SensChLex>& DonneSens() const { return mesSens; }
    float DonneForceMax() const { return maForceMax; }
    // The first sense that holds the word; null when none does.
    const SensChLex* DonneSensDe(const InterfaceAnalex_MotResultat& mot) const;
    // Its index, -1 when none.
    int DonneIndexSensDe(const InterfaceAnalex_MotResultat& mot) const;
    // Entries of every sense.
    std::size_t DonneNombre() const;

private:
    eLangue maLangue;
    UniChaine monMot;
    std::vector<SensChLex> mesSens;
    float maForceMax = 0;
};

namespace lexivor {
// The lexical field of a lemma in a loaded language, by the rules above; null when the language is
// not loaded, has no thesaurus, or the thesaurus lacks the word.
std::unique_ptr<ResultatsChLex> ConstruisChampLexical(eLangue langue, const UniChaine& lemme);
// How many words the lexical field lists (each once) and how many senses hold them, read off the
// thesaurus alone: what the list of works counts.
int CompteChampLexical(eLangue langue, const UniChaine& lemme, int& sens);
} // namespace lexivor
