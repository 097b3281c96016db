#pragma once

// The colours of the application's lists, by index, shared by every window that draws rows, badges
// and list backgrounds.

#include <QColor>

// 0: the list background made much paler and nearly grey; 1 and 5: the list background itself; 2: a
// paler list background of the same hue; 3: a middle grey (the case-count badge's default fill); 4: a
// paler, softer list background. Any other index gives an invalid colour.
QColor donneCouleurListe(int index);
