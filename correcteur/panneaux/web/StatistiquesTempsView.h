#pragma once

// StatistiquesTempsView: the verbs of the text by tense, as a pie and a legend page
// ("StatistiquesTemps.html"); every tense has its slice, whose tooltip is the tense's explanation.
// TarteTpProxy is the page's only way into the panel ("correcteur" on the page's web channel).
//
// Main thread only.

#include "correcteur/panneaux/web/PanneauTarteWeb.h"

#include <QObject>
#include <QPointer>

class StatistiquesTempsView;

class TarteTpProxy : public QObject {
    Q_OBJECT
public:
    explicit TarteTpProxy(StatistiquesTempsView* stats, QObject* parent = nullptr);
    void setStatistiquesTempsView(StatistiquesTempsView* stats) { mesStats = stats; }

    Q_INVOKABLE void setSelectedIndex(int index);

private:
    QPointer<StatistiquesTempsView> mesStats;
};

class StatistiquesTempsView : public PanneauTarteWeb {
    Q_OBJECT
public:
    explicit StatistiquesTempsView(QWidget* parent = nullptr);

    // The tooltip over a point of the pie (pie coordinates): the explanation of the tense under it;
    // empty over the pie's background.
    QString texteBulle(const QPointF& point) const;

    TarteTpProxy* tarteProxy() const { return monProxy; }

protected:
    void donneStats(StatsCategories& stats) const override;
    plan_tarte::Options options() const override;
    void selectionneDansControleur(int index) override;
    bool pageAvecDansTarte() const override { return false; }
    QObject* proxy() override { return monProxy; }
    void pointeRemplie(int index, const plan_tarte::Pointe& pointe) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    TarteTpProxy* monProxy;
};
