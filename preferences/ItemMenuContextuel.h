#pragma once

// The entries of the contextual-menu pane and the pane's three lists, as plain values: the main menu
// (the first level of the agent's section), the Dictionnaires submenu and the Guides submenu, with the
// rules of the moves between them (buttons and drag and drop) and the drag data's own form.
//
// Plain C++; main thread only.

#include "fondrel/UniChaine.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class InfoMenuQuillane;

// The name of the drag data between the pane's lists.
inline constexpr const char* kTypeItemMenuContextuel = "Tolvane_ItemMenuContextuel";

struct ItemMenuContextuel {
    UniChaine nom;             // shown name (translated)
    std::string image;         // name of its icon
    bool estDictionnaires = false; // a dictionary work (or the Dictionnaires entry), else a guide
    bool estGeneral = false;   // the Dictionnaires or Guides entry itself: it never leaves the main menu
    std::int32_t valeur = 0;   // the entry's value in the menu file

    // Two items are the same when their name and icon are: "Historique" is both a dictionary and a guide.
    friend bool operator==(const ItemMenuContextuel& a, const ItemMenuContextuel& b) {
        return a.nom == b.nom && a.image == b.image;
    }
};

// The 23 items, in the order of the menu file's table (names in the interface language).
std::vector<ItemMenuContextuel> DonneItemsMenuContextuel();
// The item of a value; absent for 0 (the corrector, never listed) and unknown values.
std::optional<ItemMenuContextuel> DonneItemMenuContextuel(std::int32_t valeur);

// Drag data: a JSON array of objects with the keys "nom", "image", "estDictionnaires", "estGeneral",
// "valeur".
std::string SerialiseItemsMenuContextuel(const std::vector<ItemMenuContextuel>& items);
// Absent when the text is not that form (another type, a missing or mistyped key, an empty array).
std::optional<std::vector<ItemMenuContextuel>> LisItemsMenuContextuel(std::string_view texte);

class ListesMenuContextuel {
public:
    enum eListe { kPrincipal = 0, kDictionnaires = 1, kGuides = 2 };

    // The flags and the three lists of the model (the corrector, value 0, is not listed).
    void Lis(const InfoMenuQuillane& menu);
    // Into the model: the flags, then the lists (the main one after a 0, the corrector).
    void Ecris(InfoMenuQuillane& menu) const;

    const std::vector<ItemMenuContextuel>& Liste(eListe liste) const { return mesListes[liste]; }

    // Whether the items may be dropped onto that list: anything onto the main menu, only works onto
    // the Dictionnaires list and only guides onto the Guides list.
    static bool DepotPermis(eListe cible, const std::vector<ItemMenuContextuel>& items);
    // A drop of items dragged from `source` above row `ligne` of `cible`: they leave the source and
    // are inserted in their order from that row (in the same list, the row counts without them).
    // False, nothing changed, when the drop is not permitted.
    bool Depose(eListe source, eListe cible, const std::vector<ItemMenuContextuel>& items, int ligne);
    // The items at those rows of a submenu list go to the end of the main menu.
    void PromeutAuMenuPrincipal(eListe source, const std::vector<int>& lignes);
    // The items at those rows of the main menu, the general ones excepted, go back to the end of
    // their submenu list.
    void RetourneASonSousMenu(const std::vector<int>& lignes);
    // Whether those rows of the main menu hold an item that is not general.
    bool ContientUnOuvrage(const std::vector<int>& lignes) const;

    bool rassembler = false;
    bool sousMenuDictionnaires = false;
    bool sousMenuGuides = false;

private:
    std::vector<ItemMenuContextuel> Extrais(eListe liste, const std::vector<int>& lignes);
    std::array<std::vector<ItemMenuContextuel>, 3> mesListes;
};
