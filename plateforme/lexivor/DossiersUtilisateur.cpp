/*
 * Builds the user's data and cache folders from an XDG variable, or a default under the home
 * folder, then appends the program's two folder names.
 */
#include "lexivor/DossiersUtilisateur.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace lexivor {

namespace {

std::string DossierPersonnel() {
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    // An unset or empty HOME leads here; the returned string copies the path out of getpwuid's
    // static storage.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/tmp";
}

UniChemin DossierXDG(const char* variable, const char* parDefaut) {
    const char* valeur = std::getenv(variable);
    // A relative value counts as unset: with HOME=/home/u, XDG_CACHE_HOME=tmp gives
    // /home/u/.cache.
    std::string base =
        valeur && valeur[0] == '/' ? std::string(valeur) : DossierPersonnel() + "/" + parDefaut;
    UniChemin chemin = UniChemin::DepuisNatif(base);
    chemin.AjouteComposantChemin("tolvane").AjouteComposantChemin("Quillane");
    return chemin;
}

} // namespace

UniChemin DonneDossierDonneesUtilisateur() {
    return DossierXDG("XDG_DATA_HOME", ".local/share");
}

UniChemin DonneDossierCacheUtilisateur() {
    return DossierXDG("XDG_CACHE_HOME", ".cache");
}

} // namespace lexivor
