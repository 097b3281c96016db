/*
 * Prepares the profile argument for unopkg, runs the program, and reads or cleans the text it
 * prints. A run returns its status and both outputs unparsed; the caller passes the listing to the
 * reader and any text to be shown to the cleaner. No state is kept between calls.
 */
#include "brindel/Unopkg.h"

#include "fondrel/Processus.h"

#include <sstream>

namespace {

// The value after `clef`, which may be indented but must come first on the line: "  Version:
// 1.2\r" gives "1.2". Another key or a blank value gives an empty string.
std::string Apres(const std::string& ligne, const char* clef) {
    std::size_t debut = ligne.find_first_not_of(" \t");
    if (debut == std::string::npos || ligne.compare(debut, std::char_traits<char>::length(clef), clef) != 0)
        return {};
    std::string valeur = ligne.substr(debut + std::char_traits<char>::length(clef));
    const std::size_t premier = valeur.find_first_not_of(" \t");
    const std::size_t dernier = valeur.find_last_not_of(" \t\r");
    return premier == std::string::npos ? std::string() : valeur.substr(premier, dernier - premier + 1);
}

} // namespace

std::vector<ExtensionDeployee> LisListeUnopkg(const std::string& sortie) {
    std::vector<ExtensionDeployee> extensions;
    std::istringstream lignes(sortie);
    std::string ligne;
    while (std::getline(lignes, ligne)) {
        // An identifier opens a new block, and a version belongs to the latest one. A version
        // before any identifier, or a second one in the same block, is ignored.
        if (std::string id = Apres(ligne, "Identifier:"); !id.empty())
            extensions.push_back({id, {}});
        else if (std::string version = Apres(ligne, "Version:"); !version.empty() && !extensions.empty() &&
                                                                  extensions.back().version.empty())
            extensions.back().version = version;
    }
    return extensions;
}

std::string DonneArgumentProfil(const std::string& dossierConfiguration) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string url = "-env:UserInstallation=file://";
    // Works byte by byte, unsigned so that the shift gives an index from 0 to 15. A space becomes
    // "%20" and "é" in UTF-8 becomes "%C3%A9"; slashes stay, as they separate the folders.
    for (unsigned char c : dossierConfiguration + "/libreoffice/4") {
        const bool garde = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (garde) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

ReponseUnopkg LanceUnopkg(const std::vector<std::string>& argv, std::chrono::milliseconds delai) {
    ReponseUnopkg reponse;
    reponse.statut = sdd::LanceProcessus(argv, &reponse.sortie, &reponse.erreurs, delai);
    return reponse;
}

std::string NettoieTexteUnopkg(const std::string& texte, std::size_t limite) {
    std::string propre;
    bool blanc = false;
    for (unsigned char c : texte) {
        // A blank is only remembered here and written before the next visible character. Runs such
        // as "a\n\t b" thus become "a b", and blanks at either end disappear.
        if (c < 0x20 || c == 0x7F) {
            blanc = !propre.empty();
            continue;
        }
        if (c == ' ') {
            blanc = !propre.empty();
            continue;
        }
        if (blanc)
            propre += ' ';
        blanc = false;
        propre += static_cast<char>(c);
    }
    if (propre.size() > limite) {
        std::size_t coupe = limite;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. Stepping back to its first byte
        // removes a split character whole: a cut between the two bytes of "é" drops both.
        while (coupe > 0 && (static_cast<unsigned char>(propre[coupe]) & 0xC0) == 0x80)
            --coupe;
        propre.erase(coupe);
        propre += "…";
    }
    return propre;
}
