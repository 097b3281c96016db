#pragma once

// The table-cell family of title-and-summary rows: delegates that draw the row's "TR…" strings
// themselves (icon, title, count at the right of the title line, summary of several lines with its
// source at the end of the last one). The variants differ by their inset, layout and drawing only.
//
// Main thread.

#include "recherche/DispositionCellules.h"
#include "recherche/ValeursCellules.h"

#include <QStyledItemDelegate>

class QuilTitreEtResumayCell : public QStyledItemDelegate {
    Q_OBJECT
    Q_PROPERTY(int nombreLignesResume READ DonneNombreLignesResume WRITE MetsNombreLignesResume)
    Q_PROPERTY(bool highlightSsiFirstResponder READ DonneHighlightSsiFirstResponder WRITE MetsHighlightSsiFirstResponder)

public:
    // The strings of one row, as the cell draws them.
    struct Valeurs {
        QPixmap icone;
        TexteAttribue titre, resumay, source, cardinalitay;
        bool indicateur = false;
    };

    explicit QuilTitreEtResumayCell(QObject* parent = nullptr);

    int DonneNombreLignesResume() const { return monNombreLignesResume; }
    void MetsNombreLignesResume(int n) { monNombreLignesResume = n; }
    bool DonneHighlightSsiFirstResponder() const { return monHighlightSsiFirstResponder; }
    void MetsHighlightSsiFirstResponder(bool ssi) { monHighlightSsiFirstResponder = ssi; }

    static Valeurs LisValeurs(const QModelIndex& index);
    // The title followed by ", " (in the attributes of the count's first character) and the count.
    static TexteAttribue DonneTitreAvecCardinalitay(const Valeurs& valeurs);

    virtual eVarianteTitreEtResumay DonneVariante() const { return kVarianteBase; }
    // The layout of a row drawn in `cadre` of a viewport `largeurVue` wide.
    virtual DispositionTitreEtResumay Dispose(const Valeurs& valeurs, const QRectF& cadre, double largeurVue) const;

    void paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // In-place editing of the title.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editeur, const QModelIndex& index) const override;
    void setModelData(QWidget* editeur, QAbstractItemModel* modele, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editeur, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    // Draws the strings (already in their selected form when the row shows it).
    virtual void DessineInterieur(QPainter& peintre, const Valeurs& valeurs, const QRectF& cadre,
                                  double largeurVue, const QColor& couleurTexte) const;

private:
    int monNombreLignesResume = 1;
    bool monHighlightSsiFirstResponder = false;
};

class QuilTitreEtResumaySemiCompactCell : public QuilTitreEtResumayCell {
    Q_OBJECT
public:
    using QuilTitreEtResumayCell::QuilTitreEtResumayCell;
    eVarianteTitreEtResumay DonneVariante() const override { return kVarianteSemiCompacte; }
    DispositionTitreEtResumay Dispose(const Valeurs& valeurs, const QRectF& cadre, double largeurVue) const override;

protected:
    void DessineInterieur(QPainter& peintre, const Valeurs& valeurs, const QRectF& cadre, double largeurVue,
                          const QColor& couleurTexte) const override;
};

class QuilTitreEtResumayCompactCell : public QuilTitreEtResumayCell {
    Q_OBJECT
public:
    using QuilTitreEtResumayCell::QuilTitreEtResumayCell;
    eVarianteTitreEtResumay DonneVariante() const override { return kVarianteCompacte; }
    DispositionTitreEtResumay Dispose(const Valeurs& valeurs, const QRectF& cadre, double largeurVue) const override;

protected:
    void DessineInterieur(QPainter& peintre, const Valeurs& valeurs, const QRectF& cadre, double largeurVue,
                          const QColor& couleurTexte) const override;
};

class QuilTitreCell : public QuilTitreEtResumayCell {
    Q_OBJECT
public:
    using QuilTitreEtResumayCell::QuilTitreEtResumayCell;
    eVarianteTitreEtResumay DonneVariante() const override { return kVarianteTitre; }
    DispositionTitreEtResumay Dispose(const Valeurs& valeurs, const QRectF& cadre, double largeurVue) const override;

protected:
    void DessineInterieur(QPainter& peintre, const Valeurs& valeurs, const QRectF& cadre, double largeurVue,
                          const QColor& couleurTexte) const override;
};

class QuilTitreEtResumayOutlineCell : public QuilTitreEtResumayCell {
    Q_OBJECT
public:
    using QuilTitreEtResumayCell::QuilTitreEtResumayCell;
    eVarianteTitreEtResumay DonneVariante() const override { return kVarianteOutline; }
};
