#include "VersionQuillane.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Quillane %s\n", QUILLANE_VERSION_TEXTE);
            return 0;
        }
    }
    std::printf("Quillane %s\n", QUILLANE_VERSION_TEXTE);
    return 0;
}
