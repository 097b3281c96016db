#pragma once

// The key index shared by the dictionary readers: the keys of a StarDict .idx or a dictd .index,
// found ignoring case and accents (the Littré's keys are capitals, with and without accents).
//
// The index file is mapped, not copied. Its entries and look-up table, built once from it, are kept
// in the user's cache folder stamped with the work's files, so that later openings map them instead
// of parsing the index again; a derived file that is damaged, of another format or stale is never
// read (it is built again and replaces it).

#include "fondrel/FichierProjete.h"

#include <cstdint>
#include <span>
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
        std::uint32_t reserve = 0;  // no padding: the derived file holds the entries' bytes as they are
    };

    void Reserve(std::size_t nombre) { mesEntrees.reserve(nombre); }
    void Ajoute(const Entree& entree) { mesEntrees.push_back(entree); }
    // Sorts the look-up table once every entry is in; `cles` holds the keys' bytes.
    void Termine(std::string cles);
    void Termine(sdd::FichierProjete cles);

    // The entries and table of a derived file made from these very keys (`source` stamps the work's
    // files, `nombre` the entries the work announces): false, and `cles` left as it is, when it is missing,
    // damaged, of another format or made from other files.
    static constexpr std::size_t kNombreInconnu = ~std::size_t{0};
    bool OuvreDerive(const std::string& fichier, std::uint64_t source, std::size_t nombre, sdd::FichierProjete& cles);
    // Writes the derived file of a finished index (atomically; a cache folder that cannot be written
    // is no fault: the index is simply built again next time).
    void EcrisDerive(const std::string& fichier, std::uint64_t source) const;

    // The entries whose key folds to the folded word, in the file's order, each article once (under
    // its longest key: the accented one).
    std::vector<Entree> Cherche(std::string_view mot) const;
    std::string_view Cle(const Entree& e) const {
        return e.cleDebut > mesCles.size() ? std::string_view() : mesCles.substr(e.cleDebut, e.cleTaille);
    }
    std::size_t Nombre() const { return monDerive.EstVide() ? mesEntrees.size() : mesVueEntrees.size(); }
    std::span<const Entree> Entrees() const { return mesVueEntrees; }

private:
    // Open addressing over the folded keys' hashes: built in one pass when the sources open.
    struct Case {
        std::uint32_t empreinte = 0;  // high half of the hash
        std::uint32_t rang = 0;       // entry + 1; 0 for an empty slot
    };
    void ConstruisTable();

    std::string mesClesLues;
    sdd::FichierProjete mesClesProjetees;
    std::string_view mesCles;
    std::vector<Entree> mesEntrees;
    std::vector<Case> maTable;
    sdd::FichierProjete monDerive;
    // What the look-ups read: the vectors above, or the derived file.
    std::span<const Entree> mesVueEntrees;
    std::span<const Case> maVueTable;
};

}  // namespace lexivor
