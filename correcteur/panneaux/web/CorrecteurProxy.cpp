/*
 * Passes a pick made in the page to the histogram, then to the panel.
 */
#include "correcteur/panneaux/web/CorrecteurProxy.h"

#include "correcteur/panneaux/web/StatistiquesErreursView.h"
#include "vitrane/DCHistogramme.h"

#include <climits>
#include <cmath>

void CorrecteurProxy::ClicSurBoutonSurligneErrStats(double index) {
    if (!mesStats || !monHistogramme || !std::isfinite(index) || index < 0 || index > INT_MAX)
        return;
    // The bar comes first: the panel is handed only the histogram.
    monHistogramme->setClickedBar(static_cast<int>(index));
    mesStats->clicSurBoutonSurligneErrStats(monHistogramme);
}
