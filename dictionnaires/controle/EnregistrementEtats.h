#pragma once

// The state class of each page of the dictionaries, known to FabriqueEtats before any state is read
// back (the history, the favourites, the application's requests); a type without one reads back as a
// plain EtatAbstrait. The program calls it once at start; calling it again changes nothing.
void EnregistreEtatsDictionnaires();
