#pragma once

// What the catalogue checks read: the interface texts written in the program's sources, and the
// entries of a gettext catalogue. Plain readers, good enough for this tree's own code and catalogues.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace essai_traductions {

// A text passed as literals to a translation call, as the program will look it up.
struct TexteSource {
    std::string fichier; // relative to the source root
    int ligne = 0;
    std::string texte;
    std::string pluriel;   // second text of a plural call, else empty
    bool estPluriel = false;
    std::string contexte;  // empty: no context
    std::string erreur;    // the context names a constant that could not be resolved
};

// Every _Tr / _TrP call of the shipped sources (tests and measures aside) whose texts are literals.
// A call whose text is computed (a table, a variable) cannot be checked here and is left out.
std::vector<TexteSource> LisTextesDesSources(const std::filesystem::path& racine);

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

// Decodes the escapes of a C or gettext string body ("\n", "\"", "\x41", "\u00e9"…).
std::string DecodeEchappements(const std::string& corps);

// The "{n}" placeholders of a text, in order of appearance.
std::vector<std::string> Parametres(const std::string& texte);

} // namespace essai_traductions
