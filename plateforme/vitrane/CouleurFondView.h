#pragma once

// CouleurFondView: a view that paints its background in one of the program's bar styles, with the
// controls it holds drawn over it. Style 2 is the bar at the bottom of a window: a light vertical
// gradient under a separating line along its top edge, in the palette's colours so that it follows
// a dark theme. Any other style paints nothing yet (the view shows what lies behind it).

#include <QWidget>

class CouleurFondView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kStyleBarreDuBas = 2;

    explicit CouleurFondView(QWidget* parent = nullptr, int style = 0);

    void MetsStyle(int style);
    int DonneStyle() const { return monStyle; }

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    int monStyle;
};
