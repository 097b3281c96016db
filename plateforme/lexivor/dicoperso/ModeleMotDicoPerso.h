#pragma once

// What a word of a personal dictionary is: its categories, inflection types, panels and traits,
// for French and English, kept here in one place; and what is inferred from a form.
//
// Categories are numbered the same in both languages (the code is what the word file stores):
//   1 common noun, 2 proper noun, 3 adjective, 4 verb, 5 adverb, 6 acronym or abbreviation,
//   7 interjection, 8 other (its words keep the trait values the user chose).
// Inflection types (the "what it is" of an inflected form is its type's code):
//   French nouns and adjectives: 1 masculine singular (the form itself), 2 masculine plural,
//   3 feminine singular, 4 feminine plural; French verbs: 5 past participle, 6 present participle;
//   English: 10 plural; 11 third person, 12 past, 13 past participle, 14 -ing form; 15 comparative,
//   16 superlative.
// Panel kinds: 0 none, 1 French noun or adjective, 2 French verb, 3 English noun, 4 English verb,
//   5 English adjective.
// Traits (attribute numbers): 1 masculine, 2 feminine (gender, one of), 3 invariable in number,
//   4 no elision before it (h aspiré), 5 always capitalised, 6 countable, 7 uncountable (English,
//   one of), 9 not used by the analysis.
//
// Inference never inflects by itself: French forms come from the affix rules of the loaded
// French dictionary (the word's own entry, or a model word of the same ending whose forms are
// rewritten on the new stem), English forms from the English lexicon's rules and irregular forms.

#include "fondrel/Langue.h"

#include <string>
#include <string_view>
#include <vector>

namespace lexivor::dicoperso {

struct FormeInferee {
    std::string forme; // UTF-8
    int type = 0;
};

struct Inference {
    int categorie = 0;            // 0: nothing inferred
    std::vector<int> traits;
    std::vector<FormeInferee> formes; // the inflected forms, the word's own form left out
};

// The category of a stored code (0 when unknown), and back.
int NumeroCategorie(std::string_view code);
std::string CodeCategorie(int numero, eLangue langue);
// The panel kind of a category in a language.
int SortePanneauPour(int categorie, eLangue langue);
// The code stored for an inflection type ("mpl", "3sg"…) and back (0 when unknown).
std::string CodeFlexion(int type);
int TypeFlexion(std::string_view code);

// What a form says of itself in a language (French or English). `categorieVoulue`: infer the
// forms of that category (0: choose it).
Inference Infere(std::string_view forme, eLangue langue, int categorieVoulue = 0);

// The form is known to the main dictionary of that language (false when it is not loaded).
bool EstConnuDuDictionnaire(std::string_view forme, eLangue langue);
// The English lexicon or dictionary knows the form (a lookup, no spell check).
bool EstConnuEnAnglais(std::string_view forme);
// The language is loaded (always true when the engine is not running).
bool LangueChargee(eLangue langue);

} // namespace lexivor::dicoperso

namespace lexivor::dicoperso {

// What is wrong with a form, checked the same on save and on import.
enum DefautForme : int { kFormeBonne = 0, kFormeVide, kFormeBlancs, kFormeControle, kFormeTropLongue };
inline constexpr std::size_t kLongueurMaxForme = 100; // characters
DefautForme VerifieForme(std::string_view forme); // UTF-8
// The form without its outer blanks.
std::string_view SansBlancs(std::string_view forme);

// A language mask as the readable export writes it ("fr", "en", "fr+en", "*") and back (0: unknown).
std::string CodeMasqueLangue(unsigned masque);
unsigned MasqueDeCode(std::string_view code);

} // namespace lexivor::dicoperso
