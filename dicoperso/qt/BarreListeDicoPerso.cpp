/*
 * Builds the bar under each list and trims the menus opened from it. The widgets are parented to
 * the bar, so they are destroyed with it and the returned struct owns nothing.
 */
#include "dicoperso/qt/BarreListeDicoPerso.h"

BarreListeDicoPerso CreeBarreListeDicoPerso(QWidget* parent, const char* nomAjout) {
    BarreListeDicoPerso b;
    b.barre = new QWidget(parent);
    b.barre->setObjectName(QStringLiteral("barreInferieure"));
    b.barre->setFixedHeight(25);
    b.disposition = new QHBoxLayout(b.barre);
    b.disposition->setContentsMargins(4, 0, 4, 0);
    b.boutonAjout = new QToolButton(b.barre);
    b.boutonAjout->setObjectName(QLatin1String(nomAjout));
    b.boutonAjout->setText(QStringLiteral("+"));
    b.boutonAjout->setAutoRaise(true);
    b.boutonAction = new QToolButton(b.barre);
    b.boutonAction->setObjectName(QStringLiteral("boutonAction"));
    b.boutonAction->setText(QStringLiteral("⚙"));
    b.boutonAction->setAutoRaise(true);
    // A press opens the menu at once; the button has no action of its own.
    b.boutonAction->setPopupMode(QToolButton::InstantPopup);
    b.menuAction = new QMenu(b.boutonAction);
    b.boutonAction->setMenu(b.menuAction);
    b.disposition->addWidget(b.boutonAjout);
    b.disposition->addWidget(b.boutonAction);
    b.disposition->addStretch(1);
    return b;
}

void RetireSeparateursFinaux(QMenu* menu) {
    // The action list is read again on each pass, so several trailing separators go: {command,
    // separator, separator} becomes {command}.
    while (!menu->isEmpty() && menu->actions().constLast()->isSeparator())
        menu->removeAction(menu->actions().constLast());
}
