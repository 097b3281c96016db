#pragma once

// Images by name, for the buttons and views that name their pictures rather than hold them.

#include <QPixmap>
#include <QString>

// An image by name: one registered by the program, else the drawn artwork of the built-in names
// ("XFermer", "XFermerRollover", "XFermerPressed": the close button's disc; "PoigneeBas",
// "PoigneeHaut": the handle of a sliding pane, its chevron down or up; "IconeDictionnaire16",
// "IconeGuide16": the works' icons of the contextual menus), else the resource
// ":/images/<name>.png" or ".svg". Null when there is none.
QPixmap DonneImageNommee(const QString& nom);
// Later lookups of `nom` give `image`. Main thread only.
void EnregistreImageNommee(const QString& nom, const QPixmap& image);
