#pragma once

// The corrector without window: a text is corrected as a document of its own by a real corrector
// controller, and the statistics of the run are written as the performance test writes them
// ("<stats>" … "</stats>"). The application's command line uses it for -TestDePerformance.
//
// On the calling thread, which runs the display itself: it does not need the main loop to turn, so it
// works under the Qt loop and under the simple loop alike, and returns when the analysis has ended.
// The linguistic engine must be loaded.

#include <functional>
#include <string>

#include "fondrel/UniChaine.h"

// False, with the reason in `erreur` when given, when the text gave the engine no sentence or the
// statistics file could not be written (atomically: nothing is left half-written).
// The text is taken, not copied: a book is held once by the run.
// `interrompu`, when given, is asked between the steps of the run: once it answers true the analysis
// stops, nothing is written, and the answer is false (the reason says the run was interrupted).
bool CorrigeTexteSansFenetre(UniChaine texte, const std::string& cheminStatistiques, std::string* erreur,
                             const std::function<bool()>& interrompu = {});
