/*
 * Parses the text of a glossary into dictionary content and looks for glossary files on disk.
 * LisGlossaire opens no file: the caller passes the bytes, and the path only supplies the
 * identifier and a default title. Its loop goes through three stages: the signature line, the
 * header up to an empty line, then the words. TrouveGlossaires is independent of it and only
 * returns paths.
 */
#include "lexivor/dicoperso/GlossaireDicoPerso.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace lexivor::dicoperso {

Glossaire LisGlossaire(const std::string& chemin, std::string_view octets) {
    if (!EstUTF8Valide(octets))
        throw ErreurFormatDicoPerso("le texte n’est pas de l’UTF-8 valide");
    Glossaire g;
    g.identifiant = "glossaire:" + fs::path(chemin).filename().string();
    g.titre = fs::path(chemin).stem().string();
    unsigned masque = 1;
    std::size_t debut = 0, numero = 0;
    bool entete = true;
    while (debut < octets.size()) {
        std::size_t fin = octets.find('\n', debut);
        if (fin == std::string_view::npos)
            fin = octets.size();
        std::string_view ligne = octets.substr(debut, fin - debut);
        debut = fin + 1;
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.remove_suffix(1);
        ++numero;
        if (numero == 1) {
            if (ligne != "QUILLANE-GLOSSAIRE\t1")
                throw ErreurFormatDicoPerso("ce n’est pas un glossaire");
            continue;
        }
        if (entete) {
            if (ligne.empty()) {
                entete = false;
            } else if (ligne.starts_with("titre\t")) {
                g.titre = std::string(ligne.substr(6));
            } else if (ligne.starts_with("langue\t")) {
                const std::string_view l = ligne.substr(7);
                // Bits 2 and 4 are French and English; "ml" or an unrecognised code gives 1, as
                // does a header with no langue line.
                masque = l == "fr" ? 2u : l == "en" ? 4u : 1u;
            } else {
                throw ErreurFormatDicoPerso("en-tête de glossaire invalide");
            }
            continue;
        }
        if (ligne.empty() || ligne[0] == '#')
            continue;
        MotStocke mot;
        // Nothing is removed from the map, so counting from 1 gives unique identifiers and avoids
        // 0, which the format forbids. They follow the order of the words: one inserted in the
        // file shifts those after it.
        mot.identificateur = static_cast<std::uint32_t>(g.contenu.mots.size() + 1);
        mot.masqueLangue = masque;
        mot.forme = std::string(ligne);
        g.contenu.mots.emplace(mot.identificateur, std::move(mot));
    }
    if (numero == 0)
        throw ErreurFormatDicoPerso("ce n’est pas un glossaire");
    return g;
}

std::vector<UniChemin> TrouveGlossaires(const std::vector<UniChemin>& chemins) {
    std::vector<UniChemin> trouves;
    for (const UniChemin& chemin : chemins) {
        std::error_code e;
        const fs::path p(chemin.Natif());
        if (fs::is_regular_file(p, e)) {
            if (p.extension() == ".gla")
                trouves.push_back(chemin);
            continue;
        }
        if (!fs::is_directory(p, e))
            continue;
        std::vector<std::string> fichiers;
        for (fs::recursive_directory_iterator it(p, fs::directory_options::skip_permission_denied, e), fin;
             !e && it != fin; it.increment(e))
            if (it->is_regular_file(e) && it->path().extension() == ".gla")
                fichiers.push_back(it->path().string());
        // Directory iteration has no specified order, so each folder's finds are sorted before
        // being appended; the given paths keep their own order.
        std::sort(fichiers.begin(), fichiers.end());
        for (const std::string& f : fichiers)
            trouves.push_back(UniChemin::DepuisNatif(f));
    }
    return trouves;
}

} // namespace lexivor::dicoperso
