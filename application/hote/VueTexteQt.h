#pragma once

// VueTexteQt: the text view of one of the program's documents as its text host sees it, over a
// QTextEdit (or a widget derived from it). It gives the host to the registry as soon as it exists,
// tells the host about every change of the text, and takes the view away from the host when the
// widget goes.
//
// The text handed to the host is the document's raw text with paragraph separators as line feeds
// (one unit each, so positions stay those of the widget's cursors); no-break spaces are kept.

#include "application/requetes/HoteTexteDocument.h"

#include <QObject>
#include <QPointer>

#include <QTextEdit>

class VueTexteQt final : public QObject, public IVueTexteDocument {
    Q_OBJECT

public:
    // Neither is owned; the host must outlive this object.
    VueTexteQt(QTextEdit* edition, HoteTexteDocument* hote, QObject* parent = nullptr);
    ~VueTexteQt() override;

    QTextEdit* DonneEdition() const { return monEdition; }

    UniChaine DonneTexte() const override;
    void DonneSelection(std::int32_t& position, std::int32_t& longueur) const override;
    void Selectionne(std::int32_t debut, std::int32_t fin) override;
    bool PermetRemplacement(std::int32_t debut, std::int32_t fin, const UniChaine& texte) override;
    void Remplace(std::int32_t debut, std::int32_t fin, const UniChaine& texte) override;
    void CasseRegroupementAnnulation() override { monGroupeOuvert = false; }
    void RendSelectionVisible(int marge) override;
    void ActiveFenetre() override;
    void PlaceFenetreSous(QWidget* fenetreDessus) override;

private:
    std::int32_t DonneLongueur() const;

    QPointer<QTextEdit> monEdition;
    HoteTexteDocument* monHote;
    bool monGroupeOuvert = false;
};
