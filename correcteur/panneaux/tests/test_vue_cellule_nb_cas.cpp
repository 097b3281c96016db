/*
 * Checks a badge that shows a count in a coloured pill, from the number to the pixels. The count
 * becomes a text, the text's size gives the pill's size and radius, and the control size and
 * multiplier change both through the font. The fill colour is derived from the set colour and from
 * the hovered and pressed states. Tests of text and geometry use badges that are not shown; those
 * of BadgeTest need an active window, since they send mouse events and convert coordinates. The
 * last ones put the badge in the cell of a prism row and write an image.
 */
#include "correcteur/panneaux/VueCelluleNbCas.h"

#include "fondation/qt/CellulesSourceList.h"
#include "fondation/qt/ChampTexte.h"
#include "fondation/qt/PolicesQt.h"
#include "fondation/qt/QuilTableView.h"
#include "fondation/qt/tests/OutilsEssaiVues.h"
#include "fondrel/qt/ConversionsQt.h"
#include "CibleClics.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The expected shade: each component is scaled by 1 - niveau and the alpha is kept, so (200, 60,
// 40) at 0.2 gives (160, 48, 32). Fractional components avoid a rounding to 8 bits before the
// comparison.
QColor Assombrie(QColor c, double niveau) {
    return QColor::fromRgbF(static_cast<float>(c.redF() * (1 - niveau)),
                            static_cast<float>(c.greenF() * (1 - niveau)),
                            static_cast<float>(c.blueF() * (1 - niveau)), c.alphaF());
}

// ---- Counts

TEST(VueCelluleNbCas, Nombres) {
    struct Cas {
        // A missing count, zero and a negative count are all shown as an empty text.
        std::optional<std::int64_t> nb;
        const char16_t* texte;
    };
    // French interface: thousands take a narrow no-break space.
    const Cas cas[] = {{std::nullopt, u""}, {0, u""},    {-3, u""},     {9, u"9"},
                       {10, u"10"},         {99, u"99"}, {100, u"100"}, {1000, u"1\u202F000"}};
    VueCelluleNbCas badge;
    double largeurPrecedente = 0;
    for (const Cas& c : cas) {
        badge.MetsNbCas(c.nb);
        EXPECT_EQ(badge.DonneTexteNombre().DonneTexte(), UniChaine(c.texte)) << c.nb.value_or(-99);
        if (badge.DonneTexteNombre().EstVide()) {
            // Empty: no room, no pill.
            EXPECT_EQ(badge.sizeHint(), QSize(0, 0));
            EXPECT_TRUE(badge.DonneCheminOvale().isEmpty());
            continue;
        }
        const AttributsTexte& a = badge.DonneTexteNombre().DonneAttributsA(0);
        EXPECT_TRUE(a.police->EstGrasse());
        EXPECT_DOUBLE_EQ(a.police->taille, 9);
        EXPECT_EQ(a.couleur, CouleurRVBA::Blanc());
        const QSizeF texte = badge.DonneTailleTexte();
        const QSizeF ovale = badge.DonneTailleOvale();
        EXPECT_DOUBLE_EQ(badge.DonneRayonOvale(), 0.45 * texte.height());
        EXPECT_DOUBLE_EQ(ovale.height(), std::ceil(texte.height()));
        // An even surplus over the rounded text width leaves the same whole number of pixels on
        // either side of the number.
        EXPECT_EQ(static_cast<int>(ovale.width() - std::ceil(texte.width())) % 2, 0) << ovale.width();
        EXPECT_GE(ovale.width(), texte.width());
        // This relies on the table's counts going up: a larger count may not give a narrower pill.
        EXPECT_GE(ovale.width(), largeurPrecedente);
        largeurPrecedente = ovale.width();
        EXPECT_EQ(badge.sizeHint(), ovale.toSize());
    }
}

TEST(VueCelluleNbCas, GeometrieDeLaPilule) {
    struct Cas {
        QSizeF texte, ovale;
    };
    // The radius is 0.45 * 14 = 6.3 in each case, as it depends on the height alone, even when an
    // empty text gives no pill. Both other texts round up to 17, and their surpluses, 27 - 17 = 10
    // and 25 - 17 = 8, are even; the pills still differ, so the width is worked out from the text
    // before rounding.
    const Cas cas[] = {
        {QSizeF(17, 14), QSizeF(27, 14)},
        {QSizeF(16.2, 14), QSizeF(25, 14)},
        {QSizeF(0, 14), QSizeF(0, 0)},
    };
    for (const Cas& c : cas) {
        double rayon = 0;
        EXPECT_EQ(VueCelluleNbCas::DonneTailleOvalePourTexte(c.texte, &rayon), c.ovale) << c.texte.width();
        EXPECT_DOUBLE_EQ(rayon, 6.3);
    }
}

