#include "VersionQuillane.h"

#include <cstdio>

int main() {
    std::printf("Executeur %s\n", QUILLANE_VERSION_TEXTE);
    return 0;
}
