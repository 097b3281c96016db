#pragma once

// ModeleFamilles: what the word-families page shows, without its widgets. The engine's lists of a word
// family become sub-lists of rows, one after another, with a sub-list of one separator row between
// two lists (list k is sub-list 2k). The page shows a second model, the sub-lists that pass the text
// filter: without a filter those are the full model's own sub-lists (nothing is built); with one,
// copies holding the matching rows, a separator kept only between two lists that both keep rows.
//
// Rows are found by their flat index (their place among all the rows shown) or by their sub-list and
// their place in it. Sorting reorders each shown sub-list on its own, so a row never leaves its list
// and separators stay where they are. The selection to keep across filtering is the sub-list index
// and the engine's number of the selected word.
//
// Rows point at the engine's word objects of the controller's lists (not owned): the page takes new
// results whenever the controller rebuilds its lists. Main thread only; no Qt.

#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "fondation/ClefDOV.h"
#include "fondation/LigneDOV.h"

#include <cstdint>
#include <memory>
#include <vector>

class DescripteurTri;

// The keys of a row, which are also the columns' identifiers and the sort keys.
inline const ClefDOV kClefMotsFamille{u"Mots"};
inline const ClefDOV kClefCategorieFamille{u"Categorie"};
inline const ClefDOV kClefCategorieTriFamille{u"CategorieTri"};
inline const ClefDOV kClefMasqueFormatFamille{u"MasqueFormat"};
inline const ClefDOV kClefIndexSousArrayFamille{u"IndexSousArray"};
inline const ClefDOV kClefLigneSeparatriceFamille{u"LigneSeparatrice"};

// One row of the table: a word of a list, or the separator between two lists. Never changes once made.
class LigneFamille {
public:
    using R = InterfaceAnalex_MotResultat;
    // Display bit of a word written in bold.
    static constexpr std::uint32_t kMasqueGras = 0x100;

    // A word row for an entry of the list whose sub-list has that index.
    LigneFamille(const CtrlDictionnaires::MotResultat& entree, std::uint32_t indexSousArray);
    // A separator row.
    LigneFamille();
    LigneFamille(const LigneFamille&) = delete;
    LigneFamille& operator=(const LigneFamille&) = delete;

    bool EstSeparatrice() const { return monEstSeparatrice; }
    const UniChaine& DonneMot() const { return monMot; }
    const UniChaine& DonneCategorie() const { return maCategorie; }
    std::uint32_t DonneMasqueFormat() const { return monMasqueFormat; }
    bool EstGras() const { return (monMasqueFormat & kMasqueGras) != 0; }
    // −1 for a separator.
    std::int64_t DonneIndexSousArray() const { return monIndexSousArray; }
    // The engine's word object; null for a separator (and for an entry without one).
    const R* DonneObjetMot() const { return monObjetMot; }
    // The engine's number of the word (its entry number); 0 without a word object.
    std::int32_t DonneNoMot() const;
    // The value of a column identifier ("Mots", "Categorie"); null for any other and for separators.
    const UniChaine* DonneValeurColonne(const ClefDOV& colonne) const;
    // The word composed (NFC), as the filter reads it.
    const UniChaine& DonneMotCompose() const { return monMotCompose; }
    // The values by key, as sorts read them.
    LigneDOV& DonneValeurs() { return mesValeurs; }

private:
    LigneDOV mesValeurs;
    UniChaine monMot;
    UniChaine maCategorie;
    UniChaine monMotCompose;
    const R* monObjetMot = nullptr;
    std::int64_t monIndexSousArray = -1;
    std::uint32_t monMasqueFormat = 0;
    bool monEstSeparatrice = false;
};

class ModeleFamilles {
public:
    using SousListe = std::vector<LigneFamille*>;
    using Listes = std::vector<std::shared_ptr<SousListe>>;
    using Entrees = std::vector<CtrlDictionnaires::MotResultat*>;
    static constexpr int kIntrouvable = -1;

    // The selection kept across filtering: the "IndexSousArray" of the selected row and the number of
    // its word (0 or less: none).
    struct Selection {
        std::int32_t indexSousArray = -1;
        std::int32_t noMot = 0;
        bool NommeUnMot() const { return noMot > 0 && indexSousArray >= 0; }
    };

    ModeleFamilles();
    ~ModeleFamilles();
    ModeleFamilles(const ModeleFamilles&) = delete;
    ModeleFamilles& operator=(const ModeleFamilles&) = delete;

    // ---- Taking the results
    // Empties both models (the rows go with them).
    void Vide();
    // Appends a sub-list: one word row per entry, in order; null: one separator row.
    void AjouteListe(const Entrees* liste);
    // Every list in order, a separator sub-list before each list but the first (the full model only:
    // the caller filters next).
    void PrendsListes(const std::vector<Entrees>& listes);

    // ---- Filtering: the shown model again for that text (empty: the full model's own sub-lists).
    // A word passes when it contains the text, case and accents ignored, both composed.
    void AppliqueFiltre(const UniChaine& texte);
    const UniChaine& DonneFiltre() const { return monFiltre; }
    // The rows of the shown sub-lists that are not separators.
    int DonneNbMotsFiltres() const;
    // The count text: empty without a filter, else "{1} résultat(s)" translated for that number.
    UniChaine DonneTexteNbResultats() const;

    // The sort-descriptor prototype of a column identifier: "Categorie" sorts on its sort key,
    // descending; any other column on its own key, ascending, in the locale's order with case ignored.
    static DescripteurTri PrototypeTri(const UniChaine& colonne);
    // ---- Sorting: every shown sub-list on its own, with the descriptors in priority order (the
    // comparisons of MoteurTriDOV); nothing without descriptors.
    void Trie(const std::vector<DescripteurTri>& descripteurs);

    // ---- Rows
    const Listes& DonneListes() const { return mesListes; }
    const Listes& DonneListesFiltrees() const { return mesListesFiltrees; }
    int DonneNbLignes() const;
    // The shown row at a flat index (null past the end); `positionSousListe` gets the place of its
    // sub-list among the shown ones.
    const LigneFamille* LignePourIndex(int index, int* positionSousListe = nullptr) const;
    // The flat index of a row in a shown sub-list (by place); kIntrouvable when there are fewer shown
    // sub-lists or the row is not in it.
    int IndexPourLigne(const LigneFamille* ligne, int positionSousListe) const;
    // The first shown row with that word number and "IndexSousArray"; null (kIntrouvable) for none.
    const LigneFamille* LignePourNoMot(std::int32_t noMot, std::int32_t indexSousArray) const;
    int IndexPourNoMot(std::int32_t noMot, std::int32_t indexSousArray) const;
    // Word rows only: the row at that flat index holds a word object.
    bool EstLigneMot(int index) const;

    // ---- The in-page search from the selected row (−1: none) in one direction, over the shown rows:
    // the flat index of the first word row the token test accepts, kIntrouvable when there is none
    // (after a full turn with `boucle`, or at an end without it).
    int Cherche(const UniChaine& texte, int selection, bool enAvant, bool respecterCasse, bool boucle,
                std::int32_t typeRecherche) const;

    // ---- Drag and copy: the words of the given rows that hold a word object, in increasing order,
    // "\r" between two; `nombre` gets how many were written.
    UniChaine DonneTexteLignes(std::vector<int> index, int* nombre) const;

    Selection selectionCourante;

private:
    std::vector<std::unique_ptr<LigneFamille>> mesLignes;
    Listes mesListes;
    Listes mesListesFiltrees;
    UniChaine monFiltre;
};
