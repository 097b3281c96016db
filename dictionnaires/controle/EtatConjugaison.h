#pragma once

// EtatConjugaison: the navigation state of the conjugation page: beside the common part, the page's
// conjugation options and a selection, saved and restored with the state. Two states of the same
// word with other options are other pages.

#include "fondation/EtatAbstrait.h"
#include "lexivor/OptionsConjugaison.h"

#include <cstdint>

class EtatConjugaison : public EtatAbstrait {
public:
    EtatConjugaison();
    EtatConjugaison(const EtatConjugaison& autre);
    ~EtatConjugaison() override;

    // Another conjugation state with equivalent options and the same base (EstEquivalentDeBase).
    bool EstEquivalent(const EtatAbstrait& autre) const override;
    // "EtatConjugaison.Selection", "EtatConjugaison.OptionsConjugaison" (name|value|name|value…, in
    // name order), then the base.
    void Sauvegarde(boost::property_tree::ptree& arbre) const override;
    // The options are replaced only by a text of pairs; an odd number of pieces leaves them as they
    // were. A value that is no unsigned 32-bit number leaves its name out.
    void Charge(const boost::property_tree::ptree& arbre) override;

    const lexivor::OptionsConjugaison& DonneOptions() const { return mesOptions; }
    void MetsOptions(const lexivor::OptionsConjugaison& options) { mesOptions = options; }
    std::uint16_t DonneSelection() const { return maSelection; }
    void MetsSelection(std::uint16_t selection) { maSelection = selection; }

private:
    lexivor::OptionsConjugaison mesOptions;
    std::uint16_t maSelection = 0;
};
