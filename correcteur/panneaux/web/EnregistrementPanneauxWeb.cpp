#include "correcteur/panneaux/web/EnregistrementPanneauxWeb.h"

#include "correcteur/panneaux/PanneauxDetails.h"
#include "correcteur/panneaux/web/StatistiquesErreursView.h"
#include "correcteur/panneaux/web/StatistiquesCategoriesView.h"
#include "correcteur/panneaux/web/StatistiquesTempsView.h"

void EnregistrePanneauxWeb() {
    // Each web panel class adds its registration here.
    PanneauxDetails::EnregistreClasse("StatistiquesErreursView", [] { return std::make_unique<StatistiquesErreursView>(); });
    PanneauxDetails::EnregistreClasse("StatistiquesCategoriesView", [] { return std::make_unique<StatistiquesCategoriesView>(); });
    PanneauxDetails::EnregistreClasse("StatistiquesTempsView", [] { return std::make_unique<StatistiquesTempsView>(); });
}
