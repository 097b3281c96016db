// The word-editing panel's placing rules as tables: the row of attribute sections and the alert box.

#include "dicoperso/qt/DispositionPanneauEdition.h"

#include <gtest/gtest.h>

namespace {

using namespace disposition_panneau_edition;

TEST(DispositionPanneauEdition, SectionsDeGaucheADroite) {
    struct Cas {
        const char* quoi;
        std::vector<QSize> tailles;
        std::vector<QRect> cadres;
        QSize taille;
    };
    const Cas cas[] = {
        {"rien", {}, {}, QSize(0, 11)},
        {"une colonne vide", {QSize(0, 0)}, {QRect(20, 12, 0, 0)}, QSize(0, 11)},
        {"la colonne seule", {QSize(120, 60)}, {QRect(20, 12, 120, 60)}, QSize(160, 60 + 12 + 11)},
        {"basse: au moins 20",
         {QSize(50, 5)},
         {QRect(20, 12, 50, 5)},
         QSize(90, 20 + 11)},
        {"la colonne et deux sections",
         {QSize(120, 60), QSize(80, 90), QSize(40, 30)},
         {QRect(20, 12, 120, 60), QRect(160, 12, 80, 90), QRect(260, 12, 40, 30)},
         QSize(320, 90 + 12 + 11)},
    };
    for (const Cas& c : cas) {
        const RangeeSections r = DisposeSections(c.tailles);
        EXPECT_EQ(r.cadres, c.cadres) << c.quoi;
        EXPECT_EQ(r.taille, c.taille) << c.quoi;
    }
}

TEST(DispositionPanneauEdition, BoiteDAlerte) {
    const QSize racine(400, 300);
    const QSize bouton(130, 30);
    struct Cas {
        const char* quoi;
        int hauteurMessage;
        bool avecBouton;
        int hauteurBoite;
        int hautMessage;
        int hautBouton;
        int largeurMessage;
    };
    const Cas cas[] = {
        // The button's height counts, shown or not.
        {"message vide", 0, false, 50, 40, 10, 402 - 50 - 16},
        {"message vide, bouton", 0, true, 50, 40, 10, 402 - 130 - 16 - 50 - 8},
        // A short message sits with its bottom on the button's.
        {"message court", 17, true, 50, 23, 10, 402 - 130 - 16 - 50 - 8},
        // A tall one: the button's top with the message's.
        {"message haut", 60, true, 80, 10, 10, 402 - 130 - 16 - 50 - 8},
    };
    for (const Cas& c : cas) {
        const DispositionAlerte d = DisposeAlerte(racine, c.hauteurMessage, bouton, c.avecBouton);
        EXPECT_EQ(d.boite, QRect(-1, -1, 402, c.hauteurBoite)) << c.quoi;
        EXPECT_EQ(d.message.top(), c.hautMessage) << c.quoi;
        EXPECT_EQ(d.message.height(), c.hauteurMessage) << c.quoi;
        EXPECT_EQ(d.message.width(), c.largeurMessage) << c.quoi;
        EXPECT_EQ(d.bouton, QRect(402 - 130 - 16, c.hautBouton, 130, 30)) << c.quoi;
        // The editing area starts under the box and takes the rest of the root.
        EXPECT_EQ(d.defilement, QRect(0, c.hauteurBoite - 1, 400, 300 - c.hauteurBoite + 1)) << c.quoi;
    }
}

TEST(DispositionPanneauEdition, HauteurDuMessage) {
    EXPECT_EQ(DonneHauteurMessage(true, 40, 300), 0);
    EXPECT_EQ(DonneHauteurMessage(false, 40, 300), 40);
    // At most half the root's height minus 20.
    EXPECT_EQ(DonneHauteurMessage(false, 400, 300), 130);
    EXPECT_EQ(DonneHauteurMessage(false, 40, 20), 0);
}

} // namespace
