#pragma once

// A personal dictionary of 20,000 words (French and English pseudo-words, some with an inflected form)
// written in a folder of the measure, opened through the program's engine so that the analyses
// consult it as a user's would be.

#include "lexivor/CtrlDicoPerso.h"
#include "lexivor/dicoperso/FormatDicoPerso.h"
#include "fondrel/EcritureAtomique.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace bench {

inline constexpr int kMotsDicoPerso = 20000;

// Writes the dictionary's word file at `chemin` (its companion is made on the first save).
inline void EcrisDicoPerso(const std::filesystem::path& chemin, int mots = kMotsDicoPerso) {
    std::mt19937 alea(2026);
    static constexpr const char* kSyllabes[] = {"ba", "qui", "lo", "tre", "zor", "glu", "ven", "mi", "dra",
                                                "sol", "ka", "pen", "tho", "rix", "vel", "nu"};
    lexivor::dicoperso::ContenuMots contenu;
    for (int i = 1; i <= mots; ++i) {
        lexivor::dicoperso::MotStocke mot;
        mot.identificateur = static_cast<std::uint32_t>(i);
        for (int s = 0, n = 3 + static_cast<int>(alea() % 3); s < n; ++s)
            mot.forme += kSyllabes[alea() % 16];
        mot.forme += std::to_string(i % 97);
        mot.masqueLangue = i % 3 == 0 ? 4u : i % 7 == 0 ? 1u : 2u;
        mot.categorie = "nom";
        if (i % 4 == 0)
            mot.flexions.emplace_back(mot.forme + "s", "pluriel");
        contenu.mots.emplace(mot.identificateur, std::move(mot));
    }
    std::filesystem::create_directories(chemin.parent_path());
    sdd::EcritFichierAtomique(UniChemin::DepuisNatif(chemin.string()), lexivor::dicoperso::EcrisFichierMots(contenu));
}

// The dictionary opened by the program's engine (its words reach the analyses); the milliseconds taken.
inline double ChargeDicoPerso(const std::filesystem::path& dossier) {
    const std::filesystem::path chemin = dossier / "vingt-mille.qlf";
    std::filesystem::remove(chemin);
    std::filesystem::remove(std::filesystem::path(chemin).replace_extension(".xml"));
    EcrisDicoPerso(chemin);
    const auto t0 = std::chrono::steady_clock::now();
    unsigned char numero = 0;
    UniChaine message;
    if (!CtrlDicoPerso::Global()->AjouteDicoPersoExistant(UniChemin::DepuisNatif(chemin.string()), numero, message)) {
        std::fprintf(stderr, "dictionnaire personnel : %s\n", message.EnUTF8().c_str());
        return -1;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("Dictionnaire personnel de %d mots ouvert et consulté par les analyses : %.1f ms\n", kMotsDicoPerso, ms);
    return ms;
}

} // namespace bench
