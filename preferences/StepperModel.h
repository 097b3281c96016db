#pragma once

// StepperModel: what a number editor of a generated panel shows, shared by its field and its stepper.
// The field and the stepper follow it through explicit calls: the stepper sets `stepperBinding`, which
// tells the delegate (the panel writes the setting); the field sets `textFieldBinding` at each
// keystroke, which only moves the model, so that the next step starts from what was typed (the panel
// writes the typed value itself).
//
// Plain C++; main thread only.

#include "fondrel/UniChaine.h"

class Reglage;
class StepperModel;

class StepperModelDelegate {
public:
    virtual ~StepperModelDelegate() = default;
    virtual void stepperValueDidChange(StepperModel& modele) = 0;
};

class StepperModel {
public:
    StepperModel() = default;
    StepperModel(Reglage* reglage, int valeur) : monReglage(reglage), maValeur(valeur) {}

    // The edited setting (not owned).
    Reglage* reglage() const { return monReglage; }
    void setReglage(Reglage* reglage) { monReglage = reglage; }
    int stepperValue() const { return maValeur; }
    // Tells nobody.
    void setStepperValue(int valeur) { maValeur = valeur; }
    // Not owned; null: nobody is told.
    StepperModelDelegate* delegate() const { return monDelegate; }
    void setDelegate(StepperModelDelegate* delegate) { monDelegate = delegate; }

    // The stepper's side: a click sets the value and tells the delegate.
    int stepperBinding() const { return maValeur; }
    void setStepperBinding(int valeur);
    // The field's side: the value in decimal; a typed text of digits becomes the value (beyond the
    // largest 32-bit value, that value; an empty text, 0). Tells nobody.
    UniChaine textFieldBinding() const { return UniChaine::DepuisNombre(maValeur); }
    void setTextFieldBinding(const UniChaine& texte);

    // The value of a text of digits, as the field shows it (see setTextFieldBinding).
    static int ValeurDeTexte(const UniChaine& texte);

private:
    Reglage* monReglage = nullptr;
    int maValeur = 0;
    StepperModelDelegate* monDelegate = nullptr;
};
