#pragma once

// TexteRiche: the formatting of a document that its files keep (RTF, RTFD, plain text), free of any
// toolkit: paragraphs with an alignment, runs of characters with a font, a size, bold, italic,
// underline and colours, and attachments (named files whose bytes travel with the text).
//
// Conventions: a text always has at least one paragraph; paragraphs are separated, not terminated
// (so "a\n" is two paragraphs, the second empty); a soft line break inside a paragraph is U+2028; an
// attachment is a run holding U+FFFC alone, named by `pieceJointe`.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct FormatCaracteres {
    std::u16string police; // empty: the view's default font
    double taille = 0.0;   // points; 0: the default size
    bool gras = false;
    bool italique = false;
    bool souligne = false;
    std::optional<std::uint32_t> couleur; // 0xRRGGBB; none: the default colour
    std::optional<std::uint32_t> fond;
    bool operator==(const FormatCaracteres&) const = default;
};

enum class Alignement { Gauche, Droite, Centre, Justifie };

struct Segment {
    std::u16string texte;
    FormatCaracteres format;
    std::string pieceJointe; // file name of an attachment; empty for text
    bool operator==(const Segment&) const = default;
};

struct Paragraphe {
    Alignement alignement = Alignement::Gauche;
    std::vector<Segment> segments;
    bool operator==(const Paragraphe&) const = default;
};

struct TexteRiche {
    std::vector<Paragraphe> paragraphes{Paragraphe{}};
    std::map<std::string, std::string> piecesJointes; // file name → bytes

    static constexpr char16_t kCaracterePieceJointe = 0xFFFC;

    // Paragraphs joined by '\n' (soft breaks and attachments stay as they are).
    std::u16string DonneTexte() const;
    // A text of one run per line, in the default format.
    static TexteRiche DepuisTexte(std::u16string_view texte);
    bool APiecesJointes() const;
    // Merges neighbouring runs of the same format and drops empty runs.
    void Normalise();
    bool operator==(const TexteRiche&) const = default;
};
