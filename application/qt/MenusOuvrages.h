#pragma once

// The Dictionaries and Guides menus: the works of each interface language, in menu order. Each item
// carries the menu index of its panel (DonneIndexPourCodeOuvrage) as data; the command gets the panel.

#include <functional>
#include <vector>

class QMenu;

struct EntreeOuvrage {
    int panneau;
    const char* titre; // translated without context
};

// 1 or 3: the French lists; 2: the English ones; any other language: empty.
const std::vector<EntreeOuvrage>& DonneListeDictionnaires(int langue);
const std::vector<EntreeOuvrage>& DonneListeGuides(int langue);

// Empties the menu, then adds one item per work; `commande` receives the panel of the item chosen.
void RemplisMenuDictionnaires(int langue, QMenu* menu, std::function<void(int panneau)> commande);
void RemplisMenuGuides(int langue, QMenu* menu, std::function<void(int panneau)> commande);
