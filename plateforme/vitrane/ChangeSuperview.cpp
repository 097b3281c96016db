/*
 * Reparents a widget while keeping its place in the window and its shown or hidden state, which
 * QWidget::setParent does not.
 */
#include "vitrane/ChangeSuperview.h"

#include <QLayout>
#include <QWidget>

bool ChangeSuperview(QWidget* vue, QWidget* nouveauParent) {
    if (!vue || !nouveauParent || vue == nouveauParent || vue->isAncestorOf(nouveauParent))
        return false;
    QWidget* ancien = vue->parentWidget();
    if (ancien == nouveauParent)
        return true;
    const bool visible = !vue->isHidden();
    const bool memeFenetre = ancien && ancien->window() == nouveauParent->window();
    // Taken before the parent changes: a view at (10, 5) in a parent at (0, 40) gives (10, 45).
    const QPoint surLaFenetre = ancien ? ancien->mapTo(ancien->window(), vue->pos()) : vue->pos();
    if (ancien && ancien->layout())
        ancien->layout()->removeWidget(vue);
    vue->setParent(nouveauParent);
    if (memeFenetre)
        vue->move(nouveauParent->mapFrom(nouveauParent->window(), surLaFenetre));
    vue->setVisible(visible);
    return true;
}
