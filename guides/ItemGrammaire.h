#pragma once

// ItemGrammaire: the mirror of a guide tree (ArborescenceGuide) that the guides window's list and
// article tree show, node for node, plus truncation rows: a section directly under a guide with more
// than six children shows its first five and a row "et … autres…" until the user asks for the rest.
//
// The whole subtree is built at once and owned by its root; the nodes mirrored belong to Lexivor and
// outlive it. A truncation row is held by its section (ligneTroncage), never among its children.
// Only estTronque changes after building. Main thread.

#include "fondrel/UniChaine.h"

#include <memory>
#include <vector>

class NoeudGuide;

class ItemGrammaire {
public:
    // The number of rows a truncated section shows: its first five children, then its truncation row.
    static constexpr int kRangeesTronquees = 6;
    static constexpr int kEnfantsMontres = kRangeesTronquees - 1;
    // The level of the root; the guides are one below, their sections two.
    static constexpr int kNiveauRacine = 1;
    static constexpr int kNiveauSections = 3;

    static std::unique_ptr<ItemGrammaire> itemGrammaireAvecNoeud(const NoeudGuide* noeud);
    // initAvecNoeud: the node's number and, recursively, its children.
    explicit ItemGrammaire(const NoeudGuide* noeud);
    ItemGrammaire(const ItemGrammaire&) = delete;
    ItemGrammaire& operator=(const ItemGrammaire&) = delete;
    ~ItemGrammaire();

    int noArticle() const { return monNoArticle; }
    const NoeudGuide* noeudGuide() const { return monNoeud; }
    const std::vector<std::unique_ptr<ItemGrammaire>>& enfants() const { return mesEnfants; }
    // Null out of range.
    ItemGrammaire* enfant(int index) const;
    // The children, plus one for the truncation row when there is one.
    int nbEnfants() const;
    ItemGrammaire* parent() const { return monParent; }
    ItemGrammaire* ligneTroncage() const { return maLigneTroncage.get(); }
    bool estLigneTronquage() const { return monEstLigneTronquage; }
    bool estTronque() const { return monEstTronque; }
    void setEstTronque(bool tronque) { monEstTronque = tronque; }
    // The title of the node; empty for a truncation row.
    UniChaine titre() const;
    // A section directly under a guide (a parent and a grandparent, no great-grandparent).
    bool estSectionDeGuide() const;

    // The item itself or the first one depth-first with that number; truncation rows are not searched,
    // children hidden by a truncation are.
    ItemGrammaire* trouveNoeudAvecNoArticle(int numero);
    // Gives every section under a guide with more than six children its truncation row, truncated.
    void tronqueArborescence(int niveau);

    // What the article tree shows under the item: six rows when truncated, else every child and then
    // the truncation row; null out of range.
    int nombreRangeesAffichees() const;
    ItemGrammaire* rangeeAffichee(int index) const;

private:
    ItemGrammaire(ItemGrammaire* section, bool ligneTroncage);

    int monNoArticle = 0;
    const NoeudGuide* monNoeud = nullptr;
    std::vector<std::unique_ptr<ItemGrammaire>> mesEnfants;
    ItemGrammaire* monParent = nullptr;
    std::unique_ptr<ItemGrammaire> maLigneTroncage;
    bool monEstLigneTronquage = false;
    bool monEstTronque = false;
};

// The text of a truncation row: "et {1} autres…" with the children beyond the first five while its
// section is truncated, "Réduire à 5 résultats" once shown in full (translated).
UniChaine DonneTitreLigneTroncage(const ItemGrammaire& ligne);
