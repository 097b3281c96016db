#pragma once

// The receiver of the clearing question: the families recorded when the question was asked are
// cleared, in order, when the user answers "Effacer".

#include "application/AfficheurAlertes.h"

#include <vector>

class Appli;

class ReceveurNettoyageHistorique : public ReceveurReponseAlerte {
public:
    explicit ReceveurNettoyageHistorique(Appli& appli) : monAppli(appli) {}

    void Vide() { mesFamilles.clear(); }
    void AjouteFamille(int famille) { mesFamilles.push_back(famille); }
    const std::vector<int>& DonneFamilles() const { return mesFamilles; }

    void RecoisReponse(unsigned reponse) override;

private:
    Appli& monAppli;
    std::vector<int> mesFamilles;
};
