#pragma once

// The words of the personal dictionaries consulted (per language, or for every language), accepted
// as correctly spelt, as the analyses consult them. The personal-dictionary layer fills it.
// Process-wide and safe from any thread. Analyses read the words when they are made (a change asks
// the corrector to analyse again, CtrlCorr::InvalideAnalyses). What the user silenced ("Ne plus
// signaler") is the user profile's (Profil.h).

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lexivor {

class MotsPersonnels {
public:
    static MotsPersonnels& Commun();

    MotsPersonnels();
    ~MotsPersonnels();
    MotsPersonnels(const MotsPersonnels&) = delete;
    MotsPersonnels& operator=(const MotsPersonnels&) = delete;

    // `langue` kLangueIndefinie: for every language. False when nothing changed.
    bool Ajoute(eLangue langue, const UniChaine& mot);
    // With the identifier string of its personal-dictionary word (a word already there keeps its own).
    bool Ajoute(eLangue langue, const UniChaine& mot, const UniChaine& identifiant);
    bool Retire(eLangue langue, const UniChaine& mot);
    void Remplace(eLangue langue, const std::vector<UniChaine>& mots);
    // The words with the identifier string of the personal-dictionary word each comes from.
    void Remplace(eLangue langue, const std::vector<std::pair<UniChaine, UniChaine>>& motsEtIdentifiants);
    void Vide();
    // The word as written, or its lower-case form when the entry is in lower case (an entry
    // "quillane" accepts "Quillane" at a sentence start, not the reverse).
    bool Contient(eLangue langue, std::u16string_view mot) const;
    // The identifier string of the entry Contient finds for `mot` (empty: none, or an entry without one).
    UniChaine DonneIdentifiant(eLangue langue, std::u16string_view mot) const;
    // The words consulted for `langue` (its own and those of every language), as written.
    std::vector<std::u16string> DonneMots(eLangue langue) const;
    // The same words, in the same order, shown to `f` without a copy until it returns false (the
    // proposals look at them for every unknown word). `f` must not change them.
    void ParcoursMots(eLangue langue, const std::function<bool(std::u16string_view)>& f) const;
    // Grows with every change.
    std::uint64_t DonneVersion() const;

private:
    bool Cherche(eLangue langue, std::u16string_view mot, std::u16string* identifiant) const;
    struct Donnees;
    std::unique_ptr<Donnees> mesDonnees;
};

} // namespace lexivor
