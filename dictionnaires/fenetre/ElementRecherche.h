#pragma once

// What a word looked up from a page carries to the window (the sender of motCliquePourDef): the
// dictionary type to show it in (0: the window's own choice) and the word, as a plain headword, a word
// result, or the selection context it was double-clicked in (the window rebuilds its word result from
// the sentence). Plain C++: the pages make it, the window decodes it.

#include "fondrel/UniChaine.h"

#include <memory>
#include <variant>

class InterfaceAnalex_MotResultat;

// The text around a selection: the selected text ("Vedette", blanks made single spaces and cut after
// five spaces), the text of the element that encloses it ("Phrase"), and where the selection starts in
// it and how long it is, in UTF-16 units.
struct ContexteSelection {
    UniChaine vedette;
    UniChaine phrase;
    int offset = 0;
    int longueur = 0;
    bool operator==(const ContexteSelection&) const = default;
};

struct ElementRecherche {
    int tag = 0;
    std::variant<std::monostate, UniChaine, std::shared_ptr<const InterfaceAnalex_MotResultat>, ContexteSelection> objet;
};
