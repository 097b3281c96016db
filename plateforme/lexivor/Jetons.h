#pragma once

// Tokens of a sentence: every run of characters that is not blank, cut into words, numbers,
// punctuation signs, symbols and protected runs (URLs, e-mail addresses, file paths, and in a TeX
// document commands and inline formulas). Offsets are UTF-16 units of the text given.
//
//  - A word starts with a letter and goes on with letters, digits and combining marks; an
//    apostrophe or a hyphen between two letters stays inside ("aujourd'hui", "peut-être",
//    "a-t-il"), and so does a period between single letters ("e.g"). French elisions are tokens of
//    their own: "l'" + "avion", "qu'" + "il" (flag kJetonElision).
//  - A number starts with a digit and takes the digits, the separators "." and "," between two
//    digits, and a space, no-break or thin space followed by exactly three digits ("1 000,5").
//    Letters right after it make it a word ("3e", "10km") with the flag kJetonChiffres.
//  - A run of periods is one sign ("..."); every other sign or symbol is a token of its own; a
//    character outside the basic plane (an emoji) takes its modifiers and joined characters.
//  - A run of non-blank characters that is a URL ("https://…", "www.…"), an e-mail address, a
//    path ("/usr/bin", "~/notes.txt", "C:\…", "dossier/fichier.txt") or code is one protected
//    token, without the opening and closing signs around it. Code: a command-line option ("-i",
//    "--verbose"), a programmer's identifier ("max_len", "std::string", "getValue", "main()",
//    "$HOME"), a file name with a known extension ("index.html", "libfoo.so.6", ".bashrc") or a
//    manual page ("ls(1)"). Text between backticks is one protected token, and so is a quotation
//    that holds code ("« make -j4 »"). Words are never looked for inside protected tokens.
//  - Acronyms ("UTF", "POSIX", "MP3") and abbreviations with periods ("e.g") stay words, with the
//    flag kJetonSigle: the rules may read them, the spelling leaves them alone.

#include "fondrel/InfoUniCaractere.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace lexivor {

enum eTypeJeton : std::uint8_t {
    kJetonMot = 0,
    kJetonNombre = 1,
    kJetonPonctuation = 2,
    kJetonSymbole = 3,
    kJetonProtege = 4,
};

enum : std::uint8_t {
    kJetonElision = 0x1,    // a French elided form ("l'", "qu'")
    kJetonChiffres = 0x2,   // a word holding digits
    kJetonMajuscules = 0x4, // a word written in capitals only (two letters or more)
    kJetonMajuscule = 0x8,  // a word starting with a capital
    kJetonSigle = 0x10,     // an acronym or an abbreviation ("UTF", "MP3", "e.g")
};

struct Jeton {
    std::int32_t debut = 0;
    std::int32_t fin = 0;
    eTypeJeton type = kJetonMot;
    std::uint8_t drapeaux = 0;

    std::int32_t Longueur() const { return fin - debut; }
    friend bool operator==(const Jeton&, const Jeton&) = default;
};

struct OptionsJetons {
    bool documentTeX = false;
};

// Appends the tokens of `texte` to `jetons`.
void Jetonise(std::u16string_view texte, std::vector<Jeton>& jetons, const OptionsJetons& options = {});

// Character tests shared by the segmenter and the rules.
using ::EstSautDeLigne;           // LF, VT, FF, CR, NEL, U+2028, U+2029
bool EstBlancDeLigne(char16_t c); // a blank that is not a line break
bool EstSigneOuvrant(char16_t c); // « “ „ ‘ ‹ ( [ { "
bool EstSigneFermant(char16_t c); // » ” ’ › ) ] } " '
bool EstTiret(char16_t c);        // - ‐ ‑ ‒ – — ―
bool EstPonctuation(char16_t c);
// The French elided forms: "l'", "qu'", "lorsqu'" … (any apostrophe, any case).
bool EstFormeElidee(std::u16string_view mot);

} // namespace lexivor
