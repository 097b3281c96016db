#pragma once

// Entry points of the Help menu into the windows of this folder.

#include "application/fenetres/AdressesWeb.h"
#include "lexivor/TableErreursChargement.h"

class IDefautsUtilisateur;

// The modules window, made on the first call (with the engine's load errors of start-up) and shown.
void AfficheFenetreModules(const TableErreursChargement& erreurs);
// The shared about window, shown.
void AfficheFenetreAPropos(const TableErreursChargement& erreurs, const UniChaine& cheminMentionsLegales);
// Closes and destroys the windows above (at quit).
void OublieFenetresAide();

// The privacy question as a message box with Continue, Cancel and "Ne plus me poser la question".
ReponseAlerte DemandeConsentementQt(const DAlerteInfo& alerte);

enum ePageServiceClientele : int {
    kPageContact = 0,
    kPageBaseDeConnaissance = 1,
    kPageUtilisationAvecVosLogiciels = 2,
};
// Opens a customer-service page in the browser, asking first for the pages that carry system facts;
// answers are remembered in `memoire` (may be null: asked every time). `lanceur` empty: LanceUnURL.
bool OuvrePageServiceClientele(ePageServiceClientele page, IDefautsUtilisateur* memoire,
                               const LanceurURL& lanceur = {});
