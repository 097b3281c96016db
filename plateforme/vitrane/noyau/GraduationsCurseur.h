#pragma once

// The scale of a slider that stops only on its tick marks: its positions are the indexes of the
// marks, spread evenly from the minimum to the maximum of the setting. Plain C++, shared by the
// slider and by the layouts that place it.

// The setting's value at a tick index (`graduations` marks; none: the position is the value).
int DonneValeurGraduation(int position, int minimum, int maximum, int graduations);
// The tick index nearest to a value (the value itself, clamped, without marks).
int DonnePositionGraduation(int valeur, int minimum, int maximum, int graduations);
// A double click on a slider sets it to the middle of its range.
int DonneMilieuCurseur(int minimum, int maximum);
