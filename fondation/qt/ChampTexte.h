#pragma once

// A one-line text label holding an attributed text, as the cells of the lists show their titles.
//
// Runs without a font take the widget's font; runs without a colour take the field's text colour
// (the palette's when none is set, greyed while the field is disabled). A text whose first
// paragraph truncates (head, tail or middle) is cut with "…" to fit the width; other texts are
// drawn as they are on one line, clipped.

#include "vitrane/noyau/TexteAttribue.h"

#include <QColor>
#include <QWidget>

#include <memory>
#include <optional>

class QTextDocument;

class ChampTexte : public QWidget {
    Q_OBJECT

public:
    explicit ChampTexte(QWidget* parent = nullptr);
    ~ChampTexte() override;

    // A plain string: one run without attributes.
    void MetsTexte(const UniChaine& texte);
    void MetsTexteAttribue(const TexteAttribue& texte);
    const TexteAttribue& DonneTexteAttribue() const { return monTexte; }
    const UniChaine& DonneTexte() const { return monTexte.DonneTexte(); }

    // The colour of the whole text: it replaces the colours of the runs until the next text. An
    // invalid colour goes back to the palette's.
    void MetsCouleurTexte(const QColor& couleur);
    QColor DonneCouleurTexte() const;
    bool ACouleurTexte() const { return maCouleur.isValid(); }

    // Whether the owner lets the user edit the text (the lists open their editor over the field).
    void MetsEditable(bool editable) { monEditable = editable; }
    bool EstEditable() const { return monEditable; }

    // The text drawn at a width (the whole text when it fits or does not truncate).
    TexteAttribue DonneTexteAffiche(double largeur) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    std::unique_ptr<QTextDocument> DonneDocument(const TexteAttribue& texte) const;
    double DonneLargeurNaturelle(const TexteAttribue& texte) const;

    TexteAttribue monTexte;
    // The size hint, kept until the text or the font changes (columns of labels ask it often).
    mutable std::optional<QSize> maTailleIdeale;
    QColor maCouleur;
    bool monEditable = false;
};
