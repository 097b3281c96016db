#include "fondation/qt/PlacementFenetre.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Set on a window once it is placed: the guard leaves it where it is.
constexpr const char* kProprietePlacee = "quillanePlacementFait";

} // namespace

namespace PlacementFenetre {

namespace {

// The area less the border: where the inside of a window may go.
QRect Interieur(const QRect& zone, const QMargins& bordure) {
    return zone.marginsRemoved(bordure);
}

QScreen* EcranDe(std::optional<QPoint> point) {
    QScreen* ecran = point ? QGuiApplication::screenAt(*point) : nullptr;
    return ecran ? ecran : QGuiApplication::primaryScreen();
}

} // namespace

QRect DonneZoneEcran(std::optional<QPoint> point) {
    const QScreen* ecran = EcranDe(point);
    return ecran ? ecran->availableGeometry() : QRect();
}

QRect DonneZoneEcran(const QWidget& fenetre) {
    // A window not shown yet has no screen of its own: its parent's, else the one its frame is on.
    if (const QWidget* parent = fenetre.parentWidget(); parent && parent->isVisible())
        return DonneZoneEcran(parent->window()->geometry().center());
    return DonneZoneEcran(fenetre.geometry().center());
}

QMargins DonneBordure(const QWidget& fenetre) {
    if (fenetre.windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    const QWindow* fenetreSysteme = fenetre.windowHandle();
    if (fenetreSysteme && fenetreSysteme->isVisible())
        return fenetreSysteme->frameMargins();
    // Not shown yet: whether a window manager will draw a border is not known, room is kept for one.
    return kBordureEstimee;
}

bool TientDans(const QRect& cadre, const QRect& zone, const QMargins& bordure) {
    return cadre.isValid() && zone.isValid() && Interieur(zone, bordure).contains(cadre);
}

QRect RameneDans(const QRect& cadre, const QRect& zone, const QMargins& bordure) {
    const QRect dedans = Interieur(zone, bordure);
    if (!dedans.isValid())
        return cadre;
    QRect resultat(cadre.topLeft(), cadre.size().boundedTo(dedans.size()));
    resultat.moveLeft(std::clamp(resultat.left(), dedans.left(), dedans.right() - resultat.width() + 1));
    resultat.moveTop(std::clamp(resultat.top(), dedans.top(), dedans.bottom() - resultat.height() + 1));
    return resultat;
}

QRect Centre(const QSize& taille, const QRect& zone, const QMargins& bordure) {
    const QRect dedans = Interieur(zone, bordure);
    if (!dedans.isValid())
        return QRect(QPoint(), taille);
    // The frame, border included, is what the eye sees centred.
    QRect cadre(QPoint(), taille.boundedTo(dedans.size()).grownBy(bordure));
    cadre.moveCenter(zone.center());
    return RameneDans(cadre.marginsRemoved(bordure), zone, bordure);
}

QRect Cascade(const QRect& precedent, const QSize& taille, const QRect& zone, const QMargins& bordure) {
    return CascadeA(precedent.topLeft() + QPoint(kPasCascade, kPasCascade), taille, zone, bordure);
}

QRect CascadeA(const QPoint& coin, const QSize& taille, const QRect& zone, const QMargins& bordure) {
    const QRect dedans = Interieur(zone, bordure);
    if (!dedans.isValid())
        return QRect(coin, taille);
    QRect resultat(coin, taille.boundedTo(dedans.size()));
    // Past an edge the cascade starts again from the top left, rather than piling windows in a corner.
    if (!dedans.contains(resultat))
        resultat.moveTopLeft(dedans.topLeft());
    return resultat;
}

bool Place(QWidget& fenetre, const std::optional<QRect>& memorise, const QSize& tailleDefaut) {
    const QMargins bordure = DonneBordure(fenetre);
    if (memorise) {
        if (TientDans(*memorise, DonneZoneEcran(memorise->center()), bordure)) {
            fenetre.setGeometry(*memorise);
            fenetre.setProperty(kProprietePlacee, true);
            return true;
        }
    }
    const QSize taille = tailleDefaut.isValid() ? tailleDefaut : fenetre.size();
    PlaceParDefaut(fenetre, taille.expandedTo(fenetre.minimumSize()));
    return false;
}

void PlaceParDefaut(QWidget& fenetre, const QSize& taille) {
    fenetre.setProperty(kProprietePlacee, true);
    const QMargins bordure = DonneBordure(fenetre);
    const QRect zone = DonneZoneEcran(fenetre);
    if (!qobject_cast<QMainWindow*>(&fenetre)) {
        fenetre.setGeometry(Centre(taille, zone, bordure));
        return;
    }
    const QPoint versInterieur(bordure.left(), bordure.top());
    const QRect interieur = RameneDans(QRect(zone.topLeft() + versInterieur, taille), zone, bordure);
    fenetre.resize(interieur.size());
    // The frame's corner at the area's: whatever border the window manager draws stays on the screen.
    fenetre.move(interieur.topLeft() - versInterieur);
}

void PlaceEnCascade(QWidget& fenetre, const QRect& precedent) {
    fenetre.setProperty(kProprietePlacee, true);
    fenetre.setGeometry(
        Cascade(precedent, fenetre.size(), DonneZoneEcran(precedent.center()), DonneBordure(fenetre)));
}

void PlaceEnCascadeA(QWidget& fenetre, const QPoint& coin) {
    fenetre.setProperty(kProprietePlacee, true);
    const QMargins bordure = DonneBordure(fenetre);
    const QPoint versInterieur(bordure.left(), bordure.top());
    const QRect interieur = CascadeA(coin + versInterieur, fenetre.size(), DonneZoneEcran(coin), bordure);
    fenetre.resize(interieur.size());
    // A window's position is its frame's.
    fenetre.move(interieur.topLeft() - versInterieur);
}

void GardeDansEcran(QWidget& fenetre) {
    if (fenetre.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    // The window's position is its frame's (before the first showing, where its frame is to go).
    const QMargins bordure = DonneBordure(fenetre);
    const QRect cadre(fenetre.pos(), fenetre.size().grownBy(bordure));
    const QRect zone = DonneZoneEcran(fenetre);
    if (!zone.isValid() || zone.contains(cadre))
        return;
    const QRect ramene = RameneDans(cadre, zone);
    fenetre.resize(ramene.size().shrunkBy(bordure));
    fenetre.move(ramene.topLeft());
}

QRect DonneCadreNormal(const QWidget& fenetre) {
    if (fenetre.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
        const QRect normal = fenetre.normalGeometry();
        if (normal.isValid())
            return normal;
    }
    return fenetre.geometry();
}

} // namespace PlacementFenetre

GardienPlacement::GardienPlacement(QObject* parent) : QObject(parent) {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

GardienPlacement::~GardienPlacement() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool GardienPlacement::EstConcernee(const QWidget& fenetre) {
    if (!fenetre.isWindow())
        return false;
    const Qt::WindowType type = fenetre.windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

void GardienPlacement::PlaceAvantAffichage(QWidget& fenetre) {
    if (fenetre.property(kProprietePlacee).toBool())
        return;
    fenetre.setProperty(kProprietePlacee, true);
    if (fenetre.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    // A dialog is placed over its parent by the toolkit; a window that no code moved is centred.
    if (fenetre.windowType() != Qt::Dialog && !fenetre.testAttribute(Qt::WA_Moved)) {
        PlacementFenetre::PlaceParDefaut(fenetre, fenetre.size());
        return;
    }
    PlacementFenetre::GardeDansEcran(fenetre);
}

bool GardienPlacement::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::Show && objet->isWidgetType()) {
        auto* fenetre = static_cast<QWidget*>(objet);
        if (EstConcernee(*fenetre))
            PlaceAvantAffichage(*fenetre);
    }
    return QObject::eventFilter(objet, evenement);
}
