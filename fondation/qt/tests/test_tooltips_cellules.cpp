// Tool tips of one cell of a view, of a slider's tick marks, and the style given to a tagged span.

#include "fondation/qt/ToolTipsAttribues.h"
#include "vitrane/DCSliderAvecToolTips.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

TEST(ToolTipsCellules, SeulementDansLaCellule) {
    QWidget vue;
    vue.resize(100, 40);
    ajouteToolTipAttribuay(vue, TexteAttribue(UniChaine(u"partout")));
    // The cell covers x from 0 to 49, so the point at 10 is inside and the one at 80 outside. The
    // tip added without a cell must appear at both.
    ajouteToolTipAttribuayPourCellule(vue, TexteAttribue(UniChaine(u"gauche")), QRect(0, 0, 50, 40));
    struct Cas {
        QPoint point;
        bool gauche;
    };
    for (const Cas& c : {Cas{{10, 10}, true}, Cas{{80, 10}, false}}) {
        const QString html = DonneHtmlToolTipsAttribues(vue, c.point);
        EXPECT_TRUE(html.contains(QStringLiteral("partout")));
        EXPECT_EQ(html.contains(QStringLiteral("gauche")), c.gauche) << c.point.x();
    }
    // Asked without a point, the view lists both tips, whatever their cell.
    EXPECT_EQ(DonneToolTipsAttribues(vue).size(), 2u);
    enleveTousLesToolTipsAttribues(vue);
    EXPECT_TRUE(DonneHtmlToolTipsAttribues(vue, QPoint(10, 10)).isEmpty());
}

TEST(ToolTipsCellules, GraduationsDuCurseur) {
    DCSliderAvecToolTips curseur(0, 10, 3);
    setAttributedToolTip(curseur, TexteAttribue(UniChaine(u"le curseur")));
    setAttributedToolTipPourTickIndex(curseur, TexteAttribue(UniChaine(u"au milieu")), 1);
    EXPECT_TRUE(curseur.toolTip().contains(QStringLiteral("le curseur")));
    EXPECT_TRUE(curseur.DonneToolTipGraduation(1).contains(QStringLiteral("au milieu")));
    // A tick without a tip of its own gives an empty text, not the tip of the slider.
    EXPECT_TRUE(curseur.DonneToolTipGraduation(0).isEmpty());
}

TEST(AppliquerStyle, AttributsEntreLesBalises) {
    AttributsTexte souligne;
    souligne.souligne = true;
    struct Cas {
        const char16_t* source;
        const char16_t* lu;
        const char16_t* souligne; // the underlined part (empty: none)
    };
    // The tags go and the text between them is underlined. With two pairs, the second is the one
    // checked: "deux" must be found at 6 in "un et deux", after the removal of the earlier tags
    // has shifted it. A tag that is never closed stays in the text and styles nothing.
    const Cas cas[] = {
        {u"Ce lien ouvrira l’adresse <a>https://exemple.org</a> ici",
         u"Ce lien ouvrira l’adresse https://exemple.org ici", u"https://exemple.org"},
        {u"<a>un</a> et <a>deux</a>", u"un et deux", u"deux"},
        {u"sans balise", u"sans balise", u""},
        {u"<a>ouverte seulement", u"<a>ouverte seulement", u""},
    };
    for (const Cas& c : cas) {
        TexteAttribue t{UniChaine(c.source)};
        appliquerStyle(t, souligne, UniChaine(u"a"));
        EXPECT_EQ(t.DonneTexte(), UniChaine(c.lu));
        const std::u16string_view s(c.souligne);
        if (s.empty()) {
            // A single run shows that no part was split off with a style of its own.
            EXPECT_EQ(t.DonneRuns().size(), 1u) << t;
            continue;
        }
        // Finds the first occurrence, so a row's underlined part must not also appear earlier in
        // its text.
        const auto p = t.DonneTexte().Vue().find(s);
        ASSERT_NE(p, std::u16string_view::npos);
        EXPECT_EQ(t.DonneAttributsA(static_cast<long>(p)).souligne, std::optional<bool>(true)) << t;
        EXPECT_EQ(t.DonneAttributsA(static_cast<long>(p + s.size() - 1)).souligne, std::optional<bool>(true))
            << t;
        if (p + s.size() < t.DonneTexte().Vue().size())
            EXPECT_FALSE(t.DonneAttributsA(static_cast<long>(p + s.size())).souligne) << t;
        // Requires a part that starts after the first character, as in both rows that have one; a
        // part at 0 would ask for position -1.
        EXPECT_FALSE(t.DonneAttributsA(static_cast<long>(p) - 1).souligne) << t;
    }
}

} // namespace
