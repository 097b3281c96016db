#include "VersionQuillane.h"

#include <cstdio>

int main() {
    std::printf("Jonctel %s\n", QUILLANE_VERSION_TEXTE);
    return 0;
}
