#pragma once

// The light corrector: the word result of the word at a place of a sentence, for what a selection
// opens in the dictionaries and guides (a document's selection, a word picked in a page). It cuts the
// text as the correction engine does — the sentence around the place (Segmenteur.h), its tokens
// (Jetons.h) — and reads the word with the analyser, so that a selection with blanks or signs around a
// word, or a caret inside it, gives that word.
//
// One thread at a time per corrector; cheap to make (the engine's data are shared).

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <memory>

class InterfaceAnalex;
class InterfaceAnalex_MotResultat;

class CtrlCorrSimple {
public:
    // A corrector of a language; any value but French and English reads French, then English, and
    // keeps the first language that knows the word.
    static std::unique_ptr<CtrlCorrSimple> CreeInstance(eLangue langue);
    ~CtrlCorrSimple();
    CtrlCorrSimple(const CtrlCorrSimple&) = delete;
    CtrlCorrSimple& operator=(const CtrlCorrSimple&) = delete;

    // The word result of the words in texte[debut, debut + longueur): the range becomes that of its
    // words, without the blanks, signs and leading elided forms around them ("l'avion" → "avion"); an
    // empty range, or one inside a word, becomes that word's. A word no loaded language knows gives
    // its unknown reading in the first language. Null, the range untouched, when the range is not
    // inside the text, holds no word (blanks, signs, an address), or no language is loaded.
    std::unique_ptr<InterfaceAnalex_MotResultat> CreeMotResultat(const UniChaine& texte, int& debut,
                                                                 int& longueur) const;

private:
    explicit CtrlCorrSimple(eLangue langue);

    eLangue maLangue;
    std::unique_ptr<InterfaceAnalex> monAnalex;
};
