// The tree of the list of detections: visible lists, flattening, truncation, counts, change marks and
// the walks over the leaves.

#include "ArbreEssai.h"
#include "fondation/ObjetMonoplateforme.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Textes = std::vector<std::string>;

// Builds small trees of parents, sections, language groups and test leaves, then compares the rows
// a parent shows with the expected texts. Most tests create their elements through a local Rangees
// and attach them with AjouteEnfant; the lifetime tests allocate their own to follow destruction.
// What a parent shows depends on its children's filter, sort key and state, on its own truncation
// and on whether a child lends it its rows. The tests therefore change one of these and read the
// rows, counts or marks again. In the table of cases, each builder returns the parent to read.
struct CasRangees {
    const char* nom;
    // Builds the tree under test and returns the parent whose rows are read.
    std::function<ElementLDDParent&(Rangees&)> construis;
    // Texts in display order, with the truncation row last when there is one.
    Textes attendu;
};

// A parent with n leaves and a limit of 5, where mode 2 is reduced and mode 1 expanded. Reduced, 7
// leaves give five rows and "et 2 autres…", but 6 are all shown, since a truncation row would take
// the place of the single row it hides. Expanded, 7 leaves give all seven and a row to reduce
// them, while 4 are under the limit and give no extra row.
ElementLDDParent& Tronque(Rangees& r, int n, int mode) {
    auto& parent = r.Cree<ElementLDDParent>();
    r.Feuilles(parent, n, "d");
    parent.MetsLimiteTroncage(5);
    parent.MetsModeTroncage(mode);
    return parent;
}

// The state is set once the leaves are in place. Only state 0 leaves them visible; 1, 2 and 3 each
// give an empty list even though the children are still attached.
ElementLDDParent& SectionDansEtat(Rangees& r, int etat) {
    auto& section = r.Cree<ElementLDDTitreDeSection>(nullptr, 0);
    r.Feuilles(section, 2, "d");
    section.MetsEtat(etat, false, false);
    return section;
}

