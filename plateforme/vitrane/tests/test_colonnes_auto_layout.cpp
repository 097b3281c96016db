// Columns shared by the nested containers of a group, the views that take what a line leaves over,
// the order in which views give way, and hidden views.

#include "vitrane/DCConteneurAutoLayout.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace {

void Active(DCConteneurAutoLayout& racine) {
    racine.layout()->activate();
    for (auto* c : racine.findChildren<DCConteneurAutoLayout*>())
        c->layout()->activate();
}

// Labels of different lengths in column 0 of a group, each in its own row nested at the same depth
// (one inside a flush block): their controls start at the same x.
TEST(ColonnesAutoLayout, ControlesAlignesDansLeGroupe) {
    DCConteneurAutoLayout groupe;
    groupe.setPadding(8, 20, 8, 8);
    auto* bloc = new DCConteneurAutoLayout; // nested once more, flush
    const char* textes[] = {"Court", "Un libellé nettement plus long", "Moyen libellé"};
    std::vector<QWidget*> controles;
    std::vector<QLabel*> etiquettes;
    for (int i = 0; i < 3; ++i) {
        auto* rangee = DCConteneurAutoLayout::conteneurAutoLayoutAvecMode(1);
        rangee->setEspacement(8, 8);
        auto* etiquette = new QLabel(QString::fromUtf8(textes[i]));
        auto* controle = new QPushButton(QStringLiteral("Choisir"));
        rangee->ajouteSousVue(etiquette);
        rangee->ajouteSousVue(controle);
        (i == 1 ? bloc : &groupe)->ajouteSousVue(rangee);
        groupe.ajouteComposante(etiquette, 0);
        groupe.ajouteComposante(controle, 1);
        etiquettes.push_back(etiquette);
        controles.push_back(controle);
    }
    groupe.ajouteSousVue(bloc);
    groupe.resize(500, 200);
    Active(groupe);

    const int large = etiquettes[1]->sizeHint().width();
    EXPECT_EQ(groupe.DonneLargeurColonne(0), large);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(etiquettes[i]->width(), large) << textes[i];
        EXPECT_EQ(controles[i]->mapTo(&groupe, QPoint()).x(), controles[0]->mapTo(&groupe, QPoint()).x())
            << textes[i];
    }
    EXPECT_EQ(controles[0]->mapTo(&groupe, QPoint()).x(), 20 + large + 8);
    EXPECT_GE(groupe.sizeHint().width(), 20 + large + 8 + controles[0]->sizeHint().width() + 8);

    // The longest label hidden: the column narrows to the next.
    etiquettes[1]->hide();
    EXPECT_EQ(groupe.DonneLargeurColonne(0), etiquettes[2]->sizeHint().width());
}

TEST(DCConteneurAutoLayout, EtirementRetraitEtVuesCachees) {
    struct Cas {
        const char* quoi;
        std::vector<ElementAutoLayout> elements;
        int longueur; // of the line, inside the padding
        std::vector<int> attendues;
    };
    auto element = [](int l, bool etirable = false, int resistance = 750, int minimum = -1) {
        ElementAutoLayout e;
        e.taille = QSize(l, 10);
        e.etirable = etirable;
        e.resistance = resistance;
        if (minimum >= 0)
            e.tailleMinimale = QSize(minimum, 10);
        return e;
    };
    const Cas cas[] = {
        {"la vue étirable prend le reste", {element(50), element(30, true)}, 200, {50, 150}},
        {"sans vue étirable, rien ne bouge", {element(50), element(30)}, 200, {50, 30}},
        {"la moins résistante cède d'abord",
         {element(100, false, 488, 0), element(90, false, 250, 30)},
         150,
         {100, 50}},
        {"puis la suivante", {element(100, false, 488, 0), element(90, false, 250, 30)}, 110, {80, 30}},
        {"sans minimum, rien ne cède", {element(100), element(90)}, 100, {100, 90}},
    };
    for (const Cas& c : cas) {
        const auto cadres =
            DonneCadresAutoLayout(QRect(0, 0, c.longueur, 40), QMargins(), QSize(0, 0), false, c.elements);
        std::vector<int> largeurs;
        for (const QRect& r : cadres)
            largeurs.push_back(r.width());
        EXPECT_EQ(largeurs, c.attendues) << c.quoi;
    }

    DCConteneurAutoLayout colonne;
    auto* cachee = new QLabel(QStringLiteral("cachée"));
    auto* visible = new QLabel(QStringLiteral("visible"));
    colonne.ajouteSousVue(cachee);
    colonne.ajouteSousVue(visible);
    cachee->hide();
    colonne.resize(100, 100);
    colonne.layout()->activate();
    EXPECT_EQ(visible->y(), 0) << "a hidden view takes no room";
    EXPECT_EQ(colonne.sizeHint().height(), visible->sizeHint().height());
}

} // namespace