TEST(VueCelluleNbCas, TailleDeControleEtFacteur) {
    VueCelluleNbCas badge;
    badge.MetsNbCas(42);
    // Mini: one point shorter, one point down.
    QRectF cadre = badge.DonneCheminOvale().boundingRect();
    EXPECT_DOUBLE_EQ(cadre.y(), 1);
    EXPECT_DOUBLE_EQ(cadre.height(), badge.DonneTailleOvale().height() - 1);
    badge.MetsControlSize(kTailleControlePetite);
    cadre = badge.DonneCheminOvale().boundingRect();
    EXPECT_DOUBLE_EQ(cadre.y(), 0);
    EXPECT_DOUBLE_EQ(cadre.height(), badge.DonneTailleOvale().height());
    EXPECT_DOUBLE_EQ(badge.DonneTexteNombre().DonneAttributsA(0).police->taille, 11);
    badge.MetsControlSize(kTailleControleNormale);
    EXPECT_DOUBLE_EQ(badge.DonneTexteNombre().DonneAttributsA(0).police->taille, 13);
    const double largeur = badge.DonneTailleOvale().width();
    // The multiplier applies to the font of the current control size, 13 * 1.5 = 19.5, and the
    // wider text widens the pill.
    badge.MetsTextSizeMultiplier(1.5);
    EXPECT_DOUBLE_EQ(badge.DonneTexteNombre().DonneAttributsA(0).police->taille, 19.5);
    EXPECT_GT(badge.DonneTailleOvale().width(), largeur);
}

// ---- States

class BadgeTest : public ::testing::Test {
protected:
    // The margins of 40 exceed the farthest drag of the tests, 25 beyond the edge, so those points
    // still fall inside the window.
    BadgeTest() : monBadge(new VueCelluleNbCas(&maFenetre)) {
        auto* disposition = new QHBoxLayout(&maFenetre);
        disposition->setContentsMargins(40, 40, 40, 40);
        disposition->addWidget(monBadge);
        monBadge->MetsNbCas(128);
        monBadge->MetsCouleur(QColor(200, 60, 40));
        monBadge->MetsCible(&maCible);
    }
    // The window is shown here and not in the constructor because ASSERT_TRUE needs a function
    // returning void; a failure here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(MontreEtActive(maFenetre)); }

    // A point of the badge in window coordinates.
    QPoint DansFenetre(QPoint p) const { return monBadge->mapTo(&maFenetre, p); }

    // Declared before the badge, which takes it as parent when it is constructed; the window then
    // deletes the badge, hence the plain pointer.
    QWidget maFenetre;
    VueCelluleNbCas* monBadge;
    CibleClics maCible;
};

