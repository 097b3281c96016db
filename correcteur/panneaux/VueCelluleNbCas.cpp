/*
 * Draws a count badge from derived values kept in fields: a change of count, control size or text
 * factor goes through invalidateNbLayer, which remakes the text, then the pill size, while a
 * change of colour or mouse state goes through invalidateCouleur, which picks the fill. Painting
 * and sizeHint read those stored results, so a setter that skips its routine leaves them stale.
 * The Qt handlers pass the mouse to TraiteSouris, which moves the hover, pressed and followed
 * flags and calls the target's slot when a followed press is released close enough.
 */
#include "correcteur/panneaux/VueCelluleNbCas.h"

#include "correcteur/panneaux/DessinNbCas.h"

#include "fondation/qt/PolicesQt.h"
#include "fondation/qt/PontsFenetres.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

VueCelluleNbCas::VueCelluleNbCas(QWidget* parent) : QWidget(parent) {
    maTailleControle = kTailleControleMini;
    monMultiplicateur = 1.0;
    maRetroaction = true;
    maCouleur = DonneCouleurNbCasDefaut();
    // With a fixed policy, layouts give the badge exactly its sizeHint, so its size follows the
    // number.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    invalidateNbLayer();
    invalidateCouleur();
}

void VueCelluleNbCas::MetsControlSize(eTailleControle taille) {
    maTailleControle = taille;
    invalidateNbLayer();
}

void VueCelluleNbCas::MetsRetroactionMouseOver(bool retroaction) {
    maRetroaction = retroaction;
    // Turning feedback off while the mouse is over the badge must drop the hover shade here, or it
    // would stay until the next leave event.
    if (!retroaction && monSurvol) {
        monSurvol = false;
        invalidateCouleur();
    }
}

void VueCelluleNbCas::MetsTextSizeMultiplier(double facteur) {
    monMultiplicateur = facteur;
    invalidateNbLayer();
}

void VueCelluleNbCas::MetsNbCas(std::optional<std::int64_t> nbCas) {
    // Counts have no identity: the text is made again on every set.
    monNbCas = nbCas;
    invalidateNbLayer();
}

void VueCelluleNbCas::MetsCouleur(const QColor& couleur) {
    maCouleur = couleur.isValid() ? couleur : DonneCouleurNbCasDefaut();
    invalidateCouleur();
}

// The text size factor is not applied here; it goes into the drawn number through DonneTexteNbCas.
AttributsTexte VueCelluleNbCas::defaultAttributes() const {
    return DonneAttributsNbCas(DonneTaillePoliceSysteme(maTailleControle));
}

void VueCelluleNbCas::invalidateNbLayer() {
    // Below 1 the badge is empty and takes no room.
    monTexte = monNbCas.value_or(0) < 1
                   ? TexteAttribue()
                   : DonneTexteNbCas(*monNbCas, DonneTaillePoliceSysteme(maTailleControle), monMultiplicateur);
    // The size is measured on monTexte, so it comes after the text is remade and before
    // updateGeometry, which makes the layout ask for sizeHint again.
    CalculeTailleIntrinseque();
    updateGeometry();
    update();
}

void VueCelluleNbCas::invalidateCouleur() {
    // Pressed is tested before hover, so a badge that is both gets the 0.5 shade, not the 0.2 one.
    // Both start from maCouleur, so shades never add up from one change to the next.
    maCouleurRemplissage = monEtatTracking ? AssombrisCouleurNbCas(maCouleur, 0.5)
                           : monSurvol     ? AssombrisCouleurNbCas(maCouleur, 0.2)
                                           : maCouleur;
    update();
}

QSizeF VueCelluleNbCas::DonneTailleTexte() const {
    return DonneTailleTexteNbCas(monTexte);
}

