#pragma once

// The case-count badge as the cells of the shared lists see it. The badge itself belongs to the
// corrector's side panels; a cell is given one when it is made.

#include "fondation/TaillesControle.h"

#include <QColor>

#include <cstdint>
#include <optional>

class QWidget;

class IVueCelluleNbCas {
public:
    virtual ~IVueCelluleNbCas() = default;

    virtual QWidget* DonneVue() = 0;
    virtual void MetsControlSize(eTailleControle taille) = 0;
    virtual void MetsRetroactionMouseOver(bool retroaction) = 0;
    virtual void MetsTextSizeMultiplier(double facteur) = 0;
    // No count: the badge is empty.
    virtual void MetsNbCas(std::optional<std::int64_t> nbCas) = 0;
    virtual std::optional<std::int64_t> DonneNbCas() const = 0;
    virtual void MetsCouleur(const QColor& couleur) = 0;
};
