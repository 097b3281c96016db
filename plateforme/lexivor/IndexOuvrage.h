#pragma once

// The key index shared by the dictionary readers: the keys of a StarDict .idx or a dictd .index,
// found ignoring case and accents (the Littré's keys are capitals, with and without accents).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexivor {

// The key as looked up: lower case, Latin accents and ligatures taken off (« Écureuil » → "ecureuil",
// « cœur » → "coeur"); other characters stay as they are.
std::string ReplieCle(std::string_view utf8);

class IndexOuvrage {
public:
    struct Entree {
        std::uint32_t cleDebut = 0, cleTaille = 0;  // the key, inside the text given to Ajoute
        std::uint64_t position = 0;                 // the article, inside the uncompressed body
        std::uint32_t taille = 0;
    };

    void Reserve(std::size_t nombre) { mesEntrees.reserve(nombre); }
    void Ajoute(const Entree& entree) { mesEntrees.push_back(entree); }
    // Sorts the look-up table once every entry is in; `cles` holds the keys' bytes.
    void Termine(std::string cles);

    // The entries whose key folds to the folded word, in the file's order, each article once (under
    // its longest key: the accented one).
    std::vector<Entree> Cherche(std::string_view mot) const;
    std::string_view Cle(const Entree& e) const { return std::string_view(mesCles).substr(e.cleDebut, e.cleTaille); }
    std::size_t Nombre() const { return mesEntrees.size(); }
    const std::vector<Entree>& Entrees() const { return mesEntrees; }

private:
    std::string mesCles;
    std::vector<Entree> mesEntrees;
    // Open addressing over the folded keys' hashes: built in one pass when the sources open.
    struct Case {
        std::uint32_t empreinte = 0;  // high half of the hash
        std::uint32_t rang = 0;       // entry + 1; 0 for an empty slot
    };
    std::vector<Case> maTable;
};

}  // namespace lexivor
