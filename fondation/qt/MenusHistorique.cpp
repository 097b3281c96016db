/*
 * Keeps the history menus at the wanted length, turns an entry's place in them into a signed
 * number of steps, and triggers a menu bar item from its key. The functions share no state: the
 * menus themselves hold the order that the step count is read from.
 */
#include "fondation/qt/MenusHistorique.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

void AjusteMenuHistorique(QMenu& menu, std::size_t nombre, const std::function<QAction*()>& cree) {
    // Cleared before the top changes, or an entry pushed down by the insertions would keep its
    // shortcut.
    if (!menu.actions().isEmpty())
        menu.actions().front()->setShortcut(QKeySequence());
    const auto voulus = static_cast<qsizetype>(nombre);
    // Deleting a QAction also takes it out of the menu, so the count falls at each turn.
    while (menu.actions().size() > voulus)
        delete menu.actions().front();
    // The loop ends only if cree gives a new entry each time: inserting one already present would
    // not raise the count.
    while (menu.actions().size() < voulus)
        menu.insertAction(menu.actions().isEmpty() ? nullptr : menu.actions().front(), cree());
}

int DonnePasElementHistorique(const QAction& element, const QMenu* arriere, const QMenu* avant) {
    for (const QMenu* menu : {arriere, avant}) {
        const qsizetype position = menu ? menu->actions().indexOf(&element) : -1;
        // The first entry of arriere gives -1, the third of avant gives 3.
        if (position >= 0)
            return (menu == arriere ? -1 : 1) * static_cast<int>(position + 1);
    }
    return 0;
}

namespace {

// Searches depth first; an item with a submenu is not compared itself, only its entries are.
QAction* ChercheElementPourTouches(const QList<QAction*>& elements, const QKeySequence& touches) {
    for (QAction* element : elements) {
        if (QMenu* sousMenu = element->menu()) {
            if (QAction* trouve = ChercheElementPourTouches(sousMenu->actions(), touches))
                return trouve;
        } else if (!element->isSeparator() && element->shortcuts().contains(touches)) {
            return element;
        }
    }
    return nullptr;
}

} // namespace

bool DeclencheElementMenuPourTouches(QMainWindow& fenetre, const QKeySequence& touches) {
    // menuWidget(), not menuBar(): a window without a bar is not given an empty one here.
    auto* barre = qobject_cast<QMenuBar*>(fenetre.menuWidget());
    QAction* element = barre ? ChercheElementPourTouches(barre->actions(), touches) : nullptr;
    if (!element || !element->isEnabled())
        return false;
    element->trigger();
    return true;
}
