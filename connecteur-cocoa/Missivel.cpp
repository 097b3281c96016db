#include "VersionQuillane.h"

// Entry point looked up by name, so that the program can check what it loaded.
extern "C" __attribute__((visibility("default"))) const char* DonneNomEtVersionExtension() {
    return "Missivel " QUILLANE_VERSION_TEXTE;
}
