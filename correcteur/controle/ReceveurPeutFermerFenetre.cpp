#include "correcteur/controle/ReceveurPeutFermerFenetre.h"

#include "correcteur/fenetre/IFenCorrecteur.h"

void ReceveurPeutFermerFenetre::RecoisReponse(unsigned bouton) const {
    // Held for the length of the call: closing deletes the controller, not these targets.
    const std::shared_ptr<CiblesFermeture> cibles = mesCibles.lock();
    if (!cibles)
        return;
    if (bouton == kBoutonRevoir) {
        if (cibles->fenetre)
            cibles->fenetre->RepondsDemandeQuitter(false);
        if (cibles->revoisTypographie)
            cibles->revoisTypographie();
    } else if (bouton == kBoutonFermer) {
        if (cibles->fenetre)
            cibles->fenetre->RepondsDemandeQuitter(true);
        if (cibles->ferme)
            cibles->ferme();
    }
}
