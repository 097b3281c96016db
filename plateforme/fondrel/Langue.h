#pragma once

// Languages of a text, a work or the interface.
enum eLangue : int {
    kLangueIndefinie = 0, // "the interface language" where a function takes a language to format with
    kFrancais = 1,
    kAnglais = 2,
};

// Language masks of the engine: bit (1 << langue).
constexpr int kMasqueFrancais = 1 << kFrancais; // 2
constexpr int kMasqueAnglais = 1 << kAnglais;   // 4
constexpr int kMasqueLangues = kMasqueFrancais | kMasqueAnglais;
