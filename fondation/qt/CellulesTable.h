#pragma once

// Small cells of the lists (proposals, settings, statistics): text cells that keep readable colours
// on a selected row, an attributed-text cell with its selected-row form, its language-change
// variant with a shortcut text, a cell with a check mark, a text cell with padding and a cell
// holding a separator line.

#include "fondation/qt/CelluleTableVue.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <QColor>

#include <optional>

class QFrame;
class QHBoxLayout;

// A cell whose title field sits inside adjustable margins, with a text size factor applied to the
// field's own font.
class CelluleAvecMarges : public CelluleTableVue {
    Q_OBJECT
    Q_PROPERTY(double textSizeMultiplier READ DonneTextSizeMultiplier WRITE MetsTextSizeMultiplier)

public:
    explicit CelluleAvecMarges(QWidget* parent = nullptr);

    void MetsMargeGauche(int marge);
    void MetsMargeDroite(int marge);
    void MetsMargeHaut(int marge);
    void MetsMargeBas(int marge);
    QMargins DonneMarges() const;

    void MetsTextSizeMultiplier(double facteur);
    double DonneTextSizeMultiplier() const { return monMultiplicateur; }

protected:
    QHBoxLayout* DonneDisposition() const { return maDisposition; }
    void changeEvent(QEvent* evenement) override;

private:
    void AppliqueTaille();

    QHBoxLayout* maDisposition;
    double monMultiplicateur = 1.0;
    bool monAjustementTaille = false;
};

class CelluleTexteSimple : public CelluleAvecMarges {
    Q_OBJECT

public:
    explicit CelluleTexteSimple(QWidget* parent = nullptr);

    // A string or a TexteAttribue value is shown in the field.
    void MetsValeurObjet(const QVariant& valeur) override;
    void MetsStyleFond(eStyleFond style) override;

    // Invalid colours stand for none.
    void MetsTextColor(const QColor& couleur) { maCouleurTexte = couleur; }
    QColor DonneTextColor() const { return maCouleurTexte; }
    void MetsHighlightedTextColor(const QColor& couleur) { maCouleurSurlignee = couleur; }
    QColor DonneHighlightedTextColor() const { return maCouleurSurlignee; }
    // The text field's colour bound to a path read on the cell ("objectValue.couleur"); empty: none.
    void MetsLiaisonCouleurTexte(const QString& chemin) { maLiaisonCouleur = chemin; }

    // The background box, under the content; transparent until its owner fills it.
    QFrame* DonneFond() const { return monFond; }

protected:
    void resizeEvent(QResizeEvent* evenement) override;

private:
    QColor maCouleurTexte;
    QColor maCouleurSurlignee;
    QString maLiaisonCouleur;
    QFrame* monFond;
};

class CelluleTexteAttribuay : public CelluleAvecMarges {
    Q_OBJECT

public:
    explicit CelluleTexteAttribuay(QWidget* parent = nullptr);

    // A TexteAttribue or string value becomes the text.
    void MetsValeurObjet(const QVariant& valeur) override;

    void MetsTexte(const TexteAttribue& texte);
    const TexteAttribue& DonneTexte() const { return monTexte; }
    // Made from the text the first time it is asked for, until the next text.
    const TexteAttribue& DonneHighlightedTexte() const;
    void MetsHighlightedTexte(std::optional<TexteAttribue> texte) { monTexteSurligne = std::move(texte); }

    void MetsStyleFond(eStyleFond style) override;
    // Puts the text of the current background style in the field, truncated at its end.
    virtual void ajusteContenuTextField();

private:
    TexteAttribue monTexte;
    mutable std::optional<TexteAttribue> monTexteSurligne;
};

class CelluleChangementDeLangue : public CelluleTexteAttribuay {
    Q_OBJECT

public:
    explicit CelluleChangementDeLangue(QWidget* parent = nullptr);

    void ajusteContenuTextField() override;
    // The shortcut text, on the right of the title.
    ChampTexte* DonneChampRaccourcis() const { return monChampRaccourcis; }
    void MetsChampRaccourcis(ChampTexte* champ) { monChampRaccourcis = champ; }

private:
    QPointer<ChampTexte> monChampRaccourcis;
};

// A cell showing an attributed value that it reads through a binding; on a selected row the
// value is drawn white.
class AttributedStringCellView : public CelluleTableVue {
    Q_OBJECT

public:
    explicit AttributedStringCellView(QWidget* parent = nullptr);

    // The path, read on the cell, of the field's value (a TexteAttribue or a string); the row's
    // value itself by default, none when empty.
    void MetsLiaisonValeur(const QString& chemin) { maLiaisonValeur = chemin; }
    void MetsValeurObjet(const QVariant& valeur) override;
    void MetsStyleFond(eStyleFond style) override;

private:
    void RelisValeur();

    QString maLiaisonValeur = QStringLiteral("objectValue");
};

// A text cell whose text starts 14 points to the right, leaving room for a check mark drawn while
// the row's check state (Qt::CheckStateRole) is on.
class CelluleCochable : public QStyledItemDelegate {
    Q_OBJECT
    Q_PROPERTY(double textSizeMultiplier READ DonneTextSizeMultiplier WRITE MetsTextSizeMultiplier)

public:
    static constexpr double kDecalageTexte = 14;

    explicit CelluleCochable(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    QRect drawingRectForBounds(const QRect& bornes) const;

    void MetsTextSizeMultiplier(double facteur) { monMultiplicateur = facteur; }
    double DonneTextSizeMultiplier() const { return monMultiplicateur; }

    void paint(QPainter* peintre, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    double monMultiplicateur = 1.0;
};

// A text cell drawn inside padding; padding larger than the cell leaves an empty rectangle.
class CelluleTexteAvecPadding : public QStyledItemDelegate {
    Q_OBJECT
    Q_PROPERTY(double textSizeMultiplier READ DonneTextSizeMultiplier WRITE MetsTextSizeMultiplier)

public:
    explicit CelluleTexteAvecPadding(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    void MetsPadding(double haut, double droite, double bas, double gauche) {
        top = haut;
        right = droite;
        bottom = bas;
        left = gauche;
    }
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;

    QRectF DonneRectInterieur(const QRectF& cadre) const;

    void MetsTextSizeMultiplier(double facteur) { monMultiplicateur = facteur; }
    double DonneTextSizeMultiplier() const { return monMultiplicateur; }

    void paint(QPainter* peintre, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    double monMultiplicateur = 1.0;
};

// A cell holding a horizontal line across its middle.
class CelluleSeparateur : public CelluleTableVue {
    Q_OBJECT

public:
    explicit CelluleSeparateur(QWidget* parent = nullptr);
    QFrame* DonneTrait() const { return monTrait; }
    void MetsTrait(QFrame* trait) { monTrait = trait; }

private:
    QPointer<QFrame> monTrait;
};
