/*
 * Each constructor reduces its inputs to two lengths and an equality on indices, so Synchronise
 * never handles an element itself. Synchronise strips the common ends, searches the middle forward
 * by growing difference count d while saving the frontier after each step, then walks those saved
 * frontiers backwards to write the pairs. Pairs go straight into the result, so every early return
 * hands back a valid, possibly partial, alignment.
 */
#include "fondrel/Synchro.h"

#include "fondrel/ChaineN.h"
#include "fondrel/Horloge.h"

#include <algorithm>

namespace {

// Entries kept for the way back through the differences (64 MB).
constexpr long kTailleTracesMax = 1L << 24;

} // namespace

Synchro::Synchro(int n, int m, Egalite egaux, double budgetSecondes, Horloge horloge)
    : monN(n), monM(m), mesEgaux(std::move(egaux)), monBudget(budgetSecondes), monHorloge(std::move(horloge)) {}

Synchro::Synchro(const UniChaine& a, const UniChaine& b, double budgetSecondes, Horloge horloge)
    : Synchro(static_cast<int>(a.Longueur()), static_cast<int>(b.Longueur()),
              [va = a.Vue(), vb = b.Vue()](int i, int j) {
                  return va[static_cast<std::size_t>(i)] == vb[static_cast<std::size_t>(j)];
              },
              budgetSecondes, std::move(horloge)) {}

Synchro::Synchro(const sdd::ChaineN& a, const sdd::ChaineN& b, double budgetSecondes, Horloge horloge)
    : Synchro(static_cast<int>(a.Octets().size()), static_cast<int>(b.Octets().size()),
              [&a, &b](int i, int j) {
                  return a.Octets()[static_cast<std::size_t>(i)] == b.Octets()[static_cast<std::size_t>(j)];
              },
              budgetSecondes, std::move(horloge)) {}

Synchro::Synchro(const std::vector<UniChaine>& a, const std::vector<UniChaine>& b, CompareTextes compare,
                 double budgetSecondes, Horloge horloge)
    : Synchro(static_cast<int>(a.size()), static_cast<int>(b.size()),
              [&a, &b, compare](int i, int j) {
                  return compare(a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(j)]);
              },
              budgetSecondes, std::move(horloge)) {}

bool Synchro::CompareListeTUniChaines(const UniChaine& a, const UniChaine& b) {
    return a.Vue() == b.Vue();
}

std::vector<int> Synchro::Synchronise() const {
    const int n = monN, m = monM;
    const Egalite& egaux = mesEgaux;
    auto maintenant = [this] { return monHorloge ? monHorloge() : DonneTempsAbsolu(0); };
    std::vector<int> resultat(static_cast<std::size_t>(std::max(m, 0)), -1);
    if (n <= 0 || m <= 0)
        return resultat;
    const double depart = maintenant();

    // Common beginning and end: most re-readings change little.
    int prefixe = 0;
    while (prefixe < n && prefixe < m && egaux(prefixe, prefixe)) {
        resultat[static_cast<std::size_t>(prefixe)] = prefixe;
        ++prefixe;
    }
    int suffixe = 0;
    // Both bounds exclude what the prefix took, so no element is matched twice: for "aa" against
    // "aaa" the prefix takes 2, n - prefixe is 0 and the suffix stays empty.
    while (suffixe < n - prefixe && suffixe < m - prefixe && egaux(n - 1 - suffixe, m - 1 - suffixe)) {
        resultat[static_cast<std::size_t>(m - 1 - suffixe)] = n - 1 - suffixe;
        ++suffixe;
    }
    const int N = n - prefixe - suffixe;
    const int M = m - prefixe - suffixe;
    if (N == 0 || M == 0)
        return resultat;

    auto egauxMilieu = [&](int x, int y) { return egaux(prefixe + x, prefixe + y); };
    // Furthest x on each diagonal k = x - y; traces[d] keeps diagonals -d..d after step d.
    const int maximum = N + M;
    // Step d reads diagonals k - 1 and k + 1, so one spare cell is needed beyond -maximum and
    // maximum. The zeros matter too: step 0 reads V(1) and must start at x = 0.
    std::vector<int> v(static_cast<std::size_t>(2 * maximum + 3), 0);
    auto V = [&](int k) -> int& { return v[static_cast<std::size_t>(k + maximum + 1)]; };
    std::vector<std::vector<int>> traces;
    int dFinal = -1;
    long tailleTraces = 0;
    for (int d = 0; d <= maximum && dFinal < 0; ++d) {
        // Out of time, or of the memory that the way back needs: the middle stays unaligned.
        tailleTraces += 2L * d + 1;
        // Snapshots through step d hold (d + 1)² integers, so the limit lets d reach 4095 and
        // stops at 4096. The clock is read once per step, not per comparison.
        if (maintenant() - depart > monBudget || tailleTraces > kTailleTracesMax)
            return resultat;
        // Only diagonals of d's parity are written; their neighbours still hold step d - 1, which
        // is why one array updated in place is enough.
        for (int k = -d; k <= d; k += 2) {
            // Coming from k + 1 skips an element of the second sequence (x unchanged), coming from
            // k - 1 skips one of the first. The further-reaching neighbour wins; the outermost
            // diagonals have just one.
            int x = (k == -d || (k != d && V(k - 1) < V(k + 1))) ? V(k + 1) : V(k - 1) + 1;
            int y = x - k;
            while (x < N && y < M && egauxMilieu(x, y)) {
                ++x;
                ++y;
            }
            V(k) = x;
            if (x >= N && y >= M)
                dFinal = d;
        }
        traces.emplace_back(v.begin() + (maximum + 1 - d), v.begin() + (maximum + 1 + d + 1));
    }
    if (dFinal < 0)
        return resultat;

    // Back from the end: every diagonal move is a pair of equal elements.
    int x = N, y = M;
    // For "1ab" against "ab2", the search ends at d = 2. The walk first undoes the skip of "2",
    // then at d = 1 pairs b with b and a with a before reaching the skip of "1", giving {1, 2,
    // -1}.
    for (int d = dFinal; d > 0; --d) {
        const std::vector<int>& precedent = traces[static_cast<std::size_t>(d - 1)];
        auto P = [&](int k) { return precedent[static_cast<std::size_t>(k + d - 1)]; };
        const int k = x - y;
        // This must stay the same choice as in the forward search, ties included, or the walk
        // would leave the path that was really taken.
        const int kPrecedent = (k == -d || (k != d && P(k - 1) < P(k + 1))) ? k + 1 : k - 1;
        const int xPrecedent = P(kPrecedent);
        const int yPrecedent = xPrecedent - kPrecedent;
        while (x > xPrecedent && y > yPrecedent) {
            --x;
            --y;
            resultat[static_cast<std::size_t>(prefixe + y)] = prefixe + x;
        }
        x = xPrecedent;
        y = yPrecedent;
    }
    while (x > 0 && y > 0) {
        --x;
        --y;
        resultat[static_cast<std::size_t>(prefixe + y)] = prefixe + x;
    }
    return resultat;
}
