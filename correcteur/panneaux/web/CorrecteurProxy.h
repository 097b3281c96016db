#pragma once

// CorrecteurProxy: the one object the errors statistics legend page reaches (as "correcteur" on its web
// channel). A class picked in the legend acts exactly as a click on its bar in the histogram beside the
// page: the proxy makes that bar the clicked one and tells the panel.
//
// Main thread only.

#include "correcteur/panneaux/web/StatistiquesErreursView.h"
#include "vitrane/DCHistogramme.h"

#include <QObject>
#include <QPointer>

class CorrecteurProxy : public QObject {
    Q_OBJECT
public:
    explicit CorrecteurProxy(QObject* parent = nullptr) : QObject(parent) {}

    void setStatistiquesErreursView(StatistiquesErreursView* vue) { mesStats = vue; }
    void setHistogramme(DCHistogramme* histogramme) { monHistogramme = histogramme; }
    DCHistogramme* histogramme() const { return monHistogramme; }

    // The page's pick: the 0-based index of a class. A number that is no index (negative, fractional
    // part dropped, beyond the integers) is ignored; an index past the classes is ignored by the panel.
    Q_INVOKABLE void ClicSurBoutonSurligneErrStats(double index);

private:
    QPointer<StatistiquesErreursView> mesStats;
    QPointer<DCHistogramme> monHistogramme;
};
