#pragma once

// MakeToolbarItem: the toolbar item of a window's own control (the headword field, the history
// arrows, the random word, the favourites, the replacement), as a QuilToolbarItem so that the window
// validates it with the others. The item shows the view with its label under it (seen in the
// icons-and-labels mode, as the shared items do), carries the label, palette label and tooltip, and
// sends its action to its target: a segmented control's segment, a button's click, or the item's
// own menu entry in a toolbar shown as text. A menu, when given, is that entry's submenu.
//
// An item not meant for insertion (the customisation palette's copy) keeps the texts and the action
// but not the view: a view has one place only, in the toolbar.
//
// Main thread only.

#include "fondation/qt/QuilToolbarItem.h"

#include <QString>

#include <functional>

class QMenu;
class QWidget;

struct DescriptionElementBarreOutils {
    QString identifiant;
    QString libelle;
    QString libellePalette;
    QString bulle;
    // The item's target (QuilToolbarItem::MetsCible); null: the window that shows it.
    QObject* cible = nullptr;
    // Called with the object that triggered it (the view, or the item).
    std::function<void(QObject* emetteur)> action;
    QWidget* vue = nullptr;
    // Not owned.
    QMenu* menu = nullptr;
};

QuilToolbarItem* MakeToolbarItem(bool insere, const DescriptionElementBarreOutils& description, QObject* parent);

// The object name of the label under an item's view.
inline constexpr const char* kNomLibelleElement = "libelle";

// The view as the toolbar shows it: the controls over their label (named kNomLibelleElement, shown
// or hidden by the window's display mode).
QWidget* CreeVueAvecLibelle(const QList<QWidget*>& controles, const QString& libelle);
