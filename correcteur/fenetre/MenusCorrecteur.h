#pragma once

// What the corrector's menus and toolbar show for a command mask, worked out without any toolkit:
// - the items of a contextual menu (text, row of the list, double click, list outside any row, the
//   toolbar's correct and ignore pull-downs, the margin), group by group, in order;
// - the look of the toolbar's multi-command segments (correct or restore, ignore or reactivate, add);
// - the verb items of the Corrector menu, retitled and retagged for the selection;
// - the explanation and nature-and-function items, which turn into their closing forms.
// The window turns these into its menus and controls.
//
// Titles come translated (the French text through the program's catalogue).

#include "fondrel/UniChaine.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace menus_correcteur {

// What an item does when chosen.
enum class eAction {
    kCommande,              // its tag goes to the controller (a menu entry, or a toolbar pull-down's)
    kAfficherCasIdentiques, // the list opens the selected row's identical cases
    kMasquerCasIdentiques,  // ... or closes them
    kRechercherCas,         // the list's search bar
    kGramDiag,              // a guide article: the tag packs it
    kDictionnaire,          // the dictionaries on the word
    kGuides,                // the guides
};

struct Element {
    UniChaine titre;
    std::uint64_t tag = 0;
    eAction action = eAction::kCommande;
    // A detection-group entry: the prism it shows (null: none).
    const void* prisme = nullptr;
    // The image's name; null: none.
    const char* image = nullptr;
    bool coche = false;
};

// The menu types, as the controller knows them.
inline constexpr int kMenuTexte = 0;
inline constexpr int kMenuRangee = 1;
inline constexpr int kMenuDoubleClic = 2;
inline constexpr int kMenuHorsRangee = 3;
inline constexpr int kMenuBoutonCorriger = 4;
inline constexpr int kMenuBoutonIgnorer = 5;
inline constexpr int kMenuRegle = 6;

// What one contextual menu is made from.
struct Contexte {
    int type = kMenuTexte;
    // The commands the menu shows (the controller's answer for the type).
    std::uint64_t montrees = 0;
    // The setting that treats identical cases together.
    bool casIdentiquesEnsemble = true;
    // Type 1: the list's answer about a single selected row that has identical cases: none when it
    // has not, else whether the row is open.
    std::optional<bool> rangeeMultipleOuverte;
    // The setting that hides ignored detections.
    bool masquerIgnorees = false;
    // The dialogue-inhibition setting of the present mode.
    bool inhiberDialogues = false;
    struct Groupe {
        const void* prisme = nullptr;
        UniChaine titre;
    };
    std::vector<Groupe> groupes;
    struct Article {
        UniChaine titre;
        std::uint64_t article = 0;
    };
    std::vector<Article> articles;
};

// The five groups of a contextual menu, in order (the text view adds its own editing commands after
// them); a separator goes before the first item of a group that follows items.
using GroupesMenu = std::array<std::vector<Element>, 5>;
GroupesMenu ComposeMenuContextuel(const Contexte& contexte);

// ---- The toolbar's multi-command control
enum class eMenuSegment { kAucun, kCorriger, kIgnorer };
struct EtatSegment {
    const char* image = "";
    std::uint64_t tag = 0;
    // The help text's number (DonneBulleDAide).
    int bulle = 0;
    bool actif = false;
    eMenuSegment menu = eMenuSegment::kAucun;
};
// Segments 0 (correct or restore), 1 (ignore or reactivate) and 2 (add) for the mask A.
std::array<EtatSegment, 3> DonneEtatSegmentsMulti(std::uint64_t actifs);

// ---- The Corrector menu of the menu bar
struct VerbeMenu {
    UniChaine titre;
    std::uint64_t tag = 0;
};
// A verb item's new title and tag for the enabled mask E; none: the item is left as it is.
std::optional<VerbeMenu> AjusteVerbeMenuCorrecteur(std::uint64_t tag, std::uint64_t actives);

// ---- Explanation, nature and function
struct EtatBascule {
    bool actif = false;
    std::uint64_t tag = 0;
    UniChaine titre;
    // '+' to open, '-' to close; 0 when disabled (the item is then left as it is).
    char touche = 0;
};
EtatBascule DonneEtatExplication(std::uint64_t actifs);
EtatBascule DonneEtatNatureFonction(std::uint64_t actifs);

} // namespace menus_correcteur
