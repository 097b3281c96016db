#pragma once

// DCBoutonLangue: a tab button, one of a row of tabs (the sections of a list, the languages of a
// settings page). It is checkable: the checked tab shows its title in the accent colour over a bar
// along its bottom edge. A dimmed tab (nothing behind it, such as a section without results) draws
// its title faded but stays clickable. Its font can be set by its row (rows shrink the font of every
// tab to make them fit), and its fitting width follows the title in that font.
//
// The tag is a number for the owner; tabs that stand for a language keep that language (eLangue) in
// it.
//
// Main thread only.

#include "fondrel/Langue.h"

#include <QAbstractButton>
#include <QColor>

#include <cstdint>

class DCBoutonLangue : public QAbstractButton {
    Q_OBJECT

public:
    // The accent colour of the checked tab.
    static QColor CouleurAccent() { return QColor(57, 126, 185); }
    // How much of its colour a dimmed title keeps.
    static constexpr double kOpaciteAttenuay = 0.4;

    explicit DCBoutonLangue(QWidget* parent = nullptr);
    explicit DCBoutonLangue(const QString& titre, QWidget* parent = nullptr);

    void setEstAttenuay(bool attenuay);
    bool estAttenuay() const { return monAttenuay; }

    void setTag(std::int64_t tag) { monTag = tag; }
    std::int64_t tag() const { return monTag; }
    void setLangue(eLangue langue) { monTag = static_cast<std::int64_t>(langue); }
    eLangue langue() const { return static_cast<eLangue>(monTag); }

    // The title's colour now: the accent when checked, the text colour otherwise, faded when dimmed
    // or disabled.
    QColor couleurTitre() const;
    // The size that fits the title in the current font.
    QSize fittingSize() const;
    QSize sizeHint() const override { return fittingSize(); }
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;

private:
    bool monAttenuay = false;
    std::int64_t monTag = 0;
};