QSizeF VueCelluleNbCas::DonneTailleOvalePourTexte(const QSizeF& texte, double* rayon) {
    const double r = DonneRayonOvaleNbCas(texte.height());
    // Written before the empty-text return, so the caller gets a radius even when the size is
    // zero.
    if (rayon)
        *rayon = r;
    if (texte.width() <= 0 || texte.height() <= 0)
        return QSizeF(0, 0);
    // Both round ends add 2r, less a quarter of r on each side where the digits may run into the
    // curve. For a 14 × 10 text, r is 4.5 and w0 = ceil(9 + 14 - 2.25) = 21.
    const double w0 = std::ceil(2 * r + texte.width() - 2 * 0.25 * r);
    const double ecart = std::trunc(w0 - std::ceil(texte.width()));
    // An odd gap loses one unit so that the digits can sit centred on whole units: in the same
    // example the gap is 21 - 14 = 7, the width becomes 20 and 3 units remain on each side.
    const double largeur = w0 - std::fmod(ecart, 2.0);
    return QSizeF(largeur, std::ceil(texte.height()));
}

void VueCelluleNbCas::CalculeTailleIntrinseque() {
    // The radius keeps its earlier value here; DonneCheminOvale returns before using it for such
    // counts.
    if (monNbCas.value_or(0) < 1) {
        maTailleOvale = QSizeF(0, 0);
        return;
    }
    maTailleOvale = DonneTailleOvalePourTexte(DonneTailleTexte(), &monRayonOvale);
}

QSize VueCelluleNbCas::sizeHint() const {
    // Both dimensions are already whole numbers, so the rounding in toSize changes nothing.
    return maTailleOvale.toSize();
}

QPainterPath VueCelluleNbCas::DonneCheminOvale() const {
    QPainterPath chemin;
    if (monNbCas.value_or(0) < 1)
        return chemin;
    QRectF cadre(QPointF(0, 0), maTailleOvale);
    // At the mini size the pill starts one unit lower and is one unit shorter, so its bottom edge
    // stays in place.
    if (maTailleControle == kTailleControleMini)
        cadre = QRectF(0, 1, maTailleOvale.width(), maTailleOvale.height() - 1);
    chemin.addRoundedRect(cadre, monRayonOvale, monRayonOvale);
    chemin.setFillRule(Qt::WindingFill);
    return chemin;
}

bool VueCelluleNbCas::clicEstDansOvale(const QPointF& point) const {
    // Tests the same path that paintEvent fills, so the clickable shape and the visible one agree;
    // an empty badge has an empty path and contains no point.
    return DonneCheminOvale().contains(point);
}

bool VueCelluleNbCas::dragEstDansOvale(const QPointF& pointFenetre) const {
    const QWidget* fenetre = window();
    // The badge's origin is mapped into its window because the point comes in window coordinates;
    // EstDansZoneDrag makes the same test in the badge's own coordinates.
    const QRectF cadre(QPointF(mapTo(fenetre, QPoint(0, 0))), QSizeF(size()));
    return cadre.adjusted(-kMargeDrag, -kMargeDrag, kMargeDrag, kMargeDrag).contains(pointFenetre);
}

// Clears the mouse state, followed press included; the count, colour and target stay until they
// are set again.
void VueCelluleNbCas::prepareForReuse() {
    monEtatTracking = false;
    monSurvol = false;
    monSuivi = false;
    invalidateCouleur();
}

bool VueCelluleNbCas::EstDansZoneDrag(const QPointF& point) const {
    return QRectF(QPointF(0, 0), QSizeF(size()))
        .adjusted(-kMargeDrag, -kMargeDrag, kMargeDrag, kMargeDrag)
        .contains(point);
}

void VueCelluleNbCas::MetsEtatSouris(const EtatSouris& etat) {
    // An unchanged state returns early, which spares a repaint when a list restores the same state
    // again and again.
    if (etat == DonneEtatSouris())
        return;
    monSurvol = etat.survol;
    monEtatTracking = etat.enfonce;
    monSuivi = etat.suivi;
    invalidateCouleur();
}

