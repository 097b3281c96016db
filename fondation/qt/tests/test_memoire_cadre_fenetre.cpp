// A window's frame kept under its name: written as the window moves or hides, read back by the next
// window of that name, which otherwise cascades from the one still open; malformed values are ignored.

#include "fondation/qt/MemoireCadreFenetre.h"
#include "fondation/qt/tests/DefautsEnMemoire.h"
#include "fondrel/Valeur.h"

#include <QWidget>

#include <gtest/gtest.h>

TEST(MemoireCadreFenetre, LeCadreRevientALaFenetreSuivante) {
    DefautsEnMemoire defauts;
    {
        QWidget fenetre;
        MemoireCadreFenetre memoire(&fenetre, UniChaine("Essai"), &defauts);
        EXPECT_FALSE(memoire.ACadreRestaure());
        fenetre.show();
        fenetre.setGeometry(40, 60, 300, 200);
        fenetre.hide();
    }
    EXPECT_EQ(defauts.DonneObjet(MemoireCadreFenetre::DonneCle(UniChaine("Essai"))).DonneChaine().u16(),
              u"40 60 300 200");

    QWidget fenetre;
    MemoireCadreFenetre memoire(&fenetre, UniChaine("Essai"), &defauts);
    EXPECT_TRUE(memoire.ACadreRestaure());
    EXPECT_EQ(fenetre.geometry(), QRect(40, 60, 300, 200));
    fenetre.show();

    // A second window of that name while the first is open: one step down and to the right.
    QWidget deuxieme;
    MemoireCadreFenetre autre(&deuxieme, UniChaine("Essai"), &defauts);
    EXPECT_EQ(deuxieme.geometry().topLeft(), QPoint(40 + MemoireCadreFenetre::kPasCascade,
                                                     60 + MemoireCadreFenetre::kPasCascade));
}

TEST(MemoireCadreFenetre, LesValeursMalFormeesSontIgnorees) {
    const struct {
        const char* valeur;
        bool lue;
    } cas[] = {{"10 20 300 200", true}, {" 10  20 300 200 ", true}, {"10 20 300", false},
               {"10 20 300 200 5", false}, {"10 20 0 200", false},  {"10 20 -3 200", false},
               {"a b c d", false},        {"", false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.valeur);
        EXPECT_EQ(MemoireCadreFenetre::LisCadre(UniChaine(c.valeur)).has_value(), c.lue);
    }
    // Not a text, or a frame no screen shows: the window keeps its own.
    for (const sdd::Valeur& valeur : {sdd::Valeur(12), sdd::Valeur("-90000 -90000 300 200")}) {
        DefautsEnMemoire defauts;
        defauts.MetsObjet(MemoireCadreFenetre::DonneCle(UniChaine("Essai")), valeur);
        QWidget fenetre;
        MemoireCadreFenetre memoire(&fenetre, UniChaine("Essai"), &defauts);
        EXPECT_FALSE(memoire.ACadreRestaure());
    }
}
