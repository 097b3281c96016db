// The sliding panels of the side lists: a container that slides the next panel in from one of four
// sides and tells it once it is on screen, the selectable tree with its key and drag-ended hooks and
// its drag-over colour, and the two-language toggle.

#include "vitrane/DCBasculeLangue.h"
#include "vitrane/DCPanneauxGlissants.h"
#include "vitrane/DSelectionOutlineView.h"

#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A content view that counts the times its panel came on screen.
class ContenuCompteur : public QWidget, public DCPanneauxGlissants {
public:
    void panneauEstAffichay() override { ++affichages; }
    int affichages = 0;
};

struct Conteneur {
    Conteneur() {
        conteneur.resize(200, 120);
        a->metsContenu(contenuA);
        b->metsContenu(contenuB);
        conteneur.show();
    }
    DCConteneurDePanneauxGlissants conteneur;
    DCPanneauGlissant* a = new DCPanneauGlissant(&conteneur);
    DCPanneauGlissant* b = new DCPanneauGlissant(&conteneur);
    ContenuCompteur* contenuA = new ContenuCompteur;
    ContenuCompteur* contenuB = new ContenuCompteur;
};

} // namespace

TEST(DCConteneurDePanneauxGlissants, SansAnimationLePanneauEstLaAussitot) {
    Conteneur c;
    c.conteneur.afficherPanneau(c.a, nullptr);
    EXPECT_EQ(c.conteneur.panneauAffiche(), c.a);
    EXPECT_FALSE(c.conteneur.animationEnCours());
    EXPECT_EQ(c.a->pos(), QPoint(0, 0));
    EXPECT_EQ(c.a->size(), QSize(200, 120));
    EXPECT_EQ(c.contenuA->geometry(), QRect(0, 0, 200, 120));
    EXPECT_EQ(c.contenuA->affichages, 1);
}

// Each slide starts the new panel beyond the side it comes from and pushes the old one away; at its
// end the old panel is hidden and the new one told.
TEST(DCConteneurDePanneauxGlissants, LesQuatreGlissements) {
    const struct {
        const DCAnimationDePanneauGlissant* animation;
        QPoint depart;
    } cas[] = {{DCAnimationDePanneauGlissantVersLaGauche::animationPanneau(), {200, 0}},
               {DCAnimationDePanneauGlissantVersLaDroite::animationPanneau(), {-200, 0}},
               {DCAnimationDePanneauGlissantVersLeHaut::animationPanneau(), {0, 120}},
               {DCAnimationDePanneauGlissantVersLeBas::animationPanneau(), {0, -120}}};
    for (const auto& k : cas) {
        SCOPED_TRACE(k.depart.x() * 1000 + k.depart.y());
        Conteneur c;
        c.conteneur.afficherPanneau(c.a, nullptr);
        c.conteneur.afficherPanneau(c.b, k.animation);
        ASSERT_TRUE(c.conteneur.animationEnCours());
        EXPECT_EQ(c.b->pos(), k.depart);
        EXPECT_EQ(c.contenuB->affichages, 0); // not yet on screen
        EXPECT_TRUE(c.a->isVisible());
        c.conteneur.termineAnimation();
        EXPECT_EQ(c.b->pos(), QPoint(0, 0));
        EXPECT_FALSE(c.a->isVisible());
        EXPECT_EQ(c.contenuB->affichages, 1);
        EXPECT_EQ(c.conteneur.panneauAffiche(), c.b);
    }
}

