#pragma once

// The items of the corrector window's prism outline: one node per engine prism, with its parent and
// children, what a row of the outline shows (title, images, active or not, figures, details panel,
// favourite or not), and the way to the previous and next usable prism of the whole tree.
//
// ItemPrismeFavoris is a node of the favourites' group (and the group itself); once removed from the
// group it remembers the place it had, so that the way to its neighbours still works.
//
// One root per outline, kept in a process-wide map from the outline (which selections go to) to its
// root. Plain objects, shared: a removed favourite stays alive as long as someone holds it (the
// details panel showing it, a test). Main thread only.

#include "fondrel/UniChaine.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CtrlCorrecteurImpl;
class ItemPrisme;
class Prisme;

// What an item asks of the outline that shows its tree when it is selected.
class IOutlinePrismes {
public:
    virtual ~IOutlinePrismes() = default;
    virtual void expandItem(ItemPrisme& item) = 0;
    // Selects the item's row alone and scrolls it into view.
    virtual void selectionneSeul(ItemPrisme& item) = 0;
};

class ItemPrisme : public std::enable_shared_from_this<ItemPrisme> {
public:
    static constexpr long kIntrouvable = -2; // no such child

    // A new item under `parent` (null: none) at `ordre` (outside 0 … count − 1: appended).
    static std::shared_ptr<ItemPrisme> Cree(const Prisme* filtre, ItemPrisme* parent,
                                            CtrlCorrecteurImpl* ctrl, long ordre = -1);
    virtual ~ItemPrisme() = default;
    ItemPrisme(const ItemPrisme&) = delete;
    ItemPrisme& operator=(const ItemPrisme&) = delete;

    // ---- Roots, one per outline
    // The outline's root, made over the prisms' root on first use.
    static std::shared_ptr<ItemPrisme> rootItemForObject(IOutlinePrismes* outline, CtrlCorrecteurImpl* ctrl);
    // The outline of a root; null when none.
    static IOutlinePrismes* objectForRootItem(const ItemPrisme* racine);
    static void removeDataForObject(IOutlinePrismes* outline);

    // ---- What a row shows
    const Prisme* filtre() const { return monFiltre; }
    ItemPrisme* parent() const { return monParent.lock().get(); }
    CtrlCorrecteurImpl* ctrlCorr() const { return monCtrlCorr; }
    void setCtrlCorr(CtrlCorrecteurImpl* ctrl) { monCtrlCorr = ctrl; }
    bool premierNiveau() const;
    // The correction group never closes.
    bool tjrsOuvert() const;
    // The prism has a details panel (the prisms of the revision, statistics and inspection).
    bool aPanneau() const;
    // The row shows the prism's number of cases.
    bool aChiffres() const;
    bool peutEtreFavori() const;
    UniChaine chaine() const;
    // The title of the details panel: "Style › Phrases longues" below a first-level prism's child.
    UniChaine chainePourTitre() const;
    // The row's tooltip: the prism's explanation, else its name.
    UniChaine texteDescription() const;
    // Whether the controller counts the prism as active (true without a controller).
    bool estActif() const;
    std::string description() const;
    // Names of images (empty: none).
    std::string iconeDetails() const;
    std::string iconePrismeGrand(bool grand) const;

    // ---- Children
    void insertChild(const std::shared_ptr<ItemPrisme>& item, long index);
    void removeChildAtIndex(long index);
    long numberOfChildren() const { return static_cast<long>(mesEnfants.size()); }
    ItemPrisme* childAtIndex(long index) const;
    std::shared_ptr<ItemPrisme> partageEnfant(long index) const;
    // kIntrouvable when it is not a child.
    long indexOfChild(const ItemPrisme* item) const;
    // The item of `filtre`: this one, else the first found depth first; null when none.
    ItemPrisme* trouveFiltre(const Prisme* filtre);

    // ---- Selection in the outline of the root
    void selectionneAuNiveau(int niveau);
    void selectionne() { selectionneAuNiveau(0); }
    // The outline found during the last selection (null: none).
    static IOutlinePrismes* outlineDerniereSelection();

    // ---- Neighbours
    // Index of the nearest active child before (after) `index`; kIntrouvable when none or when the
    // index is kIntrouvable. -1 as the index of enfantSuivant starts at the first child.
    long enfantPrecedent(long index) const;
    long enfantSuivant(long index) const;
    virtual ItemPrisme* dernierEnfant();
    virtual ItemPrisme* premierEnfant();
    virtual ItemPrisme* prismePrecedent();
    virtual ItemPrisme* prismeSuivant();

    // ---- Archive: the prism's unique identifier, and an item made of one (filter only; null when
    // no prism has it)
    UniChaine archive() const;
    static std::shared_ptr<ItemPrisme> DepuisArchive(const UniChaine& idUnique);

    virtual bool estFavoris() const { return false; }

protected:
    ItemPrisme(const Prisme* filtre, CtrlCorrecteurImpl* ctrl) : monFiltre(filtre), monCtrlCorr(ctrl) {}
    void placeSous(ItemPrisme* parent, long ordre);

private:
    std::weak_ptr<ItemPrisme> monParent;
    std::vector<std::shared_ptr<ItemPrisme>> mesEnfants;
    const Prisme* monFiltre;
    CtrlCorrecteurImpl* monCtrlCorr;
};

class ItemPrismeFavoris : public ItemPrisme {
public:
    static std::shared_ptr<ItemPrismeFavoris> Cree(const Prisme* filtre, ItemPrisme* parent,
                                                   CtrlCorrecteurImpl* ctrl, long ordre = -1);

    int ordreAvantSuppression() const { return monOrdreAvantSuppression; }
    void setOrdreAvantSuppression(int ordre) { monOrdreAvantSuppression = ordre; }
    // The group itself: its parent is no favourite.
    bool estGroupe() const;

    ItemPrisme* dernierEnfant() override;
    ItemPrisme* premierEnfant() override;
    ItemPrisme* prismePrecedent() override;
    ItemPrisme* prismeSuivant() override;
    bool estFavoris() const override { return true; }

private:
    using ItemPrisme::ItemPrisme;
    // The group it was removed from (the parent stays known after removal).
    int monOrdreAvantSuppression = -1;
};
