/*
 * Walks down a widget tree and sets the enabled state on the controls it meets. Recursion passes
 * through plain containers and stops at whatever EstControle recognises, so the inner widgets of a
 * spin box or combo box are not visited.
 */
#include "fondation/qt/PropagationEtat.h"

#include "fondation/qt/ChampTexte.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

bool EstControle(const QWidget& vue) {
    return qobject_cast<const QAbstractButton*>(&vue) || qobject_cast<const QAbstractSlider*>(&vue) ||
           qobject_cast<const QAbstractSpinBox*>(&vue) || qobject_cast<const QComboBox*>(&vue) ||
           qobject_cast<const QLineEdit*>(&vue) || qobject_cast<const QLabel*>(&vue) ||
           qobject_cast<const ChampTexte*>(&vue);
}

void propagerEtatEnabled(QWidget& vue, bool actif) {
    for (QObject* enfant : vue.children()) {
        auto* sousVue = qobject_cast<QWidget*>(enfant);
        // Children that are not widgets, such as layouts, are skipped, and so are windows parented
        // to the view, which keep their own state.
        if (!sousVue || sousVue->isWindow())
            continue;
        // The container's own enabled flag is not touched, only that of the controls below it.
        if (!EstControle(*sousVue)) {
            propagerEtatEnabled(*sousVue, actif);
            continue;
        }
        sousVue->setEnabled(actif);
        // A label's colour of its own gives way to that of the state, which the palette follows.
        if (auto* champ = qobject_cast<ChampTexte*>(sousVue); champ && champ->ACouleurTexte())
            champ->MetsCouleurTexte(QColor());
        else if (auto* etiquette = qobject_cast<QLabel*>(sousVue))
            etiquette->setPalette(QPalette());
    }
}
