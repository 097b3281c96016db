#pragma once

// The arithmetic of the style tab row (ConteneurOngletsStyle), apart from any widget: the font size at
// which the row's views fit its width, and how the width is then shared among the tabs. The tabs are
// measured through a callback, so that the arithmetic is tested with made-up widths.

#include <cstddef>
#include <functional>
#include <vector>

namespace partage_onglets {

// A view of the row, in the row's order: a tab, measured by the callback, or any other view (a
// separator, a control that is not a tab), which keeps its width.
struct VueRangee {
    bool estOnglet = false;
    double largeur = 0; // the width of a view that is not a tab
};

// The fitting width of the tab at `index` (of the row's views) with its title at `taille` points.
using LargeurOnglet = std::function<double(std::size_t index, int taille)>;

// The row's width at a size: the tabs' widths at that size and the other views' widths.
double LargeurRangee(const std::vector<VueRangee>& vues, const LargeurOnglet& largeur, int taille);

// The largest size in [minimale, maximale] at which the row fits `disponible`; the smallest when none
// does (the smallest itself is not measured).
int ChoisisTaille(const std::vector<VueRangee>& vues, const LargeurOnglet& largeur, double disponible, int minimale,
                  int maximale);

// The width of each view at `taille`, in the row's order: a tab's width, −1 for a view that keeps its
// own. When the row fits, each tab takes its fitting width rounded up and the whole points left are
// spread over the tabs, the last taking what remains; when it does not, the tabs share the width the
// other views leave in equal parts, rounded up. Never negative. Empty for a width of zero or less.
std::vector<int> PartageLargeur(const std::vector<VueRangee>& vues, const LargeurOnglet& largeur, int taille,
                                double disponible);

} // namespace partage_onglets