TEST(ElementLDDRangees, ReconstructionEtTroncage) {
    const CasRangees cas[] = {
        {"un parent dont tout enfant est filtré quitte son parent",
         [](Rangees& r) -> ElementLDDParent& {
             // Both leaves of `vide` are filtered out, so it has nothing to show and gets no row
             // of its own in the root.
             auto& racine = r.Cree<ElementLDDParent>();
             auto& vide = r.Cree<ElementLDDParent>();
             for (int i = 0; i < 2; ++i) {
                 auto& f = r.Cree<FeuilleEssai>("cachee", i);
                 f.monAffichable = false;
                 vide.AjouteEnfant(&f);
             }
             racine.AjouteEnfant(&vide);
             racine.AjouteEnfant(&r.Cree<FeuilleEssai>("x", 9));
             return racine;
         },
         {"x"}},
        {"un seul groupe de langue non vide est aplati",
         [](Rangees& r) -> ElementLDDParent& {
             // Only groups with rows count here: the empty English group, the empty parent and the
             // empty transparent section do not stop the French group from being the lone one. Its
             // leaves replace the "Français" row.
             auto& racine = r.Cree<ElementLDDParent>();
             auto& francais = r.Cree<ElementLDDRegroupementLangue>(kFrancais);
             r.Feuilles(francais, 2, "fr");
             auto& transparente = r.Cree<ElementLDDTitreDeSection>(nullptr, 3);
             transparente.MetsTransparent(true);
             racine.AjouteEnfant(&francais);
             racine.AjouteEnfant(&r.Cree<ElementLDDParent>()); // empty
             racine.AjouteEnfant(&r.Cree<ElementLDDRegroupementLangue>(kAnglais)); // empty
             racine.AjouteEnfant(&transparente);
             return racine;
         },
         {"fr0", "fr1"}},
        {"deux groupes de langue non vides restent des groupes",
         [](Rangees& r) -> ElementLDDParent& {
             // English is added second but listed first: its leaf has key 5, against 7 for the
             // French one.
             auto& racine = r.Cree<ElementLDDParent>();
             auto& francais = r.Cree<ElementLDDRegroupementLangue>(kFrancais);
             auto& anglais = r.Cree<ElementLDDRegroupementLangue>(kAnglais);
             r.Feuilles(anglais, 1, "en", 5);
             r.Feuilles(francais, 1, "fr", 7);
             racine.AjouteEnfant(&francais);
             racine.AjouteEnfant(&anglais);
             return racine;
         },
         {"Anglais", "Français"}},
        {"une section transparente prête ses rangées",
         [](Rangees& r) -> ElementLDDParent& {
             // The borrowed rows are placed by their own keys among the root's: "a" has 1 and the
             // section's leaves start at 4, so "a" comes first although it was added last.
             auto& racine = r.Cree<ElementLDDParent>();
             auto& section = r.Cree<ElementLDDTitreDeSection>(nullptr, 10);
             section.MetsTransparent(true);
             r.Feuilles(section, 2, "s", 4);
             racine.AjouteEnfant(&section);
             racine.AjouteEnfant(&r.Cree<FeuilleEssai>("a", 1));
             return racine;
         },
         {"a", "s0", "s1"}},
        {"réduit à 5 avec 5 rangées", [](Rangees& r) -> ElementLDDParent& { return Tronque(r, 5, 2); },
         {"d0", "d1", "d2", "d3", "d4"}},
        {"réduit à 5 avec 6 rangées : toutes, sans rangée de troncage",
         [](Rangees& r) -> ElementLDDParent& { return Tronque(r, 6, 2); }, {"d0", "d1", "d2", "d3", "d4", "d5"}},
        {"réduit à 5 avec 7 rangées", [](Rangees& r) -> ElementLDDParent& { return Tronque(r, 7, 2); },
         {"d0", "d1", "d2", "d3", "d4", "et 2 autres…"}},
        {"déplié avec 7 rangées", [](Rangees& r) -> ElementLDDParent& { return Tronque(r, 7, 1); },
         {"d0", "d1", "d2", "d3", "d4", "d5", "d6", "Réduire à 5 résultats…"}},
        {"déplié avec 4 rangées, moins que la limite",
         [](Rangees& r) -> ElementLDDParent& { return Tronque(r, 4, 1); }, {"d0", "d1", "d2", "d3"}},
        {"section active", [](Rangees& r) -> ElementLDDParent& { return SectionDansEtat(r, 0); }, {"d0", "d1"}},
        {"section corrigée", [](Rangees& r) -> ElementLDDParent& { return SectionDansEtat(r, 1); }, {}},
        {"section ignorée", [](Rangees& r) -> ElementLDDParent& { return SectionDansEtat(r, 2); }, {}},
        {"section qui n'est plus signalée", [](Rangees& r) -> ElementLDDParent& { return SectionDansEtat(r, 3); },
         {}},
    };
    for (const CasRangees& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case gets a fresh set of elements, which has to live until the rows have been read,
        // since the builder returns a reference into it.
        Rangees r;
        ElementLDDParent& parent = c.construis(r);
        EXPECT_EQ(TextesRangees(parent), c.attendu);
    }
}

TEST(ElementLDDRangees, UnParentSansRangeeVisibleNEstPasAffichable) {
    Rangees r;
    auto& parent = r.Cree<ElementLDDParent>();
    auto& f = r.Cree<FeuilleEssai>("f", 0);
    f.monAffichable = false;
    parent.AjouteEnfant(&f);
    // The parent's visibility comes from its children: with its only leaf filtered out it is
    // neither displayable nor a match for the filter. A leaf outside the visible list has index
    // -1.
    EXPECT_FALSE(parent.EstAffichable());
    EXPECT_FALSE(parent.CorrespondAuFiltre());
    EXPECT_EQ(f.DonneIndex(), -1);
}

TEST(ElementLDDRangees, LaRangeeDeTroncageAuSingulier) {
    Rangees r;
    auto& reduit = Tronque(r, 5, 2);
    // The limit is lowered after the tree is built and the rows follow it: 5 leaves with a limit
    // of 3 leave 5 - 3 = 2 hidden.
    reduit.MetsLimiteTroncage(3);
    EXPECT_EQ(TextesRangees(reduit), (Textes{"d0", "d1", "d2", "et 2 autres…"}));
    auto& deplie = Tronque(r, 7, 1);
    // A limit of 1 is what calls for the singular "résultat".
    deplie.MetsLimiteTroncage(1);
    EXPECT_EQ(TextesRangees(deplie).back(), "Réduire à 1 résultat…");
    // The seven leaves hold indexes 0 to 6, so the truncation row is at 7. It is a row like the
    // others for DonneEnfant, but it cannot be selected.
    ElementLDD* troncage = deplie.DonneEnfant(7);
    ASSERT_NE(troncage, nullptr);
    EXPECT_TRUE(troncage->EstTroncage());
    EXPECT_FALSE(troncage->EstSelectionnable());
    EXPECT_EQ(troncage->DonneTypeRangee(), ElementLDD::kRangeeTroncage);
    EXPECT_EQ(troncage, deplie.DonneEnfant(7)); // made once, then reused
}

