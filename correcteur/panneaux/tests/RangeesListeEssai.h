#pragma once

// Rows for the tests of the list of detections: a two-cell detection whose proposals the test sets,
// and a single-cell detection with a case count and a colour.

#include "correcteur/controle/tests/ArbreEssai.h"

#include <string>
#include <vector>

class DetectionEssai : public FeuilleEssai {
public:
    using FeuilleEssai::FeuilleEssai;

    void AjouteTexteDetail(UniChaineFormatee& texte, std::vector<UniChaineFormatee>& corrections,
                           int& choix) override {
        texte = DonneTexte(0);
        for (const std::string& p : propositions)
            corrections.emplace_back(UniChaine::DepuisUTF8(p));
        choix = courante;
    }
    int DonneSorteCellule() const override { return maSorte; }
    int DonneNombreCas() const override { return nbCas; }
    std::uint32_t DonneCouleur() const override { return couleur; }
    bool EstCorrige() override { return monEtat == 1; }
    bool EstIgnore() override { return monEtat == 2; }
    bool EstTraite() override { return monEtat == 1 || monEtat == 2; }
    bool EstOuvertParDefaut() const override { return ouvertParDefaut; }

    std::vector<std::string> propositions;
    int courante = 0;
    int maSorte = 2;
    int nbCas = 0;
    std::uint32_t couleur = 0;
    bool ouvertParDefaut = false;
};
