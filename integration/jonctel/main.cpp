#include "IACLIntegrateur.h"
#include "VersionQuillane.h"

#include <cstdio>
#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Jonctel %s\n", QUILLANE_VERSION_TEXTE);
        return 0;
    }
    // This machine's folders: never taken from the environment, since they decide which unopkg runs
    // (tests run ExecuteJonctel in process, or their own program, over a made-up machine).
    return ExecuteJonctel(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr, IAEnvironnementIntegration());
}
