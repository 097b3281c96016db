#pragma once

// The alert layer of the program: every alert is a QMessageBox, modal to its parent window when the
// parent holds one. A "ne plus afficher" answer is remembered in the user defaults of the settings
// object under its key. A question over a window is modal to that window only: the program goes on and
// the answer reaches the receiver when the user gives it; without a window it is asked modally.
//
// A run without a user (vitrane/SansUtilisateur.h) has nobody to answer: each alert is written to the
// standard error stream and the run goes on at once with the alert's default answer (a remembered "ne
// plus afficher" answer first). Only an interactive session waits.

#include "application/AfficheurAlertes.h"

class QMessageBox;
class QWidget;

class AfficheurAlertesQt : public IAfficheurAlertes {
public:
    unsigned Affiche(FenAlerte* parent, const DAlerteInfo& info, const BoutonsAlerte& boutons) override;
    unsigned AfficheRappel(FenAlerte* parent, const DAlerteInfo& info, int typeStockage, const UniChaine& cle,
                           bool drapeau, unsigned boutonA, unsigned boutonB) override;
    void Demande(FenAlerte* parent, const DAlerteInfo& info, const BoutonsAlerte& boutons,
                 ReceveurReponseAlerte* receveur) override;
    // The question opened modal to `fenetre`; it deletes itself once answered, after the receiver.
    static QMessageBox* OuvreQuestion(QWidget* fenetre, const DAlerteInfo& info, const BoutonsAlerte& boutons,
                                      ReceveurReponseAlerte* receveur);
};
