#pragma once

// BarreRechercheListe: the strip above the list of detections in which the search bar slides. The
// bar (its field and its end button) keeps its own height; the strip is as high as the part of the
// bar that shows, so that the list below moves down with it. `margeHautBarreRecherche` is the bar's
// top edge in the strip: −hauteur while it is put away, 0 when it is fully out.
//
// Main thread only.

#include <QWidget>

class QLineEdit;
class QPushButton;

class BarreRechercheListe : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double margeHautBarreRecherche READ margeHautBarreRecherche WRITE setMargeHautBarreRecherche)

public:
    static constexpr int kHauteur = 25;

    explicit BarreRechercheListe(QWidget* parent = nullptr);

    double margeHautBarreRecherche() const { return maMargeHaut; }
    void setMargeHautBarreRecherche(double marge);

    QWidget* barre() const { return maBarre; }
    QLineEdit* champ() const { return monChamp; }
    QPushButton* boutonTermine() const { return monBoutonTermine; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeBarre();

    QWidget* maBarre;
    QLineEdit* monChamp;
    QPushButton* monBoutonTermine;
    double maMargeHaut = -kHauteur;
};
