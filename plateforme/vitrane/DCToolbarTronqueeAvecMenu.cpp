/*
 * Lays a row of widgets out in a bar and moves those that do not fit into a menu opened by a
 * chevron at the right end. quil_layout() shows as many as fit, from the left, and keeps their
 * number in monNombreAffiches. RemplisMenu() starts from that number to build the entries, each
 * time the menu is about to open. The entries act on the widgets themselves, or on widgets
 * supplied by the delegate when there is one.
 */
#include "vitrane/DCToolbarTronqueeAvecMenu.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <algorithm>

namespace {

// The title of a button as a menu shows it: buttons and pop-ups have one, other views none.
QString TitreDe(const QWidget* bouton) {
    if (const auto* b = qobject_cast<const QAbstractButton*>(bouton))
        return b->text();
    if (const auto* c = qobject_cast<const QComboBox*>(bouton))
        return c->currentText();
    // Any other view is named by its tooltip, which may be empty.
    return bouton->toolTip();
}

} // namespace

DCToolbarTronqueeAvecMenu::DCToolbarTronqueeAvecMenu(QWidget* parent)
    : QWidget(parent), monChevron(new QToolButton(this)), monMenu(new QMenu(this)),
      maCouleurChevron(palette().color(QPalette::ButtonText)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    monChevron->setObjectName(QStringLiteral("chevron"));
    monChevron->setAutoRaise(true);
    monChevron->setPopupMode(QToolButton::InstantPopup);
    monChevron->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The arrow is the chevron's own image, not the style's menu indicator.
    monChevron->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    monChevron->setMenu(monMenu);
    monChevron->hide();
    // Filling at opening time lets the entries reflect the current state of the buttons.
    connect(monMenu, &QMenu::aboutToShow, this, &DCToolbarTronqueeAvecMenu::RemplisMenu);
    AjusteImageChevron();
}

DCToolbarTronqueeAvecMenu::~DCToolbarTronqueeAvecMenu() = default;

// The bar owns its buttons: those missing from the new list are deleted, those in both lists are
// kept. All stay hidden until quil_layout() runs.
void DCToolbarTronqueeAvecMenu::setBoutons(const QList<QWidget*>& boutons) {
    for (QWidget* ancien : mesBoutons)
        if (!boutons.contains(ancien))
            delete ancien;
    mesBoutons = boutons;
    for (QWidget* bouton : mesBoutons) {
        bouton->setParent(this);
        bouton->hide();
    }
    monNombreAffiches = 0;
    updateGeometry();
}

QList<QWidget*> DCToolbarTronqueeAvecMenu::rendsBoutons() {
    QList<QWidget*> boutons;
    // Ownership goes back to the caller. The list is emptied and the buttons lose their parent, so
    // the bar no longer deletes them.
    boutons.swap(mesBoutons);
    for (QWidget* bouton : boutons) {
        bouton->hide();
        bouton->setParent(nullptr);
    }
    monNombreAffiches = 0;
    updateGeometry();
    return boutons;
}

void DCToolbarTronqueeAvecMenu::quil_layout() {
    const int largeur = width();
    const int hauteur = height();
    QList<int> largeurs;
    largeurs.reserve(mesBoutons.size());
    // The sum holds the left margin and a spacing after each button. The fitting test takes the
    // last spacing off and adds the right margin: widths 50 and 70 need 120, two margins and one
    // spacing.
    int total = kMarge;
    for (QWidget* bouton : mesBoutons) {
        largeurs.push_back(bouton->sizeHint().width());
        total += largeurs.back() + kEspacement;
    }
    // Everything fits without the chevron, or the chevron takes its room at the right end.
    const bool tout = total - kEspacement + kMarge <= largeur;
    const int limite = tout ? largeur - kMarge : largeur - kMarge - kLargeurChevron - kEspacement;
    int x = kMarge;
    // This count is also the index of the first button that goes to the menu.
    monNombreAffiches = 0;
    for (qsizetype i = 0; i < mesBoutons.size(); ++i) {
        QWidget* bouton = mesBoutons[i];
        const int l = largeurs[i];
        // Past the first that does not fit, none shows: the order of the bar is kept.
        if (monNombreAffiches == i && x + l <= limite) {
            // A button taller than the bar is cut to its height; a shorter one is centred.
            const int h = std::min(bouton->sizeHint().height(), hauteur);
            bouton->setGeometry(x, (hauteur - h) / 2, l, h);
            bouton->show();
            x += l + kEspacement;
            ++monNombreAffiches;
        } else {
            bouton->hide();
        }
    }
    if (tout) {
        monChevron->hide();
    } else {
        monChevron->setGeometry(largeur - kMarge - kLargeurChevron, 0, kLargeurChevron, hauteur);
        monChevron->show();
    }
}

bool DCToolbarTronqueeAvecMenu::chevronVisible() const {
    // isHidden() reflects the last layout even while the bar itself is not on screen, where
    // isVisible() would be false.
    return !monChevron->isHidden();
}

