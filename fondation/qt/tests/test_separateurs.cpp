/*
 * Checks two kinds of separator and a scroll view that keeps its content at the top left.
 * SeparateurCocoa lives inside a text document: Affiche gives it a size and puts an object
 * character in place of the one before the given position, and Masque takes its height away again.
 * Its cell computes the frame and the two strokes, while SeparateurHorizontal is a plain widget
 * drawing one line. Geometry is checked with exact numbers, and a picture of both is written at
 * the end.
 */
#include "fondation/qt/FlippedClipView.h"
#include "fondation/qt/Separateurs.h"

#include "OutilsEssaiVues.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

class SeparateurCocoaTest : public ::testing::Test {
protected:
    SeparateurCocoaTest() {
        // The first line is 21 characters long and its break has index 21, so "#" has index 22 and
        // position 23 lies just after it. The whole text counts 33 characters.
        maVue.setPlainText(QStringLiteral("Le texte du document.\n#\nLa suite."));
        maVue.resize(300, 200);
    }
    QTextEdit maVue;
};

TEST_F(SeparateurCocoaTest, VisibleSelonSaTaille) {
    SeparateurCocoa separateur(&maVue);
    EXPECT_FALSE(separateur.EstVisible());
    separateur.Affiche(23, 280, 3);
    EXPECT_TRUE(separateur.EstVisible());
    separateur.Masque();
    EXPECT_FALSE(separateur.EstVisible());
    // Showing again at the same position works although the character there has already been
    // replaced.
    separateur.Affiche(23, 280, 3);
    EXPECT_TRUE(separateur.EstVisible());
}

TEST_F(SeparateurCocoaTest, RemplaceLeCaractereAvantLaPosition) {
    const QString avant = maVue.toPlainText();
    const int longueur = static_cast<int>(avant.size());
    // Position 0 and positions past the end only change the size.
    for (long long position :
         {0LL, static_cast<long long>(longueur) + 1, static_cast<long long>(longueur) + 5}) {
        SeparateurCocoa separateur(&maVue);
        separateur.Affiche(position, 280, 3);
        EXPECT_TRUE(separateur.EstVisible());
        EXPECT_EQ(maVue.toPlainText(), avant) << position;
        EXPECT_EQ(separateur.DonnePosition(), -1);
    }
    SeparateurCocoa separateur(&maVue);
    separateur.Affiche(23, 280, 3);
    const QString apres = maVue.document()->toRawText();
    // One character is swapped for another, so the length and the positions after it do not
    // change.
    EXPECT_EQ(apres.size(), avant.size());
    EXPECT_EQ(apres[22], QChar::ObjectReplacementCharacter);
    EXPECT_EQ(separateur.DonnePosition(), 22);
    QTextCursor curseur(maVue.document());
    // charFormat describes the character before the cursor, hence 23 to read the format of index
    // 22.
    curseur.setPosition(23);
    EXPECT_EQ(curseur.charFormat().objectType(), separateur.DonneCellule()->DonneTypeObjet());
    // The last character is still inside the text.
    SeparateurCocoa dernier(&maVue);
    // Position 33, equal to the length, is the last one accepted and replaces index 32.
    dernier.Affiche(longueur, 280, 3);
    EXPECT_TRUE(maVue.document()->toRawText().endsWith(QChar::ObjectReplacementCharacter));
}

TEST_F(SeparateurCocoaTest, CadreDansLaLigne) {
    SeparateurCocoa separateur(&maVue);
    QuilSeparateurCell& cellule = *separateur.DonneCellule();
    const QRectF propose(4, 30, 250, 14);
    // Hidden: no room.
    EXPECT_EQ(cellule.cellFrameForTextContainer(propose, 5), QRectF(4, 0, 250, 0));
    separateur.Affiche(23, 280, 3);
    // Shown, the frame is 40 high and starts at -19, whatever height was proposed.
    EXPECT_EQ(cellule.cellFrameForTextContainer(propose, 5), QRectF(4, -19, 250, 2 * 19 + 2));
    // In the document: the shown separator spans the line and takes height; hidden, none.
    maVue.show();
    auto* disposition = maVue.document()->documentLayout();
    // Index 22 falls in the paragraph that held "#", so the height measured is that of the
    // separator's own line.
    const QTextBlock bloc = maVue.document()->findBlock(22);
    const double hauteurVisible = disposition->blockBoundingRect(bloc).height();
    separateur.Masque();
    const double hauteurMasquee = disposition->blockBoundingRect(bloc).height();
    // Only the order is compared, since the heights themselves depend on the font.
    EXPECT_GT(hauteurVisible, hauteurMasquee);
}