// The truncation of a parent whose list is a lone language group's is the group's.
TEST(ElementLDDRangees, LaTroncageDUnParentAplatiEstCelleDuGroupe) {
    Rangees r;
    auto& section = r.Cree<ElementLDDTitreDeSection>(nullptr, 10);
    auto& groupe = r.Cree<ElementLDDRegroupementLangue>(kFrancais);
    r.Feuilles(groupe, 7, "d");
    section.AjouteEnfant(&groupe);
    // Seven rows and not one "Français" row: the group is already flattened into the section when
    // the limit and mode are set.
    ASSERT_EQ(section.DonneNombreEnfantsVisibles(), 7);
    section.MetsLimiteTroncage(5);
    section.MetsModeTroncage(2);
    // The values were set on the section and are read on the group, so the two cannot disagree
    // about what is cut.
    EXPECT_EQ(groupe.DonneModeTroncage(), 2);
    EXPECT_EQ(groupe.DonneLimiteTroncage(), 5);
    EXPECT_EQ(section.DonneModeTroncage(), 2);
    EXPECT_EQ(TextesRangees(section), (Textes{"d0", "d1", "d2", "d3", "d4", "et 2 autres…"}));
}

TEST(ElementLDDTri, RangPuisPositionEtEgauxNiAvantNiApres) {
    FeuilleEssai a("a", 3), b("b", 3), c("c", 4);
    // Equal keys must give false both ways, as a comparison used for sorting requires; otherwise
    // the order of equal rows would be undefined.
    EXPECT_FALSE(a.EstAvant(b));
    EXPECT_FALSE(b.EstAvant(a));
    EXPECT_TRUE(a.EstAvant(c));
    ElementLDDTitreDeSection s0(nullptr, 0), s6(nullptr, 6);
    EXPECT_TRUE(s0.EstAvant(s6));
    EXPECT_TRUE(s6.EstAvant(c)); // a section's rank before a detection's
    // A section's rank starts as its code, here 0, and can be replaced: at 7 it now falls after
    // the section of rank 6.
    s0.MetsRangTri(7);
    EXPECT_TRUE(s6.EstAvant(s0));
}

TEST(ElementLDDTri, LaPremiereClefEstCelleDuPremierEnfantMemeFiltre) {
    Rangees r;
    auto& parent = r.Cree<ElementLDDParent>();
    auto& cachee = r.Cree<FeuilleEssai>("cachee", 2);
    cachee.monAffichable = false;
    parent.AjouteEnfant(&cachee);
    r.Feuilles(parent, 2, "d", 5);
    EXPECT_EQ(parent.DonneNombreEnfantsVisibles(), 2);
    // The key is that of the hidden leaf, 2, and not 5, the key of the first visible one, so
    // filtering a child out does not move its parent. The indexes below, on the other hand, count
    // visible rows only.
    EXPECT_EQ(parent.DonneOrdreTri(), 2);
    EXPECT_EQ(parent.DonneEnfant(0)->DonneIndex(), 0);
    EXPECT_EQ(parent.DonneEnfant(1)->DonneIndex(), 1);
}

TEST(ElementLDDEtat, EtatDUnParentSurSesRangeesVisibles) {
    struct Cas {
        std::vector<int> etats;
        int attendu;
    };
    // One active row (0) makes the parent active. Failing that, 1 wins over 3 and 3 over 2, so a
    // parent is ignored (2) only when all its rows are. No rows gives 0.
    const Cas cas[] = {{{}, 0}, {{2, 0, 1}, 0}, {{2, 1, 3}, 1}, {{3, 2}, 3}, {{2, 2}, 2}};
    for (const Cas& c : cas) {
        Rangees r;
        auto& parent = r.Cree<ElementLDDParent>();
        for (std::size_t i = 0; i < c.etats.size(); ++i)
            parent.AjouteEnfant(&r.Cree<FeuilleEssai>("f", static_cast<int>(i), c.etats[i]));
        EXPECT_EQ(parent.DonneEtat(), c.attendu) << ::testing::PrintToString(c.etats);
    }
}