bool VueCelluleNbCas::TraiteSouris(eSouris evenement, const QPointF& point, bool fenetreActive) {
    switch (evenement) {
    case eSouris::Entree:
        if (maRetroaction && isEnabled() && fenetreActive && !monSurvol) {
            monSurvol = true;
            invalidateCouleur();
        }
        return false;
    // Leaving clears the hover whatever the feedback setting or the window's activity; a followed
    // press goes on.
    case eSouris::Sortie:
        if (monSurvol) {
            monSurvol = false;
            invalidateCouleur();
        }
        return false;
    case eSouris::Pression:
        // A press outside the pill (in a corner of the rectangle) starts nothing.
        monEtatTracking = clicEstDansOvale(point);
        // monSuivi lasts until the release, while monEtatTracking can go off and on again as the
        // mouse leaves and re-enters the drag zone.
        monSuivi = monEtatTracking;
        invalidateCouleur();
        return monSuivi;
    case eSouris::Deplacement: {
        if (!monSuivi)
            return false;
        // The zone is the whole rectangle widened by kMargeDrag, not the pill: once pressed, a
        // point 15 units outside the badge still counts as pressed.
        const bool enfonce = EstDansZoneDrag(point);
        if (enfonce != monEtatTracking) {
            monEtatTracking = enfonce;
            invalidateCouleur();
        }
        return true;
    }
    case eSouris::Relachement: {
        if (!monSuivi)
            return false;
        monSuivi = false;
        // Tested again at the release point, since the last move may have been elsewhere.
        monEtatTracking = EstDansZoneDrag(point);
        const bool clic = monEtatTracking;
        // The flags and the colour return to rest before the call below, so the slot finds the
        // badge already idle.
        monEtatTracking = false;
        invalidateCouleur();
        // maCible is a QPointer and becomes null if the target is destroyed. The direct call runs
        // the slot before this method returns.
        if (clic && maCible && RepondA(maCible, "cliqueSurNbCas(QObject*)"))
            QMetaObject::invokeMethod(maCible, "cliqueSurNbCas", Qt::DirectConnection,
                                      Q_ARG(QObject*, this));
        return true;
    }
    }
    return false;
}

void VueCelluleNbCas::enterEvent(QEnterEvent* evenement) {
    TraiteSouris(eSouris::Entree, evenement->position(), isActiveWindow());
    QWidget::enterEvent(evenement);
}

void VueCelluleNbCas::leaveEvent(QEvent* evenement) {
    TraiteSouris(eSouris::Sortie, QPointF(), isActiveWindow());
    QWidget::leaveEvent(evenement);
}

void VueCelluleNbCas::mousePressEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(evenement);
        return;
    }
    // The result is not used: a left press in a corner, outside the pill, is accepted too and does
    // not go on to the parent widget.
    TraiteSouris(eSouris::Pression, evenement->position(), isActiveWindow());
    evenement->accept();
}

void VueCelluleNbCas::mouseMoveEvent(QMouseEvent* evenement) {
    // From the global position, which every mouse event carries right, also the synthesised ones.
    if (!TraiteSouris(eSouris::Deplacement, QPointF(mapFromGlobal(evenement->globalPosition())),
                      isActiveWindow()))
        QWidget::mouseMoveEvent(evenement);
}

void VueCelluleNbCas::mouseReleaseEvent(QMouseEvent* evenement) {
    // Releasing another button during a followed left press goes to QWidget and leaves the press
    // followed.
    if (evenement->button() != Qt::LeftButton ||
        !TraiteSouris(eSouris::Relachement, QPointF(mapFromGlobal(evenement->globalPosition())),
                      isActiveWindow()))
        QWidget::mouseReleaseEvent(evenement);
}

void VueCelluleNbCas::paintEvent(QPaintEvent*) {
    // This guard also protects the font lookup below, which dereferences the police of the first
    // character and so needs a text that is not empty.
    if (monNbCas.value_or(0) < 1)
        return;
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.fillPath(DonneCheminOvale(), maCouleurRemplissage);
    // The digits stay centred on the view.
    peintre.setFont(VersQFont(*monTexte.DonneAttributsA(0).police));
    peintre.setPen(Qt::white);
    peintre.drawText(QRectF(rect()), Qt::AlignCenter, VersQString(monTexte.DonneTexte()));
}
