// The XDG folder rules, on an environment given to them rather than the process's.

#include "fondrel/DossiersXdg.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sdd::eDossierXdg;

// Derives the XDG folders from a table of cases and compares them with the expected paths. Each
// row carries its environment as one text, which Variables splits into a map; two lambdas then
// serve that map and the account's home to the functions under test through SourcesXdg. Results
// are compared as native strings, and lists of folders are first joined with ':' by Natifs, so the
// order of their entries counts too. A second test checks the product folders placed under a given
// base.
std::string Natifs(const std::vector<UniChemin>& chemins) {
    std::string texte;
    for (const UniChemin& chemin : chemins)
        texte += (texte.empty() ? "" : ":") + chemin.Natif();
    return texte;
}

// "NOM=valeur;NOM=valeur": the variables that are set, possibly to an empty value.
std::map<std::string, std::string> Variables(const std::string& texte) {
    // Splitting on ';' leaves ':' free for the lists: "XDG_DATA_DIRS=/s1:/s2/;XDG_CONFIG_DIRS=/x1"
    // gives two variables. A piece without '=' is dropped, while "HOME=" is kept with an empty
    // value, which differs from being absent.
    std::map<std::string, std::string> variables;
    std::istringstream flux(texte);
    std::string definition;
    while (std::getline(flux, definition, ';'))
        if (const auto egal = definition.find('='); egal != std::string::npos)
            variables[definition.substr(0, egal)] = definition.substr(egal + 1);
    return variables;
}

// One row: two inputs, then the expected results. The rows fill the fields by position, so a field
// added or moved here must be added or moved in each row.
struct Cas {
    const char* nom;
    const char* environnement; // see Variables
    const char* compte;        // home of the account; "" when unknown
    // Expected to be "" when neither HOME nor the account gives an absolute path; the folders
    // below then start at the root, as in "/.config".
    const char* maison;
    const char* configuration;
    const char* donnees;
    const char* cache;
    const char* etat;
    const char* donneesSysteme;
    const char* configurationSysteme;
};

// Expected whenever XDG_DATA_DIRS is unset, empty or without an absolute entry.
constexpr const char* kDonneesDefaut = "/usr/local/share:/usr/share";

TEST(DossiersXdg, Regles) {
    // In a list, relative and empty entries drop out and the rest keep their order:
    // "relatif:/s1::./s2:/s3" gives "/s1:/s3". Trailing slashes go as well: "/e//" gives "/e".
    const Cas cas[] = {
        {"rien de défini", "", "/home/c", "/home/c", "/home/c/.config", "/home/c/.local/share",
         "/home/c/.cache", "/home/c/.local/state", kDonneesDefaut, "/etc/xdg"},
        {"valeurs absolues",
         "HOME=/h;XDG_CONFIG_HOME=/c;XDG_DATA_HOME=/d/;XDG_CACHE_HOME=/k;XDG_STATE_HOME=/e//;"
         "XDG_DATA_DIRS=/s1:/s2/;XDG_CONFIG_DIRS=/x1",
         "/home/c", "/h", "/c", "/d", "/k", "/e", "/s1:/s2", "/x1"},
        {"valeurs relatives ignorées",
         "HOME=/h;XDG_CONFIG_HOME=c;XDG_DATA_HOME=./d;XDG_CACHE_HOME=~/k;XDG_STATE_HOME=e", "/home/c", "/h",
         "/h/.config", "/h/.local/share", "/h/.cache", "/h/.local/state", kDonneesDefaut, "/etc/xdg"},
        {"valeurs vides",
         "HOME=;XDG_CONFIG_HOME=;XDG_DATA_HOME=;XDG_CACHE_HOME=;XDG_STATE_HOME=;"
         "XDG_DATA_DIRS=;XDG_CONFIG_DIRS=",
         "/home/c", "/home/c", "/home/c/.config", "/home/c/.local/share", "/home/c/.cache",
         "/home/c/.local/state", kDonneesDefaut, "/etc/xdg"},
        {"HOME relatif : le compte répond", "HOME=maison", "/home/c/", "/home/c", "/home/c/.config",
         "/home/c/.local/share", "/home/c/.cache", "/home/c/.local/state", kDonneesDefaut, "/etc/xdg"},
        {"ni HOME ni compte", "", "", "", "/.config", "/.local/share", "/.cache", "/.local/state",
         kDonneesDefaut, "/etc/xdg"},
        {"compte relatif ignoré", "", "compte", "", "/.config", "/.local/share", "/.cache", "/.local/state",
         kDonneesDefaut, "/etc/xdg"},
        {"ni HOME ni compte, variables absolues",
         "XDG_CONFIG_HOME=/c;XDG_DATA_HOME=/d;XDG_CACHE_HOME=/k;XDG_STATE_HOME=/e", "", "", "/c", "/d", "/k",
         "/e", kDonneesDefaut, "/etc/xdg"},
        {"listes avec entrées relatives et vides",
         "XDG_DATA_DIRS=relatif:/s1::./s2:/s3;XDG_CONFIG_DIRS=:/x1:x2", "/home/c", "/home/c",
         "/home/c/.config", "/home/c/.local/share", "/home/c/.cache", "/home/c/.local/state", "/s1:/s3",
         "/x1"},
        {"listes sans entrée absolue : défauts", "XDG_DATA_DIRS=a:b;XDG_CONFIG_DIRS=::", "/home/c", "/home/c",
         "/home/c/.config", "/home/c/.local/share", "/home/c/.cache", "/home/c/.local/state", kDonneesDefaut,
         "/etc/xdg"},
    };
    for (const Cas& c : cas) {
        // The checks below are shared by the rows, so the trace is what tells which row failed.
        SCOPED_TRACE(c.nom);
        const std::map<std::string, std::string> variables = Variables(c.environnement);
        // An absent variable answers nullopt and an empty one answers "", so both paths are
        // exercised. The lambdas hold references to variables and c, so sources must not outlive
        // this iteration.
        const sdd::SourcesXdg sources{[&variables](const char* nom) -> std::optional<std::string> {
                                          const auto trouve = variables.find(nom);
                                          if (trouve == variables.end())
                                              return std::nullopt;
                                          return trouve->second;
                                      },
                                      [&c] { return std::string(c.compte); }};
        EXPECT_EQ(sdd::DonneDossierPersonnel(sources).Natif(), c.maison);
        EXPECT_EQ(sdd::DonneDossierXdg(eDossierXdg::kConfiguration, sources).Natif(), c.configuration);
        EXPECT_EQ(sdd::DonneDossierXdg(eDossierXdg::kDonnees, sources).Natif(), c.donnees);
        EXPECT_EQ(sdd::DonneDossierXdg(eDossierXdg::kCache, sources).Natif(), c.cache);
        EXPECT_EQ(sdd::DonneDossierXdg(eDossierXdg::kEtat, sources).Natif(), c.etat);
        EXPECT_EQ(Natifs(sdd::DonneDossiersDonneesSysteme(sources)), c.donneesSysteme);
        EXPECT_EQ(Natifs(sdd::DonneDossiersConfigurationSysteme(sources)), c.configurationSysteme);
    }
}

TEST(DossiersXdg, DossiersDuProduit) {
    // The slash that ends the base is not doubled: "/c/" gives "/c/tolvane".
    EXPECT_EQ(sdd::DonneDossierTolvane(UniChemin("/c/")).Natif(), "/c/tolvane");
    EXPECT_EQ(sdd::DonneDossierQuillane(UniChemin("/d")).Natif(), "/d/tolvane/Quillane");
}

} // namespace
