#include "correcteur/panneaux/web/EnregistrementPanneauxWeb.h"

#include "correcteur/panneaux/PanneauxDetails.h"

void EnregistrePanneauxWeb() {
    // Each web panel class adds its registration here.
}
