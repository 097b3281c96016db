#pragma once

// The two lists of the personal-dictionaries window as the controller drives them: the list of
// dictionaries (VueListeDicosAbs) and the list of words (VueListeMotsAbs), abstract; the Qt lists
// derive from them. They keep what both sides share: the rows the list of words shows, in the
// controller's order (the rows stay the controller's: a row that leaves the list is handed back),
// the selections reported back, and the action codes of their menus.

#include "dicoperso/ItemsDicoPerso.h"

#include <vector>

// What the lists reach through their window: the selections and the rows go to its controller, the
// enabled actions are the window's.
class IFenetreListesDicoPerso {
public:
    virtual ~IFenetreListesDicoPerso() = default;
    // The user (or the controller through a view) changed the selection of dictionaries (entry
    // identifiers) or of words.
    virtual void MetsSelectionDicos(std::vector<int> identifiants, bool forcer) = 0;
    virtual void MetsSelectionMots(const std::vector<const ItemMot*>& rangees) = 0;
    // Rows the list of words no longer shows: the controller discards them, except its placeholder.
    virtual void RendsItems(const std::vector<const ItemMot*>& rangees) = 0;
    // Whether an action code is enabled (a code never set is enabled).
    virtual bool EstActionActive(int code) const = 0;
};

// Action codes of the window (its menus, buttons and keys); -1 in a menu list is a separator.
enum eActionDicoPerso : int {
    kActionImporter = 0,
    kActionExporter = 1,
    kActionFermer = 2,
    kActionQuitter = 3,
    kActionCreerDico = 4,
    kActionAjouterDico = 5,
    kActionRenommer = 6,
    kActionActiver = 7,
    kActionDesactiver = 8,
    kActionAjouterMot = 9,
    kActionDupliquer = 10,
    kActionSupprimer = 11,
    kActionAccepterFlexion = 12,
    kActionAfficherDossier = 13,
    kActionReconstruire = 14,
    kActionListeDicos = 15,
    kActionReglages = 16,
};
inline constexpr int kSeparateurActions = -1;

// A menu's codes without the disabled ones: a separator is dropped at the head of the result and
// after another separator of the full list.
std::vector<int> FiltreActionsActives(const std::vector<int>& actions, const IFenetreListesDicoPerso& fenetre);

class VueListeDicosAbs {
public:
    explicit VueListeDicosAbs(IFenetreListesDicoPerso& fenetre) : maFenetre(&fenetre) {}
    virtual ~VueListeDicosAbs() = default;

    // Starts renaming in place the row of a loaded dictionary.
    virtual void EditeNomDico(unsigned char identifiant) = 0;
    virtual bool EstEnFocus() const { return false; }
    // 1 adds the entry's row, 2 removes it, 3 redraws it (every row when null); any other kind
    // rebuilds the list from the controller.
    virtual void Redessine(int sorte, const ItemDicoPerso* entree) = 0;
    // Nothing is selected for an identifier without a row (or the invalid one).
    virtual void SelectionneDico(int identifiant) = 0;
    virtual void SelectionneDicos(const std::vector<int>& identifiants) = 0;

    void SignaleSelectionDicos(std::vector<int> identifiants);
    // The codes of the list's menus: with the bit 2 of `drapeaux`, the rebuild command too.
    static std::vector<int> DonneActionsDicos(int drapeaux);
    std::vector<int> DonneActionsDicosActives(int drapeaux) const;

protected:
    IFenetreListesDicoPerso* maFenetre; // not owned
};

class VueListeMotsAbs {
public:
    explicit VueListeMotsAbs(IFenetreListesDicoPerso& fenetre) : maFenetre(&fenetre) {}
    // Only the list's own nodes: the rows are the controller's.
    virtual ~VueListeMotsAbs() = default;

    virtual bool EstEnFocus() const { return false; }
    // Selects the displayed row `rangee`; true, with its word identifier, when it exists and may be
    // selected.
    virtual bool SelectionneRangee(int rangee, int* identificateur) = 0;
    virtual void SelectionneMots(const std::vector<int>& identificateurs) = 0;
    virtual void Desactive(bool desactive) = 0;
    // Column 0 the alert mark, 1 the word, 2 the category.
    virtual void Trie(int colonne, bool croissant) = 0;
    // 1 adds the row, 2 removes it, 3 redraws it; any other kind rebuilds the list from its rows.
    virtual void Redessine(int sorte, const ItemMot* rangee) = 0;

    // Replaces what the list shows, selects its first displayed row and reports it.
    void MetsItems(std::vector<const ItemMot*> rangees);
    // Each new row takes the place of the shown one with its word identifier; one without is handed back.
    void RemplaceItems(const std::vector<const ItemMot*>& rangees);
    void RetireItems(const std::vector<const ItemMot*>& rangees);
    // Every row shown goes back to the controller (the window is going away); the list is left empty.
    void RendsItemsAffiches();
    void AjouteItems(const std::vector<const ItemMot*>& rangees, bool selectionner);
    // The shown row of a word of the engine; null when the list does not show it.
    const ItemMot* TrouveItem(const MotDicoPerso& mot) const;
    void SelectionneItem(const ItemMot* rangee);
    void SelectionneItems(const std::vector<const ItemMot*>& rangees);
    void SignaleSelectionItem(const ItemMot* rangee);
    void SignaleSelectionItems(const std::vector<const ItemMot*>& rangees);
    static std::vector<int> DonneActionsMots(int drapeaux);
    std::vector<int> DonneActionsMotsActives(int drapeaux) const;

    const std::vector<const ItemMot*>& DonneItems() const { return mesItems; }

protected:
    IFenetreListesDicoPerso* maFenetre; // not owned
    std::vector<const ItemMot*> mesItems;
};