TEST(ElementLDDCompte, LesCachesDeLaSectionSuiventSesEnfants) {
    Rangees r;
    auto& section = r.Cree<ElementLDDTitreDeSection>(nullptr, 1);
    auto& f0 = r.Cree<FeuilleEssai>("a", 0, 0);
    section.AjouteEnfant(&f0);
    section.AjouteEnfant(&r.Cree<FeuilleEssai>("b", 1, 2));
    // Of the two leaves only "a" is in state 0, so one is active out of two cases. The title shows
    // the number of cases, not of active ones.
    EXPECT_EQ(section.CompteActifs(), 1);
    EXPECT_EQ(section.CompteCas(), 2);
    EXPECT_EQ(section.CompteRangeesDepliees(), 2);
    EXPECT_EQ(section.DonneTexte(0).DonneTexte().EnUTF8(), "Incohérences (2)");

    // A state change that leaves the rows as they are: only the active count is computed again.
    f0.monEtat = 2;
    section.SignaleAuParent();
    EXPECT_EQ(section.CompteActifs(), 0);
    // "a" and "b" are now both in state 2, so the new leaf is the only active one of three.
    section.AjouteEnfant(&r.Cree<FeuilleEssai>("c", 2, 0));
    EXPECT_EQ(section.CompteActifs(), 1);
    EXPECT_EQ(section.CompteCas(), 3);

    // An empty section counts no row; an empty plain parent counts as one.
    ElementLDDTitreDeSection vide(nullptr, 2);
    EXPECT_EQ(vide.CompteRangeesDepliees(), 0);
    ElementLDDParent parentVide;
    EXPECT_EQ(parentVide.CompteRangeesDepliees(), 1);
}

TEST(ElementLDDChangement, UnAjoutMarqueChaqueAncetre) {
    Rangees r;
    auto& racine = r.Cree<ElementLDDParent>();
    auto& section = r.Cree<ElementLDDTitreDeSection>(nullptr, 0);
    racine.AjouteEnfant(&section);
    r.Feuilles(section, 1, "a");
    ASSERT_EQ(TextesRangees(racine), (Textes{"Erreurs (1)"}));
    // The marks left by building the tree are cleared on both levels, so whatever is seen below
    // comes from the next addition.
    racine.TesteEtEffaceChangement();
    section.TesteEtEffaceChangement();
    EXPECT_FALSE(racine.AChange());

    r.Feuilles(section, 1, "b", 4);
    // The leaf was added to the section, yet the root is marked too: a view that watches only the
    // root still learns of it.
    EXPECT_TRUE(racine.AChange());
    EXPECT_TRUE(section.TesteEtEffaceChangement());
    EXPECT_EQ(TextesRangees(racine), (Textes{"Erreurs (2)"}));
}

TEST(ElementLDDVie, UnEnfantDetruitQuitteSonParentEtInversement) {
    auto parent = std::make_unique<ElementLDDParent>();
    auto a = std::make_unique<FeuilleEssai>("a", 0);
    auto b = std::make_unique<FeuilleEssai>("b", 1);
    parent->AjouteEnfant(a.get());
    parent->AjouteEnfant(b.get());
    ASSERT_EQ(parent->DonneNombreEnfantsVisibles(), 2);
    // The visible list has already been read once, so this also checks that a destroyed child
    // leaves that list and not just the list of children.
    a.reset();
    EXPECT_EQ(parent->DonneNombreEnfants(), 1);
    EXPECT_EQ(parent->DonneNombreEnfantsVisibles(), 1);
    parent.reset();
    // Destroying a parent does not destroy its children; it detaches them. A detached leaf has no
    // section either, since it no longer has an ancestor to give it one.
    EXPECT_EQ(b->DonneParent(), nullptr);
    EXPECT_EQ(b->DonneSection(), ElementLDD::kSansSection);
}

