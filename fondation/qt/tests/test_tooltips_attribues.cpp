/*
 * Checks the attributed tool tips attached to a widget. Those added to a view are joined into one
 * HTML text, which the bubble shows in place of the plain tool tip when a tool tip event arrives.
 * Removing them gives the plain one back.
 */
#include "fondation/qt/ToolTipsAttribues.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace {

TexteAttribue EnGras(const char16_t* texte) {
    AttributsTexte a;
    PoliceTexte police;
    police.graisse = PoliceTexte::kGraisseGrasse;
    a.police = police;
    return TexteAttribue(UniChaine(texte), a);
}

TEST(ToolTipsAttribues, AjoutEtRetrait) {
    QWidget vue;
    EXPECT_TRUE(DonneHtmlToolTipsAttribues(vue).isEmpty());
    ajouteToolTipAttribuay(vue, EnGras(u"Première"));
    ajouteToolTipAttribuay(vue, TexteAttribue(UniChaine(u"Seconde")));
    EXPECT_EQ(DonneToolTipsAttribues(vue).size(), 2u);
    const QString html = DonneHtmlToolTipsAttribues(vue);
    // QToolTip relies on the same test to choose between plain and rich text; if it failed, the
    // tags would be shown as text.
    EXPECT_TRUE(Qt::mightBeRichText(html));
    EXPECT_TRUE(html.contains(QStringLiteral("Première")));
    EXPECT_TRUE(html.contains(QStringLiteral("Seconde")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-weight:700")) || html.contains(QStringLiteral("font-weight:600")));
    enleveTousLesToolTipsAttribues(vue);
    EXPECT_TRUE(DonneToolTipsAttribues(vue).empty());
    EXPECT_TRUE(DonneHtmlToolTipsAttribues(vue).isEmpty());
}

TEST(ToolTipsAttribues, LaBulleMontreLeTexteAttribue) {
    QWidget vue;
    vue.setToolTip(QStringLiteral("simple"));
    vue.resize(100, 40);
    vue.show();
    ajouteToolTipAttribuay(vue, EnGras(u"Attribuée"));
    // sendEvent() delivers at once, so the bubble's text can be read on the next line without
    // running the event loop.
    QHelpEvent aide(QEvent::ToolTip, QPoint(10, 10), vue.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&vue, &aide);
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Attribuée")));
    QToolTip::hideText();
    // Without attributed tool tips the plain one is the view's again.
    enleveTousLesToolTipsAttribues(vue);
    QHelpEvent encore(QEvent::ToolTip, QPoint(10, 10), vue.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&vue, &encore);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("simple"));
    QToolTip::hideText();
}

} // namespace
