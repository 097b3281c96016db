#include "correcteur/panneaux/InspectionRechercheLibreView.h"
#include "correcteur/panneaux/PanneauDetailsStandard.h"
#include "correcteur/panneaux/PanneauxDetails.h"

void EnregistrePanneaux() {
    // Each panel class of this library adds its registration here.
    PanneauxDetails::EnregistreClasse("PanneauDetailsStandard",
                                      [] { return std::make_unique<PanneauDetailsStandard>(); });
    PanneauxDetails::EnregistreClasse("InspectionRechercheLibreView",
                                      [] { return std::make_unique<InspectionRechercheLibreView>(); });
}
