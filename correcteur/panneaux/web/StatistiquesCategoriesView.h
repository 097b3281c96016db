#pragma once

// StatistiquesCategoriesView: the words of the text by grammatical category, as a pie and a legend page
// ("StatistiquesCategories.html"). By default only the frequent categories make the pie (the rows that
// the controller counts, which the categories prism lists first); the page's links show all of them and
// back. Percentages are shares of the categories in the pie.
//
// TarteProxy is the page's only way into the panel ("correcteur" on the page's web channel): a row
// picked, all the categories, the frequent ones only.
//
// Main thread only.

#include "correcteur/panneaux/web/PanneauTarteWeb.h"

#include <QObject>
#include <QPointer>

class StatistiquesCategoriesView;

class TarteProxy : public QObject {
    Q_OBJECT
public:
    explicit TarteProxy(StatistiquesCategoriesView* stats, QObject* parent = nullptr);
    void setStatistiquesCategoriesView(StatistiquesCategoriesView* stats) { mesStats = stats; }

    Q_INVOKABLE void setSelectedIndex(int index);
    Q_INVOKABLE void afficherToutesLesCategories();
    Q_INVOKABLE void cacherLesCategoriesRares();

private:
    QPointer<StatistiquesCategoriesView> mesStats;
};

class StatistiquesCategoriesView : public PanneauTarteWeb {
    Q_OBJECT
public:
    explicit StatistiquesCategoriesView(QWidget* parent = nullptr);

    // Every category makes the pie (their slices lose their names), or only the frequent ones.
    void afficherToutesLesCategories();
    void cacherLesCategoriesRares();
    bool toutesLesCategories() const { return monAfficherToutes; }

    // The details language changed: the chosen category is sent again (its index counts only the
    // categories of that language).
    void langueAChange() override;

    TarteProxy* tarteProxy() const { return monProxy; }

protected:
    void donneStats(StatsCategories& stats) const override;
    plan_tarte::Options options() const override;
    void selectionneDansControleur(int index) override;
    bool pageAvecDansTarte() const override { return true; }
    void appelsSupplementaires() override;
    QObject* proxy() override { return monProxy; }

private:
    TarteProxy* monProxy;
    bool monAfficherToutes = false;
};
