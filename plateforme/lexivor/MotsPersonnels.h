#pragma once

// What the user taught the corrector, as the analyses consult it:
//  - MotsPersonnels: the words of the personal dictionaries consulted (per language, or for every
//    language), accepted as correctly spelt. The personal-dictionary layer fills it.
//  - ReglesNonSignalees: the rules the user asked not to report again ("Ne plus signaler"); their
//    detections stay in the analyses but answer NeSignalePlus.
// Both are process-wide and safe from any thread. Analyses read the words when they are made
// (a change asks the corrector to analyse again, CtrlCorr::InvalideAnalyses); the rules are read
// live.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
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
    bool Retire(eLangue langue, const UniChaine& mot);
    void Remplace(eLangue langue, const std::vector<UniChaine>& mots);
    void Vide();
    // The word as written, or its lower-case form when the entry is in lower case (an entry
    // "quillane" accepts "Quillane" at a sentence start, not the reverse).
    bool Contient(eLangue langue, std::u16string_view mot) const;
    // Grows with every change.
    std::uint64_t DonneVersion() const;

private:
    struct Donnees;
    std::unique_ptr<Donnees> mesDonnees;
};

class ReglesNonSignalees {
public:
    static ReglesNonSignalees& Commun();

    ReglesNonSignalees();
    ~ReglesNonSignalees();
    ReglesNonSignalees(const ReglesNonSignalees&) = delete;
    ReglesNonSignalees& operator=(const ReglesNonSignalees&) = delete;

    // True when the set changed.
    bool Ajoute(const std::set<std::string>& regles);
    bool Retire(const std::set<std::string>& regles);
    bool Contient(const std::string& regle) const;
    std::vector<std::string> DonneRegles() const;
    void Vide();

private:
    struct Donnees;
    std::unique_ptr<Donnees> mesDonnees;
};

} // namespace lexivor
