#pragma once

// The bottom bar of the two lists of the personal-dictionaries window: an add button and an action
// pop-up whose menu is built on each opening.

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QWidget>

struct BarreListeDicoPerso {
    QWidget* barre;
    QHBoxLayout* disposition;
    QToolButton* boutonAjout;
    QToolButton* boutonAction;
    QMenu* menuAction;
};

// `nomAjout`: the add button's object name.
BarreListeDicoPerso CreeBarreListeDicoPerso(QWidget* parent, const char* nomAjout);
// A menu does not end on a separator.
void RetireSeparateursFinaux(QMenu* menu);
