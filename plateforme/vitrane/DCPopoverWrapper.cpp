/*
 * Shows a content view in a frameless window beside a rectangle of another view, and keeps such
 * popovers by key. showRelativeToRect measures the panel, picks an edge, keeps the panel on the
 * screen and installs an application-wide event filter that watches for clicks outside. Closing by
 * click, by Escape or by request goes through performClose, which works once: a closed popover
 * cannot be shown again. The manager holds weak pointers and drops an entry when its popover emits
 * popoverDidClose.
 */
#include "vitrane/DCPopoverWrapper.h"

#include "vitrane/DCVueAvecNotifications.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

DCPopoverWrapper* DCPopoverWrapper::nouveauPopoverMaison() {
    return new DCPopoverWrapper;
}

DCPopoverWrapper::DCPopoverWrapper(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("DCPopoverWrapper"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(kMarge, kMarge, kMarge, kMarge);
}

DCPopoverWrapper::~DCPopoverWrapper() {
    // The popover may be destroyed after the application object, when qApp is null.
    if (qApp)
        qApp->removeEventFilter(this);
}

void DCPopoverWrapper::setContentView(QWidget* contenu) {
    if (contenu == monContenu)
        return;
    // The test above matters here: without it, setting the same content again would delete it and
    // then use it.
    delete monContenu;
    monContenu = contenu;
    if (monContenu)
        layout()->addWidget(monContenu);
    if (auto* annonceur = qobject_cast<DCVueAvecNotifications*>(monContenu))
        connect(annonceur, &DCVueAvecNotifications::contenuChangeraDeTaille, this, &DCPopoverWrapper::suisTailleContenu);
}

void DCPopoverWrapper::suisTailleContenu(QSize taille) {
    if (!monContenu || !taille.isValid())
        return;
    monContenu->setFixedSize(taille);
    // Placement starts again from the preferred edge, not the edge last used, so a new size may
    // move the panel to the other side.
    if (monAffiche && maVue)
        showRelativeToRect(monRectangle, maVue, monBordPrefere);
    else
        adjustSize();
}

// QRect's right() and bottom() are the last pixel inside, hence the + 1. For an anchor with left
// 100 and width 50, right() is 149 and a panel on the right starts at 149 + 1 + 4 = 154. A panel
// 80 wide on the left starts at 100 - 4 - 80 = 16.
QRect DCPopoverWrapper::CadrePour(eBord bord, const QRect& ancre, const QSize& taille) const {
    const QPoint centre = ancre.center();
    switch (bord) {
    case kBordMinX:
        return QRect(QPoint(ancre.left() - kEcart - taille.width(), centre.y() - taille.height() / 2), taille);
    case kBordMaxX:
        return QRect(QPoint(ancre.right() + 1 + kEcart, centre.y() - taille.height() / 2), taille);
    case kBordMinY:
        return QRect(QPoint(centre.x() - taille.width() / 2, ancre.top() - kEcart - taille.height()), taille);
    case kBordMaxY:
    default:
        return QRect(QPoint(centre.x() - taille.width() / 2, ancre.bottom() + 1 + kEcart), taille);
    }
}

void DCPopoverWrapper::showRelativeToRect(const QRect& rectangle, QWidget* vue, eBord bordPrefere) {
    if (!vue || monFerme)
        return;
    maVue = vue;
    monRectangle = rectangle;
    monBordPrefere = bordPrefere;
    // Kept above the window of its view.
    if (parentWidget() != vue->window())
        setParent(vue->window(), windowFlags());
    const QRect ancre(vue->mapToGlobal(rectangle.topLeft()), rectangle.size());
    adjustSize();
    const QSize taille = size();
    const QScreen* ecran = vue->screen();
    const QRect disponible = ecran ? ecran->availableGeometry() : QRect();
    // Opposite edges are two apart: 0 and 2, 1 and 3. From the bottom, (3 + 2) % 4 gives 1, the
    // top.
    const auto opposeA = [](eBord bord) { return static_cast<eBord>((bord + 2) % 4); };
    eBord bord = bordPrefere;
    if (!EstAutorise(bord)) {
        // Takes the first allowed edge in number order. With mask 12 (bits 2 and 3) and the top
        // preferred, the right edge is chosen.
        for (int b = 0; b < 4; ++b)
            if (EstAutorise(static_cast<eBord>(b))) {
                bord = static_cast<eBord>(b);
                break;
            }
    }
    // Room is looked for across the edge only: along it, the panel slides (below).
    const auto aDeLaPlace = [&](eBord b, const QRect& c) {
        if (!disponible.isValid())
            return true;
        return b == kBordMinY || b == kBordMaxY ? c.top() >= disponible.top() && c.bottom() <= disponible.bottom()
                                                : c.left() >= disponible.left() && c.right() <= disponible.right();
    };
    QRect cadre = CadrePour(bord, ancre, taille);
    // The opposite edge is taken only if it is allowed and has room; otherwise the first choice
    // stands, even if it is cut off.
    if (!aDeLaPlace(bord, cadre) && EstAutorise(opposeA(bord))) {
        const QRect autre = CadrePour(opposeA(bord), ancre, taille);
        if (aDeLaPlace(opposeA(bord), autre)) {
            bord = opposeA(bord);
            cadre = autre;
        }
    }
    // What is still out of the screen slides along the edge, never over the rectangle's side.
    if (disponible.isValid()) {
        // On a screen from 0 to 1919, a panel 300 wide has its left kept between 0 and 1919 - 300
        // + 1 = 1620. For a panel larger than the screen, std::max keeps the upper bound from
        // falling below the lower one, which std::clamp does not allow, and the panel sits at the
        // left or top.
        if (bord == kBordMinY || bord == kBordMaxY)
            cadre.moveLeft(std::clamp(cadre.left(), disponible.left(),
                                      std::max(disponible.left(), disponible.right() - cadre.width() + 1)));
        else
            cadre.moveTop(std::clamp(cadre.top(), disponible.top(),
                                     std::max(disponible.top(), disponible.bottom() - cadre.height() + 1)));
    }
    monBord = bord;
    setGeometry(cadre);
    if (!monAffiche)
        qApp->installEventFilter(this);
    monAffiche = true;
    show();
    raise();
}

void DCPopoverWrapper::performClose() {
    if (monFerme)
        return;
    // Set before the callback and the signal, so that a listener which calls performClose again
    // returns at once.
    monFerme = true;
    monAffiche = false;
    qApp->removeEventFilter(this);
    hide();
    if (monRappel) {
        // Moved out first, so the callback runs from a local copy and the member is already empty.
        auto rappel = std::move(monRappel);
        monRappel = nullptr;
        rappel();
    }
    emit popoverDidClose(this);
    // The close may come from this object's own event filter or key handler, so the deletion waits
    // for the event loop.
    deleteLater();
}

// Watches the events of the whole application and returns false on every path, so the click that
// closes the popover still reaches its target.
bool DCPopoverWrapper::eventFilter(QObject* objet, QEvent* evenement) {
    if (!monAffiche || monComportement == kDefiniParApplication)
        return false;
    if (evenement->type() == QEvent::ApplicationDeactivate && monComportement == kTransitoire) {
        performClose();
        return false;
    }
    if (evenement->type() != QEvent::MouseButtonPress)
        return false;
    // The filter also sees events sent to objects that are not widgets; the cast drops them.
    auto* cible = qobject_cast<QWidget*>(objet);
    if (!cible || cible == this || isAncestorOf(cible))
        return false;
    // False once the anchor view has been deleted: a semitransient popover then no longer closes
    // on clicks.
    const bool memeFenetre = maVue && cible->window() == maVue->window();
    if (monComportement == kTransitoire || memeFenetre)
        performClose();
    return false;
}

void DCPopoverWrapper::keyPressEvent(QKeyEvent* evenement) {
    if (evenement->key() == Qt::Key_Escape) {
        performClose();
        return;
    }
    QWidget::keyPressEvent(evenement);
}

void DCPopoverWrapper::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(palette().color(QPalette::Mid));
    peintre.setBrush(palette().color(QPalette::Window));
    // The half-pixel inset centres the one-pixel outline on whole pixels, which keeps its straight
    // sides sharp.
    peintre.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

// ---- Manager

DCPopoverManager& DCPopoverManager::manager() {
    static DCPopoverManager gestionnaire;
    return gestionnaire;
}

DCPopoverWrapper* DCPopoverManager::popoverAvecCle(const QString& cle) const {
    // Null for an unknown key and also for a popover deleted since it was stored.
    return mesPopovers.value(cle).data();
}

void DCPopoverManager::associePopover(DCPopoverWrapper* popover, const QString& cle) {
    if (!popover) {
        mesPopovers.remove(cle);
        return;
    }
    mesPopovers.insert(cle, popover);
    connect(popover, &DCPopoverWrapper::popoverDidClose, this, [this, cle](DCPopoverWrapper* ferme) {
        // The key may have passed to another popover in the meantime; the comparison keeps the
        // late close of the old one from removing the new one.
        if (mesPopovers.value(cle) == ferme)
            mesPopovers.remove(cle);
    });
}

void DCPopoverManager::enlevePopoverAvecCle(const QString& cle) {
    mesPopovers.remove(cle);
}

void DCPopoverManager::fermeTousLesPopovers() {
    // Works on a copy with the table already emptied, because each close emits popoverDidClose,
    // whose handler changes the table. The pointer is tested because closing one popover may
    // delete another.
    const auto popovers = mesPopovers.values();
    mesPopovers.clear();
    for (const QPointer<DCPopoverWrapper>& popover : popovers)
        if (popover)
            popover->performClose();
}

int DCPopoverManager::nombrePopovers() const {
    int nombre = 0;
    // Entries whose popover was deleted without closing stay in the table as null and are not
    // counted.
    for (const QPointer<DCPopoverWrapper>& popover : mesPopovers)
        nombre += popover ? 1 : 0;
    return nombre;
}
