#pragma once

// ElementMenuRiche: a menu entry drawn from an attributed title, which a plain QAction cannot show:
// the title of a work with its word in bold, the other-language line of a favourites menu in colour.
// It behaves as an entry: the pointer over it makes it the menu's active entry (the menu tells it
// through QMenu::hovered, where a window recolours its title), a click or Return triggers it and
// closes the menu, and while active it is drawn on the highlight colour. A run without a colour of
// its own takes the menu's text colour (the highlighted-text colour while active). text() is the
// plain title, for key hints, accessibility and tests.
//
// Main thread only.

#include "fondrel/UniChaine.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <QWidgetAction>

class QMenu;

class ElementMenuRiche : public QWidgetAction {
    Q_OBJECT
public:
    ElementMenuRiche(const TexteAttribue& titre, QObject* parent);

    const TexteAttribue& DonneTitre() const { return monTitre; }
    void MetsTitre(const TexteAttribue& titre);
    // The whole title in one colour (fonts stay).
    void MetsCouleurTitre(const CouleurRVBA& couleur);

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    TexteAttribue monTitre;
};

// The entry of a menu title given as light markup (a work's title with its word in <b>): the menu's
// font and size, the markup's weight and slant, a title too long for the line cut at its end.
ElementMenuRiche* CreeElementMenuBalise(const UniChaine& balises, QObject* parent);

// The favourites menus' line that leads to the other language's favourites (Ctrl+Shift+L): its title
// blue (22, 128, 250) in the menu's font, white while the line is highlighted.
inline constexpr CouleurRVBA kCouleurElementAutreLangue{22, 128, 250, 255};
ElementMenuRiche* CreeElementAutreLangue(const UniChaine& titre, QObject* parent);
// The menu highlights `survole`: the line white when it is that entry, blue again otherwise.
void RecoloreElementAutreLangue(ElementMenuRiche& element, const QAction* survole);

// A popup menu takes the keys of its own entries while it is up (a menu shown alone, not from a menu
// bar, otherwise leaves them to the window under it): the enabled entry of the key pressed runs.
void ActiveTouchesElementsMenu(QMenu& menu);

// The plain text of a markup title (tags dropped, entities read).
UniChaine TexteSansBalises(const UniChaine& balises);
