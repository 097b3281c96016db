#pragma once

// DCBoutonTexteYosemite: a flat text button, as the bars above texts and lists use them: the title on
// no background, a light rounded frame under the mouse, a darker one while pressed or checked. Two
// sizes: regular, and small (the title one point and a half smaller, tighter margins). The title may
// take its own colour; a disabled button draws it greyed.
//
// Main thread only.

#include <QAbstractButton>
#include <QColor>

class QPainter;

class DCBoutonTexteYosemite : public QAbstractButton {
    Q_OBJECT

public:
    enum eTaille { kTailleNormale, kTaillePetite };

    explicit DCBoutonTexteYosemite(QWidget* parent = nullptr);
    DCBoutonTexteYosemite(const QString& titre, QWidget* parent = nullptr);

    void MetsTaille(eTaille taille);
    eTaille DonneTaille() const { return maTaille; }
    // An invalid colour draws the title in the palette's button text colour.
    void MetsCouleurTitre(const QColor& couleur);
    QColor DonneCouleurTitre() const { return maCouleurTitre; }
    // A number the owner gives the button (the item of a list it stands for).
    void MetsTag(int tag) { monTag = tag; }
    int DonneTag() const { return monTag; }

    bool EstSurvole() const { return monSurvol; }
    // The frame drawn now: none, the hover frame, or the pressed one (down or checked).
    enum eCadre { kCadreAucun, kCadreSurvol, kCadreEnfonce };
    eCadre DonneCadre() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // The hover or pressed frame, under the title.
    void DessineCadre(QPainter& peintre) const;
    // Margins around the title at the button's size: horizontal, vertical.
    QSize DonneMarges() const;

    void enterEvent(QEnterEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;

    QFont DonnePoliceTitre() const;

private:

    eTaille maTaille = kTailleNormale;
    QColor maCouleurTitre;
    int monTag = 0;
    bool monSurvol = false;
};
