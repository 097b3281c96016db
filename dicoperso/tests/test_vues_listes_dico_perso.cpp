// The bookkeeping of the two lists of the personal-dictionaries window: the rows shown, the rows handed
// back, the selections reported, and the action codes of their menus.

#include "dicoperso/VuesListesDicoPerso.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

// The window side: records what reaches the controller; actions enabled unless set.
class FenetreEssai : public IFenetreListesDicoPerso {
public:
    // Only the last selection is kept, whereas the word selections below are added one after the
    // other so that the reports can be counted.
    void MetsSelectionDicos(std::vector<int> identifiants, bool forcer) override {
        selectionDicos = std::move(identifiants);
        force = forcer;
    }
    void MetsSelectionMots(const std::vector<const ItemMot*>& rangees) override {
        selectionsMots.push_back(rangees);
    }
    // Accumulates over several calls, in the order of return. Nothing is freed here: the rows
    // belong to the tests, which clear this record between steps.
    void RendsItems(const std::vector<const ItemMot*>& rangees) override {
        rendues.insert(rendues.end(), rangees.begin(), rangees.end());
    }
    bool EstActionActive(int code) const override {
        // A code missing from the map counts as enabled, so a test lists only the actions it turns
        // off.
        const auto it = actives.find(code);
        return it == actives.end() || it->second;
    }

    std::vector<int> selectionDicos;
    // Starts as true so that the false checked at the end can come only from the call itself.
    bool force = true;
    std::vector<std::vector<const ItemMot*>> selectionsMots;
    std::vector<const ItemMot*> rendues;
    std::map<int, bool> actives;
};

// A list of words that shows its rows in order; the rows `interdites` may not be selected.
class ListeMotsEssai : public VueListeMotsAbs {
public:
    using VueListeMotsAbs::VueListeMotsAbs;
    bool SelectionneRangee(int rangee, int* identificateur) override {
        // With `premiereInterdite` set every row is refused, not just the first. On refusal the
        // output identifier is left untouched, so a caller must look at the result before reading
        // it.
        if (rangee < 0 || rangee >= static_cast<int>(mesItems.size()) || premiereInterdite)
            return false;
        *identificateur = static_cast<int>(mesItems[static_cast<std::size_t>(rangee)]->identificateur);
        return true;
    }
    void SelectionneMots(const std::vector<int>& identificateurs) override { selectionnes = identificateurs; }
    void Desactive(bool d) override { desactivee = d; }
    void Trie(int, bool) override {}
    // Records the kind of redraw, followed by the form when a row is given: "0" for a redraw
    // without a row, "3:b2" for one row.
    void Redessine(int sorte, const ItemMot* rangee) override {
        dessins.push_back(std::to_string(sorte) + (rangee ? ":" + rangee->forme.EnUTF8() : ""));
    }

    bool premiereInterdite = false;
    // The initial -1 is no identifier used here. It separates "never asked to select" from "asked
    // to select nothing", which leaves an empty list.
    std::vector<int> selectionnes{-1};
    bool desactivee = false;
    std::vector<std::string> dessins;
};

// Only the returned actions and the reported selection are tested for dictionaries, so the view
// hooks do nothing.
class ListeDicosEssai : public VueListeDicosAbs {
public:
    using VueListeDicosAbs::VueListeDicosAbs;
    void EditeNomDico(unsigned char) override {}
    void Redessine(int, const ItemDicoPerso*) override {}
    void SelectionneDico(int) override {}
    void SelectionneDicos(const std::vector<int>&) override {}
};

// The dictionary defaults to 1; a test passes another one when it needs two rows with the same
// identifier in different dictionaries.
std::unique_ptr<ItemMot> Rangee(unsigned identificateur, const char* forme, unsigned dico = 1) {
    auto r = std::make_unique<ItemMot>();
    r->identificateur = identificateur;
    r->forme = UniChaine::DepuisUTF8(forme);
    r->dico = dico;
    return r;
}

TEST(VuesListesDicoPerso, MetsItemsSansRangeeAvecRangeesEtPremiereNonSelectionnable) {
    struct Cas {
        int nombre;
        bool premiereInterdite;
        bool desactivee;
        std::vector<unsigned> signalee; // the word identifiers of the selection reported
        std::vector<int> selectionnes;  // what the list was asked to select (-1: not asked)
    };
    // No rows: the list is disabled and its selection is emptied. Three rows: the first,
    // identifier 10, is selected and reported. Three rows that refuse selection: the list stays
    // enabled and an empty selection is reported.
    const Cas cas[] = {
        {0, false, true, {}, {}},
        {3, false, false, {10}, {-1}},
        {3, true, false, {}, {-1}},
    };
    for (const auto& c : cas) {
        FenetreEssai fenetre;
        ListeMotsEssai liste(fenetre);
        liste.premiereInterdite = c.premiereInterdite;
        // This vector owns the rows; the list under test receives plain pointers to them.
        std::vector<std::unique_ptr<ItemMot>> rangees;
        std::vector<const ItemMot*> pointeurs;
        for (int i = 0; i < c.nombre; ++i) {
            rangees.push_back(Rangee(10 + i, "mot"));
            pointeurs.push_back(rangees.back().get());
        }
        liste.MetsItems(pointeurs);
        EXPECT_EQ(liste.desactivee, c.desactivee) << c.nombre;
        EXPECT_EQ(liste.dessins, std::vector<std::string>{"0"});
        // Exactly one report in each case, even when there is nothing to select, so the controller
        // always learns that the former selection is gone.
        ASSERT_EQ(fenetre.selectionsMots.size(), 1u);
        std::vector<unsigned> signalee;
        for (const ItemMot* r : fenetre.selectionsMots[0])
            signalee.push_back(r->identificateur);
        EXPECT_EQ(signalee, c.signalee) << c.nombre << c.premiereInterdite;
        EXPECT_EQ(liste.selectionnes, c.selectionnes) << c.nombre;
        EXPECT_EQ(liste.DonneItems(), pointeurs);
    }
}

