#pragma once

// DCConteneurAutoLayout: a container that lays its subviews out one after the other, in the order
// they were added, inside a padding and with a spacing between them (across for a row, down for a
// column, the default). A subview may be given its own space before it (in place of the spacing) and
// may reach beyond the padding on either side (a separator running to the container's edges).
//
// The geometry is a plain function, DonneCadresAutoLayout, that the container applies.

#include <QMargins>
#include <QSize>
#include <QWidget>

#include <vector>

struct ElementAutoLayout {
    QSize taille;           // its size hint
    int espaceAvant = -1;   // −1: the container's spacing
    int debordementAvant = 0; // beyond the padding, before it across the line (left in a column)
    int debordementApres = 0; // and after it (right in a column)
};

// The frames of the elements in a rectangle: a column stacks them down at their heights, across the
// padded width; a row puts them side by side at their widths, down the padded height.
std::vector<QRect> DonneCadresAutoLayout(const QRect& cadre, const QMargins& padding, QSize espacement,
                                         bool colonne, const std::vector<ElementAutoLayout>& elements);
// The size that holds them all.
QSize DonneTailleAutoLayout(const QMargins& padding, QSize espacement, bool colonne,
                            const std::vector<ElementAutoLayout>& elements);

class DCConteneurAutoLayout : public QWidget {
    Q_OBJECT

public:
    explicit DCConteneurAutoLayout(QWidget* parent = nullptr);
    ~DCConteneurAutoLayout() override;

    // Takes the view as its next subview.
    void ajouteSousVue(QWidget* vue);
    std::vector<QWidget*> DonneSousVues() const;

    // Edge insets: top, left, bottom, right.
    void setPadding(int haut, int gauche, int bas, int droite);
    QMargins padding() const { return monPadding; }
    // Spacing across (between the subviews of a row) and down (between those of a column).
    void setEspacement(int horizontal, int vertical);
    QSize espacement() const { return monEspacement; }
    void setColonne(bool colonne);
    bool estColonne() const { return maColonne; }

    // The space before a subview, in place of the spacing (−1: the spacing again).
    void MetsEspaceAvant(QWidget* vue, int espace);
    // How far a subview reaches beyond the padding on each side across the line.
    void MetsDebordement(QWidget* vue, int avant, int apres);
    ElementAutoLayout DonneElement(const QWidget* vue) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    class Disposition;
    Disposition* maDisposition;
    QMargins monPadding;
    QSize monEspacement{8, 8};
    bool maColonne = true;
};
