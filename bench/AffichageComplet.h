#pragma once

// A controller whose document is open shows what the engine analyses until every sentence is shown,
// the engine's posts to the main loop running between, as in the program.

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "fondrel/Fils.h"

#include <chrono>
#include <thread>

namespace bench {

inline void AfficheToutesLesPhrases(CtrlCorrecteurImpl& controleur) {
    while (controleur.AnalyseEnCours() ||
           controleur.DonneFlux().DonneNombreAffichees() < controleur.DonneFlux().DonneNombrePhrases()) {
        controleur.TraitePhrasesAnalysees();
        sdd::DonneBouclePrincipaleParDefaut().TraiteEvenements();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace bench
