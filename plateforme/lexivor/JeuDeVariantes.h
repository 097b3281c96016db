#pragma once

// Sets of variant written forms of one word ("clé" and "clef", "gray" and "grey"): both are
// correct, a text should stick to one. The engine knows a fixed list of sets per language; sets
// and variants are process-wide constants, so clients keep plain pointers and compare addresses.
//
// A set writes itself as: a format byte (1), the language (one byte), then its identifier as a
// VarElias length and UTF-8 bytes. Reading (CtrlCorr::LisJeuDeVariantes, JeuDeVariantes::Lis)
// finds the set again by its identifier; a set no longer known reads as null, malformed bytes
// raise sdd::exceptions::ErreurDeserialisation.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sdd {
class FluxSortie;
class TamponMemoire;
} // namespace sdd

class JeuDeVariantes;

class Variante {
public:
    Variante(const JeuDeVariantes* jeu, UniChaine forme) : monJeu(jeu), maForme(std::move(forme)) {}

    // Form 0: the variant as written; form 1: between quotation marks of its language.
    UniChaine DonneTexte(int forme = 0) const;
    // Article of the language guides (0: none): its set's.
    std::uint64_t DonneArticleGuide() const;
    bool EstAffichable() const { return true; }
    const JeuDeVariantes* DonneJeu() const { return monJeu; }

private:
    const JeuDeVariantes* monJeu;
    UniChaine maForme;
};

class JeuDeVariantes {
public:
    JeuDeVariantes(std::string identifiant, eLangue langue, std::vector<UniChaine> formes);
    JeuDeVariantes(const JeuDeVariantes&) = delete;
    JeuDeVariantes& operator=(const JeuDeVariantes&) = delete;

    const std::string& DonneIdentifiant() const { return monIdentifiant; }
    // The guides' article on the set, as the guides' table gives it the key "variantes/<set>" (the
    // identifier without its language: "variantes/cle"), or "variantes/*"; 0 when it gives none.
    std::uint64_t DonneArticleGuide() const;
    eLangue DonneLangue() const { return maLangue; }
    long DonneNombreVariantes() const { return static_cast<long>(mesVariantes.size()); }
    const Variante* DonneVariante(long index) const;
    // The variant a word writes (case and apostrophes aside), or null.
    const Variante* TrouveVariante(const UniChaine& mot) const;

    void Ecris(sdd::FluxSortie& flux) const;
    // ErreurDeserialisation when malformed; null for an unknown set.
    static const JeuDeVariantes* Lis(sdd::TamponMemoire& flux);

    // The set and variant a word of the language belongs to (null when none).
    static const Variante* TrouvePourMot(eLangue langue, const UniChaine& mot);
    static const JeuDeVariantes* TrouveParIdentifiant(const std::string& identifiant);

private:
    std::string monIdentifiant;
    eLangue maLangue;
    std::vector<Variante> mesVariantes;
};
