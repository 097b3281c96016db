#pragma once

// Alignment of two sequences of sentences (or of anything compared by index), and the time limits of
// the search that follows a document zone when the host's text is read again.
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

// For each element j of the second sequence (m elements), the index of the element of the first
// (n elements) aligned with it, or -1: a longest common subsequence under `egaux(i, j)`, indexes
// increasing in both sequences. The common beginning and end are matched first; the middle is
// aligned by an O((n + m) · d) difference search (d: the elements that differ) that gives up when
// `budget` ticks have passed or when d grows into the thousands; then only the common beginning and
// end stay aligned.
std::vector<int> AligneSequences(int n, int m, const std::function<bool(int i, int j)>& egaux,
                                 const HorlogeTicks& horloge, double budget);
