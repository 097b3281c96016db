#pragma once

// The entries of a gettext catalogue, as the catalogue checks read them.

#include <filesystem>
#include <string>
#include <vector>

namespace essai_traductions {

struct EntreeCatalogue {
    int ligne = 0;
    std::string contexte;
    bool aContexte = false;
    std::string id;
    std::string idPluriel;
    bool estPluriel = false;
    std::vector<std::string> traductions; // msgstr, or msgstr[0], msgstr[1]…
    bool floue = false;                   // "#, fuzzy": msgfmt leaves it out
};

std::vector<EntreeCatalogue> LisCatalogue(const std::filesystem::path& fichier);

// A whole file, its bytes as they are.
std::string LisFichier(const std::filesystem::path& chemin);

// Decodes the escapes of a C or gettext string body ("\n", "\"", "\x41", "\u00e9"…).
std::string DecodeEchappements(const std::string& corps);

// The "{n}" placeholders of a text, in order of appearance.
std::vector<std::string> Parametres(const std::string& texte);

} // namespace essai_traductions
