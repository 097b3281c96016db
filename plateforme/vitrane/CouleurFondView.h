#pragma once

// CouleurFondView: a view that paints its background in one of the program's bar styles, with the
// controls it holds drawn over it. The colours come from the palette, so that the bars follow a dark
// theme; a line colour, when given, replaces the palette's for the separating lines.
//
//   2  the bar at the bottom of a window: a light vertical gradient under a line along its top edge;
//   3  the language bar over a list: the window's colour, a line along its bottom edge;
//   4  an options bar: a shade darker than the window, lines along both edges;
//   5  the title bar of a side list: the base colour, a line along its bottom edge;
//   6  the scope bar under a toolbar: a light gradient over a line along its bottom edge;
//   7  the flat bar of a list's buttons or filter: the window's colour, a line along its top edge.
// Any other style paints nothing (the view shows what lies behind it).

#include <QColor>
#include <QWidget>

class CouleurFondView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kStyleBarreDuBas = 2;
    static constexpr int kStyleBarreLangue = 3;
    static constexpr int kStyleBarreOptions = 4;
    static constexpr int kStyleBarreTitre = 5;
    static constexpr int kStyleBarrePortee = 6;
    static constexpr int kStyleBarrePlate = 7;

    explicit CouleurFondView(QWidget* parent = nullptr, int style = 0);

    void MetsStyle(int style);
    int DonneStyle() const { return monStyle; }
    // An invalid colour: the palette's.
    void MetsCouleurLigne(const QColor& couleur);
    QColor DonneCouleurLigne() const;

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    int monStyle;
    QColor maCouleurLigne;
};
