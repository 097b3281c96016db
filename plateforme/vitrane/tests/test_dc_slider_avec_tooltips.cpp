// The settings slider: values on its tick marks, a tooltip per mark, and the text filter of fields.

#include "vitrane/DCFormatterAvecRegex.h"
#include "vitrane/DCSliderAvecToolTips.h"
#include "vitrane/noyau/GraduationsCurseur.h"

#include <gtest/gtest.h>

namespace {

TEST(DCSliderAvecToolTips, UneBulleParGraduation) {
    DCSliderAvecToolTips curseur(0, 10, 3);
    curseur.resize(200, 30);
    curseur.setToolTip(QStringLiteral("le curseur"));
    curseur.MetsToolTipGraduation(0, QStringLiteral("<b>aucune</b>"));
    curseur.MetsToolTipGraduation(2, QStringLiteral("toutes"));
    EXPECT_EQ(curseur.minimum(), 0);
    EXPECT_EQ(curseur.maximum(), 2);
    // Three marks over 0 to 10 stand at 0, 5 and 10; the slider itself runs on mark positions 0 to
    // 2, so value 5 is position 1.
    curseur.setValeur(5);
    EXPECT_EQ(curseur.value(), 1);
    EXPECT_EQ(curseur.valeur(), 5);

    const int y = curseur.height() / 2;
    struct Cas {
        int graduation;
        QString attendue;
    };
    // Mark 1 was given no text of its own, so it falls back on the slider's general tooltip.
    const Cas cas[] = {{0, QStringLiteral("<b>aucune</b>")},
                       {1, QStringLiteral("le curseur")},
                       {2, QStringLiteral("toutes")}};
    for (const Cas& c : cas) {
        const QPoint point(curseur.DonneCentreGraduation(c.graduation), y);
        EXPECT_EQ(curseur.DonneGraduationA(point), c.graduation);
        EXPECT_EQ(curseur.DonneToolTipA(point), c.attendue) << c.graduation;
    }
    EXPECT_LT(curseur.DonneCentreGraduation(0), curseur.DonneCentreGraduation(1));
    // An empty text takes the mark's own tooltip away, and the general one answers there again.
    curseur.MetsToolTipGraduation(0, QString());
    EXPECT_EQ(curseur.DonneToolTipA(QPoint(curseur.DonneCentreGraduation(0), y)),
              QStringLiteral("le curseur"));
}

TEST(DCSliderAvecToolTips, Graduations) {
    struct Cas {
        int minimum, maximum, graduations, valeur, position, retour;
    };
    // With three marks the step is 5: 7 / 5 = 1.4 goes to position 1 and comes back as 5, while 9
    // / 5 = 1.8 goes to position 2, hence 10. Without marks the value passes unchanged; a single
    // mark stands in the middle, at 5; an empty range gives position 0; 99 is held to the last
    // mark.
    const Cas cas[] = {
        {0, 10, 3, 5, 1, 5}, {0, 10, 3, 7, 1, 5}, {0, 10, 3, 9, 2, 10},  {0, 10, 0, 7, 7, 7},
        {0, 10, 1, 7, 0, 5}, {5, 5, 3, 5, 0, 5},  {0, 10, 3, 99, 2, 10},
    };
    for (const Cas& c : cas) {
        const int p = DonnePositionGraduation(c.valeur, c.minimum, c.maximum, c.graduations);
        EXPECT_EQ(p, c.position) << c.valeur;
        EXPECT_EQ(DonneValeurGraduation(p, c.minimum, c.maximum, c.graduations), c.retour) << c.valeur;
    }
}

TEST(DCFormatterAvecRegex, AccepteSeulementLeTexteEntier) {
    struct Cas {
        const char* motif;
        const char* texte;
        bool accepte;
    };
    const Cas cas[] = {
        {"^.{0,5}$", "", true},        {"^.{0,5}$", "abcde", true},    {"^.{0,5}$", "abcdef", false},
        {"^[0-9]{0,5}$", "123", true}, {"^[0-9]{0,5}$", "12a", false}, {"^[0-9]*$", "42", true},
        {"^[0-9]*$", "4-2", false},
    };
    for (const Cas& c : cas) {
        // The caller owns the filter returned, so each case frees its own.
        std::unique_ptr<DCFormatterAvecRegex> filtre(
            DCFormatterAvecRegex::formatterAvecRegex(QRegularExpression(QString::fromLatin1(c.motif))));
        QString texte = QString::fromLatin1(c.texte);
        int position = 0;
        // Only Acceptable counts as accepted: Intermediate and Invalid are both refusals here.
        // validate takes its arguments by non-const reference, hence the local text and position.
        EXPECT_EQ(filtre->validate(texte, position) == QValidator::Acceptable, c.accepte)
            << c.motif << " " << c.texte;
    }
}

} // namespace
