#pragma once

// ReferenceJeton: the place of one token in the text the corrector shows, a sentence record and a token
// index in it. References are ordered by the sentences' places, then by token, and step from one token
// to the next across sentences: a pair of them is a closed range of tokens that may span sentences
// (the margin's passages). A reference past either end of the text has no sentence (null).

#include "fondrel/UniChaine.h"

#include <utility>

class Affichage;

class ReferenceJeton {
public:
    ReferenceJeton() = default;
    ReferenceJeton(Affichage* phrase, int jeton) : maPhrase(phrase), monJeton(jeton) {}

    // The first and the last token of a sentence that the sentence walks.
    static ReferenceJeton DebutPhrase(Affichage* phrase);
    static ReferenceJeton FinPhrase(Affichage* phrase);

    // A null reference past the end (`bord` 1) or before the start (-1) of any text.
    static ReferenceJeton HorsTexte(int bord) {
        ReferenceJeton r;
        r.monBord = bord;
        return r;
    }

    bool EstNulle() const { return maPhrase == nullptr; }
    Affichage* DonnePhrase() const { return maPhrase; }
    int DonneJeton() const { return monJeton; }
    UniChaine DonneTexte() const;

    // The next token, in the next shown sentence after the last one; null after the end of the text.
    ReferenceJeton& operator++();
    // The previous token, in the previous shown sentence before the first one; null before the start.
    ReferenceJeton& operator--();

    // By the sentences' places before the edit in progress, then by token; a reference that stepped
    // off the start of the text is before every token, one that stepped off the end after every token.
    friend bool operator<(const ReferenceJeton& a, const ReferenceJeton& b);
    friend bool operator<=(const ReferenceJeton& a, const ReferenceJeton& b) { return a < b || a == b; }
    friend bool operator==(const ReferenceJeton& a, const ReferenceJeton& b) {
        if (!a.maPhrase || !b.maPhrase)
            return !a.maPhrase && !b.maPhrase && a.monBord == b.monBord;
        return a.maPhrase == b.maPhrase && a.monJeton == b.monJeton;
    }

private:
    Affichage* maPhrase = nullptr;
    int monJeton = 0;
    // Off the text: -1 before its start, 1 after its end, with the sentence it stepped off from, so
    // that stepping back gives that sentence's token again.
    int monBord = 0;
    Affichage* maBordure = nullptr;
};

// A closed range of tokens (first, last).
using PlageJetons = std::pair<ReferenceJeton, ReferenceJeton>;
