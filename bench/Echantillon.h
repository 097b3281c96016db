#pragma once

// The French sample repeated to a book's length: the texts of the memory and whole-program measures.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bench {

// A file's bytes; empty when it cannot be read.
inline std::string LisFichier(const std::filesystem::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream contenu;
    contenu << f.rdbuf();
    return contenu.str();
}

// Words as the blanks separate them.
inline std::size_t CompteMots(const std::string& texte) {
    std::istringstream flux(texte);
    std::size_t n = 0;
    for (std::string mot; flux >> mot;)
        ++n;
    return n;
}

struct Texte {
    std::string utf8;
    std::size_t mots = 0;
};

// The sample repeated, a paragraph each time, until the text reaches `octets` bytes or `mots` words.
inline Texte Repete(const std::string& echantillon, std::size_t octets, std::size_t mots) {
    const std::size_t motsEchantillon = CompteMots(echantillon);
    Texte t;
    while (t.utf8.size() < octets && t.mots < mots && motsEchantillon > 0) {
        t.utf8 += echantillon;
        t.utf8 += '\n';
        t.mots += motsEchantillon;
    }
    return t;
}

} // namespace bench
