// The style tab row: its tabs take its font size, whether they came before or after the sizes, and the
// largest size never falls below the smallest.

#include "preferences/ConteneurOngletsStyle.h"
#include "vitrane/DCBoutonLangue.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>


#include <gtest/gtest.h>

TEST(ConteneurOngletsStyle, LesOngletsPrennentLaPlusGrandeTaille) {
    ConteneurOngletsStyle rangee;
    auto* disposition = new QHBoxLayout(&rangee);
    auto* avant = new DCBoutonLangue(QStringLiteral("Répétitions"));
    disposition->addWidget(avant);
    rangee.setTaillePoliceMinimale(10);
    rangee.setTaillePoliceMaximale(12);
    auto* apres = new DCBoutonLangue(QStringLiteral("Tournures"));
    disposition->addWidget(apres);
    // A tab made with the row as its parent.
    auto* enfant = new DCBoutonLangue(QStringLiteral("Vocabulaire"), &rangee);
    disposition->addWidget(enfant);
    rangee.show();

    EXPECT_EQ(rangee.taillePoliceActuelle(), 12);
    EXPECT_EQ(rangee.onglets().size(), 3);
    for (DCBoutonLangue* onglet : rangee.onglets())
        EXPECT_EQ(onglet->font().pointSize(), 12) << onglet->text().toStdString();

    rangee.setTaillePoliceMaximale(8);
    EXPECT_EQ(rangee.taillePoliceMaximale(), 10);
    EXPECT_EQ(avant->font().pointSize(), 10);
    rangee.setTaillePoliceMinimale(14);
    EXPECT_EQ(rangee.taillePoliceMaximale(), 14);
    EXPECT_EQ(apres->font().pointSize(), 14);
}

// ---- Fitting the row's width

namespace {

struct RangeeEssai {
    ConteneurOngletsStyle rangee;
    QList<DCBoutonLangue*> boutons;
    QPushButton* autre = nullptr;

    // Three tabs with a 1-wide separator between each two, and a plain button after them.
    RangeeEssai() {
        auto* disposition = new QHBoxLayout(&rangee);
        disposition->setContentsMargins(0, 0, 0, 0);
        disposition->setSpacing(0);
        int n = 0;
        for (const char* titre : {"Répétitions", "Tournures", "Vocabulaire"}) {
            if (n++) {
                auto* separateur = new QWidget;
                separateur->setFixedWidth(1);
                disposition->addWidget(separateur);
            }
            auto* bouton = new DCBoutonLangue(QString::fromUtf8(titre));
            disposition->addWidget(bouton, 1);
            boutons.append(bouton);
        }
        autre = new QPushButton(QStringLiteral("%"));
        autre->setFixedWidth(30);
        disposition->addWidget(autre);
        rangee.setTaillePoliceMinimale(10);
        rangee.setTaillePoliceMaximale(12);
    }
    // The row's width with its tabs at a size (their fitting widths, the separators, the button).
    int LargeurA(int taille) {
        int total = 2 + 30;
        for (DCBoutonLangue* bouton : boutons) {
            const QFont avant = bouton->font();
            QFont police = avant;
            police.setPointSize(taille);
            bouton->setFont(police);
            total += bouton->fittingSize().width();
            bouton->setFont(avant);
        }
        return total;
    }
    void MetsLargeur(int largeur) {
        rangee.resize(largeur, rangee.height());
        rangee.metsAJourContraintes();
    }
};

} // namespace

TEST(ConteneurOngletsStyle, LesTitresRetrecissentPuisLaLargeurEstPartagee) {
    RangeeEssai essai;
    essai.rangee.show();
    const int a12 = essai.LargeurA(12);
    const int a11 = essai.LargeurA(11);
    ASSERT_GT(a12, a11);

    // Wide enough: the largest size, the whole width shared by the tabs, the button kept.
    essai.MetsLargeur(a12 + 40);
    EXPECT_EQ(essai.rangee.taillePoliceActuelle(), 12);
    int tabs = 0;
    for (DCBoutonLangue* bouton : essai.boutons) {
        EXPECT_EQ(bouton->font().pointSize(), 12);
        EXPECT_GE(bouton->minimumWidth(), bouton->fittingSize().width());
        tabs += bouton->minimumWidth();
    }
    EXPECT_EQ(tabs + 2 + 30, a12 + 40);
    EXPECT_EQ(essai.autre->width(), 30);
    EXPECT_FALSE(essai.rangee.contraintesLargeur().contains(essai.autre));

    // Too narrow at 12, wide enough at 11.
    essai.MetsLargeur(a11 + 1);
    EXPECT_EQ(essai.rangee.taillePoliceActuelle(), 11);
    for (DCBoutonLangue* bouton : essai.boutons)
        EXPECT_EQ(bouton->font().pointSize(), 11);
}

TEST(ConteneurOngletsStyle, DeuxMisesAJourLaissentUnSeulJeuDeLargeurs) {
    RangeeEssai essai;
    essai.rangee.show();
    essai.MetsLargeur(essai.LargeurA(12) + 100);
    const QList<QWidget*> premieres = essai.rangee.contraintesLargeur();
    essai.rangee.metsAJourContraintes();
    EXPECT_EQ(essai.rangee.contraintesLargeur(), premieres);
    EXPECT_EQ(premieres.size(), 3);
    // Narrower, the previous widths are withdrawn, not kept beside the new ones.
    essai.MetsLargeur(essai.LargeurA(12));
    int tabs = 0;
    for (DCBoutonLangue* bouton : essai.boutons)
        tabs += bouton->minimumWidth();
    EXPECT_EQ(tabs + 2 + 30, essai.LargeurA(12));
    EXPECT_EQ(essai.rangee.contraintesLargeur().size(), 3);
}

// The row at three widths, one under the other, for the eye.
TEST(ConteneurOngletsStyle, ImageATroisLargeurs) {
    // The page goes last: the rows leave it first.
    QWidget page;
    RangeeEssai large, moyenne, etroite;
    auto* pile = new QVBoxLayout(&page);
    for (RangeeEssai* essai : {&large, &moyenne, &etroite}) {
        essai->rangee.setAutoFillBackground(true);
        pile->addWidget(&essai->rangee, 0, Qt::AlignLeft);
    }
    page.show();
    const int a12 = large.LargeurA(12);
    large.rangee.setFixedWidth(a12 + 60);
    moyenne.rangee.setFixedWidth(moyenne.LargeurA(11) + 2);
    etroite.rangee.setFixedWidth(etroite.LargeurA(10));
    QApplication::processEvents();
    for (RangeeEssai* essai : {&large, &moyenne, &etroite})
        essai->rangee.metsAJourContraintes();
    QApplication::processEvents();
    EXPECT_EQ(large.rangee.taillePoliceActuelle(), 12);
    EXPECT_EQ(moyenne.rangee.taillePoliceActuelle(), 11);
    EXPECT_EQ(etroite.rangee.taillePoliceActuelle(), 10);
    const QString chemin = QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS "/rangee_onglets_trois_largeurs.png");
    EXPECT_TRUE(page.grab().save(chemin));
}
