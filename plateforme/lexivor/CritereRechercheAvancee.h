#pragma once

// Criteria of the advanced search of the dictionaries. The word operators' values are stored in
// states and settings: never renumber them.

class CritereRechercheAvancee {
public:
    enum eOperateurCritereMot : int {
        kCorrespond = 0, // the word itself (jokers * and ? allowed)
        kCommencePar = 1,
        kTerminePar = 2,
        kDifferentDe = 3,
        kRessembleA = 4,      // close in spelling (a few letters apart)
        kSePrononceComme = 5, // close in sound
        kContient = 6,
        kNeContientPas = 7,
        kRimeAvec = 8,
        kExpressionReguliere = 9,
        kAnagrammes = 10, // the same letters in any order
    };
};