// A new slide during one finishes the first; the same panel again stays where it is.
TEST(DCConteneurDePanneauxGlissants, UnGlissementInterrompuEtLeMemePanneau) {
    Conteneur c;
    c.conteneur.afficherPanneau(c.a, nullptr);
    c.conteneur.afficherPanneau(c.b, DCAnimationDePanneauGlissantVersLaGauche::animationPanneau());
    c.conteneur.afficherPanneau(c.a, DCAnimationDePanneauGlissantVersLaDroite::animationPanneau());
    EXPECT_EQ(c.contenuB->affichages, 1);
    c.conteneur.termineAnimation();
    EXPECT_EQ(c.conteneur.panneauAffiche(), c.a);
    EXPECT_FALSE(c.b->isVisible());
    c.conteneur.afficherPanneau(c.a, DCAnimationDePanneauGlissantVersLaGauche::animationPanneau());
    EXPECT_FALSE(c.conteneur.animationEnCours());
    EXPECT_EQ(c.a->pos(), QPoint(0, 0));
    // A slide that ends by itself on the timer.
    c.conteneur.afficherPanneau(c.b, DCAnimationDePanneauGlissantVersLeHaut::animationPanneau());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c.conteneur.animationEnCours(); }, 2000));
    EXPECT_EQ(c.b->pos(), QPoint(0, 0));
}

TEST(DSelectionOutlineView, CrochetsDeToucheEtDeFinDeDrag) {
    DSelectionOutlineView vue;
    QStandardItemModel modele;
    modele.appendRow(new QStandardItem("un"));
    modele.appendRow(new QStandardItem("deux"));
    vue.setModel(&modele);
    vue.setCurrentIndex(modele.index(0, 0));

    std::vector<int> touches;
    vue.metsCrochetTouche([&](QKeyEvent& e) {
        touches.push_back(e.key());
        return e.key() == Qt::Key_Delete; // only Delete is taken
    });
    QTest::keyClick(&vue, Qt::Key_Delete);
    EXPECT_EQ(vue.currentIndex().row(), 0);
    QTest::keyClick(&vue, Qt::Key_Down); // handed on: the view moves down
    EXPECT_EQ(vue.currentIndex().row(), 1);
    EXPECT_EQ(touches, (std::vector<int>{Qt::Key_Delete, Qt::Key_Down}));

    std::vector<std::pair<Qt::DropAction, bool>> fins;
    vue.metsCrochetDragTermine([&](Qt::DropAction action, bool hors) { fins.emplace_back(action, hors); });
    vue.signaleDragTermine(Qt::IgnoreAction, true);
    vue.signaleDragTermine(Qt::MoveAction, false);
    ASSERT_EQ(fins.size(), 2u);
    EXPECT_EQ(fins[0], std::make_pair(Qt::IgnoreAction, true));
    EXPECT_EQ(fins[1], std::make_pair(Qt::MoveAction, false));

    vue.setCouleurDragOver(QColor(41, 55, 202));
    EXPECT_EQ(vue.couleurDragOver(), QColor(41, 55, 202));
    EXPECT_FALSE(vue.dragEnSurvol());
}

TEST(DCBasculeLangue, UnClicChoisitLaLangueEtAppelleLAction) {
    DCBasculeLangue bascule(DCBasculeLangue::kAnglais);
    EXPECT_EQ(bascule.langue(), DCBasculeLangue::kAnglais);
    EXPECT_TRUE(bascule.bouton(DCBasculeLangue::kAnglais)->isChecked());
    EXPECT_FALSE(bascule.bouton(DCBasculeLangue::kFrancais)->isChecked());
    std::vector<int> choix;
    bascule.metsAction([&](int langue) { choix.push_back(langue); });
    bascule.bouton(DCBasculeLangue::kFrancais)->click();
    EXPECT_EQ(choix, std::vector<int>{DCBasculeLangue::kFrancais});
    EXPECT_EQ(bascule.langue(), DCBasculeLangue::kFrancais);
    EXPECT_FALSE(bascule.bouton(DCBasculeLangue::kAnglais)->isChecked());
    // Shown by the program: no action.
    bascule.ajusteEtatBoutonsPourLangue(DCBasculeLangue::kAnglais);
    EXPECT_EQ(choix.size(), 1u);
    EXPECT_TRUE(bascule.bouton(DCBasculeLangue::kAnglais)->isChecked());
    // Another value shows French.
    bascule.ajusteEtatBoutonsPourLangue(7);
    EXPECT_EQ(bascule.langue(), DCBasculeLangue::kFrancais);
}
