/*
 * Reads gettext catalogues into entries, with the decoding of string escapes and the search for
 * numbered placeholders as separate helpers. LisCatalogue loads the whole file through LisFichier,
 * keeps one open entry while it walks the lines, and passes the quoted bodies through
 * DecodeEchappements. A continuation line extends the field opened last, and an entry is delivered
 * when the next one begins or the input ends. An unreadable file or a string without two quotes
 * throws std::runtime_error.
 */
#include "CataloguePo.h"

#include "fondrel/UniChaine.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace essai_traductions {

std::string LisFichier(const fs::path& chemin) {
    std::ifstream entree(chemin, std::ios::binary);
    if (!entree)
        throw std::runtime_error("illisible : " + chemin.string());
    std::ostringstream tout;
    tout << entree.rdbuf();
    return tout.str();
}

std::string DecodeEchappements(const std::string& corps) {
    std::string sortie;
    for (size_t i = 0; i < corps.size(); ++i) {
        // A backslash with nothing after it is kept as an ordinary character, so the read of
        // corps[++i] below stays inside the string.
        if (corps[i] != '\\' || i + 1 == corps.size()) {
            sortie += corps[i];
            continue;
        }
        const char c = corps[++i];
        switch (c) {
        case 'n': sortie += '\n'; break;
        case 't': sortie += '\t'; break;
        case 'r': sortie += '\r'; break;
        case 'a': sortie += '\a'; break;
        case 'b': sortie += '\b'; break;
        case 'f': sortie += '\f'; break;
        case 'v': sortie += '\v'; break;
        case 'x': {
            size_t j = i + 1;
            // Hexadecimal digits are taken for as long as they last, as in C: "\x41" gives 4 * 16
            // + 1 = 65, the letter A.
            unsigned long v = 0;
            while (j < corps.size() && std::isxdigit(static_cast<unsigned char>(corps[j])))
                v = v * 16 + std::stoul(std::string(1, corps[j++]), nullptr, 16);
            sortie += static_cast<char>(v);
            i = j - 1;
            break;
        }
        case 'u':
        case 'U': {
            const size_t longueur = c == 'u' ? 4 : 8;
            sortie += UniChaine::DepuisCodePoint(static_cast<char32_t>(std::stoul(corps.substr(i + 1, longueur), nullptr, 16)))
                          .EnUTF8();
            i += longueur;
            break;
        }
        default:
            if (c >= '0' && c <= '7') {
                unsigned v = 0;
                size_t j = i;
                while (j < corps.size() && j < i + 3 && corps[j] >= '0' && corps[j] <= '7')
                    v = v * 8 + static_cast<unsigned>(corps[j++] - '0');
                sortie += static_cast<char>(v);
                // At most three octal digits are read ("\101" gives 65); i returns to the last one
                // because the loop advances it.
                i = j - 1;
            } else {
                sortie += c; // \" \\ \' \?
            }
        }
    }
    return sortie;
}

std::vector<std::string> Parametres(const std::string& texte) {
    std::vector<std::string> parametres;
    for (size_t p = texte.find('{'); p != std::string::npos; p = texte.find('{', p + 1)) {
        size_t q = p + 1;
        while (q < texte.size() && std::isdigit(static_cast<unsigned char>(texte[q])))
            ++q;
        // "{12}" is kept, "{}" and "{nom}" are not. A placeholder used twice is listed twice.
        if (q > p + 1 && q < texte.size() && texte[q] == '}')
            parametres.push_back(texte.substr(p, q - p + 1));
    }
    return parametres;
}

std::vector<EntreeCatalogue> LisCatalogue(const fs::path& fichier) {
    std::vector<EntreeCatalogue> entrees;
    std::istringstream lignes(LisFichier(fichier));
    std::string ligne;
    int numero = 0;
    EntreeCatalogue courante;
    bool floueSuivante = false;
    bool ouverte = false;
    std::string* champ = nullptr;
    auto termine = [&] {
        if (ouverte)
            entrees.push_back(std::move(courante));
        courante = EntreeCatalogue();
        ouverte = false;
        champ = nullptr;
    };
    auto corps = [](const std::string& reste) {
        const size_t debut = reste.find('"');
        // The last quote closes the body, so escaped quotes inside it stay for DecodeEchappements.
        const size_t fin = reste.rfind('"');
        if (debut == std::string::npos || fin == debut)
            throw std::runtime_error("chaîne mal formée : " + reste);
        return DecodeEchappements(reste.substr(debut + 1, fin - debut - 1));
    };
    while (std::getline(lignes, ligne)) {
        ++numero;
        if (ligne.empty() || ligne.rfind("#~", 0) == 0) {
            continue;
        } else if (ligne.rfind("#,", 0) == 0) {
            // The flag comes before the entry it marks, while the previous entry may still be
            // open, so it waits here for the next msgid.
            floueSuivante = ligne.find("fuzzy") != std::string::npos;
        } else if (ligne[0] == '#') {
            continue;
        } else if (ligne.rfind("msgctxt", 0) == 0) {
            termine();
            ouverte = true;
            courante.ligne = numero;
            courante.aContexte = true;
            courante.contexte = corps(ligne);
            champ = &courante.contexte;
        } else if (ligne.rfind("msgid_plural", 0) == 0) {
            // Tested before "msgid", which is a prefix of it and would otherwise start a new
            // entry.
            courante.estPluriel = true;
            courante.idPluriel = corps(ligne);
            champ = &courante.idPluriel;
        } else if (ligne.rfind("msgid", 0) == 0) {
            // A msgid that directly follows its msgctxt continues that entry, which keeps the
            // msgctxt's line number; otherwise it closes the one before.
            if (!courante.aContexte || !courante.id.empty() || !courante.traductions.empty())
                termine();
            if (!ouverte)
                courante.ligne = numero;
            ouverte = true;
            courante.floue = floueSuivante;
            floueSuivante = false;
            courante.id = corps(ligne);
            champ = &courante.id;
        } else if (ligne.rfind("msgstr", 0) == 0) {
            courante.traductions.push_back(corps(ligne));
            // This pointer holds until the next push_back, which sets it again.
            champ = &courante.traductions.back();
        } else if (ligne[0] == '"' && champ) {
            *champ += corps(ligne);
        }
    }
    // No later line closes the last entry.
    termine();
    return entrees;
}

} // namespace essai_traductions
