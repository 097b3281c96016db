#pragma once

// DCTarte: a pie chart of slices (DCPointeDeTarte), each with its colour, its text, its value, the kind
// of label it shows and a value kept for its owner. One slice may be selected (−1: none); a click on a
// slice selects it. Every change of the selection is announced before (selectionWillChange) and after
// (selectionDidChange), both with the new index; an index below −1 is refused and announces nothing.
// An index past the slices is accepted: it selects a row that has no slice (nothing is highlighted).
//
// The pie starts at the top and runs clockwise; a slice of value 0 takes no room. The selected slice
// stands out from the centre.
//
// Main thread only.

#include <QColor>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <vector>

class DCPointeDeTarte {
public:
    // What a slice writes on itself: its share or its value, with or without its text above.
    enum eEtiquette {
        DCPointeDeTarteEtiquettePourcentage,
        DCPointeDeTarteEtiquetteChaineEtPourcentage,
        DCPointeDeTarteEtiquetteCardinalite,
        DCPointeDeTarteEtiquetteChaineEtCardinalite,
    };

    DCPointeDeTarte() = default;
    explicit DCPointeDeTarte(const QColor& couleur) : maCouleur(couleur) {}

    void setCouleur(const QColor& couleur) { maCouleur = couleur; }
    QColor couleur() const { return maCouleur; }
    void setChaine(const QString& chaine) { maChaine = chaine; }
    QString chaine() const { return maChaine; }
    // Negative values count as 0.
    void setValeur(double valeur) { maValeur = valeur < 0 ? 0 : valeur; }
    double valeur() const { return maValeur; }
    void setEtiquette(eEtiquette etiquette) { monEtiquette = etiquette; }
    eEtiquette etiquette() const { return monEtiquette; }
    // Kept for the owner, never read by the pie.
    void setUserdata(const QVariant& donnee) { maDonnee = donnee; }
    QVariant userdata() const { return maDonnee; }

    // The label for a pie whose values add up to `total`: "12,5 %" or "3", under the text when the
    // kind has it (lines separated by '\n').
    QString texteEtiquette(double total) const;

private:
    QColor maCouleur;
    QString maChaine;
    double maValeur = 0;
    eEtiquette monEtiquette = DCPointeDeTarteEtiquetteChaineEtCardinalite;
    QVariant maDonnee;
};

class DCTarte : public QWidget {
    Q_OBJECT
public:
    explicit DCTarte(QWidget* parent = nullptr);
    ~DCTarte() override;

    int nombrePointes() const { return static_cast<int>(mesPointes.size()); }
    // The slice at an index; null outside the slices.
    DCPointeDeTarte* pretePointe(int index) const;
    // Takes the slice at the end; returns it.
    DCPointeDeTarte* ajoutePointe(std::unique_ptr<DCPointeDeTarte> pointe);
    // Deletes the slice (one of this pie's; anything else is ignored). The selection does not move.
    void enlevePointe(DCPointeDeTarte* pointe);
    // Nothing for an index outside the slices.
    void setValeurDeLaPointe(double valeur, int index);
    double total() const;

    int selectedIndex() const { return monIndexSelectionne; }
    // −1 selects none; below −1 is refused; the same index again announces nothing.
    void setSelectedIndex(int index);

    // The slice under a point of the pie (widget coordinates), or null (the background, a slice of 0).
    DCPointeDeTarte* pointeAtLocation(const QPointF& point) const;
    int indexAtLocation(const QPointF& point) const;

    // The disc the slices fill (widget coordinates).
    QRectF rectangleDisque() const;
    // A point well inside a slice (where its label goes); a null point for a slice without room.
    QPointF centrePointe(int index) const;

    QSize sizeHint() const override { return QSize(220, 220); }

signals:
    void selectionWillChange(int index);
    void selectionDidChange(int index);

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;

private:
    // The start and the sweep of slice i, in degrees clockwise from the top.
    bool angles(int index, double& debut, double& etendue) const;

    std::vector<std::unique_ptr<DCPointeDeTarte>> mesPointes;
    int monIndexSelectionne = -1;
};