TEST(ElementLDDVie, VideEnfantsDetruitToutLArbreUneFois) {
    int detruits = 0;
    struct Compteuse : FeuilleEssai {
        Compteuse(int& n) : FeuilleEssai("c", 0), monCompte(n) {}
        ~Compteuse() override { ++monCompte; }
        int& monCompte;
    };
    // VideEnfants deletes the descendants, unlike the parent's destructor, so they must come from
    // new; the root may stay on the stack. Two leaves under `milieu` and one under the root make 3
    // destructions, and a higher count would mean a leaf was destroyed twice.
    ElementLDDParent racine;
    auto* milieu = new ElementLDDParent;
    milieu->AjouteEnfant(new Compteuse(detruits));
    milieu->AjouteEnfant(new Compteuse(detruits));
    racine.AjouteEnfant(milieu);
    racine.AjouteEnfant(new Compteuse(detruits));
    racine.VideEnfants();
    EXPECT_EQ(detruits, 3);
    EXPECT_EQ(racine.DonneNombreEnfants(), 0);
    EXPECT_EQ(racine.DonneNombreEnfantsVisibles(), 0);
}

TEST(ElementLDDVie, LObjetDePlateformeSuitLElement) {
    int blocs = 0;
    // Each support runs its block when it is destroyed, so the counter tells when the element lets
    // go of it.
    auto objet = [&blocs](int valeur) {
        auto support = std::make_unique<ObjetMonoplateformeObjC<int>>(std::make_unique<int>(valeur));
        support->MetsBlocDestruction([&blocs](ObjetMonoplateforme&) { ++blocs; });
        return support;
    };
    {
        FeuilleEssai f("f", 0);
        f.MetsObjetMonoplateforme(objet(1));
        // Replacing the object destroys the first one at once, which gives 1; the second goes with
        // the element at the end of the block, which gives 2.
        f.MetsObjetMonoplateforme(objet(2));
        EXPECT_EQ(blocs, 1);
        EXPECT_EQ(*static_cast<int*>(f.DonneObjetMonoplateforme()->DonneObjetNatif()), 2);
    }
    EXPECT_EQ(blocs, 2);
}

TEST(ElementLDDFeuilles, FeuillesMarqueesParStyleEtEtat) {
    Rangees r;
    auto& racine = r.Cree<ElementLDDParent>();
    auto& sous = r.Cree<ElementLDDParent>();
    auto& active7 = r.Cree<FeuilleEssai>("active7", 0);
    auto& active6 = r.Cree<FeuilleEssai>("active6", 1);
    auto& corrigee8 = r.Cree<FeuilleEssai>("corrigee8", 2);
    auto& sansSouligne = r.Cree<FeuilleEssai>("sans", 3);
    auto& active8 = r.Cree<FeuilleEssai>("active8", 4);
    // The first number is the underline's style, the second its state. Styles 7 and 8 are
    // collected and 6 is not, nor is a leaf with no underline.
    active7.MetsSouligne(7, 0);
    active6.MetsSouligne(6, 0);
    corrigee8.MetsSouligne(8, 1);
    active8.MetsSouligne(8, 0);
    for (ElementLDD* e : {(ElementLDD*)&active7, (ElementLDD*)&active6, (ElementLDD*)&corrigee8})
        racine.AjouteEnfant(e);
    sous.AjouteEnfant(&sansSouligne);
    sous.AjouteEnfant(&active8);
    racine.AjouteEnfant(&sous);

    std::vector<ElementLDD*> actives, corrigees, premiere;
    racine.CollecteFeuillesMarquees(actives, true, false);
    racine.CollecteFeuillesMarquees(corrigees, false, false);
    // The last argument stops the walk at the first match, so one leaf is returned although two
    // qualify. Either is accepted below, as the test does not fix the order of the walk.
    racine.CollecteFeuillesMarquees(premiere, true, true);
    // Both lists are sorted by address so that the comparison does not depend on the order of the
    // walk.
    std::sort(actives.begin(), actives.end());
    std::vector<ElementLDD*> attendues = {&active7, &active8};
    std::sort(attendues.begin(), attendues.end());
    EXPECT_EQ(actives, attendues);
    EXPECT_EQ(corrigees, std::vector<ElementLDD*>{&corrigee8});
    ASSERT_EQ(premiere.size(), 1u);
    EXPECT_TRUE(premiere[0] == &active7 || premiere[0] == &active8);
}

