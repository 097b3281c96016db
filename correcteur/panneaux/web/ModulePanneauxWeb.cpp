// The web panels' module: its entry points, which the program looks up after loading it.

#include "correcteur/panneaux/web/EnregistrementPanneauxWeb.h"
#include "fondation/qt/SchemasInternes.h"

extern "C" __attribute__((visibility("default"))) PanneauDetails* QuillaneCreePanneauWeb(const char* classe) {
    return classe ? CreePanneauWeb(classe) : nullptr;
}

// The program runs it right after loading the module, before anything of the web engine is made.
extern "C" __attribute__((visibility("default"))) void QuillaneEnregistreSchemasInternes() {
    EnregistreSchemasInternes();
}
