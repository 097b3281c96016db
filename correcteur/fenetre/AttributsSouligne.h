#pragma once

// What the controller decides for an underline and the window draws: the underline code, the break
// code and the colour request. Plain values shared by the controller and the window.

#include <cstdint>
#include <utility>

// The words of the mark drawing: a style word (underline) or a break word (break mark).
namespace MotSouligne {
// Wavy line.
constexpr std::int32_t kOndule = 0x1;
// Dotted line.
constexpr std::int32_t kPointille = 0x2;
// The wave runs vertically (break marks).
constexpr std::int32_t kVertical = 0x100;
// Side bars at the ends of the run; a break mark drawn in the strip under the baseline.
constexpr std::int32_t kBarres = 0x200;
// Thick: twice the base thickness, dots one and a half times longer.
constexpr std::int32_t kEpais = 0x10000;
// Thicker: two and a half times the base thickness (tested after kEpais).
constexpr std::int32_t kTresEpais = 0x20000;
// The break marks in use: a vertical wave, a dotted bracket.
constexpr std::int32_t kRuptureVerticale = kVertical | kOndule;
constexpr std::int32_t kRupturePointillee = kBarres | kPointille;
} // namespace MotSouligne

// An optional code: (present, value). Callers start it absent.
using CodeSouligne = std::pair<bool, std::int32_t>;

// The colour of a mark: an index in the window's table (0..11) and flags.
struct CouleurSouligne {
    // Indexes of the window's table.
    enum : std::int32_t {
        kNoir = 0,
        kRouge = 1,
        kVert = 2,
        kBleu = 3,
        kOrange = 4,
        kGrisListe = 5,
        kGrisListeCorrection = 6,
        kGrisIgnoreMarque = 7,
        kGrisListeSpan = 8,
        kGrisFonceIgnore = 9,
        kGrisListeMarque = 11,
    };
    static constexpr std::uint64_t kPale = 0x1;           // alpha 0.3
    static constexpr std::uint64_t kDemiTransparent = 0x2; // alpha 0.5 (wins over kPale)
    std::int32_t indice = 0;
    std::uint64_t drapeaux = 0;
    bool operator==(const CouleurSouligne&) const = default;
};
