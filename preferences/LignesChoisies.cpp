/*
 * Turns a view's cell selection into row numbers and back, so that callers deal in whole rows
 * whatever cells are selected.
 */
#include "preferences/LignesChoisies.h"

#include <QItemSelectionModel>

#include <algorithm>

std::vector<int> LignesChoisies(const QAbstractItemView* vue) {
    std::vector<int> lignes;
    if (!vue || !vue->selectionModel())
        return lignes;
    for (const QModelIndex& index : vue->selectionModel()->selectedIndexes())
        lignes.push_back(index.row());
    // The indexes come one per selected cell in no set order, and unique drops only neighbouring
    // repeats, so the sort has to come first: 4, 1, 4 becomes 1, 4.
    std::sort(lignes.begin(), lignes.end());
    lignes.erase(std::unique(lignes.begin(), lignes.end()), lignes.end());
    return lignes;
}

void SelectionneLignes(QAbstractItemView* vue, const std::vector<int>& lignes) {
    if (!vue || !vue->selectionModel() || !vue->model())
        return;
    const QAbstractItemModel& modele = *vue->model();
    const int derniere = modele.columnCount() - 1;
    QItemSelection selection;
    for (int ligne : lignes)
        if (ligne >= 0 && ligne < modele.rowCount() && derniere >= 0)
            selection.select(modele.index(ligne, 0), modele.index(ligne, derniere));
    vue->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}
