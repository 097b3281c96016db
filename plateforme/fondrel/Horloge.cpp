/*
 * Reads the monotonic clock in seconds and scales it: 2.5 s at 60 units gives 150.
 */
#include "fondrel/Horloge.h"

#include <ctime>

double DonneTempsAbsolu(long unitesParSeconde) {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    double secondes = static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    return unitesParSeconde < 1 ? secondes : secondes * static_cast<double>(unitesParSeconde);
}
