#pragma once

// ArborescenceGuide: the tree of the language guides' articles. Until the guides' tree is loaded here,
// it knows only the reserved article numbers that stand for a link to the dictionaries: an article link
// of a detection's explanation with one of these numbers opens the dictionaries on the word instead
// of a guide article.

#include <cstdint>

class ArborescenceGuide {
public:
    // The link to the word's definition, and to its phrases (locutions).
    static constexpr std::uint32_t LienDicoDef = 0xFFFF0001u;
    static constexpr std::uint32_t LienDicoLoc = 0xFFFF0002u;
    // A further link to the dictionaries (the word's other works).
    static constexpr std::uint32_t LienDicoAutre = 0xFFFF0003u;
    // The bubble's offer to add its unknown word to a personal dictionary (no guide article either).
    static constexpr std::uint32_t LienAjoutDicoPerso = 0xFFFF0004u;

    // The article number stands for a link to the dictionaries rather than for a guide article.
    static constexpr bool EstLienDico(std::uint32_t numeroArticle) {
        return numeroArticle == LienDicoDef || numeroArticle == LienDicoLoc || numeroArticle == LienDicoAutre;
    }
};
