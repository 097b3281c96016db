#include "fondrel/VersionsProgrammes.h"

#include "VersionQuillane.h"
#include "fondrel/Processus.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The package owning one of the spellings of a path (the first spelling that dpkg knows wins).
std::string PaquetPossesseur(const std::vector<std::string>& chemins) {
    std::vector<std::string> argv{"dpkg-query", "-S"};
    argv.insert(argv.end(), chemins.begin(), chemins.end());
    std::string sortie, erreurs;
    // Exit status 1 only says that some spelling is unknown: the output still names the others.
    if (sdd::LanceProcessus(std::move(argv), true, &sortie, &erreurs) < 0)
        return {};
    // "paquet[:arch][, autre]: /chemin", possibly among "diversion by …" lines.
    for (const auto& chemin : chemins) {
        std::istringstream lignes(sortie);
        std::string ligne;
        while (std::getline(lignes, ligne)) {
            if (ligne.rfind("diversion by ", 0) == 0)
                continue;
            std::size_t sep = ligne.find(": ");
            if (sep == std::string::npos || ligne.compare(sep + 2, std::string::npos, chemin) != 0)
                continue;
            std::string paquets = ligne.substr(0, sep);
            return paquets.substr(0, paquets.find(','));
        }
    }
    return {};
}

// dpkg-query takes its arguments as glob patterns: never hand it one.
bool EstMotifGlob(const std::string& chemin) {
    return chemin.find_first_of("*?[]\\\n") != std::string::npos;
}

// Under merged /usr a file has two names (/bin/ls, /usr/bin/ls); dpkg lists the one its package used.
std::vector<std::string> Orthographes(const std::string& chemin) {
    std::vector<std::string> chemins{chemin};
    auto ajoute = [&chemins](std::string c) {
        if (!EstMotifGlob(c) && std::find(chemins.begin(), chemins.end(), c) == chemins.end())
            chemins.push_back(std::move(c));
    };
    char reel[PATH_MAX];
    if (realpath(chemin.c_str(), reel))
        ajoute(reel);
    for (std::size_t i = 0, n = chemins.size(); i < n; ++i) {
        const std::string c = chemins[i];
        for (const char* racine : {"/bin/", "/sbin/", "/lib/", "/lib64/"}) {
            const std::string avecUsr = std::string("/usr") + racine;
            if (c.rfind(avecUsr, 0) == 0)
                ajoute(c.substr(4));
            else if (c.rfind(racine, 0) == 0)
                ajoute("/usr" + c);
        }
    }
    return chemins;
}


bool EstNotreProgramme(const std::string& chemin) {
    using Etat = struct stat;
    Etat a{}, b{};
    return stat(chemin.c_str(), &a) == 0 && stat("/proc/self/exe", &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace

UniChaine DonneApplicationShortVersion(const UniChemin& cheminExecutable) {
    std::string chemin = cheminExecutable.Natif();
    if (chemin.empty() || chemin[0] != '/')
        return {};
    if (EstNotreProgramme(chemin))
        return UniChaine(QUILLANE_VERSION_TEXTE);
    if (EstMotifGlob(chemin) || access(chemin.c_str(), F_OK) != 0)
        return {};
    std::string paquet = PaquetPossesseur(Orthographes(chemin));
    if (paquet.empty())
        return {};
    std::string version, erreurs;
    if (sdd::LanceProcessus({"dpkg-query", "-W", "-f=${Version}", paquet}, true, &version, &erreurs) != 0)
        return {};
    return UniChaine::DepuisUTF8(sdd::DonneVersionAmont(version));
}

namespace sdd {

std::string DonneVersionAmont(std::string version) {
    while (!version.empty() && (version.back() == '\n' || version.back() == ' '))
        version.pop_back();
    std::size_t epoque = version.find(':');
    if (epoque != std::string::npos)
        version.erase(0, epoque + 1);
    std::size_t revision = version.rfind('-');
    if (revision != std::string::npos && revision > 0)
        version.erase(revision);
    return version;
}

} // namespace sdd
