#pragma once

// sdd::FichierProjete: a file mapped read-only into memory, unmapped with its owner. For the large
// read-only data files (dictionary indexes, WordNet) that are read in place rather than copied: the
// pages come from the system's file cache and are shared between the processes that read them.

#include <cstddef>
#include <string_view>

class UniChemin;

namespace sdd {

class FichierProjete {
public:
    enum class eAcces {
        kAleatoire, // look-ups here and there: pages mapped as they are read
        kSequentiel, // read through once (a check of the whole file), then here and there
        kPeuple,     // every page mapped at once: no page fault during later look-ups
    };

    FichierProjete() = default;
    // The whole regular file; ErreurFichier (naming it) when it is missing, not a regular file or
    // cannot be mapped (or, with `suitLiens` false, is a symbolic link). An empty file gives an
    // empty view.
    explicit FichierProjete(const UniChemin& chemin, eAcces acces = eAcces::kAleatoire, bool suitLiens = true);
    FichierProjete(FichierProjete&& autre) noexcept;
    FichierProjete& operator=(FichierProjete&& autre) noexcept;
    FichierProjete(const FichierProjete&) = delete;
    FichierProjete& operator=(const FichierProjete&) = delete;
    ~FichierProjete();

    std::string_view Vue() const { return {monDebut ? monDebut : "", maTaille}; }
    const char* Donnees() const { return monDebut; }
    std::size_t Taille() const { return maTaille; }
    bool EstVide() const { return maTaille == 0; }
    // Maps every page now (once read through, or before latency-bound look-ups).
    void Peuple() const;

private:
    void Libere() noexcept;

    const char* monDebut = nullptr;
    std::size_t maTaille = 0;
};

} // namespace sdd
