// The page views' module: its entry points, which the program looks up after loading it.

#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "fondation/qt/SchemasInternes.h"

extern "C" __attribute__((visibility("default"))) void QuillaneEnregistreSchemasInternes() {
    EnregistreSchemasInternes();
}

extern "C" __attribute__((visibility("default"))) IFabriqueVuesPages* QuillaneFabriqueVuesPages() {
    return &FabriqueVuesPagesWeb::Instance();
}
