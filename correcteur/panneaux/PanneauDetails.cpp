/*
 * Gives details panels their default reactions: a refresh or language change merely repaints,
 * display takes the keyboard focus before the base class is told, and a clicked link goes to the
 * controller, if set.
 */
#include "correcteur/panneaux/PanneauDetails.h"

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "fondrel/qt/ConversionsQt.h"

PanneauDetails::PanneauDetails(QWidget* parent) : DCPanneauGlissant(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

PanneauDetails::~PanneauDetails() = default;

void PanneauDetails::rafraichirAffichage() {
    update();
}

void PanneauDetails::langueAChange() {
    update();
}

void PanneauDetails::panneauEstAffichay() {
    setFocus(Qt::OtherFocusReason);
    DCPanneauGlissant::panneauEstAffichay();
}

void PanneauDetails::lienCliquay(const QString& lien) {
    if (monCtrlCorrecteur)
        monCtrlCorrecteur->TraiteLienDetails(DepuisQString(lien));
}
