#pragma once

// DCHistogramme: a histogram of stacked bars. The data are a flat list of numbers, one per series and
// bar (bar 0's series in colour order, then bar 1's …); the number of series is the number of
// colours. Each bar carries its total as a label. A click on a bar (anywhere in its band, above or
// beside the bar itself) makes it the clicked bar and emits `clicked`.
//
// Two layouts:
//  - vertical (the default): bars standing side by side from the bottom, the first on the left; the
//    histogram's natural width follows the number of bars;
//  - horizontal: bands lying one under the other from the plot's origin, the first at the top, for a
//    fixed number of classes (the labels of the bands sit in the view beside it, at the band
//    positions that `rectBande` and `origineGraphiquePourNbBandes` give).
//
// Main thread only.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <vector>

class DCHistogramme : public QWidget {
    Q_OBJECT
public:
    enum Orientation { kVertical, kHorizontal };

    explicit DCHistogramme(QWidget* parent = nullptr);

    void setOrientation(Orientation orientation);
    Orientation orientation() const { return monOrientation; }
    // One colour per series, in the order of the data.
    void setCouleurs(const QList<QColor>& couleurs);
    const QList<QColor>& couleurs() const { return mesCouleurs; }
    int nombreSeries() const { return static_cast<int>(mesCouleurs.size()); }
    // Font and colour of the bar labels (the totals).
    void setAttributsEtiquettes(const QFont& fonte, const QColor& couleur);
    QFont fonteEtiquettes() const { return maFonteEtiquettes; }
    // An invalid colour: the bands have no border.
    void setCouleurBordureDesBandes(const QColor& couleur);
    QColor couleurBordureDesBandes() const { return maCouleurBordure; }
    // The flat data (series in colour order, bar after bar); an incomplete last bar is padded with 0,
    // negative and non-finite numbers count as 0.
    void setDonnees(const std::vector<double>& donnees);
    const std::vector<double>& donnees() const { return mesDonnees; }
    int nombreBandes() const;
    // A bar's total, and the largest total (0 without bars).
    double totalBande(int bande) const;
    double totalMaximal() const;
    // The horizontal layout shows a fixed number of bands (the vertical one, as many as there are bars).
    void setNombreBandesAffichees(int nombre);
    int nombreBandesAffichees() const;

    // Band width and spacing (points): the thickness of a bar and the gap between two.
    void setLargeurBandes(double largeur);
    double largeurBandes() const { return maLargeurBandes; }
    void setEspacementBandes(double espacement);
    double espacementBandes() const { return monEspacementBandes; }
    // The corner of the plot for that number of bands: in the vertical layout the bottom-left point
    // where the first bar stands, in the horizontal one the top-left point where the first band starts.
    QPointF origineGraphiquePourNbBandes(int nombre) const;
    // The band of a bar (the whole slot it may fill, its label included).
    QRectF rectBande(int bande) const;
    // The filled part of one series of a bar (empty when the count is 0).
    QRectF rectSegment(int bande, int serie) const;
    // The bar at a point of the view; -1 outside every band.
    int bandeAuPoint(const QPointF& point) const;

    // The last bar clicked (-1 for none); set by a click, or by whoever acts for one.
    int clickedBar() const { return maBandeCliquee; }
    void setClickedBar(int bande) { maBandeCliquee = bande; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // A bar was clicked (clickedBar() tells which).
    void clicked();

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;

private:
    // The room kept for the labels beside the bars' ends.
    double placeEtiquettes() const;
    // The length of the longest bar.
    double longueurMax() const;
    QString texteEtiquette(int bande) const;

    Orientation monOrientation = kVertical;
    QList<QColor> mesCouleurs;
    QFont maFonteEtiquettes;
    QColor maCouleurEtiquettes = Qt::black;
    QColor maCouleurBordure;
    std::vector<double> mesDonnees;
    int monNombreBandesAffichees = 10;
    double maLargeurBandes = 16.0;
    double monEspacementBandes = 6.0;
    int maBandeCliquee = -1;
};
