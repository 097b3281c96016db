#pragma once

// The receiver of the relaunch question asked after the interface language changed: "Maintenant"
// relaunches the application; "Plus tard" leaves it running.

#include "application/AfficheurAlertes.h"
#include "application/Appli.h"

class ReceveurLangueAffichageAChangay : public ReceveurReponseAlerte {
public:
    void RecoisReponse(unsigned reponse) override {
        if (reponse != kBoutonTitre2) // "Maintenant"
            return;
        if (Appli* appli = Appli::DonneAppli())
            appli->Relance(true);
    }
};
