/*
 * Shows the results of a correction as four lines of text, and a gauge beside a list of five
 * levels. A refresh takes the statistics from the corrector, keeps the score and the level, sets
 * the height of the bar and colours the current level. The score is kept so that the bar can be
 * placed again on a resize without asking the corrector. Each list cell stores its level number,
 * which serves both to fetch its texts and to report a double click.
 */
#include "correcteur/panneaux/StatistiquesPerformancesView.h"

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Statistiques.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/DCRectangleArrierePlan.h"
#include "vitrane/FontesNommees.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kNombreNiveaux = 5;
// Shared by the list's rows and the gauge, so that both come to 5 × 22 + 4 = 114 pixels and stay
// level with each other.
constexpr int kHauteurNiveau = 22;

} // namespace

StatistiquesPerformancesView::StatistiquesPerformancesView(QWidget* parent) : PanneauDetails(parent) {
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(12, 12, 12, 12);
    colonne->setSpacing(6);
    const QFont titres = FonteAvecNom(UniChaine::DepuisUTF8("HelveticaNeue"), 0, 14.0);
    champTitreResultats = new QLabel(this);
    champTitreResultats->setFont(titres);
    colonne->addWidget(champTitreResultats);
    // A reference to the pointer, so that each new label is stored in the array itself.
    for (QLabel*& texte : mesTextes) {
        texte = new QLabel(this);
        texte->setTextInteractionFlags(Qt::TextSelectableByMouse);
        colonne->addWidget(texte);
    }
    colonne->addSpacing(12);
    champTitreQuillanometre = new QLabel(this);
    champTitreQuillanometre->setFont(titres);
    colonne->addWidget(champTitreQuillanometre);

    auto* echelle = new QHBoxLayout;
    echelle->setSpacing(10);
    monMetreFond = new DCRectangleArrierePlan(this);
    monMetreFond->setFillColor(Qt::white);
    monMetreFond->setCornerRadius(0);
    monMetreFond->setFixedSize(24, kNombreNiveaux * kHauteurNiveau + 4);
    monMetreFond->installEventFilter(this);
    // Child of the gauge and in no layout: its position is relative to the gauge and is set by
    // ajusteQuillanometre alone.
    monQuillanometre = new DCRectangleArrierePlan(monMetreFond);
    monQuillanometre->setFillColor(QColor(180, 212, 240));
    monQuillanometre->setCornerRadius(0);
    monQuillanometre->setBorderWidth(0);
    echelle->addWidget(monMetreFond);

    maFonteNiveaux = FonteAvecNom(UniChaine::DepuisUTF8("HelveticaNeue"), 0, 12.0);
    mesNiveaux = new QListWidget(this);
    mesNiveaux->setSelectionMode(QAbstractItemView::NoSelection);
    mesNiveaux->setFocusPolicy(Qt::NoFocus);
    mesNiveaux->setFrameShape(QFrame::NoFrame);
    mesNiveaux->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mesNiveaux->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mesNiveaux->setFixedHeight(kNombreNiveaux * kHauteurNiveau + 4);
    mesNiveaux->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
    for (int rangee = 0; rangee < kNombreNiveaux; ++rangee) {
        auto* cellule = new QListWidgetItem(mesNiveaux);
        // Numbers run downwards from 5 on the top row to 1 on the bottom one, so a higher level
        // sits where the bar rises to.
        cellule->setData(Qt::UserRole, kNombreNiveaux - rangee);
        cellule->setFont(maFonteNiveaux);
        cellule->setForeground(Qt::black);
        cellule->setSizeHint(QSize(0, kHauteurNiveau));
    }
    // An item view receives its mouse events on its viewport, so a filter on the list itself would
    // not see the double clicks.
    mesNiveaux->viewport()->installEventFilter(this);
    echelle->addWidget(mesNiveaux, 1);
    colonne->addLayout(echelle);
    colonne->addStretch(1);
    // Comes after the cells are made, since it reads the level number from each of them.
    construisTextes();
    ajusteQuillanometre();
}

StatistiquesPerformancesView::~StatistiquesPerformancesView() = default;

