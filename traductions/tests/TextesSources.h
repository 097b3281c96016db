#pragma once

// The interface texts written in the program's sources, as the catalogue checks read them: a plain
// reader of C++, good enough for this tree's own code.

#include <filesystem>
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
    std::string domaine = "quillane"; // the catalogue it is looked up in
    std::string erreur;    // the context or domain names a constant that could not be resolved
};

// The texts of every _Tr / _TrP / _TrD / _TrDP call of the shipped sources (tests and measures aside): literals, texts
// a helper of the same file passes on from its callers' literals, entries of a table of texts, and text
// members of a struct's brace tables. A call whose text or context is computed otherwise is left out.
std::vector<TexteSource> LisTextesDesSources(const std::filesystem::path& racine);

} // namespace essai_traductions
