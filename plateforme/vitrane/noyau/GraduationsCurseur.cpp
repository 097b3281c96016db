/*
 * Maps tick indexes to setting values and back through one even step, the span divided by the
 * number of marks less one.
 */
#include "vitrane/noyau/GraduationsCurseur.h"

#include <algorithm>
#include <cmath>

int DonneValeurGraduation(int position, int minimum, int maximum, int graduations) {
    maximum = std::max(minimum, maximum);
    if (graduations <= 0)
        return position;
    if (graduations == 1)
        return minimum + (maximum - minimum) / 2;
    const double pas = static_cast<double>(maximum - minimum) / (graduations - 1);
    // From 0 to 100 with 4 marks the step is 33.33, so index 2 gives 67.
    return minimum + static_cast<int>(std::lround(position * pas));
}

int DonnePositionGraduation(int valeur, int minimum, int maximum, int graduations) {
    maximum = std::max(minimum, maximum);
    valeur = std::clamp(valeur, minimum, maximum);
    if (graduations <= 0)
        return valeur;
    // One mark has only index 0, and a zero span would make the step a zero divisor below.
    if (graduations == 1 || maximum == minimum)
        return 0;
    const double pas = static_cast<double>(maximum - minimum) / (graduations - 1);
    return static_cast<int>(std::lround((valeur - minimum) / pas));
}

int DonneMilieuCurseur(int minimum, int maximum) {
    // From the minimum: half the span alone would fall below a minimum above 0.
    return minimum + (maximum - minimum) / 2;
}
