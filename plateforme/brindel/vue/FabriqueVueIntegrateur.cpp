// The module's entry point: the installer pane finds it by name after loading the module by path.

#include "brindel/vue/IAVueIntegrateurQt.h"

extern "C" __attribute__((visibility("default"))) IAVueIntegrateur* IAVueIntegrateur(const char* racineMachine) {
    IAEnvironnementIntegration environnement;
    environnement.racines = DonneRacinesSous(racineMachine ? racineMachine : "");
    return new IAVueIntegrateurQt(std::move(environnement));
}
