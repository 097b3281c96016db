#pragma once

// The four prism menus (correction, revision, statistics, inspection): each is filled again from the
// prism tree every time it opens. An item carries the identifier of its prism as data; the style
// filter opens a submenu of its own filters, every other item runs the command with its identifier.

#include "fondrel/UniChaine.h"

#include <QString>

#include <cstdint>
#include <functional>

class Prisme;
class QMenu;

// The title of a prism in a menu: its name in lower case, with the first letter in upper case.
QString DonneTitreMenuPrisme(const UniChaine& nom);

// Empties the menu, then adds the children of `racine` that the prisms offer in menus, in order.
void RemplisMenuPrisme(QMenu* menu, const Prisme* racine, const std::function<void(std::uint32_t)>& commande);
