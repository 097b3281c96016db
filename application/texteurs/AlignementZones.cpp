/*
 * Reads the time afresh at each call, from either clock.
 */
#include "application/texteurs/AlignementZones.h"

#include "fondrel/Horloge.h"

double LisHorloge(const HorlogeTicks& horloge) {
    return horloge ? horloge() : DonneTempsAbsolu(60);
}
