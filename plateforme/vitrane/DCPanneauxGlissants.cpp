/*
 * Shows one panel at a time in a container and slides the next one in while the old one is pushed
 * out. afficherPanneau finishes any slide under way, records the new and the old panel, then
 * starts an animation from 0 to 1 whose ticks move both. Slide or no slide, a change of panel ends
 * in finAnimation, which hides the old panel, puts the new one at the origin and announces it.
 * Panels and contents are held by QPointer, so one deleted elsewhere reads as null and is skipped.
 */
#include "vitrane/DCPanneauxGlissants.h"

#include <QResizeEvent>
#include <QVariantAnimation>

// Gives the new panel's offset at the start of the slide, one full container size away. For a
// container of 400 by 300, kVersLaGauche gives (400, 0) and kVersLeBas gives (0, -300).
QPoint DCAnimationDePanneauGlissant::departNouveau(const QSize& taille) const {
    switch (maDirection) {
    case kVersLaGauche:
        return {taille.width(), 0};
    case kVersLaDroite:
        return {-taille.width(), 0};
    case kVersLeHaut:
        return {0, taille.height()};
    case kVersLeBas:
        return {0, -taille.height()};
    }
    return {};
}

const DCAnimationDePanneauGlissant* DCAnimationDePanneauGlissantVersLaGauche::animationPanneau() {
    // One constant object serves the whole program, so callers can keep its address and never
    // delete it.
    static constexpr DCAnimationDePanneauGlissant animation(DCAnimationDePanneauGlissant::kVersLaGauche);
    return &animation;
}
const DCAnimationDePanneauGlissant* DCAnimationDePanneauGlissantVersLaDroite::animationPanneau() {
    static constexpr DCAnimationDePanneauGlissant animation(DCAnimationDePanneauGlissant::kVersLaDroite);
    return &animation;
}
const DCAnimationDePanneauGlissant* DCAnimationDePanneauGlissantVersLeHaut::animationPanneau() {
    static constexpr DCAnimationDePanneauGlissant animation(DCAnimationDePanneauGlissant::kVersLeHaut);
    return &animation;
}
const DCAnimationDePanneauGlissant* DCAnimationDePanneauGlissantVersLeBas::animationPanneau() {
    static constexpr DCAnimationDePanneauGlissant animation(DCAnimationDePanneauGlissant::kVersLeBas);
    return &animation;
}

// ---- DCPanneauGlissant

DCPanneauGlissant::DCPanneauGlissant(QWidget* parent) : QWidget(parent) {}

void DCPanneauGlissant::metsContenu(QWidget* contenu) {
    if (monContenu == contenu)
        return;
    // A content that has since been given another parent is left where it is. One still here is
    // hidden and becomes parentless, so its deletion falls to whoever holds it.
    if (monContenu && monContenu->parentWidget() == this) {
        monContenu->hide();
        monContenu->setParent(nullptr);
    }
    monContenu = contenu;
    if (contenu) {
        contenu->setParent(this);
        contenu->setGeometry(rect());
        // setParent hides a widget, so the content has to be shown again.
        contenu->show();
    }
}

void DCPanneauGlissant::panneauEstAffichay() {
    if (auto* protocole = dynamic_cast<DCPanneauxGlissants*>(monContenu.data()))
        protocole->panneauEstAffichay();
    if (monQuandAffichay)
        monQuandAffichay();
}

void DCPanneauGlissant::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    if (monContenu)
        monContenu->setGeometry(rect());
}

// ---- DCConteneurDePanneauxGlissants

DCConteneurDePanneauxGlissants::DCConteneurDePanneauxGlissants(QWidget* parent)
    : QWidget(parent), monAnimation(new QVariantAnimation(this)) {
    monAnimation->setDuration(kDureeMs);
    monAnimation->setEasingCurve(QEasingCurve::OutCubic);
    monAnimation->setStartValue(0.0);
    monAnimation->setEndValue(1.0);
    connect(monAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& valeur) {
        const double t = valeur.toDouble();
        // The offset shrinks from monDepart to zero, and the old panel stays exactly monDepart
        // behind the new one. With monDepart (400, 0) and t at 0.25, the new panel is at x = 300
        // and the old one at x = -100.
        const QPoint decalage(static_cast<int>(monDepart.x() * (1 - t)),
                              static_cast<int>(monDepart.y() * (1 - t)));
        if (monPanneau)
            monPanneau->move(decalage);
        if (monAncien)
            monAncien->move(decalage - monDepart);
    });
    connect(monAnimation, &QVariantAnimation::finished, this, [this] { finAnimation(); });
    setAutoFillBackground(false);
}

DCConteneurDePanneauxGlissants::~DCConteneurDePanneauxGlissants() {
    // The animation is a child, deleted only by the QWidget destructor, when the members used by
    // its handlers are already gone. Cutting the connections here keeps those handlers from
    // running then.
    monAnimation->disconnect(this);
}

bool DCConteneurDePanneauxGlissants::animationEnCours() const {
    return monAnimation->state() == QAbstractAnimation::Running;
}

void DCConteneurDePanneauxGlissants::termineAnimation() {
    if (!animationEnCours())
        return;
    // Reaching its end finishes the slide (which ends it through `finished`).
    monAnimation->setCurrentTime(monAnimation->duration());
    // stop() before the end does not emit `finished`, so finAnimation is called by hand.
    if (animationEnCours()) {
        monAnimation->stop();
        finAnimation();
    }
}

void DCConteneurDePanneauxGlissants::afficherPanneau(DCPanneauGlissant* panneau,
                                                     const DCAnimationDePanneauGlissant* animation) {
    // Comes before the null test and before monAncien and monDepart are overwritten: the slide
    // under way still needs them to finish. A null panel therefore still ends that slide.
    termineAnimation();
    if (!panneau)
        return;
    if (panneau->parentWidget() != this)
        panneau->setParent(this);
    panneau->resize(size());
    if (panneau == monPanneau) {
        // The same panel again: it stays, only placed back.
        panneau->move(0, 0);
        panneau->show();
        panneau->panneauEstAffichay();
        emit panneauAffichay(panneau);
        return;
    }
    monAncien = monPanneau;
    monPanneau = panneau;
    panneau->raise();
    panneau->show();
    // No slide without an animation, for the first panel, or while the container is not visible.
    // finAnimation then does the whole change at once.
    if (!animation || !monAncien || !isVisible()) {
        panneau->move(0, 0);
        finAnimation();
        return;
    }
    monDepart = animation->departNouveau(size());
    panneau->move(monDepart);
    monAnimation->start();
}

void DCConteneurDePanneauxGlissants::finAnimation() {
    if (monAncien && monAncien != monPanneau) {
        monAncien->hide();
        monAncien->move(0, 0);
    }
    // Cleared before the announcements, so that a listener which asks for another panel finds this
    // change already settled.
    monAncien = nullptr;
    if (monPanneau) {
        monPanneau->move(0, 0);
        monPanneau->panneauEstAffichay();
        emit panneauAffichay(monPanneau);
    }
}

void DCConteneurDePanneauxGlissants::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    // Hidden panels are resized too. Only the size changes, not the position, so a slide under way
    // keeps its offsets.
    for (QObject* enfant : children())
        if (auto* panneau = qobject_cast<DCPanneauGlissant*>(enfant))
            panneau->resize(size());
}
