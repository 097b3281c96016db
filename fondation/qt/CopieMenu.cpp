/*
 * Rebuilds a template menu's entries in another menu, wiring each copy to the caller's function or
 * back to its model.
 */
#include "fondation/qt/CopieMenu.h"

#include <QAction>
#include <QMenu>

void AjouteCopiesElementsMenu(const QMenu& modeles, QMenu& menu, std::function<void()> copie) {
    for (QAction* modele : modeles.actions()) {
        if (modele->isSeparator()) {
            menu.addSeparator();
            continue;
        }
        // Parented to the menu, the copy is deleted with it.
        auto* element = new QAction(modele->text(), &menu);
        element->setObjectName(modele->objectName());
        element->setShortcut(modele->shortcut());
        element->setEnabled(modele->isEnabled());
        element->setData(modele->data());
        if (modele->objectName() == QLatin1String("copy:")) {
            QObject::connect(element, &QAction::triggered, &menu, [copie] {
                if (copie)
                    copie();
            });
        } else {
            // With the model as receiver, the connection ends when the model is destroyed.
            QObject::connect(element, &QAction::triggered, modele, &QAction::trigger);
        }
        menu.addAction(element);
    }
}
