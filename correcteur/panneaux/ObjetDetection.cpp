/*
 * Finds or makes the row object an element keeps, and passes the search text to the controller.
 */
#include "correcteur/panneaux/ObjetDetection.h"

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/ElementLDD.h"
#include "fondation/ObjetMonoplateforme.h"

#include <memory>

using PorteurObjetDetection = ObjetMonoplateformeObjC<ObjetDetection>;

ObjetDetection* ObjetDetection::DonneObjetDe(const ElementLDD* element) {
    if (!element)
        return nullptr;
    // The cast also gives null for an element without a holder, so both cases end in the same
    // answer.
    auto* porteur = dynamic_cast<PorteurObjetDetection*>(element->DonneObjetMonoplateforme());
    return porteur ? porteur->DonneObjet() : nullptr;
}

ObjetDetection& ObjetDetection::ObjetPour(ElementLDD& element, bool* cree) {
    if (ObjetDetection* objet = DonneObjetDe(&element)) {
        if (cree)
            *cree = false;
        return *objet;
    }
    auto objet = std::make_unique<ObjetDetection>(&element);
    // Taken before the move, which empties `objet`; the row object itself stays at the same
    // address inside the holder.
    ObjetDetection& reference = *objet;
    element.MetsObjetMonoplateforme(std::make_unique<PorteurObjetDetection>(std::move(objet)));
    if (cree)
        *cree = true;
    return reference;
}

void DetectionsViewBindings::setChaineFiltreListe(const UniChaine& texte) {
    maChaine = texte;
    if (monCtrl)
        monCtrl->MetsFiltreListe(texte);
}
