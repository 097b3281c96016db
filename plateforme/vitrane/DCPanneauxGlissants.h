#pragma once

// Sliding panels: a container that shows one panel at a time and brings the next one in with a
// slide from one of four sides (or at once), the panels it shows, and the protocol of a view that
// wants to know when its panel is on screen.
//
// The slide runs on a timer of the container; tests finish it at once with termineAnimation().
// Main thread only.

#include <QPointer>
#include <QWidget>

#include <functional>

class QVariantAnimation;

// What a view shown in a sliding panel may answer: the panel is now on screen.
class DCPanneauxGlissants {
public:
    virtual ~DCPanneauxGlissants() = default;
    virtual void panneauEstAffichay() = 0;
};

// The side the new panel slides in from, as a shared object per direction.
class DCAnimationDePanneauGlissant {
public:
    enum eDirection { kVersLaGauche, kVersLaDroite, kVersLeHaut, kVersLeBas };
    explicit constexpr DCAnimationDePanneauGlissant(eDirection direction) : maDirection(direction) {}
    eDirection direction() const { return maDirection; }
    // Where the new panel starts (and where the old one goes, the other way), for a container size.
    QPoint departNouveau(const QSize& taille) const;

private:
    eDirection maDirection;
};

// The new panel comes from the right and pushes the old one to the left.
struct DCAnimationDePanneauGlissantVersLaGauche {
    static const DCAnimationDePanneauGlissant* animationPanneau();
};
// The new panel comes from the left.
struct DCAnimationDePanneauGlissantVersLaDroite {
    static const DCAnimationDePanneauGlissant* animationPanneau();
};
// The new panel comes from below (towards the next one).
struct DCAnimationDePanneauGlissantVersLeHaut {
    static const DCAnimationDePanneauGlissant* animationPanneau();
};
// The new panel comes from above (towards the previous one).
struct DCAnimationDePanneauGlissantVersLeBas {
    static const DCAnimationDePanneauGlissant* animationPanneau();
};

// One panel of a container: it holds one content view, laid over its whole area.
class DCPanneauGlissant : public QWidget, public DCPanneauxGlissants {
    Q_OBJECT
public:
    explicit DCPanneauGlissant(QWidget* parent = nullptr);

    // The content (taken as a child; the previous one is let go, not deleted).
    void metsContenu(QWidget* contenu);
    QWidget* contenu() const { return monContenu; }
    // Called when the panel is on screen: the content is told when it answers the protocol, then the
    // function set here (if any).
    void panneauEstAffichay() override;
    void metsQuandAffichay(std::function<void()> action) { monQuandAffichay = std::move(action); }

protected:
    void resizeEvent(QResizeEvent* evenement) override;

private:
    QPointer<QWidget> monContenu;
    std::function<void()> monQuandAffichay;
};

class DCConteneurDePanneauxGlissants : public QWidget {
    Q_OBJECT
public:
    // The length of a slide.
    static constexpr int kDureeMs = 220;

    explicit DCConteneurDePanneauxGlissants(QWidget* parent = nullptr);
    ~DCConteneurDePanneauxGlissants() override;

    // Shows `panneau` (made a child of the container) with the slide of `animation`, or at once
    // without one. A slide under way is finished first. The panel shown before is hidden at the end
    // of the slide; it stays a child of the container.
    void afficherPanneau(DCPanneauGlissant* panneau, const DCAnimationDePanneauGlissant* animation);
    DCPanneauGlissant* panneauAffiche() const { return monPanneau; }
    bool animationEnCours() const;
    // Ends the slide under way at once (its last frame).
    void termineAnimation();

signals:
    // After the panel shown has been told it is on screen.
    void panneauAffichay(DCPanneauGlissant* panneau);

protected:
    void resizeEvent(QResizeEvent* evenement) override;

private:
    void finAnimation();

    QPointer<DCPanneauGlissant> monPanneau;
    QPointer<DCPanneauGlissant> monAncien;
    QVariantAnimation* monAnimation;
    QPoint monDepart;
};
