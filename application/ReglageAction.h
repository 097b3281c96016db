#pragma once

// ReglageAction: a settings node shown as an action button ("Supprimer les données de navigation").
// It holds no value: the value operations throw the integer −1 as on every node without one. It
// carries an action name that the preferences window dispatches on, an integer and a second text for
// the action's own use.

#include "fondrel/Reglage.h"

#include <functional>

class QWidget;

class ReglageAction : public Reglage {
public:
    ReglageAction(eTypeReglage type, const UniChaine& libelle, Reglage* parent, const UniChaine& description,
                  const UniChaine& nomAction, int entier = 0, const UniChaine& texteAction = UniChaine(),
                  unsigned drapeaux = 0);

    // Kind, texts, impact, flags and the action's fields; no parent, no children.
    std::unique_ptr<Reglage> Clone() const override;

    const UniChaine& DonneNomAction() const { return monNomAction; }
    const UniChaine& DonneTexteAction() const { return monTexteAction; }
    int DonneEntierAction() const { return monEntier; }

protected:
    ReglageAction(const ReglageAction&) = default;

private:
    UniChaine monNomAction;
    int monEntier;
    UniChaine monTexteAction;
};

// The actions of the settings nodes reach the application shell through one observer: the preferences
// window publishes the action's name with the window the question must show over (null: none), the
// shell asks its question (clear the navigation data, the correction states). Main thread only.
using ObservateurActionsReglages = std::function<void(const UniChaine& action, QWidget* fenetre)>;
// Installs the observer (an empty one removes it).
void MetsObservateurActionsReglages(ObservateurActionsReglages observateur);
// Hands the action to the observer; false when there is none.
bool PublieActionReglages(const UniChaine& action, QWidget* fenetre = nullptr);
