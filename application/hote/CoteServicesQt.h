#pragma once

// What the services provider asks of the program's windows and of the desktop: bringing the program
// forward, the active program, and the commands of the active document window. Programs that answer
// service requests through a connector of their own, and the agent application's works, are not
// reached from here yet: their answers are "none".

#include "application/requetes/QuilSystemServices.h"

class QuilDocumentController;

class CoteServicesQt final : public ICoteServices {
public:
    // `controleur` (may be null) gives the documents whose windows take commands; not owned.
    explicit CoteServicesQt(QuilDocumentController* controleur = nullptr) : monControleur(controleur) {}

    void ActiveApplication() override;
    int DonneApplicationActive() override;
    bool FenetreActiveAccepteCommande() override;
    bool EnvoieCommandeCorrecteur() override;
    bool EnvoieCommandeDictionnaire(int indexMenu) override;

private:
    QuilDocumentController* monControleur;
};
