#pragma once

// Alignment of two sequences: for each element of the second, the element of the first it matches,
// or -1. Matches keep the order of both sequences (they never cross) and form a longest common
// subsequence under the equality given. The common beginning and end are matched first, since most
// comparisons are of a text with a slightly edited copy of itself; the middle is aligned by an
// O((n + m) · d) difference search (d: the elements that differ) that gives up when its time budget is
// spent or when d grows into the thousands — then only the common beginning and end stay aligned.
//
// Forms: any two sequences compared by index; the characters of two texts; two lists of texts
// (CompareListeTUniChaines: equal texts). The clock is injected so that budgets can be exercised
// without waiting; an empty clock is the system's monotonic one. The sequences (texts, lists) must
// outlive the Synchro built over them.

#include "fondrel/UniChaine.h"

#include <functional>
#include <vector>

namespace sdd {
class ChaineN;
}

class Synchro {
public:
    // Seconds on any monotonic scale.
    using Horloge = std::function<double()>;
    using Egalite = std::function<bool(int i, int j)>;
    using CompareTextes = bool (*)(const UniChaine&, const UniChaine&);

    Synchro(int n, int m, Egalite egaux, double budgetSecondes, Horloge horloge = {});
    // The UTF-16 units of two texts.
    Synchro(const UniChaine& a, const UniChaine& b, double budgetSecondes, Horloge horloge = {});
    // The bytes of two texts.
    Synchro(const sdd::ChaineN& a, const sdd::ChaineN& b, double budgetSecondes, Horloge horloge = {});
    // Two lists of texts under `compare` (CompareListeTUniChaines: the same text).
    Synchro(const std::vector<UniChaine>& a, const std::vector<UniChaine>& b, CompareTextes compare,
            double budgetSecondes, Horloge horloge = {});

    static bool CompareListeTUniChaines(const UniChaine& a, const UniChaine& b);

    // For each element j of the second sequence, the index in the first of the element aligned with
    // it, or -1.
    std::vector<int> Synchronise() const;

private:
    int monN;
    int monM;
    Egalite mesEgaux;
    double monBudget;
    Horloge monHorloge;
};
