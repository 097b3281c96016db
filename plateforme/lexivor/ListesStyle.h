#pragma once

// The French style lists: turns that say twice the same thing, criticised borrowings from English,
// familiar words, and link words doubled. Compiled in: their explanations go through the
// translation catalogues like every other text of the engine, and a list can never be missing.
//
// An entry's expression is words separated by spaces, matched on the sentence's consecutive words
// whatever their case and apostrophe; a word written "=mot" matches every form whose dictionary
// lemma is "mot" (and the form "mot" itself). Its replacement is words separated by spaces too:
// "$2" is the text the sentence has for the expression's second word, "=mot" is "mot" inflected as
// the expression's first "=" word is in the sentence ("=impacter" → "=toucher" gives "touchent"
// for "impactent"), anything else stays as written. No replacement: the entry only explains.
// Internal to the engine.

#include <span>

namespace lexivor::detail {

struct EntreeListeStyle {
    const char* expression;
    const char* remplacement;   // null: none
    const char* explication;    // French; translated with the detections' context
    int niveau = 0;             // register list: 1 familiar, 2 current (reported for a formal text)
    const char* sauf = nullptr; // words that, coming next, make the turn correct ("en haut de")
};

std::span<const EntreeListeStyle> ListePleonasmes();
std::span<const EntreeListeStyle> ListeAnglicismes();
std::span<const EntreeListeStyle> ListeRegistre();
std::span<const EntreeListeStyle> ListeConnecteursRedoubles();

} // namespace lexivor::detail