void StatistiquesPerformancesView::construisTextes() {
    champTitreResultats->setText(VersQString(_Tr("Résultats")));
    champTitreQuillanometre->setText(VersQString(_Tr("Niveau")));
    for (int rangee = 0; rangee < mesNiveaux->count(); ++rangee) {
        QListWidgetItem* cellule = mesNiveaux->item(rangee);
        const int niveau = cellule->data(Qt::UserRole).toInt();
        cellule->setText(VersQString(statistiques::DonneNomNiveau(niveau)));
        cellule->setToolTip(VersQString(CtrlCorrecteurImpl::DonneDefinitionNiveau(niveau)));
    }
}

// The filter is installed on the gauge before the bar is created, hence the null test.
void StatistiquesPerformancesView::ajusteQuillanometre() {
    // The bar rises from the bottom of the gauge, 2 points inside its edges.
    if (!monQuillanometre)
        return;
    const QRect fond = monMetreFond->rect();
    // Scores outside 0 to 1 are held at the ends, so the bar cannot leave the gauge.
    const double score = std::clamp(monScore, 0.0, 1.0);
    const int hauteur = static_cast<int>(std::lround((fond.height() - 4) * score));
    // For a gauge 114 high and a score of 0.5, the height is 55 and the top is at 114 − 2 − 55 =
    // 57, so the bar ends at 112, 2 above the lower edge. A score of 1 gives 110 from the top at
    // 2.
    monQuillanometre->setGeometry(2, fond.height() - 2 - hauteur, std::max(0, fond.width() - 4), hauteur);
}

// Without a controller, the default values of the statistics are shown in place of the earlier
// results.
void StatistiquesPerformancesView::rafraichirAffichage() {
    StatsPerformances stats;
    if (ctrlCorrecteur())
        ctrlCorrecteur()->DonneStatsPerformances(stats);
    // The order here decides which label gets which text.
    const UniChaine* textes[4] = {&stats.texteErreursMots, &stats.texteErreursCentMots,
                                  &stats.texteErreursPhrases, &stats.texteErreursParPhrase};
    for (int i = 0; i < 4; ++i)
        mesTextes[i]->setText(VersQString(*textes[i]));
    monScore = stats.score;
    monNiveau = stats.niveau;
    ajusteQuillanometre();
    for (int rangee = 0; rangee < mesNiveaux->count(); ++rangee) {
        QListWidgetItem* cellule = mesNiveaux->item(rangee);
        // Counting from the bottom gives the same number as the one stored in the cell: with 5
        // rows, level 4 is row 1. A level outside 1 to 5 matches no row.
        const bool courant = mesNiveaux->count() - rangee == monNiveau;
        // Every row is set again, so the level highlighted before returns to black.
        cellule->setForeground(courant ? CouleurNiveauCourant() : QColor(Qt::black));
    }
    PanneauDetails::rafraichirAffichage();
}

// Only the titles, level names and tooltips are rewritten here; the four result lines come from
// the statistics and are set in rafraichirAffichage.
void StatistiquesPerformancesView::langueAChange() {
    construisTextes();
    PanneauDetails::langueAChange();
}

void StatistiquesPerformancesView::clicSurNiveauStats(int niveau) {
    if (ctrlCorrecteur())
        ctrlCorrecteur()->CliqueSurNiveauStats(niveau);
}

// The gauge's filter is active before the list exists, so mesNiveaux is tested before its viewport
// is asked for.
bool StatistiquesPerformancesView::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == monMetreFond && evenement->type() == QEvent::Resize) {
        ajusteQuillanometre();
    } else if (mesNiveaux && objet == mesNiveaux->viewport() &&
               evenement->type() == QEvent::MouseButtonDblClick) {
        // Only a double click of the left button opens the dictionaries; a single click does nothing.
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        // itemAt gives null where there is no row, and nothing is then reported.
        if (souris->button() == Qt::LeftButton)
            if (QListWidgetItem* cellule = mesNiveaux->itemAt(souris->position().toPoint()))
                clicSurNiveauStats(cellule->data(Qt::UserRole).toInt());
        // The double click stops here whatever the button, so the list does not handle it as well.
        return true;
    }
    return PanneauDetails::eventFilter(objet, evenement);
}
