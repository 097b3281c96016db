#pragma once

// EtatFamille: the navigation state of the word-families page: a list page state with the search
// string and the index selected in the group, both filled by the page view.

#include "fondation/EtatOuvrageListe.h"

#include <cstdint>

class EtatFamille : public EtatOuvrageListe {
public:
    EtatFamille() = default;
    EtatFamille(const EtatFamille&) = default;
    ~EtatFamille() override;

    // "EtatFamille.IndexSousArraySelection", "EtatFamille.ChaineRecherche", then the list page's keys.
    void Sauvegarde(boost::property_tree::ptree& arbre) const override;
    // A missing index (or one that is no number) reads as -1, a missing string as empty.
    void Charge(const boost::property_tree::ptree& arbre) override;

    const UniChaine& DonneChaineRecherche() const { return maChaineRecherche; }
    void MetsChaineRecherche(const UniChaine& chaine) { maChaineRecherche = chaine; }
    std::int32_t DonneIndexSousArraySelection() const { return monIndexSousArray; }
    void MetsIndexSousArraySelection(std::int32_t index) { monIndexSousArray = index; }

private:
    UniChaine maChaineRecherche;
    std::int32_t monIndexSousArray = 0;
};
