/*
 * Turns a class name into a new web panel through a chain of comparisons.
 */
#include "correcteur/panneaux/web/EnregistrementPanneauxWeb.h"

#include "correcteur/panneaux/web/StatistiquesCategoriesView.h"
#include "correcteur/panneaux/web/StatistiquesErreursView.h"
#include "correcteur/panneaux/web/StatistiquesTempsView.h"

// Names must match whole and in case: "statistiquestempsview" falls through to null. The panels
// are made without a parent.
PanneauDetails* CreePanneauWeb(std::string_view classe) {
    // Each web panel class adds itself here and to kClassesPanneauxWeb.
    if (classe == "StatistiquesErreursView")
        return new StatistiquesErreursView();
    if (classe == "StatistiquesCategoriesView")
        return new StatistiquesCategoriesView();
    if (classe == "StatistiquesTempsView")
        return new StatistiquesTempsView();
    return nullptr;
}
