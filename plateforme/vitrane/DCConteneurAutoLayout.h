#pragma once

// DCConteneurAutoLayout: a container that lays its subviews out one after the other, in the order
// they were added, inside a padding and with a spacing between them (across for a row, down for a
// column, the default). A subview may be given its own space before it (in place of the spacing) and
// may reach beyond the padding on either side (a separator running to the container's edges).
//
// What auto layout expressed with priorities is kept as an order of giving way: when a line is too
// short, the subviews that resist compression least shrink first, down to their minimum size (a
// label at 488 before a row at 499, a slider's preferred width at 250 before both); a stretching
// subview takes what a line leaves over. Hidden subviews take no room.
//
// Columns: views registered in column c of a container (ajouteComposante) all take the widest size
// hint of that column, wherever they sit below it, so that the labels and controls of the nested
// containers of one group line up. They keep that width on a short line (the alignment holds; the
// panel scrolls instead), so giving way concerns the views outside the columns.
//
// The geometry is a plain function, DonneCadresAutoLayout, that the container's layout applies; the
// layout (DispositionAutoLayout) can also be set on another widget (the frame of a panel).

#include <QLayout>
#include <QMargins>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

// The priority with which a control keeps its length when none was given.
inline constexpr int kResistanceCompressionDefaut = 750;

struct ElementAutoLayout {
    QSize taille;             // its size hint
    int espaceAvant = -1;     // −1: the container's spacing
    int debordementAvant = 0; // beyond the padding, before it across the line (left in a column)
    int debordementApres = 0; // and after it (right in a column)
    bool etirable = false;    // takes a share of what the line leaves over
    int resistance = kResistanceCompressionDefaut; // along the line; the lowest give way first
    QSize tailleMinimale{-1, -1};                  // invalid: its size hint
};

// The frames of the elements in a rectangle: a column stacks them down at their heights, across the
// padded width; a row puts them side by side at their widths, down the padded height.
std::vector<QRect> DonneCadresAutoLayout(const QRect& cadre, const QMargins& padding, QSize espacement,
                                         bool colonne, const std::vector<ElementAutoLayout>& elements);
// The size that holds them all (`minimale`: at their minimum sizes).
QSize DonneTailleAutoLayout(const QMargins& padding, QSize espacement, bool colonne,
                            const std::vector<ElementAutoLayout>& elements, bool minimale = false);

// The horizontal compression resistance of a view, read by every container it is laid out in.
void MetsResistanceCompressionHorizontale(QWidget& vue, int priorite);
int DonneResistanceCompressionHorizontale(const QWidget& vue);
// A width the view asks for in place of its size hint's (0: its size hint's), that a narrower line
// takes back as its resistance allows.
void MetsLargeurPreferee(QWidget& vue, int largeur);
int DonneLargeurPreferee(const QWidget& vue);
// The width a view asks for: its preferred width or its size hint's, within its minimum and maximum.
int DonneLargeurNaturelle(const QWidget& vue);

// The columns of a group: per column, the widest size hint of the views registered in it.
class ColonnesAutoLayout : public QObject {
    Q_OBJECT
public:
    explicit ColonnesAutoLayout(QObject* parent = nullptr) : QObject(parent) {}
    void Ajoute(QWidget* vue, int colonne);
    // 0 for a column without a visible view.
    int DonneLargeur(int colonne) const;
    // After a size hint of the column may have changed: the containers of every registered view
    // lay out again.
    void Invalide();

private:
    std::vector<std::vector<QPointer<QWidget>>> mesVues;
    mutable std::vector<int> mesLargeurs;
    mutable bool monAJour = false;
};

// The widest column width a view takes from the columns it is registered in (-1: none).
int DonneLargeurColonnes(const QWidget& vue);

class DispositionAutoLayout : public QLayout {
public:
    explicit DispositionAutoLayout(QWidget* parent = nullptr);
    ~DispositionAutoLayout() override;

