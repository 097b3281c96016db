#include "preferences/DesactivableTextField.h"

#include <QEvent>

DesactivableTextField::DesactivableTextField(QWidget* parent) : ChampTexte(parent) {
    MetsEditable(false);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void DesactivableTextField::changeEvent(QEvent* evenement) {
    // The state's colour, from the palette: a colour set on the whole field gives way to it.
    if (evenement->type() == QEvent::EnabledChange && EstEtiquette() && ACouleurTexte())
        MetsCouleurTexte(QColor());
    ChampTexte::changeEvent(evenement);
}
