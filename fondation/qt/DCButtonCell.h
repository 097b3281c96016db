#pragma once

// The cell of the settings panes' buttons (check boxes, radio buttons, pop-up buttons, steppers):
// all it keeps here is its control size, that is the system font of that size.

#include "fondation/TaillesControle.h"
#include "fondation/qt/PolicesQt.h"
#include "vitrane/FontesNommees.h"

#include <QWidget>

inline void MetsDCButtonCell(QWidget& bouton, eTailleControle taille = kTailleControlePetite) {
    QFont police = DonneFontInterface();
    police.setPointSizeF(DonneTaillePoliceSysteme(taille));
    bouton.setFont(police);
}