TEST(ElementLDDFeuilles, FeuilleAUnePositionExacte) {
    Rangees r;
    auto& racine = r.Cree<ElementLDDParent>();
    auto& section = r.Cree<ElementLDDTitreDeSection>(nullptr, 0);
    auto& f = r.Cree<FeuilleEssai>("f", 0);
    f.MetsSouligne(7, 0, 3, 7);
    section.AjouteEnfant(&f);
    racine.AjouteEnfant(&section);
    // Both ends must match: 3 to 7 finds the leaf two levels down, 3 to 8 finds nothing.
    EXPECT_EQ(racine.TrouveFeuillePosition(3, 7), &f);
    EXPECT_EQ(racine.TrouveFeuillePosition(3, 8), nullptr);
    EXPECT_TRUE(racine.Contient(&f));
    section.MetsEtat(2, false, false); // an ignored section hides its leaves from the search
    EXPECT_EQ(racine.TrouveFeuillePosition(3, 7), nullptr);
    // The state was set on the section alone; the leaf finds it by looking up through its
    // ancestors.
    EXPECT_TRUE(f.AUnAncetreIgnore());
}

TEST(ElementLDDFeuilles, FeuillesTrieesEtCopieDesEnfants) {
    Rangees r;
    auto& racine = r.Cree<ElementLDDParent>();
    auto& sous = r.Cree<ElementLDDParent>();
    auto& a = r.Cree<FeuilleEssai>("a", 9);
    auto& b = r.Cree<FeuilleEssai>("b", 1);
    auto& c = r.Cree<FeuilleEssai>("c", 5);
    sous.AjouteEnfant(&a);
    sous.AjouteEnfant(&b);
    racine.AjouteEnfant(&sous);
    racine.AjouteEnfant(&c);
    std::vector<ElementLDD*> feuilles;
    a.CollecteFeuillesTriees(feuilles); // a leaf asks its parent
    EXPECT_EQ(feuilles, (std::vector<ElementLDD*>{&b, &a}));
    feuilles.clear();
    // The leaves are sorted by key across levels: b (1), c (5), a (9), although c hangs directly
    // from the root and the two others from `sous`.
    racine.CollecteFeuillesTriees(feuilles);
    EXPECT_EQ(feuilles, (std::vector<ElementLDD*>{&b, &c, &a}));
    std::vector<ElementLDD*> copie{&a};
    sous.CopieEnfants(copie);
    // The vector already held `a` and duplicates are kept, so it ends with three entries. `b` is
    // at the front, ahead of what was there before.
    EXPECT_EQ(copie.size(), 3u);
    EXPECT_EQ(copie.front(), &b);
}

TEST(ElementLDDSection, TitresEtGroupesDesCodes) {
    const char* titres[] = {"Erreurs",     "Incohérences", "Mots inconnus", "Ruptures",    "Ambigüités",
                            "Alertes",     "Typographie",  "Général",       "Espaces",     "Conventions",
                            "Vocabulaire", "Tournures",     "Répétitions"};
    // The codes index the table of titles, so a new section needs an entry there. Codes 0 to 5
    // belong to group 1, 6 to 9 to group 2 and the rest to group 4.
    for (int code = 0; code < ElementLDDTitreDeSection::kNombreSections; ++code) {
        EXPECT_EQ(ElementLDDTitreDeSection::DonneTitreSection(code).EnUTF8(), titres[code]);
        EXPECT_EQ(ElementLDDTitreDeSection::DonneGroupeSection(code), code < 6 ? 1 : code < 10 ? 2 : 4) << code;
        ElementLDDTitreDeSection section(nullptr, code);
        EXPECT_EQ(section.DonneSection(), code);
        EXPECT_EQ(section.DonneRangTri(), code);
    }
    // 13 is one past the last code and gives an empty title.
    EXPECT_TRUE(ElementLDDTitreDeSection::DonneTitreSection(13).EstVide());
    ElementLDDTitreDeSection section(nullptr, 4);
    const UniChaineFormatee texte = section.DonneTexte(0);
    const auto& runs = texte.DonneRuns();
    // Two runs of the same colour, where only the style differs; the size is asserted first
    // because both are indexed below.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].couleur, 2);
    EXPECT_EQ(runs[0].style, 2);
    EXPECT_EQ(runs[1].couleur, 2);
    EXPECT_EQ(runs[1].style, 0);
}

} // namespace
