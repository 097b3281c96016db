#pragma once

// State of the unknown-word page (dictionary type 15): the searched text and the page's content in
// the page strings 1 and 2. A lookup that found no single word is not remembered as the library's
// last state.

#include "fondation/EtatOuvrageHTML.h"

class EtatMotInconnu : public EtatOuvrageHTML {
public:
    static constexpr std::uint32_t kTypeDictionnaire = 15;

    EtatMotInconnu();
    EtatMotInconnu(const UniChaine& texteRecherche, const UniChaine& contenu);
    EtatMotInconnu(const EtatMotInconnu&) = default;

    // With a word result: an unknown word (flag 4), a search of several words, or an unknown-word
    // lookup (the fifth search option). Without one, never.
    bool EstEphemere() const override;
    // The base's equivalence in the same search language.
    bool EstEquivalent(const EtatAbstrait& autre) const override;
    bool EstDifferent(const EtatAbstrait& autre) const override;
};