void DCToolbarTronqueeAvecMenu::setCouleurChevron(const QColor& couleur) {
    maCouleurChevron = couleur;
    AjusteImageChevron();
}

void DCToolbarTronqueeAvecMenu::setCouleurFond(const QColor& couleur) {
    maCouleurFond = couleur;
    update();
}

void DCToolbarTronqueeAvecMenu::AjusteImageChevron() {
    // "»" drawn as two strokes in the chevron's colour.
    QPixmap image(16, 16);
    // A new pixmap has undefined contents until it is filled.
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(QPen(maCouleurChevron, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Each stroke is 4 wide and 8 high; the first runs from (3.5, 4) to (7.5, 8) and back to (3.5,
    // 12).
    for (qreal x : {3.5, 8.5}) {
        QPainterPath trait;
        trait.moveTo(x, 4);
        trait.lineTo(x + 4, 8);
        trait.lineTo(x, 12);
        peintre.drawPath(trait);
    }
    // Painting must end before the pixmap is handed to the icon.
    peintre.end();
    monChevron->setIcon(QIcon(image));
}

QMenu* DCToolbarTronqueeAvecMenu::menuDebordement() {
    RemplisMenu();
    return monMenu;
}

void DCToolbarTronqueeAvecMenu::RemplisMenu() {
    // The old entries go first, then the delegate's buttons from the previous filling. QPointer
    // gives null for a button already destroyed, and deleting null does nothing.
    monMenu->clear();
    for (const QPointer<QWidget>& bouton : mesBoutonsMenu)
        delete bouton.data();
    mesBoutonsMenu.clear();
    QList<QWidget*> sources = mesBoutons;
    if (monDelegue) {
        // The bar takes these buttons over and deletes them at the next filling, so the delegate
        // must not count on keeping them. They live until then because the entries click them.
        sources = monDelegue->toolbarTronqueeAvecMenuBoutonsTronques(this);
        for (QWidget* bouton : sources) {
            bouton->setParent(monMenu);
            bouton->hide();
            mesBoutonsMenu.push_back(bouton);
        }
    }
    // The first monNombreAffiches sources are skipped, the delegate's included, so its list has to
    // follow the bar's order from the first button. With 5 sources and 3 shown, entries are made
    // for 3 and 4.
    for (qsizetype i = monNombreAffiches; i < sources.size(); ++i) {
        QWidget* source = sources[i];
        if (auto* deroulant = qobject_cast<QComboBox*>(source)) {
            // A pop-up becomes a submenu titled by its current choice, with that choice ticked.
            QMenu* sousMenu = monMenu->addMenu(deroulant->itemText(deroulant->currentIndex()));
            for (int j = 0; j < deroulant->count(); ++j) {
                QAction* element = sousMenu->addAction(deroulant->itemText(j));
                element->setCheckable(true);
                element->setChecked(j == deroulant->currentIndex());
                // The pop-up is the connection's context, so the link ends with it.
                connect(element, &QAction::triggered, deroulant, [deroulant, j] { deroulant->setCurrentIndex(j); });
            }
            continue;
        }
        QAction* element = monMenu->addAction(TitreDe(source));
        auto* bouton = qobject_cast<QAbstractButton*>(source);
        // A view that cannot be clicked leaves a greyed entry, which only gives its title.
        if (!bouton) {
            element->setEnabled(false);
            continue;
        }
        element->setEnabled(bouton->isEnabled());
        // Checkable comes first, since setChecked() has no effect on an action that is not
        // checkable.
        element->setCheckable(bouton->isCheckable());
        element->setChecked(bouton->isChecked());
        // click() goes through the button, so its own listeners react as if it had been pressed in
        // the bar.
        connect(element, &QAction::triggered, bouton, [bouton] { bouton->click(); });
    }
}

QSize DCToolbarTronqueeAvecMenu::sizeHint() const {
    // This counts one spacing more than quil_layout() needs, so everything fits at the hinted
    // width without the chevron.
    int largeur = kMarge;
    int hauteur = 0;
    for (QWidget* bouton : mesBoutons) {
        const QSize taille = bouton->sizeHint();
        largeur += taille.width() + kEspacement;
        hauteur = std::max(hauteur, taille.height());
    }
    return QSize(largeur + kMarge, std::max(hauteur, monChevron->sizeHint().height()));
}

QSize DCToolbarTronqueeAvecMenu::minimumSizeHint() const {
    // The bar may shrink until only the chevron is left.
    return QSize(kLargeurChevron + 2 * kMarge, sizeHint().height());
}

void DCToolbarTronqueeAvecMenu::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    quil_layout();
}

void DCToolbarTronqueeAvecMenu::paintEvent(QPaintEvent*) {
    // Without a valid colour nothing is painted, and what lies behind the bar shows through.
    if (!maCouleurFond.isValid())
        return;
    QPainter peintre(this);
    peintre.fillRect(rect(), maCouleurFond);
}
