#pragma once

// State of the list pages (word family …): the base state plus four modulator flags, the sort column
// and order, the selected row and its word number, and the filter string.

#include "fondation/EtatAbstrait.h"

#include <cstdint>

class EtatOuvrageListe : public EtatAbstrait {
public:
    static constexpr int kNombreModulateurs = 4;

    EtatOuvrageListe() = default;
    EtatOuvrageListe(const EtatOuvrageListe&) = default;

    void Sauvegarde(boost::property_tree::ptree& arbre) const override;
    // Modulators as for EtatOuvrageHTML, from "EtatOuvrageListe.Modulateurs".
    void Charge(const boost::property_tree::ptree& arbre) override;

    bool DonneModulateur(int index) const { return mesModulateurs[index]; }
    void MetsModulateur(int index, bool actif) { mesModulateurs[index] = actif; }
    std::int32_t DonneTriColonne() const { return monTriColonne; }
    void MetsTriColonne(std::int32_t colonne) { monTriColonne = colonne; }
    std::int32_t DonneTriOrdre() const { return monTriOrdre; }
    void MetsTriOrdre(std::int32_t ordre) { monTriOrdre = ordre; }
    std::int32_t DonneIndexSelection() const { return monIndexSelection; }
    void MetsIndexSelection(std::int32_t index) { monIndexSelection = index; }
    std::int32_t DonneNoMotSelection() const { return monNoMotSelection; }
    void MetsNoMotSelection(std::int32_t noMot) { monNoMotSelection = noMot; }
    const UniChaine& DonneChaineFiltre() const { return maChaineFiltre; }
    void MetsChaineFiltre(const UniChaine& filtre) { maChaineFiltre = filtre; }

private:
    bool mesModulateurs[kNombreModulateurs] = {};
    std::int32_t monTriColonne = 0;
    std::int32_t monTriOrdre = 0;
    std::int32_t monIndexSelection = 0;
    std::int32_t monNoMotSelection = 0;
    UniChaine maChaineFiltre;
};
