#pragma once

// Buttons shared by several windows: an image button that changes image under the mouse and its
// close-button variant, a background that shows its close button only while the mouse is over it,
// a text button underlined under the mouse, the small "%" toggle of the statistics panels and the
// pair of language filter buttons ordered by the interface language.
//
// Hover follows the mouse only in the active window, as the rest of the interface does.

#include "vitrane/BoutonFiltre.h"
#include "vitrane/ImagesNommees.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>

class QPushButton;

class BoutonRolloverCocoa : public QAbstractButton {
    Q_OBJECT

public:
    enum eImage { kImageAucune, kImageNormale, kImageDeprimee, kImageRollover };

    explicit BoutonRolloverCocoa(QWidget* parent = nullptr);

    // By name; an unknown name leaves no image.
    void setImageNormale(const QString& nom) { monImageNormale = DonneImageNommee(nom); }
    void setImageDeprimee(const QString& nom) { monImageDeprimee = DonneImageNommee(nom); }
    void setImageRollover(const QString& nom) { monImageRollover = DonneImageNommee(nom); }
    const QPixmap& imageNormale() const { return monImageNormale; }
    const QPixmap& imageDeprimee() const { return monImageDeprimee; }
    const QPixmap& imageRollover() const { return monImageRollover; }

    // Shows the normal image, and the pressed one while the button is down.
    virtual void initialiser();

    // Which image the button shows now, and that image (greyed while disabled).
    eImage DonneImageAffichee() const;
    QPixmap DonnePixmapAffichee() const;
    bool EstSurvole() const { return monSurvol; }

    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;

private:
    QPixmap monImageNormale;
    QPixmap monImageDeprimee;
    QPixmap monImageRollover;
    eImage monImage = kImageAucune;         // the button's image
    eImage monImageAlternee = kImageAucune; // shown while down
    bool monSurvol = false;
};

// The "X" that closes an option area; hidden until the mouse enters its background.
class BoutonXCocoa : public BoutonRolloverCocoa {
    Q_OBJECT

public:
    explicit BoutonXCocoa(QWidget* parent = nullptr);
    void initialiser() override;
};

// A background of one colour whose close button shows only while the mouse is over it.
class FondOptionsCocoa : public QWidget {
    Q_OBJECT

public:
    explicit FondOptionsCocoa(QWidget* parent = nullptr);

    void setBoutonX(BoutonXCocoa* bouton) { monBoutonX = bouton; }
    BoutonXCocoa* boutonX() const { return monBoutonX; }
    void MetsCouleurFond(const QColor& couleur);
    QColor DonneCouleurFond() const { return maCouleurFond; }

protected:
    void enterEvent(QEnterEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;

private:
    QPointer<BoutonXCocoa> monBoutonX;
    QColor maCouleurFond;
};

// A borderless button showing an attributed title, underlined while the mouse is over it.
class BoutonTexteRolloverCocoa : public QAbstractButton {
    Q_OBJECT

public:
    explicit BoutonTexteRolloverCocoa(QWidget* parent = nullptr);

    void MetsTitreAttribue(const TexteAttribue& titre);
    const TexteAttribue& DonneTitreAttribue() const { return monTitre; }
    bool EstSurvole() const { return monSurvol; }

    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;

private:
    TexteAttribue monTitre;
    bool monSurvol = false;
};

class BoutonPourcentage {
public:
    // A new 30 × 17 push-on push-off button "%" in the small font, whose tooltip is the help
    // balloon `bulle`, and whose clicks call the slot `action` (a SLOT() signature) of `cible`.
    // The caller owns it.
    static QPushButton* creerBoutonPourcentage(unsigned bulle, QObject* cible, const char* action);
};

// The two language filter buttons (French, English), the interface language's first.
class BoutonsFiltreLangue : public QWidget {
    Q_OBJECT

public:
    explicit BoutonsFiltreLangue(QWidget* parent = nullptr);
    // A new pair; the caller owns it.
    static BoutonsFiltreLangue* boutonsFiltreLangue() { return new BoutonsFiltreLangue(); }

    BoutonFiltre* boutonLangue1() const { return monBoutonLangue1; }
    BoutonFiltre* boutonLangue2() const { return monBoutonLangue2; }

private:
    // Puts the interface language's button first by exchanging tags and titles.
    void awakeFromNib();

    QPointer<BoutonFiltre> monBoutonLangue1;
    QPointer<BoutonFiltre> monBoutonLangue2;
};
