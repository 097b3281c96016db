#include "correcteur/panneaux/PanneauxDetails.h"

void EnregistrePanneaux() {
    // Each panel class of this library adds its registration here.
}
