#pragma once

// The one reader of HOME and of the XDG base-directory variables; every folder of the user or of the
// system that the programs use starts here.
//
//   home           $HOME when absolute, else the home folder of the user's account (empty when neither)
//   configuration  $XDG_CONFIG_HOME, else ~/.config
//   data           $XDG_DATA_HOME,   else ~/.local/share
//   cache          $XDG_CACHE_HOME,  else ~/.cache
//   state          $XDG_STATE_HOME,  else ~/.local/state
//   system data    the absolute entries of $XDG_DATA_DIRS,   else /usr/local/share and /usr/share
//   system config  the absolute entries of $XDG_CONFIG_DIRS, else /etc/xdg
//
// The rules hold relative values invalid: one is ignored like an empty or missing one, and a list
// left with no entry takes its default. Trailing slashes are dropped. Without any home, "~" stands
// for "/", where a user cannot write: a write then fails with the system's reason instead of landing
// in a shared folder or in the working folder. Nothing is created here.

#include "fondrel/UniChaine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdd {

enum class eDossierXdg { kConfiguration, kDonnees, kCache, kEtat };

// What the rules read: a variable of the environment (absent when unset) and the home folder of the
// user's account. Given apart so that every case can be tried without touching the process.
struct SourcesXdg {
    std::function<std::optional<std::string>(const char* variable)> lisVariable;
    std::function<std::string()> dossierDuCompte; // empty when unknown
};
// The process's environment and the password entry of its real user.
const SourcesXdg& DonneSourcesProcessus();

UniChemin DonneDossierPersonnel(const SourcesXdg& sources = DonneSourcesProcessus());
UniChemin DonneDossierXdg(eDossierXdg dossier, const SourcesXdg& sources = DonneSourcesProcessus());
std::vector<UniChemin> DonneDossiersDonneesSysteme(const SourcesXdg& sources = DonneSourcesProcessus());
std::vector<UniChemin> DonneDossiersConfigurationSysteme(const SourcesXdg& sources = DonneSourcesProcessus());

// The publisher's folder inside a base folder, shared by its programs ("…/tolvane"), and the
// program's own inside it ("…/tolvane/Quillane").
UniChemin DonneDossierTolvane(UniChemin base);
UniChemin DonneDossierQuillane(UniChemin base);
inline UniChemin DonneDossierTolvane(eDossierXdg dossier) {
    return DonneDossierTolvane(DonneDossierXdg(dossier));
}
inline UniChemin DonneDossierQuillane(eDossierXdg dossier) {
    return DonneDossierQuillane(DonneDossierXdg(dossier));
}

} // namespace sdd
