/*
 * Keeps the rows and selections of the two lists consistent with the controller behind the window
 * interface. A row pointer enters the list of words through MetsItems, RemplaceItems or
 * AjouteItems and leaves through RendsItems, after which it must not be read again, since the
 * controller may discard it. Selections travel both ways: the Selectionne methods drive the
 * widget, the Signale methods report to the window. Menus are built as full code lists, then
 * filtered by the window's enabled actions.
 */
#include "dicoperso/VuesListesDicoPerso.h"

#include <algorithm>

std::vector<int> FiltreActionsActives(const std::vector<int>& actions, const IFenetreListesDicoPerso& fenetre) {
    std::vector<int> actives;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const int code = actions[i];
        // With codes {9, -1, 10, -1, 11} and 10 disabled, the result is {9, -1, -1, 11}: the
        // second separator follows a command in the full list, so it is kept.
        if (code == kSeparateurActions) {
            // A separator after a disabled command stays: the menu builders drop those left adjacent.
            if (actives.empty() || (i > 0 && actions[i - 1] == kSeparateurActions))
                continue;
            actives.push_back(code);
        } else if (fenetre.EstActionActive(code)) {
            actives.push_back(code);
        }
    }
    return actives;
}

// ---- List of dictionaries

void VueListeDicosAbs::SignaleSelectionDicos(std::vector<int> identifiants) {
    maFenetre->MetsSelectionDicos(std::move(identifiants), false);
}

std::vector<int> VueListeDicosAbs::DonneActionsDicos(int drapeaux) {
    std::vector<int> actions{kActionCreerDico, kActionAjouterDico, kActionAfficherDossier, kActionRenommer,
                             kSeparateurActions, kActionActiver, kActionDesactiver, kActionSupprimer,
                             kSeparateurActions, kActionImporter, kActionExporter};
    // Bit 2 alone decides: 2 and 3 append the rebuild command behind its own separator, 1 does
    // not.
    if (drapeaux & 2) {
        actions.push_back(kSeparateurActions);
        actions.push_back(kActionReconstruire);
    }
    return actions;
}

std::vector<int> VueListeDicosAbs::DonneActionsDicosActives(int drapeaux) const {
    return FiltreActionsActives(DonneActionsDicos(drapeaux | 1), *maFenetre);
}

// ---- List of words

void VueListeMotsAbs::MetsItems(std::vector<const ItemMot*> rangees) {
    // The old rows are moved out first, so `mesItems` no longer refers to them while the
    // controller discards them.
    std::vector<const ItemMot*> anciennes;
    anciennes.swap(mesItems);
    maFenetre->RendsItems(anciennes);
    mesItems = std::move(rangees);
    Redessine(0, nullptr);
    Desactive(mesItems.empty());
    if (mesItems.empty()) {
        SelectionneItem(nullptr);
        SignaleSelectionItem(nullptr);
        return;
    }
    // The first row on screen, after the list's own sorting and filtering.
    int identificateur = 0;
    if (!SelectionneRangee(0, &identificateur)) {
        SignaleSelectionItem(nullptr);
        return;
    }
    // The row on screen has no fixed position in `mesItems`, because the widget sorts on its own;
    // the word identifier leads back to the controller's row.
    const auto it = std::find_if(mesItems.begin(), mesItems.end(), [&](const ItemMot* r) {
        return static_cast<int>(r->identificateur) == identificateur;
    });
    SignaleSelectionItem(it == mesItems.end() ? nullptr : *it);
}

// Replaced rows are collected and handed back only after the loop, so they are still alive during
// every redraw.
void VueListeMotsAbs::RemplaceItems(const std::vector<const ItemMot*>& rangees) {
    std::vector<const ItemMot*> rendues;
    for (const ItemMot* nouvelle : rangees) {
        const auto it = std::find_if(mesItems.begin(), mesItems.end(), [&](const ItemMot* r) {
            return r->identificateur == nouvelle->identificateur;
        });
        if (it == mesItems.end()) {
            rendues.push_back(nouvelle);
            continue;
        }
        // The old pointer is saved before its slot is overwritten; the new row keeps the same
        // position in `mesItems`.
        rendues.push_back(*it);
        *it = nouvelle;
        Redessine(3, nouvelle);
    }
    maFenetre->RendsItems(rendues);
}

// Rows are matched by their content, not their address, so the caller may pass its own copies.
// What goes back to the controller is the pointer the list held, and only once all the redraws are
// done.
void VueListeMotsAbs::RetireItems(const std::vector<const ItemMot*>& rangees) {
    std::vector<const ItemMot*> rendues;
    for (const ItemMot* rangee : rangees) {
        const auto it =
            std::find_if(mesItems.begin(), mesItems.end(), [&](const ItemMot* r) { return *r == *rangee; });
        if (it != mesItems.end()) {
            rendues.push_back(*it);
            mesItems.erase(it);
        }
        Redessine(2, rangee);
    }
    maFenetre->RendsItems(rendues);
}

void VueListeMotsAbs::AjouteItems(const std::vector<const ItemMot*>& rangees, bool selectionner) {
    mesItems.insert(mesItems.end(), rangees.begin(), rangees.end());
    for (const ItemMot* rangee : rangees)
        Redessine(1, rangee);
    if (selectionner)
        SelectionneItems(rangees);
}

const ItemMot* VueListeMotsAbs::TrouveItem(const MotDicoPerso& mot) const {
    // Only the low byte of `dico` is the dictionary number here: 0x0103 matches dictionary 3. Both
    // tests are needed to single out the word of one dictionary.
    for (const ItemMot* r : mesItems)
        if ((r->dico & 0xFF) == mot.NoDicoPerso() && r->identificateur == mot.Identificateur())
            return r;
    return nullptr;
}

// A null row becomes an empty list, which clears the selection.
void VueListeMotsAbs::SelectionneItem(const ItemMot* rangee) {
    SelectionneItems(rangee ? std::vector<const ItemMot*>{rangee} : std::vector<const ItemMot*>{});
}

void VueListeMotsAbs::SelectionneItems(const std::vector<const ItemMot*>& rangees) {
    std::vector<int> identificateurs;
    for (const ItemMot* r : rangees)
        if (r)
            identificateurs.push_back(static_cast<int>(r->identificateur));
    SelectionneMots(identificateurs);
}

void VueListeMotsAbs::SignaleSelectionItem(const ItemMot* rangee) {
    SignaleSelectionItems(rangee ? std::vector<const ItemMot*>{rangee} : std::vector<const ItemMot*>{});
}

void VueListeMotsAbs::SignaleSelectionItems(const std::vector<const ItemMot*>& rangees) {
    maFenetre->MetsSelectionMots(rangees);
}

std::vector<int> VueListeMotsAbs::DonneActionsMots(int) {
    return {kActionAjouterMot, kSeparateurActions, kActionDupliquer, kActionSupprimer};
}

std::vector<int> VueListeMotsAbs::DonneActionsMotsActives(int drapeaux) const {
    return FiltreActionsActives(DonneActionsMots(drapeaux), *maFenetre);
}

void VueListeMotsAbs::RendsItemsAffiches() {
    // Swapping empties the list before the controller discards the rows, so no pointer to them
    // remains here.
    std::vector<const ItemMot*> rendues;
    rendues.swap(mesItems);
    maFenetre->RendsItems(rendues);
}
