// The table of the list of detections that shows each occurrence of the words prism and of the free
// search with its context: its set-up, its refresh and its column widths.

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/ElementLDD.h"
#include "correcteur/panneaux/CelluleCorr.h"
#include "correcteur/panneaux/ColonnesContexte.h"
#include "correcteur/panneaux/DetectionsView.h"
#include "correcteur/panneaux/TableContexte.h"
#include "correcteur/panneaux/TableViewCorr.h"
#include "fondation/qt/PolicesQt.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLayout>

#include <cmath>

// Builds the table once, inside the layout that maVueDetectionsAvecContexte must already have. The
// refresh and the width computation use the table and its model without a null check, so this has
// to run before either of them.
void DetectionsView::construisTableContexte() {
    maTableDetectionsAvecContexte = new TableViewCorr;
    maTableDetectionsAvecContexte->setObjectName(QStringLiteral("tableDetectionsAvecContexte"));
    maTableDetectionsAvecContexte->awakeFromNib();
    // One object serves both as the Qt model and as the table's own data source, so a new root
    // given to it reaches both.
    monModeleContexte = new ModeleContexte(this);
    maTableDetectionsAvecContexte->setModel(monModeleContexte);
    maTableDetectionsAvecContexte->MetsDataSource(monModeleContexte);
    for (int colonne = 0; colonne < ModeleContexte::kNombreColonnes; ++colonne)
        maTableDetectionsAvecContexte->setItemDelegateForColumn(
            colonne, new CelluleCorr(3, 3, 1, maTableDetectionsAvecContexte));
    // Fixed stops the user from dragging the columns but still lets setColumnWidth act, so
    // ajusteLargeurColonnes keeps control of the widths.
    maTableDetectionsAvecContexte->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    maTableDetectionsAvecContexte->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    maTableDetectionsAvecContexte->horizontalHeader()->hide();
    maTableDetectionsAvecContexte->verticalHeader()->hide();
    maTableDetectionsAvecContexte->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    maTableDetectionsAvecContexte->setSelectionBehavior(QAbstractItemView::SelectRows);
    maTableDetectionsAvecContexte->setSelectionMode(QAbstractItemView::ExtendedSelection);
    maTableDetectionsAvecContexte->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    maTableDetectionsAvecContexte->setShowGrid(false);
    // Taken before scaling: each refresh multiplies this base, not the current height, so repeated
    // refreshes do not compound. A base of 30 gives 45 at 1.5, and 30 again at 1.
    maHauteurRangeeContexte = maTableDetectionsAvecContexte->verticalHeader()->defaultSectionSize();
    maVueDetectionsAvecContexte->layout()->addWidget(maTableDetectionsAvecContexte);
    // The focus given to the table's place goes to the table.
    maVueDetectionsAvecContexte->setFocusProxy(maTableDetectionsAvecContexte);
}

// Scales the model, cells and rows first, then changes the root, puts the selection back and fits
// the columns last, since their widths are measured on the new rows.
void DetectionsView::rafraichisDetectionsAvecContexte() {
    CtrlCorrecteurImpl* controleur = ctrlCorrecteur();
    // Without a controller, or outside the words prism, the model gets a null root below instead
    // of the list's tree.
    const bool prisme = controleur && controleur->EstPrismeDeMots();
    const double facteur = textSizeMultiplier();
    monModeleContexte->MetsTextSizeMultiplier(facteur);
    for (int colonne = 0; colonne < ModeleContexte::kNombreColonnes; ++colonne)
        if (auto* cellule =
                qobject_cast<CelluleCorr*>(maTableDetectionsAvecContexte->itemDelegateForColumn(colonne)))
            cellule->setTextSizeMultiplier(static_cast<float>(facteur));
    maTableDetectionsAvecContexte->verticalHeader()->setDefaultSectionSize(
        static_cast<int>(std::lround(maHauteurRangeeContexte * facteur)));
    // The widths read the rows of the new root. The selected rows and the current one stay as they
    // were, by index, across the reset.
    const bool ignore = ignoreChgmtSel;
    // The previous value is put back at the end rather than false, so a caller that had already
    // set the flag keeps it set.
    ignoreChgmtSel = true;
    QItemSelectionModel& selection = *maTableDetectionsAvecContexte->selectionModel();
    // These indexes are stale once the root changes; only their row numbers are read afterwards.
    const QModelIndexList selectionnees = selection.selectedRows(0);
    const int courante = selection.currentIndex().row();
    monModeleContexte->MetsRacine(prisme ? maRacine : nullptr);
    QItemSelection retrouvee;
    // Rows past the new end are dropped: with rows 2 and 7 selected and five rows left, only row 2
    // comes back.
    for (const QModelIndex& index : selectionnees)
        if (index.row() < monModeleContexte->rowCount())
            retrouvee.select(monModeleContexte->index(index.row(), 0),
                             monModeleContexte->index(index.row(), ModeleContexte::kNombreColonnes - 1));
    // The rows are gathered first and selected in a single call, so the selection changes once
    // instead of row by row.
    if (!retrouvee.isEmpty())
        selection.select(retrouvee, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current row without altering the selection just restored. The row is -1
    // when there was no current index.
    if (courante >= 0 && courante < monModeleContexte->rowCount())
        selection.setCurrentIndex(monModeleContexte->index(courante, 0), QItemSelectionModel::NoUpdate);
    ignoreChgmtSel = ignore;
    ajusteLargeurColonnes();
}

// Measures the middle text of every row, shown or scrolled away, so the cost grows with the number
// of rows. The text size factor is passed on separately.
void DetectionsView::ajusteLargeurColonnes() {
    const QFont police = VersQFont(*ModeleContexte::AttributsColonne(ModeleContexte::kTexte).police);
    const QFontMetricsF mesure(police);
    std::vector<double> largeurs;
    for (int rangee = 0; rangee < monModeleContexte->rowCount(); ++rangee)
        largeurs.push_back(mesure.horizontalAdvance(
            VersQString(monModeleContexte->TextesDe(rangee)[ModeleContexte::kTexte])));
    const LargeursColonnesContexte l = CalculeLargeursColonnesContexte(
        largeurs, textSizeMultiplier(), maTableDetectionsAvecContexte->viewport()->width());
    // Kept before rounding, so largeurMinColCentre() can differ by a fraction from the width the
    // column gets.
    maLargeurMinColCentre = l.centre;
    QTableView& table = *maTableDetectionsAvecContexte;
    // The sides round down and never go below 0, while the middle rounds up so that rounding does
    // not clip its text: 100.7 and 80.2 give 100, 81 and 100.
    const int cote = std::max(0, static_cast<int>(std::floor(l.cote)));
    table.setColumnWidth(ModeleContexte::kContexteGauche, cote);
    table.setColumnWidth(ModeleContexte::kTexte, static_cast<int>(std::ceil(l.centre)));
    table.setColumnWidth(ModeleContexte::kContexteDroit, cote);
}
