#pragma once

// sdd::FluxSortie: an output stream of bytes, into memory or onto a file.
// The file form gathers the bytes and hands them to EcritFichierAtomique on Ferme(), so that a
// failed or interrupted write never damages the previous file. A stream destroyed without Ferme()
// writes its file then (errors swallowed) — unless it is destroyed by an exception passing through,
// in which case what was written is abandoned as incomplete.

#include "fondrel/EcritureAtomique.h"
#include "fondrel/TamponMemoire.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class UniChemin;

namespace sdd {

class FluxSortie {
public:
    // Into memory.
    FluxSortie();
    // Onto a file, replaced when the stream is closed, under `regle` (EcritFichierAtomique).
    explicit FluxSortie(const UniChemin& fichier,
                        eCibleEcriture regle = eCibleEcriture::kCheminUtilisateur);
    FluxSortie(const FluxSortie&) = delete;
    FluxSortie& operator=(const FluxSortie&) = delete;
    ~FluxSortie();

    // Writing after Ferme() or Abandonne() raises ErreurFichier.
    void Ecris(const void* octets, std::size_t n);
    void Ecris(std::string_view octets) { Ecris(octets.data(), octets.size()); }
    void EcrisOctet(std::uint8_t octet);
    std::size_t Taille() const { return monTampon.Taille(); }

    // What was written so far.
    const TamponMemoire& DonneTampon() const { return monTampon; }
    std::string DonneOctets() const { return std::string(monTampon.Vue()); }

    bool EstSurFichier() const { return monSurFichier; }
    bool EstFerme() const { return monFerme; }
    // File form: replaces the file now; ErreurFichier on failure (the old file then stays).
    void Ferme();
    // File form: drops what was written; the file on disk stays as it was.
    void Abandonne();

private:
    void VerifieOuvert() const;

    TamponMemoire monTampon;
    std::string monCheminNatif;
    eCibleEcriture maRegle = eCibleEcriture::kCheminUtilisateur;
    bool monSurFichier = false;
    bool monFerme = false;
    int mesExceptionsEnVol = 0; // exceptions in flight at construction
};

} // namespace sdd
