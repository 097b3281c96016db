#pragma once

// Cutting a text into sentences (French and English).
//
// A sentence ends:
//  - at a line break (LF, CR, CRLF, VT, FF, NEL, U+2028, U+2029); the breaks that follow, with the
//    blank lines between them, are its paragraph ends and belong to no sentence;
//  - after a terminator (. ! ? … "..." ‼ and their runs "?!"), with the closing signs that follow it
//    (» ” " ’ ) ] and the blanks before a closing sign, as in "! »"), when blanks come next and then
//    a character that may open a sentence: a capital, a digit, an opening sign, a dash (dialogue),
//    ¿ or ¡. The blanks stay with the sentence that ends.
// It does not end at a period between digits (3.14), inside a word (e.g., www.x.fr), after a title
// or a short form that is always followed by more ("M.", "Mme", "Dr.", "Mr.", "p.", "cf.", "ex.",
// "e.g.", "vol." …), nor after an initial ("J. K."). A terminator followed by a small letter does
// not end a sentence ("etc. et", "… puis"). The leading blanks of a paragraph open its first
// sentence. A sentence longer than kLongueurMaxPhrase units is cut at a blank. Each line of a list
// is a sentence of its own, headings and items without a final stop too; an item, or the rest of a
// wrapped line, is marked as needing no capital (SegmentPhrase::sansMajuscule).
//
// Offsets are UTF-16 units of the whole text given.

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace lexivor {

inline constexpr std::int32_t kLongueurMaxPhrase = 4000;

struct SegmentPhrase {
    std::int32_t debut = 0;
    std::int32_t fin = 0;            // exclusive, before the line breaks
    std::int32_t finsParagraphe = 0; // line breaks after it
    std::int32_t finSauts = 0;       // end of the breaks after it (start of what follows)
    bool saut = false;               // a form feed or three breaks or more follow
    // No sentence opens there, so no capital is wanted: an item of a list (its line follows a line
    // ending with ":", ";" or ",", or it opens with a list mark, "–", "•", "1." …, as the line before
    // does), or the rest of a hard-wrapped line (a long line without a terminator before it in the same
    // paragraph, and a small letter here).
    bool sansMajuscule = false;
    friend bool operator==(const SegmentPhrase&, const SegmentPhrase&) = default;
};

// The sentences of texte[debut, fin), in order; sentences with only blanks are none.
void DecoupePhrases(std::u16string_view texte, std::int32_t debut, std::int32_t fin,
                    std::vector<SegmentPhrase>& phrases);

// Start of the sentence that holds `position` in texte[0, longueur); negative when none (an empty
// text, a position outside it, blank lines before the first sentence). The line breaks after a
// sentence belong to it. At the end of the text, the blanks after a terminator start a new sentence
// (nothing follows them yet): the start returned is that of the blanks.
std::int32_t TrouveDebutPhrase(std::int32_t position, std::int32_t longueur, std::u16string_view texte);
std::int32_t TrouveDebutPhrase(std::int32_t position, std::int32_t longueur, const char16_t* texte);
inline std::int32_t TrouveDebutPhrase(std::int32_t position, std::int32_t longueur, const UniChaine& texte) {
    return TrouveDebutPhrase(position, longueur, texte.Vue());
}

// Whether no sentence opens at `debut` (SegmentPhrase::sansMajuscule, for a segment starting there);
// `contexte`, when given, receives the start of the text that decides it, or that decides it for the
// sentences after it on its line (the line before, or its own).
bool EstSansMajuscule(std::u16string_view texte, std::int32_t debut, std::int32_t* contexte = nullptr);

// The text ends a sentence: its last non-blank characters are a terminator and closing signs.
bool FinitParTerminateur(std::u16string_view texte);

} // namespace lexivor
