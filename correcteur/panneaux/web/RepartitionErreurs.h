#pragma once

// The choices of the errors statistics panel, apart from its views: which class a prism selects, where
// a click on a class leads, what a class shows in its bar and its legend. Plain logic, no toolkit.

#include "fondrel/UniChaine.h"

#include <array>

class Prisme;
struct sStatsInfoErreur;

namespace repartition_erreurs {

// The five series of a bar, in colour order: alerts active, alerts ignored, errors active, errors
// corrected, errors ignored.
inline constexpr int kNombreSeries = 5;
std::array<double, kNombreSeries> Comptes(const sStatsInfoErreur& classe);

// The class is selected: the current prism is the class's prism or lies below it.
bool EstSelectionne(const Prisme* courant, const Prisme* classe);
// The current prism after a click on a class: the class's parent when the class is selected (a second
// click on the selected class steps back up), else the class; null class: the current prism.
const Prisme* PrismeApresClic(const Prisme* courant, const Prisme* classe);
// Whether a selected top-level class is named in the detail label: when it has sub-classes, that is
// when the secondary histogram shows them.
bool NommeeDansDetail(const Prisme* classe);
// The label of a class in the legend: its name with every space made a no-break space, so that the
// legend never breaks a class name.
UniChaine LibelleLegende(const UniChaine& nom);

} // namespace repartition_erreurs
