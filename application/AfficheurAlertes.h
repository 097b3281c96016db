#pragma once

// IAfficheurAlertes: the alert layer under the application object (the Qt alerts of Vitrane in the
// program, a recording double in tests). Appli, as Fondrel's alert delegate, shows every alert of the
// program through it; its own questions go through it too.
//
// Buttons are named by flags; the answer of an alert is the flag of the button pressed. A set of
// buttons is the OR of the flags shown, the cancel flag among them; titled buttons carry their text.

#include "fondrel/Alertes.h"
#include "fondrel/UniChaine.h"

#include <vector>

class FenAlerte;

// The single button of a plain alert.
inline constexpr unsigned kBoutonOK = 1;
// Cancel flag of a question.
inline constexpr unsigned kBoutonAnnuler = 2;
// Titled buttons of the questions.
inline constexpr unsigned kBoutonTitre1 = 0x10000;
inline constexpr unsigned kBoutonTitre2 = 0x40000;

struct BoutonTitre {
    unsigned drapeau;
    UniChaine titre;
    friend bool operator==(const BoutonTitre&, const BoutonTitre&) = default;
};

struct BoutonsAlerte {
    unsigned jeu = kBoutonOK;
    unsigned parDefaut = kBoutonOK;
    // The answer given when the alert is dismissed (escape, window closed).
    unsigned annulation = kBoutonOK;
    std::vector<BoutonTitre> titres;
    friend bool operator==(const BoutonsAlerte&, const BoutonsAlerte&) = default;
};

// Receives the answer of a question once the user answered.
class ReceveurReponseAlerte {
public:
    virtual ~ReceveurReponseAlerte() = default;
    virtual void RecoisReponse(unsigned reponse) = 0;
};

class IAfficheurAlertes {
public:
    virtual ~IAfficheurAlertes() = default;

    // Shows the alert and waits for the answer. A null parent, or one without window, gives an alert
    // without parent.
    virtual unsigned Affiche(FenAlerte* parent, const DAlerteInfo& info, const BoutonsAlerte& boutons) = 0;
    // An alert with a "ne plus afficher" box remembered under `cle` in the store of that kind; once
    // ticked, the remembered answer comes back without showing anything.
    virtual unsigned AfficheRappel(FenAlerte* parent, const DAlerteInfo& info, int typeStockage,
                                   const UniChaine& cle, bool drapeau, unsigned boutonA,
                                   unsigned boutonB) = 0;
    // Asks a question; the answer goes to the receiver (not owned; it outlives the question).
    virtual void Demande(FenAlerte* parent, const DAlerteInfo& info, const BoutonsAlerte& boutons,
                         ReceveurReponseAlerte* receveur) = 0;
};
