/*
 * Feeds a pie of tenses from the corrector and answers hovering over it. pointeRemplie leaves each
 * slice the address of its prism, and texteBulle reads it back when eventFilter sees a tooltip
 * request on the pie. A pick made in the page enters through TarteTpProxy, and
 * selectionneDansControleur hands an index to the corrector.
 */
#include "correcteur/panneaux/web/StatistiquesTempsView.h"

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Statistiques.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/Prisme.h"
#include "vitrane/DCTarte.h"

#include <QHelpEvent>
#include <QToolTip>

TarteTpProxy::TarteTpProxy(StatistiquesTempsView* stats, QObject* parent)
    : QObject(parent), mesStats(stats) {}

void TarteTpProxy::setSelectedIndex(int index) {
    // The QPointer turns null once the panel is destroyed, so a late call is dropped.
    if (mesStats)
        mesStats->activerPointeDeTarte(index);
}

// Help balloon 44: "Affiche les pourcentages."
StatistiquesTempsView::StatistiquesTempsView(QWidget* parent)
    : PanneauTarteWeb(QStringLiteral("StatistiquesTemps.html"), 44, parent),
      monProxy(new TarteTpProxy(this, this)) {}

void StatistiquesTempsView::donneStats(StatsCategories& stats) const {
    ctrlCorrecteur()->DonneStatsTemps(stats);
}

plan_tarte::Options StatistiquesTempsView::options() const {
    plan_tarte::Options o;
    o.couleurs = plan_tarte::CouleursTemps();
    o.nomsToujours = true;
    return o;
}

void StatistiquesTempsView::selectionneDansControleur(int index) {
    if (ctrlCorrecteur())
        ctrlCorrecteur()->SelectionneTemps(index);
}

void StatistiquesTempsView::pointeRemplie(int index, const plan_tarte::Pointe& pointe) {
    // The slice keeps its tense for its tooltip.
    if (DCPointeDeTarte* p = tarte()->pretePointe(index))
        p->setUserdata(QVariant::fromValue(reinterpret_cast<quintptr>(pointe.filtre)));
}

QString StatistiquesTempsView::texteBulle(const QPointF& point) const {
    const DCPointeDeTarte* pointe = tarte() ? tarte()->pointeAtLocation(point) : nullptr;
    if (!pointe)
        return QString();
    // Stored as a quintptr, the address must be read back as that type; without user data it is 0
    // and the text is empty.
    const auto* temps = reinterpret_cast<const Prisme*>(pointe->userdata().value<quintptr>());
    return temps ? VersQString(temps->DonneAide()) : QString();
}

bool StatistiquesTempsView::eventFilter(QObject* objet, QEvent* evenement) {
    // The whole pie is the tooltip's area, whatever its size.
    if (objet == tarte() && evenement->type() == QEvent::ToolTip) {
        auto* aide = static_cast<QHelpEvent*>(evenement);
        const QString texte = texteBulle(aide->pos());
        if (texte.isEmpty()) {
            QToolTip::hideText();
            // Ignoring the event lets Qt offer it to the parent widget, even though the filter
            // returns true.
            evenement->ignore();
        } else {
            QToolTip::showText(aide->globalPos(), texte, tarte());
        }
        return true;
    }
    return PanneauTarteWeb::eventFilter(objet, evenement);
}
