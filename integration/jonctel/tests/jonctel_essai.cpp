// Jonctel as the tests run it in a process of its own, over a made-up machine: "--racine-machine DIR"
// first, then Jonctel's own command line. A test program, never installed: the installed Jonctel
// cannot be pointed at other folders, by option or environment, since they decide which unopkg runs.

#include "IACLIntegrateur.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    IAEnvironnementIntegration environnement;
    if (arguments.size() >= 3 && arguments[1] == "--racine-machine") {
        environnement.racines = DonneRacinesSous(arguments[2]);
        arguments.erase(arguments.begin() + 1, arguments.begin() + 3);
    }
    return ExecuteJonctel(arguments, std::cout, std::cerr, environnement);
}
