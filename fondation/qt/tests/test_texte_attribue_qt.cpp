/*
 * Checks the passage between attributed texts and Qt's rich text in both directions. Markup goes
 * through an interpreter into a QTextDocument whose character and block formats are then examined,
 * and documents or lone formats are read back as attributes. Further tests follow the fonts behind
 * this, from a family name or a PoliceTexte to a QFont and back, then the line heights and the
 * images drawn from a text. They need a running QGuiApplication, whose font is shared state that
 * one test replaces and puts back.
 */
#include "fondation/InterpreteurChaineSemantique.h"
#include "fondation/qt/PolicesQt.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "vitrane/FontesNommees.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>

#include <optional>

namespace {

// A table like the windows': base font, bold, italic, underline, red, link, exponent, line break.
InterpreteurChaineSemantique CreeInterpreteur() {
    InterpreteurChaineSemantique interpreteur;
    AttributsTexte base;
    // The markup table expects this family and size in every row, inside or outside a tag. The 11
    // is also what the superscript's percentage is worked out from.
    base.police = PoliceTexte{UniChaine("DejaVu Sans"), 11};
    interpreteur[UniChaine()] = InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(base);
    interpreteur[UniChaine("b")] = InterpreteurChaineSemantique::CreeFonctionGras();
    interpreteur[UniChaine("i")] = InterpreteurChaineSemantique::CreeFonctionItalique();
    AttributsTexte souligne;
    souligne.souligne = true;
    interpreteur[UniChaine("u")] = InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(souligne);
    AttributsTexte rouge;
    rouge.couleur = CouleurRVBA::DepuisRVB(0xFF0000);
    interpreteur[UniChaine("changement")] = InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(rouge);
    AttributsTexte lien;
    lien.lien = UniChaine("https://exemple.org/é");
    interpreteur[UniChaine("lien")] = InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(lien);
    AttributsTexte exposant;
    // Given in points, while Qt's baseline offset is a percentage of the font size: 4.4 / 11 * 100
    // = 40, the value the markup test expects.
    exposant.decalageLigneBase = 4.4;
    interpreteur[UniChaine("sup")] = InterpreteurChaineSemantique::CreeFonctionAjouterAttributs(exposant);
    // The slash belongs to the key, since the sources write the tag as <br/>. The line feed put in
    // its place becomes a block boundary once in a document.
    interpreteur[UniChaine("br/")] =
        InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(UniChaine("\n"), UniChaine());
    return interpreteur;
}

// Walks the fragments of the block that holds the position and returns the format of the one
// covering it. QTextCursor::charFormat() would give the format of the character before the
// position instead. Fragments are asked with a position in the whole document, so no block offset
// is subtracted.
QTextCharFormat FormatA(const QTextDocument& document, int position) {
    const QTextBlock bloc = document.findBlock(position);
    for (QTextBlock::iterator it = bloc.begin(); !it.atEnd(); ++it)
        if (it.fragment().contains(position))
            return it.fragment().charFormat();
    // Reached when no fragment covers the position, for example on the separator that ends a
    // block. The failure is recorded without stopping the test, and the caller goes on with an
    // empty format.
    ADD_FAILURE() << "aucun fragment en " << position;
    return QTextCharFormat();
}

// One markup source, the text it must leave and the format expected at a single character of that
// text. The position counts once the tags are gone.
struct CasDocument {
    const char* source;
    const char* texte; // the document's plain text
    int position;      // where the format is checked
    bool gras, italique, souligne;
    // As 0 means that no colour is set, a row cannot expect black.
    std::uint32_t couleur; // 0: none
    const char* lien;      // nullptr: none
    bool exposant;
};

TEST(TexteAttribueQt, BalisageRenduDansUnDocument) {
    // In "a gras mot" position 3 is the r of the bold word and 0 the plain letter before it. In "a
    // b c" position 2 is bold within italic, and 4 is italic alone again after the inner tag
    // closes. In the row with a line break, the break itself counts for one, so y is at 2. The
    // last row has a tag absent from the table, which stays in the text, while the entities are
    // decoded.
    const CasDocument cas[] = {
        {"a <b>gras</b> mot", "a gras mot", 3, true, false, false, 0, nullptr, false},
        {"a <b>gras</b> mot", "a gras mot", 0, false, false, false, 0, nullptr, false},
        {"<i>a <b>b</b> c</i>", "a b c", 2, true, true, false, 0, nullptr, false},
        {"<i>a <b>b</b> c</i>", "a b c", 4, false, true, false, 0, nullptr, false},
        {"<u><changement>x</changement></u>y", "xy", 0, false, false, true, 0xFF0000, nullptr, false},
        {"<u><changement>x</changement></u>y", "xy", 1, false, false, false, 0, nullptr, false},
        {"voir <lien>ici</lien>", "voir ici", 6, false, false, false, 0, "https://exemple.org/é", false},
        {"m<sup>2</sup>", "m2", 1, false, false, false, 0, nullptr, true},
        {"x<br/><b>y</b>", "x\ny", 2, true, false, false, 0, nullptr, false},
        {"<x>t</x> &lt;b&gt;", "<x>t</x> <b>", 1, false, false, false, 0, nullptr, false},
    };
    const InterpreteurChaineSemantique interpreteur = CreeInterpreteur();
    for (const CasDocument& c : cas) {
        // Names the row in any failure of this turn, including one recorded by FormatA.
        SCOPED_TRACE(c.source);
        QTextDocument document;
        RemplisQTextDocument(document, interpreteur.Interprete(UniChaine(c.source)));
        EXPECT_EQ(document.toPlainText(), QString::fromUtf8(c.texte));
        const QTextCharFormat f = FormatA(document, c.position);
        // value(0) gives an empty string on an empty list, so a missing family fails the
        // comparison instead of reading out of range.
        EXPECT_EQ(f.fontFamilies().toStringList().value(0), "DejaVu Sans");
        EXPECT_EQ(f.fontPointSize(), 11);
        EXPECT_EQ(f.fontWeight(), c.gras ? QFont::Bold : QFont::Normal);
        EXPECT_EQ(f.fontItalic(), c.italique);
        EXPECT_EQ(f.fontUnderline(), c.souligne);
        if (c.couleur) {
            // QColor(QRgb) ignores the alpha byte and makes an opaque colour, so 0xFF0000 needs no
            // alpha.
            EXPECT_EQ(f.foreground().color(), QColor(QRgb(c.couleur)));
        } else {
            // The property itself must be absent: an unset foreground brush also reports black, so
            // comparing colours could not tell "none" from black.
            EXPECT_FALSE(f.hasProperty(QTextFormat::ForegroundBrush));
        }
        EXPECT_EQ(f.isAnchor(), c.lien != nullptr);
        if (c.lien) {
            EXPECT_EQ(f.anchorHref(), QString::fromUtf8(c.lien));
        }
        EXPECT_NEAR(f.baselineOffset(), c.exposant ? 40 : 0, 1e-9); // 4.4 points of 11
    }
}

TEST(TexteAttribueQt, LigneCoupeeFaitDeuxBlocs) {
    const InterpreteurChaineSemantique interpreteur = CreeInterpreteur();
    QTextDocument document;
    // x is at 0 and the block separator at 1, so the second block starts at 2.
    RemplisQTextDocument(document, interpreteur.Interprete(UniChaine("x<br/>y")));
    ASSERT_EQ(document.blockCount(), 2);
    EXPECT_EQ(document.lastBlock().text(), "y");
    EXPECT_EQ(document.lastBlock().position(), 2);
}

TEST(TexteAttribueQt, AllerRetourParUnDocument) {
    StyleParagraphe centre;
    centre.alignement = StyleParagraphe::kAlignementCentre;
    centre.retraitPremiereLigne = 20;
    centre.retraitGauche = 10;
    centre.espaceApres = 3;
    centre.interligne = 2;
    centre.hauteurLigneMax = 14;
    centre.coupure = StyleParagraphe::kTronqueFin;

    AttributsTexte titre;
    titre.police = PoliceTexte{UniChaine("DejaVu Serif"), 14, PoliceTexte::kGraisseGrasse, true};
    titre.paragraphe = centre;
    titre.couleur = CouleurRVBA{10, 20, 30, 128};
    AttributsTexte lien;
    lien.lien = UniChaine("quillane://mot/été");
    lien.souligne = true;
    lien.couleurSelection = CouleurRVBA::Blanc();
    AttributsTexte fond;
    fond.couleurFond = CouleurRVBA::DepuisRVB(0xFFFF00);
    fond.barre = true;
    // This run has a shift in points but no font to relate it to. It comes back equal only if
    // writing and reading use the same size for the percentage.
    fond.decalageLigneBase = -2;

    TexteAttribue texte(UniChaine("Titre\n"), titre);
    texte.AjouteFin(UniChaine("un "));
    texte.AjouteFin(UniChaine("lien"), lien);
    texte.AjouteFin(UniChaine("\u2028suite"), fond);
    texte.AjouteFin(UniChaine("\n\nfin"));

    QTextDocument document;
    RemplisQTextDocument(document, texte);
    // Three line feeds make four blocks: the title, "un lien" with its continuation, an empty one
    // and "fin". The U+2028 breaks a line inside its block and adds none.
    EXPECT_EQ(document.blockCount(), 4);
    const QTextBlockFormat bloc = document.firstBlock().blockFormat();
    EXPECT_EQ(int(bloc.alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignHCenter));
    EXPECT_EQ(bloc.leftMargin(), 10);
    // The style's first-line indent includes the left one, while Qt counts from the left margin:
    // 20 - 10 = 10.
    EXPECT_EQ(bloc.textIndent(), 10);
    EXPECT_TRUE(bloc.nonBreakableLines());
    // Text appended without attributes does not take over the title's paragraph style, and a block
    // without one reads back as no style at all, not as a style full of defaults.
    EXPECT_FALSE(DepuisQTextBlockFormat(document.lastBlock().blockFormat()));

    EXPECT_EQ(DepuisQTextDocument(document), texte);
}

// Formats made elsewhere (a rich-text editor) are read as far as they go.
TEST(TexteAttribueQt, FormatEtranger) {
    QTextCharFormat format;
    format.setFontItalic(true);
    format.setBaselineOffset(50);
    const AttributsTexte attributs = DepuisQTextCharFormat(format);
    ASSERT_TRUE(attributs.police);
    EXPECT_TRUE(attributs.police->italique);
    // An italic flag alone is enough to produce a font; the empty family and the size 0 mark what
    // the format left unsaid.
    EXPECT_TRUE(attributs.police->famille.EstVide());
    EXPECT_EQ(attributs.police->taille, 0);
    // 50 is a percentage and the format has no size, so the interface size stands in: at 12 points
    // the shift would be 6.
    EXPECT_DOUBLE_EQ(*attributs.decalageLigneBase, DonneTailleInterface() / 2);
    EXPECT_TRUE(DepuisQTextCharFormat(QTextCharFormat()).EstVide());

    QTextBlockFormat bloc;
    bloc.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    // Qt's proportional height is in percent, the multiple is a factor: 150 / 100 = 1.5.
    EXPECT_EQ(DepuisQTextBlockFormat(bloc)->multipleHauteurLigne, 1.5);
}

// ---- Fonts ------------------------------------------------------------------------------------

TEST(PolicesQt, FamilleTailleEtVariantes) {
    const QFont helvetica = FontAvecFamille(UniChaine("Helvetica"));
    // family() returns the name asked for, not the font found, so this holds even where Helvetica
    // is not installed.
    EXPECT_EQ(helvetica.family(), "Helvetica");
    EXPECT_EQ(helvetica.pointSizeF(), 12);
    EXPECT_EQ(FontAvecFamille(UniChaine("Helvetica"), 15, true, false).weight(), QFont::Bold);

    // Scale 1 keeps Helvetica and 1.2 already gives the Neue face. The font name is written
    // without a space, the family name with one.
    EXPECT_EQ(DonneNomFontAvecEchelle(1.2), UniChaine("HelveticaNeue"));
    EXPECT_EQ(DonneNomFontAvecEchelle(1), UniChaine("Helvetica"));
    EXPECT_EQ(DonneNomFamilleFontAvecEchelle(2), UniChaine("Helvetica Neue"));
}

TEST(PolicesQt, ItaliqueSynthetiqueSurUneFamilleSansItalique) {
    const QString sansItalique = "DejaVu Math TeX Gyre";
    // One family must lack an italic face and the other have one. If either were missing, Qt would
    // substitute another font and the answers would depend on that one.
    if (!QFontDatabase::families().contains(sansItalique) ||
        !QFontDatabase::families().contains("DejaVu Sans"))
        GTEST_SKIP() << "polices DejaVu absentes";
    const QFont penchee = FontAvecFamille(UniChaine("DejaVu Math TeX Gyre"), 20, false, true);
    EXPECT_TRUE(EstItaliqueSynthetique(penchee));
    EXPECT_EQ(penchee.pointSizeF(), 20);
    EXPECT_FALSE(EstItaliqueSynthetique(FontAvecFamille(UniChaine("DejaVu Sans"), 20, false, true)));
    // The same family asked upright is not flagged: it takes both the italic request and the
    // missing face.
    EXPECT_FALSE(EstItaliqueSynthetique(FontAvecFamille(UniChaine("DejaVu Math TeX Gyre"), 20)));

    // The font engine really slants the upright face.
    AttributsTexte droit;
    droit.police = PoliceTexte{UniChaine("DejaVu Math TeX Gyre"), 20};
    AttributsTexte italique = droit;
    italique.police->italique = true;
    const QImage imageDroite = ImageDepuisTexte(TexteAttribue(UniChaine("lll"), droit));
    const QImage imagePenchee = ImageDepuisTexte(TexteAttribue(UniChaine("lll"), italique));
    // An empty image would also differ from a drawn one, so the upright image must exist before
    // the comparison means anything.
    ASSERT_FALSE(imageDroite.isNull());
    EXPECT_NE(imageDroite, imagePenchee);
}

TEST(PolicesQt, AllerRetourPoliceTexte) {
    // The half point is lost if the conversion goes through QFont's integer size.
    const PoliceTexte police{UniChaine("DejaVu Serif"), 13.5, PoliceTexte::kGraisseMoyenne, true};
    EXPECT_EQ(DepuisQFont(VersQFont(police)), police);
    const QFont interface = VersQFont(PoliceTexte());
    EXPECT_EQ(interface.family(), DonneFontInterface().family());
    EXPECT_EQ(interface.pointSizeF(), DonneTailleInterface());
}

// ---- Line heights and images ------------------------------------------------------------------

TEST(TexteAttribueQt, HauteursDeLigne) {
    // Started at -1 so that the zeros below prove the function writes its outputs for an empty
    // text too.
    double a = -1, d = -1, l = -1;
    EXPECT_EQ(DonneHauteurLigne(TexteAttribue(), &a, &d, &l), 0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(l, 0);

    AttributsTexte petit, grand;
    petit.police = PoliceTexte{UniChaine("DejaVu Sans"), 10};
    grand.police = PoliceTexte{UniChaine("DejaVu Sans"), 20};
    TexteAttribue texte(UniChaine("a"), petit);
    texte.AjouteFin(UniChaine("b"), grand);
    const QFontMetricsF mesures(VersQFont(*grand.police));
    // The larger run sets the height alone: the 10-point letter fits within the ascent and descent
    // of the 20-point one.
    EXPECT_DOUBLE_EQ(DonneHauteurLigne(texte, &a, &d, &l), mesures.ascent() + mesures.descent());
    EXPECT_DOUBLE_EQ(a, mesures.ascent());
    EXPECT_DOUBLE_EQ(d, mesures.descent());
    EXPECT_DOUBLE_EQ(DonneHauteurLigneAvecInterligne(texte), AjouteInterligne(a + d, l));

    // With no leading of its own, a height of 15 still gains 3; a leading of 2 is added as it is,
    // giving 17.
    EXPECT_EQ(AjouteInterligne(15, 0), 18);
    EXPECT_EQ(AjouteInterligne(15, 2), 17);

    // Helvetica Neue measures as Helvetica.
    AttributsTexte neue, classique;
    neue.police = PoliceTexte{UniChaine("Helvetica Neue"), 13};
    classique.police = PoliceTexte{UniChaine("Helvetica"), 13};
    EXPECT_EQ(DonneHauteurLigne(TexteAttribue(UniChaine("x"), neue)),
              DonneHauteurLigne(TexteAttribue(UniChaine("x"), classique)));
}

// Measures are kept for the next rows: a new application font, which runs without a font of their own
// fall back to, measures them again, and the former font the same as before once it is back.
TEST(TexteAttribueQt, UneAutrePoliceDeLApplicationMesureDeNouveau) {
    const QFont avant = QGuiApplication::font();
    const TexteAttribue texte(UniChaine("sans police"));
    const double hauteur = DonneHauteurLigne(texte);
    QFont grande = avant;
    grande.setPointSizeF(avant.pointSizeF() * 2);
    QGuiApplication::setFont(grande);
    const double hauteurGrande = DonneHauteurLigne(texte);
    const QFontMetricsF mesuresGrande(grande);
    // Put back before the checks, because the last one measures under the former font and later
    // tests share the application's font.
    QGuiApplication::setFont(avant);
    EXPECT_DOUBLE_EQ(hauteurGrande, mesuresGrande.ascent() + mesuresGrande.descent());
    // Doubling the size should about double the height; 1.5 leaves room for rounding, while a
    // height kept from the first measure would give a ratio of 1.
    EXPECT_GT(hauteurGrande, hauteur * 1.5);
    EXPECT_DOUBLE_EQ(DonneHauteurLigne(texte), hauteur);
}

// Stops at the first pixel that is not fully transparent. An image without pixels gives false, and
// one without an alpha channel gives true whatever it shows.
bool ADesPixelsVisibles(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

TEST(TexteAttribueQt, ImagesDUnTexte) {
    EXPECT_EQ(ImageDepuisTexte(TexteAttribue()).size(), QSize(0, 0));
    EXPECT_EQ(ImageDepuisTexte(TexteAttribue(), 100).size(), QSize(0, 0));

    const TexteAttribue texte(UniChaine("Un texte assez long pour passer à la ligne"));
    const QImage naturelle = ImageDepuisTexte(texte);
    ASSERT_FALSE(naturelle.isNull());
    EXPECT_TRUE(ADesPixelsVisibles(naturelle));

    const QImage etroite = ImageDepuisTexte(texte, 60.0);
    // The width is a limit, since the widest wrapped line may be shorter. The lost width must show
    // up as extra height.
    EXPECT_LE(etroite.width(), 60);
    EXPECT_GT(etroite.height(), naturelle.height());

    // The image takes the size of the rectangle, rounded up: 80.5 becomes 81. Its origin is not an
    // offset in the image, or text placed at (50, 50) would fall below the 30 rows.
    const QImage cadre = ImageDepuisTexte(texte, QRectF(50, 50, 80.5, 30));
    EXPECT_EQ(cadre.size(), QSize(81, 30));
    EXPECT_TRUE(ADesPixelsVisibles(cadre));
    EXPECT_EQ(PixmapDepuisTexte(texte).size(), naturelle.size());
}

} // namespace
