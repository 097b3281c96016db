/*
 * Builds a flat, checkable, text-only tool button and opens up the style option that the protected
 * initStyleOption fills.
 */
#include "vitrane/BoutonFiltre.h"

BoutonFiltre::BoutonFiltre(const QString& titre, QWidget* parent) : QToolButton(parent) {
    setText(titre);
    setCheckable(true);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

QStyleOptionToolButton BoutonFiltre::DonneOptionStyle() const {
    QStyleOptionToolButton option;
    initStyleOption(&option);
    return option;
}
