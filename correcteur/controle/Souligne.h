#pragma once

// Souligne: one underline of a sentence, a plain record (no widget). The engine's threads make them
// when an analysis arrives; the window draws them later, on the main thread. The window's underlines
// derive from it and add only what they draw; a container (InfoDetect) deletes the underlines it owns
// through the virtual destructor.

#include <cstdint>
#include <memory>
#include <string>

class InfoDetect;
class Marqueur;

class Souligne {
public:
    // Flag word.
    static constexpr std::uint16_t kMasqueStyle = 0x000F;
    static constexpr std::uint16_t kMasqueEtat = 0x0030;
    static constexpr std::uint16_t kModeListe = 0x0040;
    static constexpr std::uint16_t kCache = 0x0080;
    static constexpr std::uint16_t kRetenu = 0x0100;
    static constexpr std::uint16_t kDrapeauxInitiaux = kCache | kRetenu;

    Souligne() = default;
    Souligne(InfoDetect* conteneur, int premier, int dernier)
        : monConteneur(conteneur), premierJeton(premier), dernierJeton(dernier) {}
    Souligne(const Souligne&) = default;
    Souligne& operator=(const Souligne&) = default;
    Souligne(Souligne&&) = default;
    Souligne& operator=(Souligne&&) = default;
    // The attached margin marker goes with it (when nothing else holds it).
    virtual ~Souligne() = default;

    // The container of its token; null for an underline outside any container.
    InfoDetect* monConteneur = nullptr;
    // 1 spelling/grammar (the span underline too), 2 typography; 0 as made (the position mark keeps it).
    int genre = 0;
    int premierJeton = 0;
    int dernierJeton = 0;
    // Bits 0x000F: the style (0 = not shown; 7 and above once a correction is chosen); bits 0x0030:
    // the state (0 active, 1 corrected, 2 ignored, 3 no longer reported); 0x0040 list mode, 0x0080
    // hidden, 0x0100 retained. A new underline is hidden and retained.
    std::uint16_t drapeaux = kDrapeauxInitiaux;
    // The margin marker shown beside it, or null.
    std::shared_ptr<Marqueur> monMarqueur;

    int DonneStyle() const { return drapeaux & kMasqueStyle; }
    int DonneEtat() const { return (drapeaux & kMasqueEtat) >> 4; }
    void MetsStyle(int style) {
        drapeaux = static_cast<std::uint16_t>((drapeaux & ~kMasqueStyle) | (style & kMasqueStyle));
    }
    void MetsEtat(int etat) {
        drapeaux = static_cast<std::uint16_t>((drapeaux & ~kMasqueEtat) | ((etat << 4) & kMasqueEtat));
    }
    void MetsDrapeau(std::uint16_t drapeau, bool actif) {
        drapeaux = static_cast<std::uint16_t>(actif ? drapeaux | drapeau : drapeaux & ~drapeau);
    }
};

// The underline of a record that no controller shows: nothing to draw, nothing added.
class SouligneLib final : public Souligne {
public:
    using Souligne::Souligne;
};
