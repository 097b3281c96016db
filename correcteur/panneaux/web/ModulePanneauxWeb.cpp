// The web panels' module: its one entry point, which the program looks up after loading it.

#include "correcteur/panneaux/web/EnregistrementPanneauxWeb.h"

extern "C" __attribute__((visibility("default"))) PanneauDetails* QuillaneCreePanneauWeb(const char* classe) {
    return classe ? CreePanneauWeb(classe) : nullptr;
}
