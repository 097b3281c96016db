// What a statistics pie and its page show: the slices are exactly the counted rows, their labels follow
// the two toggles, the page gets every row with its flags, and a row index is checked against the rows.

#include "correcteur/controle/Statistiques.h"
#include "correcteur/panneaux/PlanTarteStatistiques.h"

#include <gtest/gtest.h>

namespace {

using plan_tarte::eEtiquette;

// `n` rows of values 1 … n, the first `comptees` counted.
StatsCategories Lignes(int n, int comptees) {
    StatsCategories s;
    for (int i = 0; i < n; ++i) {
        StatsCategorie r;
        r.nombre = i + 1;
        r.libelle = UniChaine(("c" + std::to_string(i)).c_str());
        r.texteNombre = UniChaine(std::to_string(i + 1).c_str());
        r.textePourcentage = UniChaine((std::to_string(i + 1) + " %").c_str());
        s.rangees.push_back(r);
        if (i < comptees)
            s.total += r.nombre;
    }
    s.nombreRangees = n;
    s.nombreComptees = comptees;
    return s;
}

TEST(PlanTarte, LesPointesSontLesLignesCompteesEtLesEtiquettesSuiventLesBascules) {
    struct Cas {
        int comptees;
        bool toutes, pourcentages, nomsToujours;
        eEtiquette etiquette;
    };
    const Cas cas[] = {
        {4, false, false, false, eEtiquette::kChaineEtCardinalite},
        {4, false, true, false, eEtiquette::kChaineEtPourcentage},
        {14, true, false, false, eEtiquette::kCardinalite},
        {14, true, true, false, eEtiquette::kPourcentage},
        // The tenses: every row counted, every slice named.
        {14, true, false, true, eEtiquette::kChaineEtCardinalite},
        {14, true, true, true, eEtiquette::kChaineEtPourcentage},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.comptees << c.toutes << c.pourcentages << c.nomsToujours);
        plan_tarte::Options o;
        o.couleurs = plan_tarte::CouleursCategories();
        o.toutesLesCategories = c.toutes;
        o.pourcentages = c.pourcentages;
        o.nomsToujours = c.nomsToujours;
        o.indexSelectionne = 2;
        const plan_tarte::Plan plan = plan_tarte::Planifie(Lignes(14, c.comptees), o);
        ASSERT_EQ(static_cast<int>(plan.pointes.size()), c.comptees);
        ASSERT_EQ(plan.lignes.size(), 14u);
        for (std::size_t i = 0; i < plan.lignes.size(); ++i) {
            const plan_tarte::LignePage& l = plan.lignes[i];
            EXPECT_EQ(l.index, static_cast<int>(i));
            EXPECT_EQ(l.dansTarte, static_cast<int>(i) < c.comptees);
            EXPECT_EQ(l.selectionnee, i == 2);
            EXPECT_EQ(l.texte.EnUTF8(),
                      c.pourcentages ? std::to_string(i + 1) + " %" : std::to_string(i + 1));
            // Colours in turn, twelve of them.
            EXPECT_EQ(l.couleur, plan_tarte::CouleurHTML(plan_tarte::CouleursCategories()[i % 12]));
            if (l.dansTarte) {
                EXPECT_EQ(plan.pointes[i].nom, l.nom);
                EXPECT_EQ(plan.pointes[i].etiquette, c.etiquette);
                EXPECT_EQ(plan.pointes[i].valeur, static_cast<double>(i + 1));
            }
        }
        // The total line adds every row, in the pie or not.
        EXPECT_EQ(plan.sommeValeurs, 14 * 15 / 2);
    }
    EXPECT_EQ(plan_tarte::CouleurHTML(0x5d9649), "#5d9649");
    EXPECT_EQ(plan_tarte::CouleurHTML(0x0a0b0c), "#0a0b0c");
}

TEST(PlanTarte, UnIndexHorsDesLignesEstRefuse) {
    struct Cas {
        int index, lignes;
        bool valide;
    };
    const Cas cas[] = {{-1, 0, true}, {0, 0, false}, {-2, 5, false}, {0, 5, true},
                       {4, 5, true},  {5, 5, false}, {99, 5, false}, {-1, 5, true}};
    for (const Cas& c : cas)
        EXPECT_EQ(plan_tarte::IndexValide(c.index, c.lignes), c.valide) << c.index << " / " << c.lignes;
}

TEST(PlanTarte, LesNaissancesDesTroisPointes) {
    const std::pair<int, int> cas[] = {{0, 1}, {1, 4}, {2, 2}, {-1, 0}, {3, 0}, {-7, 0}};
    for (const auto& [index, naissance] : cas)
        EXPECT_EQ(plan_tarte::NaissanceDeLaPointe(index), naissance) << index;
}

} // namespace
