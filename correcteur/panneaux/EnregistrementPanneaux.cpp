/*
 * Gives PanneauxDetails a named factory for each details pane, so that a pane can be made from a
 * string instead of its C++ type.
 */
#include "correcteur/panneaux/RechercheLibreView.h"
#include "correcteur/panneaux/PanneauDetailsStandard.h"
#include "correcteur/panneaux/PanneauxDetails.h"
#include "correcteur/panneaux/StatistiquesContenuView.h"
#include "correcteur/panneaux/StatistiquesMotsRecurrentsView.h"
#include "correcteur/panneaux/StatistiquesPerformancesView.h"
#include "correcteur/panneaux/StatistiquesEtymologieView.h"

// Nothing registers itself at start-up: the factories are handed over only when this function
// runs. A new pane needs both its include above and a call here. The compiler does not check the
// strings against the class names, so renaming a class leaves its registered name unchanged.
void EnregistrePanneaux() {
    PanneauxDetails::EnregistreClasse("PanneauDetailsStandard",
                                      [] { return std::make_unique<PanneauDetailsStandard>(); });
    PanneauxDetails::EnregistreClasse("InspectionRechercheLibreView",
                                      [] { return std::make_unique<InspectionRechercheLibreView>(); });
    PanneauxDetails::EnregistreClasse("StatistiquesContenuView", [] { return std::make_unique<StatistiquesContenuView>(); });
    PanneauxDetails::EnregistreClasse("StatistiquesPerformancesView",
                                      [] { return std::make_unique<StatistiquesPerformancesView>(); });
    PanneauxDetails::EnregistreClasse("StatistiquesMotsRecurrentsView",
                                      [] { return std::make_unique<StatistiquesMotsRecurrentsView>(); });
    PanneauxDetails::EnregistreClasse("StatistiquesEtymologieView", [] { return std::make_unique<StatistiquesEtymologieView>(); });
}
