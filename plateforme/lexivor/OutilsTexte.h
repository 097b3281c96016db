#pragma once

// Byte-level text helpers of the engine's file readers (dictionaries, thesauri, descriptors).
// Every reader works on UTF-8 bytes; these helpers never read past the view they are given.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexivor::detail {

// Whole view is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool EstUTF8Valide(std::string_view octets);
// ISO-8859-1 bytes as UTF-8.
std::string Latin1VersUTF8(std::string_view octets);

// Decodes the code point starting at `position` of valid UTF-8 and moves past it.
char32_t LisCodePoint(std::string_view utf8, std::size_t& position);
// Decodes the code point ending just before `fin` of valid UTF-8 and moves `fin` back to its start.
char32_t LisCodePointAvant(std::string_view utf8, std::size_t& fin);
void AjouteUTF8(std::string& sortie, char32_t c);

std::string_view SansBlancs(std::string_view s); // without leading and trailing spaces, tabs, CR
// Fields separated by runs of spaces and tabs.
std::vector<std::string_view> DecoupeChamps(std::string_view ligne);

// The value of a hexadecimal digit of either case; -1 for any other character.
int ValeurChiffreHexa(char16_t c);

// The error of a malformed line of a data file: "<fichier>, ligne <n> : <quoi>".
[[noreturn]] void LanceErreurLigne(std::string_view fichier, std::size_t ligne, const std::string& quoi);

// A plain decimal number (digits only, no sign); false when absent, malformed or above `maximum`.
bool LisEntier(std::string_view s, std::uint64_t& valeur, std::uint64_t maximum = UINT32_MAX);

// Iterates over the lines of a block ("\n", "\r\n" or "\r"); the last line may lack its end.
class LecteurLignes {
public:
    explicit LecteurLignes(std::string_view texte) : monTexte(texte) {}
    bool Prochaine(std::string_view& ligne);
    // Number of the line last returned, from 1.
    std::size_t DonneNumero() const { return monNumero; }

private:
    std::string_view monTexte;
    std::size_t maPosition = 0;
    std::size_t monNumero = 0;
};

// Skips a UTF-8 byte order mark.
std::string_view SansBOM(std::string_view texte);

} // namespace lexivor::detail
