#pragma once

// The user's folders of the program, after the XDG base directories:
//   data   $XDG_DATA_HOME/tolvane/Quillane   (default ~/.local/share/tolvane/Quillane)
//   cache  $XDG_CACHE_HOME/tolvane/Quillane  (default ~/.cache/tolvane/Quillane)
// A relative XDG value is ignored, as the XDG rules ask. Nothing is created here.

#include "fondrel/UniChaine.h"

namespace lexivor {

UniChemin DonneDossierDonneesUtilisateur();
UniChemin DonneDossierCacheUtilisateur();

} // namespace lexivor
