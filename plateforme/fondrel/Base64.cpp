/*
 * Encodes bytes 3 at a time into 4 characters and decodes them back, both through a 24-bit group
 * held in an integer. Decoding classifies each character with a table built at compile time from
 * the alphabet, then tracks its place in the group and the padding seen so far. Malformed text
 * ends in an exception, so no partial result is returned.
 */
#include "fondrel/Base64.h"

#include "fondrel/Exceptions.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace sdd::Base64 {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kBlanc = -2;
constexpr std::int8_t kInvalide = -1;

// One entry per byte value, so that any unsigned char is a valid index: 0 to 63 for the alphabet,
// negative for the rest. '=' stays kInvalide, which is why Decode tests for it before testing for
// invalid characters.
constexpr std::array<std::int8_t, 256> FaisValeurs() {
    std::array<std::int8_t, 256> valeurs{};
    for (auto& v : valeurs)
        v = kInvalide;
    for (int i = 0; i < 64; ++i)
        valeurs[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    for (unsigned char c : {' ', '\t', '\n', '\r', '\f', '\v'})
        valeurs[c] = kBlanc;
    return valeurs;
}
constexpr std::array<std::int8_t, 256> kValeurs = FaisValeurs();

[[noreturn]] void LanceInvalide(const std::string& pourquoi) {
    throw exceptions::ErreurDeserialisation(UniChaine::DepuisUTF8("Base64 invalide : " + pourquoi));
}

std::string DecritCaractere(unsigned char c) {
    char texte[16];
    if (c >= 0x21 && c < 0x7F)
        std::snprintf(texte, sizeof texte, "« %c »", c);
    else
        std::snprintf(texte, sizeof texte, "0x%02X", c);
    return texte;
}

} // namespace

std::string Encode(const void* octets, std::size_t taille) {
    // Comes before the pointer check, so a null pointer with a size of 0 gives an empty text.
    if (taille == 0)
        return {};
    // Keeps the length computed for reserve, 4 characters per started group of 3 bytes, from
    // overflowing size_t.
    if (taille / 3 >= std::numeric_limits<std::size_t>::max() / 4 - 1)
        exceptions::LanceEchecAllocation(taille);
    exceptions::VerifiePointeur(octets, "Base64::Encode");
    const auto* p = static_cast<const unsigned char*>(octets);
    std::string texte;
    texte.reserve((taille + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= taille; i += 3) {
        // "Man" is 0x4D616E, cut into 19, 22, 5 and 46, hence "TWFu".
        const std::uint32_t bloc = (std::uint32_t{p[i]} << 16) | (std::uint32_t{p[i + 1]} << 8) | p[i + 2];
        texte += kAlphabet[bloc >> 18];
        texte += kAlphabet[(bloc >> 12) & 63];
        texte += kAlphabet[(bloc >> 6) & 63];
        texte += kAlphabet[bloc & 63];
    }
    // One or two bytes are left, and the missing low bits are zero. "M" gives 19 and 16, then two
    // paddings: "TQ==".
    if (const std::size_t reste = taille - i; reste > 0) {
        std::uint32_t bloc = std::uint32_t{p[i]} << 16;
        if (reste == 2)
            bloc |= std::uint32_t{p[i + 1]} << 8;
        texte += kAlphabet[bloc >> 18];
        texte += kAlphabet[(bloc >> 12) & 63];
        texte += reste == 2 ? kAlphabet[(bloc >> 6) & 63] : '=';
        texte += '=';
    }
    return texte;
}

std::string Encode(std::string_view octets) {
    return Encode(octets.data(), octets.size());
}

std::string Decode(std::string_view texte) {
    std::string octets;
    octets.reserve(texte.size() / 4 * 3);
    std::uint32_t bloc = 0;
    std::size_t nbDansBloc = 0; // significant characters in the current group of 4
    std::size_t nbSignificatifs = 0;
    std::size_t nbBourrage = 0; // '=' seen so far
    std::size_t positionBourrage = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const auto c = static_cast<unsigned char>(texte[i]);
        const std::int8_t v = kValeurs[c];
        if (v == kBlanc)
            continue;
        if (c == '=') {
            // Padding fills the third and/or fourth place of the last group only.
            if (nbDansBloc < 2)
                LanceInvalide("bourrage « = » mal placé à la position " + std::to_string(i));
            if (nbBourrage == 0)
                positionBourrage = i;
            ++nbBourrage;
            ++nbDansBloc;
            ++nbSignificatifs;
            // Padding shifts in six zero bits, so the bytes of a full group sit at the same places
            // with or without it.
            bloc <<= 6;
        } else if (v == kInvalide) {
            LanceInvalide("caractère " + DecritCaractere(c) + " à la position " + std::to_string(i));
        } else {
            // Refuses both "TQ=a" and "TQ==TQ==": nbBourrage is not reset between groups, so
            // padding ends the data.
            if (nbBourrage > 0)
                LanceInvalide("données après le bourrage « = » de la position " +
                              std::to_string(positionBourrage));
            bloc = (bloc << 6) | static_cast<std::uint32_t>(v);
            ++nbDansBloc;
            ++nbSignificatifs;
        }
        if (nbDansBloc == 4) {
            octets += static_cast<char>(bloc >> 16);
            // Each '=' removes one byte from the group: "TWE=" gives 2 bytes and "TQ==" gives 1.
            if (nbBourrage < 2)
                octets += static_cast<char>((bloc >> 8) & 0xFF);
            if (nbBourrage < 1)
                octets += static_cast<char>(bloc & 0xFF);
            bloc = 0;
            nbDansBloc = 0;
        }
    }
    // An unfinished group means a wrong length. White space was not counted, and an empty or blank
    // text passes and gives an empty result.
    if (nbDansBloc != 0)
        LanceInvalide("longueur de " + std::to_string(nbSignificatifs) +
                      " caractères, qui n'est pas un multiple de 4");
    return octets;
}

} // namespace sdd::Base64