TEST_F(BadgeTest, SurvolEtPression) {
    const QColor couleur(200, 60, 40);
    EXPECT_EQ(monBadge->DonneCouleurRemplissage(), couleur);
    EntreSouris(*monBadge);
    EXPECT_TRUE(monBadge->EstSurvole());
    EXPECT_EQ(monBadge->DonneCouleurRemplissage(), Assombrie(couleur, 0.2));
    const QPoint centre = monBadge->rect().center();
    QTest::mousePress(monBadge, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(monBadge->EstEnfonce());
    // Pressed wins over hovered.
    EXPECT_EQ(monBadge->DonneCouleurRemplissage(), Assombrie(couleur, 0.5));
    QTest::mouseRelease(monBadge, Qt::LeftButton, {}, centre);
    EXPECT_FALSE(monBadge->EstEnfonce());
    // One click, sent with the badge itself as sender.
    EXPECT_EQ(maCible.emetteurs, std::vector<QObject*>{monBadge});
    QuitteSouris(*monBadge);
    EXPECT_EQ(monBadge->DonneCouleurRemplissage(), couleur);
}

TEST_F(BadgeTest, SansRetroactionNiActivationPasDeSurvol) {
    monBadge->MetsRetroactionMouseOver(false);
    EntreSouris(*monBadge);
    EXPECT_FALSE(monBadge->EstSurvole());
    // Feedback is turned on again first, so that the disabled state alone explains the second
    // refusal.
    monBadge->MetsRetroactionMouseOver(true);
    monBadge->setEnabled(false);
    EntreSouris(*monBadge);
    EXPECT_FALSE(monBadge->EstSurvole());
    EXPECT_EQ(monBadge->DonneCouleurRemplissage(), QColor(200, 60, 40));
}

TEST_F(BadgeTest, PressionHorsDuCoinNArmePas) {
    // The top left corner of the rectangle lies outside the rounded pill.
    EXPECT_FALSE(monBadge->clicEstDansOvale(QPointF(0.5, 1.5)));
    // At the mini size the pill starts at y = 1, so this pixel is in its bounding rectangle, but
    // in the corner that the rounding cuts off.
    QTest::mousePress(monBadge, Qt::LeftButton, {}, QPoint(0, 1));
    EXPECT_FALSE(monBadge->EstEnfonce());
    QTest::mouseRelease(monBadge, Qt::LeftButton, {}, QPoint(0, 1));
    EXPECT_TRUE(maCible.emetteurs.empty());
}

TEST_F(BadgeTest, GlisserResteArmeA20Points) {
    const QPoint centre = monBadge->rect().center();
    const int droite = monBadge->width();
    struct Cas {
        int x;
        bool clic;
    };
    // One point falls within the 20 points of tolerance and one beyond it. The button is let go
    // outside the badge in both cases, and the armed state at that moment decides whether a click
    // is sent.
    for (const Cas c : {Cas{droite + 19, true}, Cas{droite + 25, false}}) {
        maCible.emetteurs.clear();
        QTest::mousePress(monBadge, Qt::LeftButton, {}, centre);
        QTest::mouseMove(monBadge, QPoint(c.x, centre.y()));
        EXPECT_EQ(monBadge->EstEnfonce(), c.clic) << c.x;
        QTest::mouseRelease(monBadge, Qt::LeftButton, {}, QPoint(c.x, centre.y()));
        EXPECT_EQ(maCible.emetteurs.size(), c.clic ? 1u : 0u) << c.x;
        EXPECT_FALSE(monBadge->EstEnfonce());
    }
    // The tolerance holds on each axis apart: (-20, -20) is about 28 points from the corner and
    // still counts, while -21 on one axis does not. Unlike clicEstDansOvale, this method takes
    // window coordinates.
    EXPECT_TRUE(monBadge->dragEstDansOvale(DansFenetre(QPoint(-20, -20))));
    EXPECT_FALSE(monBadge->dragEstDansOvale(DansFenetre(QPoint(-21, 0))));
}

TEST_F(BadgeTest, ReutilisationRevientAuRepos) {
    EntreSouris(*monBadge);
    QTest::mousePress(monBadge, Qt::LeftButton, {}, monBadge->rect().center());
    monBadge->prepareForReuse();
    EXPECT_FALSE(monBadge->EstSurvole());
    EXPECT_FALSE(monBadge->EstEnfonce());
    EXPECT_EQ(monBadge->DonneCouleurRemplissage(), QColor(200, 60, 40));
    // The press was forgotten with the reuse, so the release that ends it must not send a click
    // for whatever the cell shows next.
    QTest::mouseRelease(monBadge, Qt::LeftButton, {}, monBadge->rect().center());
    EXPECT_TRUE(maCible.emetteurs.empty());
}

TEST(VueCelluleNbCas, CouleurParDefautGrise) {
    VueCelluleNbCas badge;
    EXPECT_EQ(badge.DonneCouleur(), QColor(128, 128, 128));
    badge.MetsCouleur(QColor());
    EXPECT_EQ(badge.DonneCouleur(), QColor(128, 128, 128));
}

// ---- In a prism row

TEST(VueCelluleNbCas, DansUneRangeeDePrisme) {
    auto* badge = new VueCelluleNbCas;
    CelluleItemSourceListPrismes cellule(badge);
    EXPECT_EQ(badge->DonneControlSize(), kTailleControlePetite);
    EXPECT_FALSE(badge->DonneRetroactionMouseOver());
    // With a zero count the badge takes no room and the label's priority is 801; a count to show
    // brings it down to 749.
    cellule.MetsInfosNbCas({{kNbCas, 0}});
    EXPECT_EQ(cellule.DonnePrioriteLabelPleineLargeur(), 801);
    cellule.MetsInfosNbCas({{kNbCas, 3}, {kCouleurPuce, QColor(Qt::darkGreen)}});
    EXPECT_EQ(cellule.DonnePrioriteLabelPleineLargeur(), 749);
    EXPECT_EQ(badge->DonneCouleur(), QColor(Qt::darkGreen));
    EXPECT_EQ(badge->DonneTexteNombre().DonneTexte(), UniChaine("3"));
    // The multiplier set on the cell reaches the badge, whose small size starts from 11 points.
    cellule.MetsTextSizeMultiplier(1.2);
    EXPECT_DOUBLE_EQ(badge->DonneTexteNombre().DonneAttributsA(0).police->taille, 11 * 1.2);
}

// Badges of each count in each state, and a prism list using them.
TEST(VueCelluleNbCas, ImageDeRevue) {
    QWidget fenetre;
    auto* colonnes = new QVBoxLayout(&fenetre);
    const std::int64_t nombres[] = {0, 9, 10, 99, 100, 1000};
    std::vector<VueCelluleNbCas*> survoles, enfonces;
    // The rows are, in order: at rest, hovered, pressed, disabled. Hovered and pressed badges are
    // set aside, as their mouse events are sent once the window is shown.
    for (int etat = 0; etat < 4; ++etat) {
        auto* ligne = new QHBoxLayout;
        colonnes->addLayout(ligne);
        for (std::int64_t n : nombres) {
            auto* badge = new VueCelluleNbCas(&fenetre);
            badge->MetsControlSize(kTailleControlePetite);
            badge->MetsCouleur(QColor(64, 120, 200));
            badge->MetsNbCas(n);
            ligne->addWidget(badge);
            if (etat == 1)
                survoles.push_back(badge);
            if (etat == 2)
                enfonces.push_back(badge);
            if (etat == 3)
                badge->setEnabled(false);
        }
        ligne->addStretch(1);
    }

    auto* liste = new QuilTableView(&fenetre);
    liste->horizontalHeader()->hide();
    liste->verticalHeader()->hide();
    liste->horizontalHeader()->setStretchLastSection(true);
    liste->setShowGrid(false);
    QStandardItemModel modele;
    const std::pair<const char*, int> prismes[] = {{"Orthographe", 12}, {"Grammaire", 0}, {"Style", 1000}};
    for (const auto& [titre, nb] : prismes) {
        auto* item = new QStandardItem;
        item->setData(QVariantMap{{kCSLTitre, QString::fromUtf8(titre)}, {kCSLEstActive, true}},
                      DelegueCellulesVues::kRoleValeurObjet);
        item->setData(nb, Qt::UserRole + 1);
        modele.appendRow(item);
    }
    // The view does not own its delegate, so this local has to live until the image is written.
    DelegueCellulesVues delegue([](int) { return new CelluleItemSourceListPrismes(new VueCelluleNbCas); });
    // The cast holds because the factory above makes no other class of cell.
    delegue.MetsConfiguration([](CelluleTableVue& cellule, const QModelIndex& index) {
        static_cast<CelluleItemSourceListPrismes&>(cellule).MetsInfosNbCas(
            {{kNbCas, index.data(Qt::UserRole + 1)}, {kCouleurPuce, QColor(200, 60, 40)}});
    });
    liste->setItemDelegate(&delegue);
    liste->setModel(&modele);
    colonnes->addWidget(liste);
    fenetre.resize(300, 260);
    ASSERT_TRUE(MontreEtActive(fenetre));
    for (VueCelluleNbCas* b : survoles)
        EntreSouris(*b);
    // Badges without a count have no pill to press, so they are skipped here and again at the
    // release.
    for (VueCelluleNbCas* b : enfonces)
        if (b->DonneNbCas().value_or(0) > 0)
            QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
    liste->selectRow(2);
    EXPECT_TRUE(EcrisImageEssai(fenetre, QStringLiteral("badges_nb_cas.png")));
    // Releasing before the image is written would lose the pressed colour.
    for (VueCelluleNbCas* b : enfonces)
        if (b->DonneNbCas().value_or(0) > 0)
            QTest::mouseRelease(b, Qt::LeftButton, {}, b->rect().center());
}

} // namespace