TEST(QuilSeparateurCell, TraitsDuMilieu) {
    // The middle of the rectangle is 20 + 3.5, taken down to 23 for the light stroke. The other
    // lies one unit higher and to the left, so the two strokes, each 2 thick, overlap.
    const auto [clair, dessus] = QuilSeparateurCell::DonneTraits(QRectF(10, 20, 100, 7));
    EXPECT_EQ(clair.ligne, QLineF(11, 23, 109, 23));
    EXPECT_EQ(clair.couleur, QColor(170, 170, 170));
    EXPECT_EQ(dessus.ligne, QLineF(10, 22, 108, 22));
    EXPECT_NEAR(dessus.couleur.alphaF(), 0.87, 0.005);
    EXPECT_NEAR(dessus.couleur.redF(), 0.89, 0.005);
    EXPECT_DOUBLE_EQ(clair.epaisseur, 2);
    EXPECT_DOUBLE_EQ(dessus.epaisseur, 2);
}

TEST(SeparateurHorizontal, TraitSurLaRangeeDuMilieu) {
    SeparateurHorizontal separateur;
    EXPECT_EQ(separateur.sizeHint().height(), 11);
    // Five above and five below leave one row of the 11 for alignment, the row that carries the
    // line.
    EXPECT_EQ(separateur.alignmentRectInsets(), QMargins(0, 5, 0, 5));
    separateur.resize(200, 11);
    EXPECT_EQ(separateur.DonneRectTrait(), QRectF(0, 5, 200, 1));
    const QImage image = separateur.grab().toImage();
    EXPECT_EQ(image.pixelColor(100, 5), QColor(214, 214, 214));
    separateur.resize(200, 20);
    // At height 20 the line is on row 10, at height 11 on row 5: half the height, rounded down.
    EXPECT_EQ(separateur.DonneRectTrait(), QRectF(0, 10, 200, 1));
}

TEST(FlippedClipView, LeContenuCommenceEnHaut) {
    FlippedClipView vue;
    EXPECT_TRUE(vue.isFlipped());
    auto* contenu = new QLabel(QStringLiteral("Réglages"));
    // Smaller than the 300 by 300 view, so centred content would show up as a position other than
    // (0, 0).
    contenu->setFixedSize(100, 40);
    vue.setWidget(contenu);
    vue.resize(300, 300);
    vue.show();
    QApplication::processEvents();
    EXPECT_EQ(contenu->pos(), QPoint(0, 0));
    EXPECT_EQ(vue.alignment(), Qt::AlignLeft | Qt::AlignTop);
}

// The text with its separator, and a horizontal rule between two labels.
TEST(Separateurs, ImageDeRevue) {
    QWidget fenetre;
    auto* disposition = new QVBoxLayout(&fenetre);
    auto* texte = new QTextEdit(&fenetre);
    texte->setPlainText(QStringLiteral("Le texte du document à corriger.\n#\nCe qui suit le document."));
    disposition->addWidget(texte);
    disposition->addWidget(new QLabel(QStringLiteral("Réglages du haut"), &fenetre));
    disposition->addWidget(new SeparateurHorizontal(&fenetre));
    disposition->addWidget(new QLabel(QStringLiteral("Réglages du bas"), &fenetre));
    fenetre.resize(320, 220);
    fenetre.show();
    SeparateurCocoa separateur(texte);
    // "#" has index 33 in this text, so position 34 replaces it. The window is shown beforehand so
    // that the viewport has its final width.
    separateur.Affiche(34, texte->viewport()->width(), 3);
    QApplication::processEvents();
    EXPECT_TRUE(EcrisImageEssai(fenetre, QStringLiteral("separateurs.png")));
}

} // namespace
