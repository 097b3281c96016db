#pragma once

// What a statistics pie and its legend page show, computed from the controller's rows (plain C++; the
// views apply it): the slices (the first rows, as many as the controller counts in the pie), the rows
// sent to the page, and the checks of a row index that comes from the page or from the pie.
//
// The categories' pie takes the rows the controller counts (the frequent categories, which the
// categories prism lists first, or all of them); the tenses' pie takes every row. A slice with all the
// categories shown carries no name (the legend names them); percentages are shares of the counted rows.

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <string>
#include <vector>

struct StatsCategories;
class Prisme;

namespace plan_tarte {

// The label of a slice, in the order of the pie's kinds.
enum class eEtiquette { kPourcentage, kChaineEtPourcentage, kCardinalite, kChaineEtCardinalite };

struct Pointe {
    UniChaine nom;
    double valeur = 0;
    std::uint32_t couleur = 0; // 0xRRGGBB
    eEtiquette etiquette = eEtiquette::kChaineEtCardinalite;
    const Prisme* filtre = nullptr;
};

// One call of the page's "setPointe".
struct LignePage {
    int index = 0;
    std::string couleur; // "#rrggbb"
    UniChaine nom;
    UniChaine texte; // the share or the value
    bool selectionnee = false;
    bool dansTarte = false;
};

struct Plan {
    std::vector<Pointe> pointes;
    std::vector<LignePage> lignes;
    // The sum of the values of every row (for the total line of the page).
    std::int32_t sommeValeurs = 0;
};

struct Options {
    // The rows' colours, taken in turn.
    std::vector<std::uint32_t> couleurs;
    bool pourcentages = false;
    // All the categories make the pie (the slices lose their names); the tenses always show names.
    bool toutesLesCategories = false;
    bool nomsToujours = false;
    int indexSelectionne = -1;
};

// The categories' and the tenses' colours.
const std::vector<std::uint32_t>& CouleursCategories();
const std::vector<std::uint32_t>& CouleursTemps();
// The word origins' three colours, by slice.
const std::vector<std::uint32_t>& CouleursOrigines();
std::string CouleurHTML(std::uint32_t rgb);

Plan Planifie(const StatsCategories& stats, const Options& options);

// A row index from the page or from the pie: −1 (none) or one of the rows.
inline bool IndexValide(int index, int nombreLignes) {
    return index >= -1 && index < nombreLignes;
}

// ---- Word origins: three slices for three births of words.
// The birth of a slice (0 → 1, 1 → 4, 2 → 2); 0 (every birth) for −1 or any other index.
std::uint8_t NaissanceDeLaPointe(int index);

} // namespace plan_tarte
