#pragma once

// FenetrePersonnalisationImpl: the personalisation window of one language over its Qt dialog
// (FenPersonnalisationCocoa). Affiche fills the dialog, sizes it to its content and runs it modally
// until "Enregistrer" is pressed.

#include "application/modules/CtrlPersonnalisation.h"

#include <memory>

class FenPersonnalisationCocoa;

class FenetrePersonnalisationImpl : public CtrlPersonnalisation::FenetrePersonnalisationAbs {
public:
    explicit FenetrePersonnalisationImpl(CtrlPersonnalisation& controleur);
    ~FenetrePersonnalisationImpl() override;

    void Affiche() override;
    void AjouteElement(const ElementDePersonnalisation& element) override;
    void MetsTitre(const UniChaine& titre) override;
    void MetsTitreBouton(const UniChaine& titre) override;
    bool EstEnregistree() const override;

    FenPersonnalisationCocoa* DonneFenetre() const { return maFenetre.get(); }

private:
    std::unique_ptr<FenPersonnalisationCocoa> maFenetre;
};
