// The history buttons: added after the last, removed by range with the selection following its
// button, one selected at a time, a click on another button telling the delegate (and a click on the
// selected one, or a selection set by the program, telling nobody), the row scrolled to a button, and
// the buttons in the row's font.

#include "vitrane/DCHistoriqueBoutons.h"
#include "vitrane/tests/EcritureImagesEssai.h"

#include <QApplication>
#include <QScrollBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

class DelegueHistorique : public DCHistoriqueBoutonsDelegate {
public:
    void historiqueBoutonSelectionAChangay(DCHistoriqueBoutons* boutons) override {
        selections.push_back(boutons->indexSelectionnay());
    }
    std::vector<int> selections;
};

std::vector<bool> Coches(const DCHistoriqueBoutons& boutons) {
    std::vector<bool> coches;
    for (int i = 0; i < boutons.nombreBoutons(); ++i)
        coches.push_back(boutons.bouton(i)->isChecked());
    return coches;
}

} // namespace

TEST(DCHistoriqueBoutons, EnleverUneRangeGardeLaSelectionDeSonBouton) {
    const struct {
        const char* nom;
        int selection; // before
        int position;
        int longueur;
        QStringList restent;
        int apres;
    } cas[] = {
        {"après la sélection", 1, 2, 2, {"a", "b"}, 1},
        {"avant la sélection", 3, 0, 2, {"c", "d"}, 1},
        {"la sélection elle-même", 2, 1, 2, {"a", "d"}, -1},
        {"au-delà des boutons", 0, 3, 10, {"a", "b", "c"}, 0},
        {"longueur négative", 0, 1, -3, {"a", "b", "c", "d"}, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        DCHistoriqueBoutons boutons;
        boutons.ajouterBoutons({"a", "b"});
        boutons.ajouterBoutons({"c", "d"});
        boutons.setIndexSelectionnay(c.selection);
        boutons.enleverBoutonsAvecRange(c.position, c.longueur);
        EXPECT_EQ(boutons.titres(), c.restent);
        EXPECT_EQ(boutons.indexSelectionnay(), c.apres);
        std::vector<bool> attendu(static_cast<std::size_t>(c.restent.size()), false);
        if (c.apres >= 0)
            attendu[static_cast<std::size_t>(c.apres)] = true;
        EXPECT_EQ(Coches(boutons), attendu);
    }
}

TEST(DCHistoriqueBoutons, SeulUnClicSurUnAutreBoutonPrevientLeDelegue) {
    DCHistoriqueBoutons boutons;
    DelegueHistorique delegue;
    boutons.setDelegate(&delegue);
    boutons.ajouterBoutons({"maison", "logis", "demeure"});
    boutons.setIndexSelectionnay(2);
    EXPECT_TRUE(delegue.selections.empty()); // the program's own choice
    boutons.bouton(0)->click();
    EXPECT_EQ(delegue.selections, std::vector<int>{0});
    EXPECT_EQ(Coches(boutons), (std::vector<bool>{true, false, false}));
    // The selected one again: still selected, nothing to tell.
    boutons.bouton(0)->click();
    EXPECT_EQ(delegue.selections, std::vector<int>{0});
    EXPECT_TRUE(boutons.bouton(0)->isChecked());
    // Out of range: none selected.
    boutons.setIndexSelectionnay(7);
    EXPECT_EQ(boutons.indexSelectionnay(), -1);
    EXPECT_EQ(Coches(boutons), (std::vector<bool>{false, false, false}));
}

TEST(DCHistoriqueBoutons, LaRangeeDefileJusquAuBoutonEtPrendLaFonte) {
    DCHistoriqueBoutons boutons;
    boutons.resize(160, 30);
    QStringList titres;
    for (int i = 0; i < 12; ++i)
        titres.push_back(QStringLiteral("mot numéro %1").arg(i));
    boutons.ajouterBoutons(titres);
    boutons.show();
    QApplication::processEvents();
    boutons.scrollBoutonAtIndex(11);
    QApplication::processEvents();
    const QScrollBar* barre = boutons.horizontalScrollBar();
    EXPECT_GT(barre->value(), 0);
    EXPECT_EQ(barre->value(), barre->maximum());
    boutons.scrollBoutonAtIndex(0);
    EXPECT_EQ(barre->value(), 0);

    QFont petite = boutons.font();
    petite.setPointSizeF(8);
    QFont grande = petite;
    grande.setPointSizeF(16);
    boutons.setFont(petite);
    const int hauteurPetite = boutons.height();
    boutons.setFont(grande);
    EXPECT_EQ(boutons.bouton(3)->font().pointSizeF(), 16);
    EXPECT_GT(boutons.height(), hauteurPetite);
    boutons.setIndexSelectionnay(1);
    boutons.resize(420, boutons.height());
    EXPECT_TRUE(EcrisImageEssai(boutons, QStringLiteral("historique_boutons.png")));
}
