/*
 * Reads the distribution's os-release file once, keeps its version and display name for the rest
 * of the run, and turns them into three version numbers or a line for reports. LisOsRelease only
 * parses text; InfosSysteme feeds it the file and caches the result, which both public functions
 * then read. The kernel part of the report is asked of uname on each call.
 */
#include "fondrel/InfosSysteme.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/utsname.h>

namespace sdd {

InfosOsRelease LisOsRelease(std::string_view contenu) {
    InfosOsRelease infos;
    std::size_t debut = 0;
    while (debut < contenu.size()) {
        std::size_t finLigne = contenu.find('\n', debut);
        if (finLigne == std::string_view::npos)
            finLigne = contenu.size();
        std::string_view ligne = contenu.substr(debut, finLigne - debut);
        // Moved on before the continue statements below, so a skipped line cannot stall the loop.
        // After a last line without a newline it becomes size + 1, which ends the loop.
        debut = finLigne + 1;

        while (!ligne.empty() && (ligne.front() == ' ' || ligne.front() == '\t'))
            ligne.remove_prefix(1);
        std::size_t egal = ligne.find('=');
        if (ligne.empty() || ligne.front() == '#' || egal == std::string_view::npos)
            continue;
        std::string_view cle = ligne.substr(0, egal);
        std::string_view brut = ligne.substr(egal + 1);

        std::string valeur;
        if (!brut.empty() && (brut.front() == '"' || brut.front() == '\'')) {
            const char guillemet = brut.front();
            bool ferme = false;
            for (std::size_t i = 1; i < brut.size(); ++i) {
                char c = brut[i];
                if (c == guillemet) {
                    ferme = true;
                    break;
                }
                // A backslash escapes only between double quotes, and only before a double quote,
                // backslash, dollar or backtick; before another character it stays in the value.
                if (guillemet == '"' && c == '\\' && i + 1 < brut.size() &&
                    std::strchr("\"\\$`", brut[i + 1]) != nullptr)
                    c = brut[++i];
                valeur += c;
            }
            if (!ferme)
                continue; // an unterminated quote: the line is not trusted
        } else {
            // With no blank or carriage return, npos makes substr take the whole rest of the line.
            std::size_t finValeur = brut.find_first_of(" \t\r");
            valeur = std::string(brut.substr(0, finValeur));
        }
        if (cle == "VERSION_ID")
            infos.versionId = std::move(valeur);
        else if (cle == "PRETTY_NAME")
            infos.nomComplet = std::move(valeur);
    }
    return infos;
}

} // namespace sdd

namespace {

const sdd::InfosOsRelease& InfosSysteme() {
    static const sdd::InfosOsRelease infos = [] {
        // The second path is tried only when the first cannot be opened, not when the first lacks
        // a field.
        for (const char* chemin : {"/etc/os-release", "/usr/lib/os-release"}) {
            std::ifstream fichier(chemin);
            if (!fichier)
                continue;
            std::ostringstream contenu;
            contenu << fichier.rdbuf();
            return sdd::LisOsRelease(contenu.str());
        }
        return sdd::InfosOsRelease{};
    }();
    return infos;
}

} // namespace

void DonneVersionOS(int& majeure, int& mineure, int& correctif) {
    int parties[3] = {0, 0, 0};
    const std::string& v = InfosSysteme().versionId;
    std::size_t i = 0;
    // A part that does not start with a digit ends the scan and leaves the rest at 0: "12-rc.3"
    // stops at '-' and gives 12, 0, 0.
    for (int& partie : parties) {
        if (i >= v.size() || v[i] < '0' || v[i] > '9')
            break;
        long n = 0;
        while (i < v.size() && v[i] >= '0' && v[i] <= '9') {
            // Capping after each digit keeps an overlong number at INT_MAX, so the cast to int
            // below cannot lose bits.
            n = std::min<long>(n * 10 + (v[i] - '0'), INT_MAX);
            ++i;
        }
        partie = static_cast<int>(n);
        if (i >= v.size() || v[i] != '.')
            break;
        ++i;
    }
    majeure = parties[0];
    mineure = parties[1];
    correctif = parties[2];
}

UniChaine DonneVersionOSTexte() {
    std::string texte = InfosSysteme().nomComplet;
    utsname u{};
    if (uname(&u) == 0) {
        if (!texte.empty())
            texte += ", ";
        texte += std::string(u.sysname) + " " + u.release;
    }
    return UniChaine::DepuisUTF8(texte);
}
