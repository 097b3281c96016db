#include "VersionQuillane.h"

extern "C" __attribute__((visibility("default"))) const char* DonneNomEtVersionExtension() {
    return "PanneauRaccordel " QUILLANE_VERSION_TEXTE;
}
