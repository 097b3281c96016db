#pragma once

// QuilTooltip: the controller of the correction bubble's window. It lays the bubble out (the column
// of corrections, the column of messages, and under them the page of an explanation or of a word's
// nature and function), shows it under the target's line and hides it, and turns clicks and links
// into calls to the corrector's controller. The corrector window makes one and keeps it; the bubble
// object (TooltipCocoa) drives it.
//
// Layout units are points with y upwards from the bubble's bottom edge, as the bubble's rules are
// written; the views convert. Main thread only.

#include "correcteur/fenetre/TooltipCocoa.h"

#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRectF>

#include <optional>
#include <vector>

class FenCorrecteurCocoa;
class QuilCorrTextView;
class QuilMatrix;
class QuilTooltipBulle;
class QuilTooltipPanel;
class QuilTooltipView;
class QWidget;

class QuilTooltip : public QObject, public IQuilTooltip {
    Q_OBJECT
public:
    // How the bubble's page asked to go somewhere.
    enum eTypeNavigation : int {
        kLienSuivi = 0,
        kFormulaireEnvoye = 1,
        kPrecedentSuivant = 2,
        kFormulaireRenvoye = 3,
        kRechargement = 4,
        kAutreNavigation = 5,
    };

    // `parent`: the corrector window (the panel stays over it); `delegue`: its window controller,
    // whose controller receives the bubble's clicks and whose text view opens the passage to the bubble.
    explicit QuilTooltip(QWidget* parent, FenCorrecteurCocoa* delegue = nullptr);
    ~QuilTooltip() override;

    // ---- IQuilTooltip
    void ajusteNbDetectionsMultiples(unsigned nombre) override;
    bool selection(UniChaine& texte) const override;
    bool isVisible() const override;
    void setNbItems(int nombre, TooltipCocoa* bulle, int crochet) override;
    void afficheItem(const sDonneesTT& item, int position) override;
    void sizeToFit() override;
    void chargeHTML(const UniChaine& html, const UniChemin& dossierBase) override;
    void showAtPoint(double x, double y) override;
    void hide() override;
    void attacheTooltip(TooltipCocoa* bulle) override;
    void detacheTooltip(TooltipCocoa* bulle) override;

    static const QString& crochet();
    // The font and colour of a style code (0 black, 1 black bold, 2 red, 3 green bold, 4 red bold);
    // false for another code, which changes nothing.
    bool appliqueFonte(int style, QFont& police, QColor& couleur) const;
    const QFont& laFonte() const { return maFonte; }
    const QFont& laFonteGras() const { return maFonteGras; }
    // The partial-analysis image of a correction, made once.
    const QImage& celluleAnalysePartBref();

    // ---- Parts
    QuilTooltipPanel* panneau() const { return monPanneau; }
    QuilTooltipView* vue() const { return maVue; }
    QuilTooltipBulle* editeur() const { return monEditeur; }
    QuilMatrix* matriceGraphie() const { return maMatriceGraphie; }
    QuilMatrix* matriceMessage() const { return maMatriceMessage; }
    TooltipCocoa* tooltipCocoa() const { return monTT; }
    double clippedBorderWidth() const { return maBordure; }
    // Non-zero while the bubble is shown over a text view (its enter and leave go to the window).
    int monTagSuivi() const { return monTag; }

    // ---- Mouse
    // Whether the pointer is over the shown bubble (its frame grown by 1 on every side).
    bool mouseInWindow() const;

    // ---- Text size
    void setTextSizeMultiplier(double multiplicateur);
    double textSizeMultiplier() const { return monMultiplicateur; }

    // ---- Sizing of the page (in points)
    // Sizes the page for a minimal width; hides it when it has no data.
    void dimensionneEditeurLargeurMin(double largeurMin);
    // Grows a rectangle (y upwards) to edges of a size, by code 1 to 8 (any other: the whole size).
    static QRectF maximize(const QRectF& rectangle, const QSizeF& taille, int code);
    // The widths the page was tried at while it narrowed, in order (the last sizing).
    const std::vector<double>& DonneLargeursEssayees() const { return mesLargeursEssayees; }
    // The page's height before it gave up what would reach below the screen (the last sizing).
    double DonneHauteurAvantDebord() const { return maHauteurAvantDebord; }
    // The screen's visible frame used for the page's height; the panel's screen by default.
    void MetsCadreVisibleEcran(std::optional<QRect> cadre) { monCadreVisibleForce = cadre; }
    // The backing scale factor used by the layout; the panel's by default.
    void MetsFacteurEchelle(std::optional<double> facteur) { monFacteurForce = facteur; }
    double facteurEchelle() const;

    // ---- Navigation of the page: what is done with an address (`typeNavigation` above).
    // Returns true when the page itself may go there (never for our own links).
    bool decidePolicyForNavigation(const QUrl& adresse, int typeNavigation);

public slots:
    // The columns' single action and the corrections column's double action.
    void clic(QuilMatrix* colonne);
    void doubleClic(QuilMatrix* colonne);
    // The case-count oval of the messages column.
    void cliqueSurNbCas(QObject* emetteur);

protected:
    // What reaches the corrector's controller; a test may watch it.
    virtual void cliqueDansTooltip(bool surProposition, int rangee, int clics, bool option, bool majuscule);
    virtual void cliqueSurNbCasTooltip();
    virtual void traiteLienTooltip();
    // A file of the bubble's folder opens in the page; another address goes to the desktop
    // (lanceAdresse).
    void ouvreAdresse(const QUrl& adresse);
    virtual void lanceAdresse(const QUrl& adresse);

private:
    void CliqueColonne(QuilMatrix* colonne, int clics);
    QRect CadreVisibleEcran() const;
    bool EditeurMontre() const;

    QPointer<QWidget> monParent;
    FenCorrecteurCocoa* monDelegue;
    QuilTooltipPanel* monPanneau;
    QPointer<QWidget> monPanneauGarde;
    QuilTooltipView* maVue;
    QuilTooltipBulle* monEditeur;
    QuilMatrix* maMatriceGraphie;
    QuilMatrix* maMatriceMessage;
    TooltipCocoa* monTT = nullptr;
    std::vector<TooltipCocoa*> mesBullesAttachees;
    int monTag = 0;
    double monMultiplicateur = 1.0;
    QFont maFonte;
    QFont maFonteGras;
    QImage monImageAnalysePartielle;
    double maBordure;
    bool monEditeurVisible = false;
    std::vector<double> mesLargeursEssayees;
    double maHauteurAvantDebord = 0;
    std::optional<QRect> monCadreVisibleForce;
    std::optional<double> monFacteurForce;
};