    void setPadding(int haut, int gauche, int bas, int droite);
    QMargins padding() const { return monPadding; }
    void setEspacement(int horizontal, int vertical);
    QSize espacement() const { return monEspacement; }
    void setColonne(bool colonne);
    bool estColonne() const { return maColonne; }

    void MetsEspaceAvant(QWidget* vue, int espace);
    void MetsDebordement(QWidget* vue, int avant, int apres);
    void MetsEtirable(QWidget* vue, bool etirable);
    // The element of a view as the layout sees it (its size hint, widened to its columns).
    ElementAutoLayout DonneElement(const QWidget* vue) const;
    std::vector<QWidget*> DonneVues() const;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(mesItems.size()); }
    QLayoutItem* itemAt(int i) const override;
    QLayoutItem* takeAt(int i) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& cadre) override;
    void invalidate() override;

private:
    struct Extra {
        QPointer<QWidget> vue;
        int espaceAvant = -1;
        int avant = 0;
        int apres = 0;
        bool etirable = false;
    };
    Extra& DonneExtra(QWidget* vue);
    // The visible items and their elements.
    std::vector<ElementAutoLayout> Elements(std::vector<QLayoutItem*>* items = nullptr) const;

    std::vector<QLayoutItem*> mesItems;
    std::vector<Extra> mesExtras;
    QMargins monPadding;
    QSize monEspacement{8, 8};
    bool maColonne = true;
    mutable std::optional<QSize> maTaille;
    mutable std::optional<QSize> maTailleMinimale;
};

class DCConteneurAutoLayout : public QWidget {
    Q_OBJECT

public:
    explicit DCConteneurAutoLayout(QWidget* parent = nullptr);
    ~DCConteneurAutoLayout() override;

    // Mode 0: a column (vertical stack); 1: a row.
    static DCConteneurAutoLayout* conteneurAutoLayoutAvecMode(int mode, QWidget* parent = nullptr);

    // Takes the view as its next subview.
    void ajouteSousVue(QWidget* vue);
    std::vector<QWidget*> DonneSousVues() const;

    // Edge insets: top, left, bottom, right.
    void setPadding(int haut, int gauche, int bas, int droite) {
        maDisposition->setPadding(haut, gauche, bas, droite);
    }
    QMargins padding() const { return maDisposition->padding(); }
    // Spacing across (between the subviews of a row) and down (between those of a column).
    void setEspacement(int horizontal, int vertical) { maDisposition->setEspacement(horizontal, vertical); }
    QSize espacement() const { return maDisposition->espacement(); }
    void setColonne(bool colonne) { maDisposition->setColonne(colonne); }
    bool estColonne() const { return maDisposition->estColonne(); }

    // The space before a subview, in place of the spacing (−1: the spacing again).
    void MetsEspaceAvant(QWidget* vue, int espace) { maDisposition->MetsEspaceAvant(vue, espace); }
    // How far a subview reaches beyond the padding on each side across the line.
    void MetsDebordement(QWidget* vue, int avant, int apres) {
        maDisposition->MetsDebordement(vue, avant, apres);
    }
    // The subview takes what the line leaves over.
    void MetsEtirable(QWidget* vue, bool etirable) { maDisposition->MetsEtirable(vue, etirable); }
    ElementAutoLayout DonneElement(const QWidget* vue) const { return maDisposition->DonneElement(vue); }

    // Registers a view (a subview, or a view of a container nested below) in a column of this
    // container: every view of the column takes the column's widest size hint.
    void ajouteComposante(QWidget* vue, int colonne);
    int DonneLargeurColonne(int colonne) const {
        return mesColonnes ? mesColonnes->DonneLargeur(colonne) : 0;
    }

    DispositionAutoLayout* disposition() const { return maDisposition; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    DispositionAutoLayout* maDisposition;
    ColonnesAutoLayout* mesColonnes = nullptr;
};
