#pragma once

// Two separator lines: SeparateurCocoa, a rule that a text view shows inside its text (between the
// document and what follows it), carried by one character of the text; and SeparateurHorizontal, a
// plain one-point rule between groups of controls.

#include "fondation/Separateur.h"

#include <QColor>
#include <QLineF>
#include <QPointer>
#include <QSizeF>
#include <QTextCursor>
#include <QTextObjectInterface>
#include <QWidget>

#include <memory>

class QTextEdit;

// Draws the rule of a SeparateurCocoa; its size is the separator's, zero while hidden.
class QuilSeparateurCell : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit QuilSeparateurCell(int typeObjet) : monTypeObjet(typeObjet) {}

    int DonneTypeObjet() const { return monTypeObjet; }
    void MetsTaille(const QSizeF& taille) { maTaille = taille; }
    const QSizeF& DonneTaille() const { return maTaille; }

    // The frame of the cell in its line: the proposed fragment's x and width; while the size has a
    // height H, y = −(L + P) and height 2(L + P) + ceil(H / 2), where L is the fragment's height and
    // P the line padding; a hidden cell has y and height 0.
    QRectF cellFrameForTextContainer(const QRectF& fragmentPropose, double padding) const;

    // The two strokes of the rule in a frame: a light grey line on the middle row and a paler one
    // just above it, both 2 points wide.
    struct Trait {
        QLineF ligne;
        QColor couleur;
        double epaisseur = 2;
    };
    static std::pair<Trait, Trait> DonneTraits(const QRectF& cadre);
    void drawWithFrame(QPainter* peintre, const QRectF& cadre) const;

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* peintre, const QRectF& cadre, QTextDocument* document, int position,
                    const QTextFormat& format) override;

private:
    int monTypeObjet;
    QSizeF maTaille{0, 0}; // hidden
};

class SeparateurCocoa : public Separateur {
public:
    // Hidden until shown.
    explicit SeparateurCocoa(QTextEdit* vueTexte);
    ~SeparateurCocoa() override;
    SeparateurCocoa(const SeparateurCocoa&) = delete;
    SeparateurCocoa& operator=(const SeparateurCocoa&) = delete;

    // Shows the separator at that size; when position − 1 is a character of the text, that
    // character is replaced by the separator.
    void Affiche(long long position, double largeur, double hauteur);
    void Masque() override;
    bool EstVisible() const override;

    QuilSeparateurCell* DonneCellule() const { return maCellule.get(); }
    // Where the separator's character is in the text, −1 before it was placed.
    int DonnePosition() const;

private:
    void Relaie();

    QPointer<QTextEdit> maVueTexte;
    std::unique_ptr<QuilSeparateurCell> maCellule;
    QTextCursor monCurseur; // on the separator's character once placed
};

class SeparateurHorizontal : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHauteur = 11;

    explicit SeparateurHorizontal(QWidget* parent = nullptr);

    // Layouts align the rule's box, 5 points inside the widget at the top and at the bottom.
    QMargins alignmentRectInsets() const { return QMargins(0, 5, 0, 5); }
    QSize sizeHint() const override { return QSize(-1, kHauteur); }
    QSize minimumSizeHint() const override { return QSize(0, kHauteur); }

    // The one-point row drawn in the widget.
    QRectF DonneRectTrait() const;
    static QColor DonneCouleurTrait() { return QColor(214, 214, 214); }

protected:
    void paintEvent(QPaintEvent* evenement) override;
};
