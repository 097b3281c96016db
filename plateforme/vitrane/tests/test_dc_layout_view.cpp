#include "vitrane/DCLayoutView.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

namespace {

class BlocEssai : public QWidget {
public:
    explicit BlocEssai(QSize taille) : maTaille(taille) {}
    QSize sizeHint() const override { return maTaille; }

private:
    QSize maTaille;
};

QWidget* Bloc(int largeur, int hauteur) {
    auto* bloc = new BlocEssai(QSize(largeur, hauteur));
    bloc->setFixedSize(largeur, hauteur);
    return bloc;
}

// A stack down that fits its content: the view is as large as the stack, its views one under the other
// at the spacing, across the widest; a hidden one takes no room.
TEST(DCLayoutView, PileLineaireAjusteeAuContenu) {
    DCLayoutView* vue = DCLayoutView::vueAvecLayoutLineaire(1, true, 2);
    std::unique_ptr<DCLayoutView> garde(vue);
    QWidget* a = Bloc(40, 10);
    QWidget* b = Bloc(70, 20);
    QWidget* c = Bloc(30, 5);
    for (QWidget* w : {a, b, c})
        vue->ajouteSousVue(w);
    ASSERT_NE(vue->layoutLineaire(), nullptr);
    EXPECT_EQ(vue->layoutLineaire()->direction(), 1);
    vue->show();
    QApplication::processEvents();
    EXPECT_EQ(vue->size(), QSize(70, 10 + 2 + 20 + 2 + 5));
    EXPECT_EQ(a->y(), 0);
    EXPECT_EQ(b->y(), 12);
    EXPECT_EQ(c->y(), 34);

    b->hide();
    vue->layoutLineaire()->MetsEspacement(12);
    vue->layoutSiNecessaire();
    EXPECT_EQ(vue->size(), QSize(40, 10 + 12 + 5));
    EXPECT_EQ(c->y(), 22);
    EXPECT_EQ(vue->DonneSousVues(), (std::vector<QWidget*>{a, b, c}));
    vue->VideSousVues();
    EXPECT_TRUE(vue->DonneSousVues().empty());
}

// The owner's rules: a row of its own that grows with the views shown.
class RangeeEssai : public DCLayoutViewDelegate {
public:
    QSize tailleLayout(const DCLayoutView& vue) const override {
        int x = 0, h = 0;
        for (QWidget* w : vue.DonneSousVues())
            if (!w->isHidden()) {
                x += w->sizeHint().width() + 5;
                h = std::max(h, w->sizeHint().height());
            }
        return {x, h + 3};
    }
    void effectueLayout(DCLayoutView& vue, const QRect& cadre) override {
        ++placements;
        int x = cadre.x();
        for (QWidget* w : vue.DonneSousVues())
            if (!w->isHidden()) {
                w->setGeometry(x, cadre.y() + 3, w->sizeHint().width(), w->sizeHint().height());
                x += w->sizeHint().width() + 5;
            }
    }
    void didLayout(DCLayoutView&) override { apresPlacement = placements; ++finis; }
    int placements = 0;
    int finis = 0;
    int apresPlacement = -1;
};

TEST(DCLayoutView, LeDelegueDisposeEtEntendChaqueMiseEnPage) {
    RangeeEssai regles;
    QWidget fenetre;
    auto* vue = new DCLayoutView(&fenetre);
    vue->setDelegue(&regles);
    QWidget* a = Bloc(40, 10);
    QWidget* b = Bloc(20, 30);
    vue->ajouteSousVue(a);
    vue->ajouteSousVue(b);
    EXPECT_EQ(vue->layoutLineaire(), nullptr);
    EXPECT_EQ(vue->sizeHint(), QSize(70, 33));
    vue->resize(vue->sizeHint());
    fenetre.show();
    QApplication::processEvents();
    EXPECT_EQ(a->geometry(), QRect(0, 3, 40, 10));
    EXPECT_EQ(b->geometry(), QRect(45, 3, 20, 30));
    EXPECT_GT(regles.placements, 0);
    // didLayout comes after the placing of that same layout.
    EXPECT_EQ(regles.apresPlacement, regles.placements);

    // A hidden view: the rules run again and the size follows.
    const int avant = regles.placements;
    a->hide();
    vue->layoutSiNecessaire();
    EXPECT_GT(regles.placements, avant);
    EXPECT_EQ(b->x(), 0);
    EXPECT_EQ(vue->sizeHint(), QSize(25, 33));
}

// A linear stack with a delegate: the stack places, the delegate hears of it.
TEST(DCLayoutView, UnePileLineaireAvertitSonDelegue) {
    RangeeEssai regles;
    DCLayoutView* vue = DCLayoutView::vueAvecLayoutLineaire(0, true, 4);
    std::unique_ptr<DCLayoutView> garde(vue);
    vue->setDelegue(&regles);
    QWidget* a = Bloc(10, 10);
    QWidget* b = Bloc(10, 10);
    vue->ajouteSousVue(a);
    vue->ajouteSousVue(b);
    vue->show();
    QApplication::processEvents();
    EXPECT_EQ(b->x(), 14);
    EXPECT_EQ(regles.placements, 0);
    EXPECT_GT(regles.finis, 0);
    vue->setDelegue(nullptr);
}

} // namespace
