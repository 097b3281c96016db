#pragma once

// The case-count badge: a pill filled with a colour carrying a number in white bold digits, that
// tells how many cases a detection or a prism groups. It sizes itself from its number (no number, or
// one below 1, leaves it empty and of size zero), darkens under the mouse and while pressed, and a
// click in it calls cliqueSurNbCas(QObject*) on its target when the target declares that slot.

#include "fondation/qt/IVueCelluleNbCas.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <QColor>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

class VueCelluleNbCas : public QWidget, public IVueCelluleNbCas {
    Q_OBJECT
    Q_PROPERTY(double textSizeMultiplier READ DonneTextSizeMultiplier WRITE MetsTextSizeMultiplier)

public:
    // How far the press stays armed around the badge while the mouse is dragged.
    static constexpr double kMargeDrag = 20;

    explicit VueCelluleNbCas(QWidget* parent = nullptr);

    // ---- IVueCelluleNbCas
    QWidget* DonneVue() override { return this; }
    void MetsControlSize(eTailleControle taille) override;
    void MetsRetroactionMouseOver(bool retroaction) override;
    void MetsTextSizeMultiplier(double facteur) override;
    void MetsNbCas(std::optional<std::int64_t> nbCas) override;
    std::optional<std::int64_t> DonneNbCas() const override { return monNbCas; }
    // An invalid colour gives the list grey.
    void MetsCouleur(const QColor& couleur) override;

    eTailleControle DonneControlSize() const { return maTailleControle; }
    bool DonneRetroactionMouseOver() const { return maRetroaction; }
    double DonneTextSizeMultiplier() const { return monMultiplicateur; }
    QColor DonneCouleur() const { return maCouleur; }
    void MetsCible(QObject* cible) { maCible = cible; }
    QObject* DonneCible() const { return maCible; }

    // The bold system font of the control size, in white.
    AttributsTexte defaultAttributes() const;
    // The number as drawn (empty below 1), with its font scaled by the text size factor.
    const TexteAttribue& DonneTexteNombre() const { return monTexte; }
    QSizeF DonneTailleTexte() const;
    // The pill's size for a text size: corner radius 0.45 × height, width trimmed so that the space
    // left around the digits is even, height rounded up.
    static QSizeF DonneTailleOvalePourTexte(const QSizeF& texte, double* rayon = nullptr);
    QSizeF DonneTailleOvale() const { return maTailleOvale; }
    double DonneRayonOvale() const { return monRayonOvale; }
    QPainterPath DonneCheminOvale() const;

    // Idle, hovered, pressed; pressed wins for the colour.
    bool EstSurvole() const { return monSurvol; }
    bool EstEnfonce() const { return monEtatTracking; }
    QColor DonneCouleurRemplissage() const { return maCouleurRemplissage; }

    // In the view's coordinates.
    bool clicEstDansOvale(const QPointF& point) const;
    // In the window's coordinates: within kMargeDrag of the badge's rectangle.
    bool dragEstDansOvale(const QPointF& pointFenetre) const;

    // Back to idle before the view serves another row.
    void prepareForReuse();

    // The mouse as the badge answers it: its own handlers call this, and so does a list that draws
    // the badge inside a row and so gives it no events. `point` is in the badge's coordinates; hover
    // follows only in the active window; a press outside the pill starts nothing; while a press is
    // followed, the badge stays pressed within kMargeDrag of its rectangle, and a release there
    // clicks. True when the event was the badge's (a followed press, its moves and its release).
    enum class eSouris { Entree, Sortie, Pression, Deplacement, Relachement };
    bool TraiteSouris(eSouris evenement, const QPointF& point, bool fenetreActive);

    // What the mouse left on the badge, for a list that shares one badge between its rows.
    struct EtatSouris {
        bool survol = false;
        bool enfonce = false;
        bool suivi = false;
        friend bool operator==(const EtatSouris&, const EtatSouris&) = default;
    };
    EtatSouris DonneEtatSouris() const { return {monSurvol, monEtatTracking, monSuivi}; }
    void MetsEtatSouris(const EtatSouris& etat);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void enterEvent(QEnterEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;

private:
    void invalidateNbLayer();
    void invalidateCouleur();
    void CalculeTailleIntrinseque();
    bool EstDansZoneDrag(const QPointF& point) const;

    QColor maCouleur;
    std::optional<std::int64_t> monNbCas;
    double monMultiplicateur = 1.0;
    eTailleControle maTailleControle = kTailleControleMini;
    QPointer<QObject> maCible;
    bool maRetroaction = true;
    TexteAttribue monTexte;
    double monRayonOvale = 0;
    QSizeF maTailleOvale;
    bool monEtatTracking = false;
    bool monSurvol = false;
    bool monSuivi = false; // a press inside the pill is being followed
    QColor maCouleurRemplissage;
};
