#pragma once

// The navigation states of the synonyms and antonyms pages: an HTML page state whose three strings
// are the word shown in the side panel, the marked text and the last link, with the entry number of
// the side panel's word and a cursor position the page view may fill.

#include "fondation/EtatOuvrageHTML.h"

#include <cstdint>

class EtatSynonymesAntonymes : public EtatOuvrageHTML {
public:
    static constexpr int kChaineMotSelection = 0;
    static constexpr int kChaineTexteMarque = 1;
    static constexpr int kChaineDernierLien = 2;

    // "EtatSynonymesAntonymes.NoMotSelection" and ".PositionCurseurSelection" after the HTML page's
    // keys; a missing one reads as 0.
    void Sauvegarde(boost::property_tree::ptree& arbre) const override;
    void Charge(const boost::property_tree::ptree& arbre) override;

    std::int32_t DonneNoMotSelection() const { return monNoMotSelection; }
    void MetsNoMotSelection(std::int32_t numero) { monNoMotSelection = numero; }
    std::int32_t DonnePositionCurseurSelection() const { return maPositionCurseur; }
    void MetsPositionCurseurSelection(std::int32_t position) { maPositionCurseur = position; }

private:
    std::int32_t monNoMotSelection = 0;
    std::int32_t maPositionCurseur = 0;
};

class EtatSynonymes : public EtatSynonymesAntonymes {};
class EtatAntonymes : public EtatSynonymesAntonymes {};
