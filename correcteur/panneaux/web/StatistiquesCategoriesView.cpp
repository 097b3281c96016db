/*
 * Supplies the pie panel with grammatical categories and lets the page switch between the frequent
 * ones and all of them. Page calls arrive at TarteProxy, which forwards them to the view;
 * monAfficherToutes then shapes both the rows requested and the plan's options at the next
 * refresh.
 */
#include "correcteur/panneaux/web/StatistiquesCategoriesView.h"

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Statistiques.h"
#include "correcteur/panneaux/web/PagePanneauDetails.h"
#include "fondrel/Valeur.h"

TarteProxy::TarteProxy(StatistiquesCategoriesView* stats, QObject* parent)
    : QObject(parent), mesStats(stats) {}

void TarteProxy::setSelectedIndex(int index) {
    // The QPointer turns null when the view is destroyed, so a late call from the page does
    // nothing.
    if (mesStats)
        mesStats->activerPointeDeTarte(index);
}

void TarteProxy::afficherToutesLesCategories() {
    if (mesStats)
        mesStats->afficherToutesLesCategories();
}

void TarteProxy::cacherLesCategoriesRares() {
    if (mesStats)
        mesStats->cacherLesCategoriesRares();
}

// Help balloon 42: "Affiche les pourcentages par rapport aux catégories affichées."
StatistiquesCategoriesView::StatistiquesCategoriesView(QWidget* parent)
    : PanneauTarteWeb(QStringLiteral("StatistiquesCategories.html"), 42, parent),
      monProxy(new TarteProxy(this, this)) {}

void StatistiquesCategoriesView::afficherToutesLesCategories() {
    // Asking for the state already shown costs no redraw.
    if (monAfficherToutes)
        return;
    monAfficherToutes = true;
    rafraichirAffichage();
}

void StatistiquesCategoriesView::cacherLesCategoriesRares() {
    if (!monAfficherToutes)
        return;
    monAfficherToutes = false;
    rafraichirAffichage();
}

void StatistiquesCategoriesView::langueAChange() {
    PanneauTarteWeb::langueAChange();
    renvoieSelection();
}

void StatistiquesCategoriesView::donneStats(StatsCategories& stats) const {
    // Needs a controller: nombreLignes and rafraichirAffichageInterne in the base class return
    // early without one.
    ctrlCorrecteur()->DonneStatsCategories(monAfficherToutes, stats);
}

plan_tarte::Options StatistiquesCategoriesView::options() const {
    // The percentage and selection fields are left alone, as the base refresh fills them in.
    plan_tarte::Options o;
    o.couleurs = plan_tarte::CouleursCategories();
    o.toutesLesCategories = monAfficherToutes;
    return o;
}

void StatistiquesCategoriesView::selectionneDansControleur(int index) {
    if (ctrlCorrecteur())
        ctrlCorrecteur()->SelectionneCategorie(index);
}

void StatistiquesCategoriesView::appelsSupplementaires() {
    UniChaine plus, moins;
    CtrlCorrecteurImpl::DonneChainesAutresCategories(plus, moins);
    page()->appelle(QStringLiteral("setChaineAfficherToutesCat"), {sdd::Valeur(plus)});
    page()->appelle(QStringLiteral("setChaineAfficherMoinsDeCat"), {sdd::Valeur(moins)});
}
