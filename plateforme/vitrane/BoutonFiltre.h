#pragma once

// BoutonFiltre: the filter button of search bars and lists, a two-state text button carrying a
// number (the filter it stands for).

#include <QStyleOptionToolButton>
#include <QToolButton>

class BoutonFiltre : public QToolButton {
    Q_OBJECT

public:
    explicit BoutonFiltre(const QString& titre, QWidget* parent = nullptr);

    void MetsTag(int tag) { monTag = tag; }
    int DonneTag() const { return monTag; }
    // The options the button is drawn with now (hover, pressed, on, enabled).
    QStyleOptionToolButton DonneOptionStyle() const;

private:
    int monTag = 0;
};
