#pragma once

// The rows of a list or table view that its selection covers, and a selection of whole rows: what the
// house panes' buttons act on.

#include <QAbstractItemView>

#include <vector>

// The rows with a selected cell, ascending, each once; none without a view.
std::vector<int> LignesChoisies(const QAbstractItemView* vue);
// Selects those rows (every column) alone; rows outside the model are skipped.
void SelectionneLignes(QAbstractItemView* vue, const std::vector<int>& lignes);
