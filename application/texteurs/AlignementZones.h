#pragma once

// The time limits of the search that follows a document zone when the host's text is read again
// (the alignment itself is Synchro's).
//
// Times are ticks of 1/60 s. The clock is injected so that the limits can be exercised without
// waiting; an empty clock is the system's (DonneTempsAbsolu).

#include <functional>
#include <vector>

using HorlogeTicks = std::function<double()>;

struct LimitesResynchro {
    HorlogeTicks horloge;               // empty: the system's clock
    double dureeRecherche = 300;        // the whole search for the zone's ends (5 s)
    double dureeAlignement = 1.66 * 60; // one alignment of two sequences
};

// The clock of the limits, or the system's.
double LisHorloge(const HorlogeTicks& horloge);
