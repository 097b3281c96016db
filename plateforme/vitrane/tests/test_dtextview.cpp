/*
 * Checks the keys, the emptiness test and the zoom of a text view. The keypad's Enter emits a
 * signal while Return edits the text. The displayed font size is the base size times the scale,
 * whichever of the two is set last, and the sizes written in the document stay out of it.
 */
#include "vitrane/DTextView.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

TEST(DTextView, EntreeEnvoieSansInsererRetourInsere) {
    DTextView vue;
    vue.setPlainText("abc");
    vue.moveCursor(QTextCursor::End);
    QSignalSpy entrees(&vue, &DTextView::toucheEntree);

    QTest::keyClick(&vue, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(entrees.count(), 1);
    EXPECT_EQ(vue.toPlainText(), "abc");

    QTest::keyClick(&vue, Qt::Key_Return);
    EXPECT_EQ(entrees.count(), 1);
    EXPECT_EQ(vue.toPlainText(), "abc\n");
}

TEST(DTextView, VideSiSeulementBlancsEtFinsDeLigne) {
    DTextView vue;
    const struct {
        // The line separator U+2028 and the no-break space U+00A0 count as blank too.
        QString texte;
        bool vide;
    } cas[] = {{"", true}, {" \n\t\n", true}, {QString(QChar(0x2028)) + QChar(0xA0), true}, {" x ", false}};
    for (const auto& c : cas) {
        vue.setPlainText(c.texte);
        EXPECT_EQ(vue.EstVide(), c.vide) << c.texte.toStdString();
    }
}

TEST(DTextView, EchelleNeTouchePasLesTaillesDuDocument) {
    DTextView vue;
    QTextCharFormat f;
    f.setFontPointSize(20);
    vue.textCursor().insertText("grand", f);
    const double base = vue.font().pointSizeF();
    vue.MetsEchelle(2.0);
    EXPECT_DOUBLE_EQ(vue.font().pointSizeF(), base * 2.0);
    QTextCursor c(vue.document());
    // charFormat() describes the character before the cursor, so the cursor first steps past one.
    c.movePosition(QTextCursor::NextCharacter);
    EXPECT_DOUBLE_EQ(c.charFormat().fontPointSize(), 20.0);
    vue.MetsEchelle(0.0); // ignored
    EXPECT_DOUBLE_EQ(vue.DonneEchelle(), 2.0);
}

TEST(DTextView, LaTailleDeBaseSuitLEchelleEnCours) {
    DTextView vue;
    vue.MetsEchelle(1.5);
    vue.MetsTailleBase(10.0);
    // 10 × 1.5 gives 15, then 10 × 2 gives 20: the scale applies to the base, not to the size
    // already scaled.
    EXPECT_DOUBLE_EQ(vue.font().pointSizeF(), 15.0);
    vue.MetsEchelle(2.0);
    EXPECT_DOUBLE_EQ(vue.font().pointSizeF(), 20.0);
    vue.MetsTailleBase(-3.0); // ignored
    EXPECT_DOUBLE_EQ(vue.DonneTailleBase(), 10.0);
}