TEST(VuesListesDicoPerso, LesRangeesQuiQuittentLaListeSontRendues) {
    FenetreEssai fenetre;
    ListeMotsEssai liste(fenetre);
    auto a = Rangee(1, "a"), b = Rangee(2, "b"), c = Rangee(3, "c");
    liste.MetsItems({a.get(), b.get()});
    EXPECT_TRUE(fenetre.rendues.empty());

    // Replaced in place; an unknown identifier leaves the list as it is and is handed back.
    auto b2 = Rangee(2, "b2"), inconnue = Rangee(9, "x");
    // Filling the list has already recorded a redraw, which would hide the single one expected
    // from the replacement.
    liste.dessins.clear();
    // b2 has the identifier and dictionary of b, so it takes b's place and b is handed back. The
    // row with identifier 9 matches nothing, so that new row itself goes back and causes no
    // redraw.
    liste.RemplaceItems({b2.get(), inconnue.get()});
    EXPECT_EQ(liste.DonneItems(), (std::vector<const ItemMot*>{a.get(), b2.get()}));
    EXPECT_EQ(fenetre.rendues, (std::vector<const ItemMot*>{b.get(), inconnue.get()}));
    EXPECT_EQ(liste.dessins, std::vector<std::string>{"3:b2"});

    // Added and selected; removed by identifier and dictionary, a row not shown only redrawn.
    fenetre.rendues.clear();
    liste.AjouteItems({c.get()}, true);
    EXPECT_EQ(liste.selectionnes, std::vector<int>{3});
    // Same identifier as `a` but in dictionary 2: it must not remove `a` by itself, and it is not
    // handed back either, so `a` appears only once among the returned rows.
    auto autreDico = Rangee(1, "a", 2);
    liste.RetireItems({autreDico.get(), a.get()});
    EXPECT_EQ(liste.DonneItems(), (std::vector<const ItemMot*>{b2.get(), c.get()}));
    EXPECT_EQ(fenetre.rendues, std::vector<const ItemMot*>{a.get()});

    // Everything shown goes back when the list is refilled.
    fenetre.rendues.clear();
    liste.MetsItems({});
    EXPECT_EQ(fenetre.rendues, (std::vector<const ItemMot*>{b2.get(), c.get()}));

    MotDicoPerso mot;
    mot.monDico = 1;
    mot.monIdentificateur = 3;
    liste.MetsItems({c.get()});
    // Both the dictionary and the identifier must match. Word (1, 3) finds c; with dictionary 2
    // the same identifier finds nothing.
    EXPECT_EQ(liste.TrouveItem(mot), c.get());
    mot.monDico = 2;
    EXPECT_EQ(liste.TrouveItem(mot), nullptr);
}

TEST(VuesListesDicoPerso, ActionsDesMenusSansLesCodesDesactives) {
    FenetreEssai fenetre;
    ListeDicosEssai dicos(fenetre);
    ListeMotsEssai mots(fenetre);
    EXPECT_TRUE(fenetre.EstActionActive(kActionReglages)); // never set
    // The -1 entries separate groups of actions. With the argument 2 the list ends with one more
    // group, holding action 14; with 0 both that group and its separator are absent.
    EXPECT_EQ(dicos.DonneActionsDicosActives(2), (std::vector<int>{4, 5, 13, 6, -1, 7, 8, 11, -1, 0, 1, -1, 14}));
    EXPECT_EQ(dicos.DonneActionsDicosActives(0), (std::vector<int>{4, 5, 13, 6, -1, 7, 8, 11, -1, 0, 1}));
    for (int code : {4, 5, 13, 6})
        fenetre.actives[code] = false;
    // Once the whole first group is disabled its separator goes too, so the menu does not start
    // with one.
    EXPECT_EQ(dicos.DonneActionsDicosActives(0), (std::vector<int>{7, 8, 11, -1, 0, 1}));
    fenetre.actives[10] = false;
    // Action 10 disappears, but 9 still stands before the separator, so the separator stays. Once
    // 9 is disabled as well, 11 is left alone with no separator.
    EXPECT_EQ(mots.DonneActionsMotsActives(0), (std::vector<int>{9, -1, 11}));
    fenetre.actives[9] = false;
    EXPECT_EQ(mots.DonneActionsMotsActives(7), (std::vector<int>{11}));

    // The identifiers must arrive in the order given, 3 before 1, without being sorted.
    dicos.SignaleSelectionDicos({3, 1});
    EXPECT_EQ(fenetre.selectionDicos, (std::vector<int>{3, 1}));
    EXPECT_FALSE(fenetre.force);
}

} // namespace
