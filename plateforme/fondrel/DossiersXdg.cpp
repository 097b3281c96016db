/*
 * Resolves the XDG base directories and the program's own folders beneath them. Variables and the
 * account's home are read through a SourcesXdg, so the same rules work on the process environment
 * or on any other source given. An environment value counts only if it is an absolute path;
 * otherwise the lookup falls back to a folder under the home directory, or to a fixed list for the
 * system directories. Paths are only computed: nothing here creates them or checks that they
 * exist.
 */
#include "fondrel/DossiersXdg.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>

namespace sdd {

namespace {

bool EstAbsolu(const std::string& chemin) {
    return !chemin.empty() && chemin.front() == '/';
}

// The root itself is kept: "/a//" becomes "/a", but "/" stays "/".
std::string SansBarreFinale(std::string chemin) {
    while (chemin.size() > 1 && chemin.back() == '/')
        chemin.pop_back();
    return chemin;
}

// The value of a variable when it is an absolute path; empty otherwise.
std::string ValeurAbsolue(const SourcesXdg& sources, const char* variable) {
    const std::optional<std::string> valeur =
        sources.lisVariable ? sources.lisVariable(variable) : std::nullopt;
    return valeur && EstAbsolu(*valeur) ? SansBarreFinale(*valeur) : std::string();
}

// Keeps the order of the variable's entries. The defaults serve only when no absolute entry is
// left, and are never mixed with the others.
std::vector<UniChemin> ListeAbsolue(const SourcesXdg& sources, const char* variable,
                                    std::initializer_list<const char*> parDefaut) {
    std::vector<UniChemin> dossiers;
    const std::optional<std::string> valeur =
        sources.lisVariable ? sources.lisVariable(variable) : std::nullopt;
    if (valeur) {
        std::size_t debut = 0;
        // The <= lets the piece after a final colon be visited too. ":/a:b" yields an empty piece,
        // "/a" and "b", of which only "/a" is kept.
        while (debut <= valeur->size()) {
            std::size_t fin = valeur->find(':', debut);
            if (fin == std::string::npos)
                fin = valeur->size();
            const std::string entree = valeur->substr(debut, fin - debut);
            if (EstAbsolu(entree))
                dossiers.push_back(UniChemin::DepuisNatif(SansBarreFinale(entree)));
            debut = fin + 1;
        }
    }
    if (dossiers.empty())
        for (const char* dossier : parDefaut)
            dossiers.push_back(UniChemin(dossier));
    return dossiers;
}

std::optional<std::string> VariableProcessus(const char* variable) {
    const char* valeur = std::getenv(variable);
    return valeur ? std::optional<std::string>(valeur) : std::nullopt;
}

std::string DossierDuCompte() {
    passwd entree{};
    passwd* resultat = nullptr;
    long taille = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string tampon(taille > 0 ? static_cast<std::size_t>(taille) : 16384, '\0');
    // A missing account returns 0 with a null resultat, hence both tests. pw_dir points into
    // tampon, so it has to be copied into the returned string before the buffer goes away.
    if (::getpwuid_r(::getuid(), &entree, tampon.data(), tampon.size(), &resultat) != 0 || !resultat ||
        !resultat->pw_dir)
        return std::string();
    return resultat->pw_dir;
}

} // namespace

const SourcesXdg& DonneSourcesProcessus() {
    static const SourcesXdg sources{VariableProcessus, DossierDuCompte};
    return sources;
}

// HOME comes first, then the account's entry; the result is empty when neither gives an absolute
// path.
UniChemin DonneDossierPersonnel(const SourcesXdg& sources) {
    std::string maison = ValeurAbsolue(sources, "HOME");
    if (maison.empty() && sources.dossierDuCompte) {
        std::string compte = sources.dossierDuCompte();
        if (EstAbsolu(compte))
            maison = SansBarreFinale(std::move(compte));
    }
    return UniChemin::DepuisNatif(maison);
}

UniChemin DonneDossierXdg(eDossierXdg dossier, const SourcesXdg& sources) {
    // These starting values are the answer for kConfiguration, whose case changes nothing.
    const char* variable = "XDG_CONFIG_HOME";
    const char* sousMaison = ".config";
    switch (dossier) {
    case eDossierXdg::kConfiguration:
        break;
    case eDossierXdg::kDonnees:
        variable = "XDG_DATA_HOME";
        sousMaison = ".local/share";
        break;
    case eDossierXdg::kCache:
        variable = "XDG_CACHE_HOME";
        sousMaison = ".cache";
        break;
    case eDossierXdg::kEtat:
        variable = "XDG_STATE_HOME";
        sousMaison = ".local/state";
        break;
    }
    if (std::string valeur = ValeurAbsolue(sources, variable); !valeur.empty())
        return UniChemin::DepuisNatif(valeur);
    UniChemin maison = DonneDossierPersonnel(sources);
    // Without any home the folder is placed under the root, so the result does not become a
    // relative path.
    if (maison.EstVide())
        maison = UniChemin("/");
    return maison.AjouteComposantChemin(UniChaine(sousMaison));
}

std::vector<UniChemin> DonneDossiersDonneesSysteme(const SourcesXdg& sources) {
    return ListeAbsolue(sources, "XDG_DATA_DIRS", {"/usr/local/share", "/usr/share"});
}

std::vector<UniChemin> DonneDossiersConfigurationSysteme(const SourcesXdg& sources) {
    return ListeAbsolue(sources, "XDG_CONFIG_DIRS", {"/etc/xdg"});
}

UniChemin DonneDossierTolvane(UniChemin base) {
    return base.AjouteComposantChemin(UniChaine("tolvane"));
}

UniChemin DonneDossierQuillane(UniChemin base) {
    return DonneDossierTolvane(std::move(base)).AjouteComposantChemin(UniChaine("Quillane"));
}

} // namespace sdd
