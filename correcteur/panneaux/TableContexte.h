#pragma once

// ModeleContexte: the rows of the table that shows, for the words prism and the free search, each
// occurrence with its context: the text before the word (right-aligned, cut at its start), the word
// (centred) and the text after it (left-aligned, cut at its end), so that the occurrences line up under
// one another. Row i is the i-th visible child of the list's root; the model owns nothing and reads the
// root again at each reset. It is also the table's data source for copy: the rows as plain text.
//
// Main thread only.

#include "correcteur/panneaux/ColonnesContexte.h"
#include "fondation/qt/QuilTableView.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <QAbstractTableModel>

class ElementLDD;

class ModeleContexte : public QAbstractTableModel, public QuilTableViewDataSource {
    Q_OBJECT

public:
    enum eColonne : int { kContexteGauche = 0, kTexte = 1, kContexteDroit = 2, kNombreColonnes = 3 };
    // The columns' identifiers, in column order.
    static const char* Identifiant(int colonne);

    explicit ModeleContexte(QObject* parent = nullptr);

    // The root whose visible children are the rows (null: no rows); the model is reset.
    void MetsRacine(ElementLDD* racine);
    ElementLDD* racine() const { return maRacine; }
    // Fonts are multiplied by the text size.
    void MetsTextSizeMultiplier(double facteur);
    double textSizeMultiplier() const { return monMultiplicateur; }

    // The element of a row; null out of range.
    ElementLDD* ElementDe(int rangee) const;
    // The three plain texts of a row (empty out of range).
    RangeeContexte TextesDe(int rangee) const;
    // A column's attributes at text size 1: the small system font, its alignment and its cut.
    static AttributsTexte AttributsColonne(int colonne);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display: the column's text in its attributes at the text size; tool tip: the plain text.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Copy: the rows' texts joined by tabs; nothing is written for an empty text.
    bool tableViewWriteRowsToPasteboard(QuilTableView& table, const std::vector<int>& rangees,
                                        QMimeData& donnees) override;

private:
    ElementLDD* maRacine = nullptr;
    int monNombre = 0;
    double monMultiplicateur = 1.0;
};
