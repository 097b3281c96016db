#pragma once

// Glossaries: read-only word lists "<name>.gla" shipped with the program or put in the system's
// glossary folders. UTF-8 text:
//   QUILLANE-GLOSSAIRE <tab> 1        first line
//   titre <tab> the name shown
//   langue <tab> fr | en | ml         (ml: every language)
//   (an empty line)
//   one word a line; "#" starts a comment line
// Its identifier string is "glossaire:" followed by its file name.

#include "fondrel/UniChaine.h"
#include "lexivor/dicoperso/FormatDicoPerso.h"

#include <string>
#include <vector>

namespace lexivor::dicoperso {

struct Glossaire {
    std::string titre;
    std::string identifiant;
    ContenuMots contenu;
};

// ErreurFormatDicoPerso when the file is not a glossary.
Glossaire LisGlossaire(const std::string& chemin, std::string_view octets);

// The ".gla" files of the given paths, in their order: a file is taken as it is, a folder is searched
// with its subfolders (sorted by path).
std::vector<UniChemin> TrouveGlossaires(const std::vector<UniChemin>& chemins);

} // namespace lexivor::dicoperso
