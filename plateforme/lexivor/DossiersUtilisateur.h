#pragma once

// The user's folders of the engine, inside the program's XDG folders (fondrel/DossiersXdg.h):
//   data   $XDG_DATA_HOME/tolvane/Quillane   (default ~/.local/share/tolvane/Quillane)
//   cache  $XDG_CACHE_HOME/tolvane/Quillane  (default ~/.cache/tolvane/Quillane)
// Nothing is created here.

#include "fondrel/DossiersXdg.h"

namespace lexivor {

inline UniChemin DonneDossierDonneesUtilisateur() {
    return sdd::DonneDossierQuillane(sdd::eDossierXdg::kDonnees);
}

inline UniChemin DonneDossierCacheUtilisateur() {
    return sdd::DonneDossierQuillane(sdd::eDossierXdg::kCache);
}

} // namespace lexivor
