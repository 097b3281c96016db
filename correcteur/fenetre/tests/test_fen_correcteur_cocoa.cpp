// The window's side of the marks: attributes and colours of an underline, the markers' images and
// highlights, and the marks painted over laid-out lines (a picture written into the build folder).

#include "ControleurEssai.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/ReferenceJeton.h"
#include "correcteur/fenetre/SouligneCocoa.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "correcteur/fenetre/qt/QuilLayoutManager.h"
#include "correcteur/fenetre/qt/QuilTypesetter.h"
#include "ImagesEssai.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

using Plage = GeometrieMarques::Plage;

// Each index is checked with flags 0, which must give a fully opaque colour: rgba() carries the
// alpha too, so index 1 has to read 0xFFDE0000.
TEST(FenCorrecteurCocoa, CouleursDesSoulignes) {
    const struct {
        int indice;
        QRgb rgb;
    } table[] = {{0, qRgb(0, 0, 0)},          {1, qRgb(0xDE, 0, 0)},       {2, qRgb(0x2A, 0xBF, 0x55)},
                 {3, qRgb(0x33, 0x33, 0xFF)}, {4, qRgb(0xFF, 0x88, 0)},    {5, qRgb(0xCC, 0xCC, 0xCC)},
                 {6, qRgb(0xCC, 0xCC, 0xCC)}, {7, qRgb(0xBB, 0xBB, 0xBB)}, {8, qRgb(0xBB, 0xBB, 0xBB)},
                 {9, qRgb(0x44, 0x44, 0x44)}, {10, qRgb(0x17, 0xA5, 0xE5)}, {11, qRgb(0xCC, 0xCC, 0xCC)}};
    for (const auto& c : table) {
        const QColor couleur = FenCorrecteurCocoa::NSColorAvecCouleurSouligne({c.indice, 0});
        EXPECT_EQ(couleur.rgba(), c.rgb | 0xFF000000u) << c.indice;
    }
    // 12 and -1 are the first values on either side of the table. isValid() is what tells them
    // apart, since black is already the real colour of index 0.
    EXPECT_FALSE(FenCorrecteurCocoa::NSColorAvecCouleurSouligne({12, 0}).isValid());
    EXPECT_FALSE(FenCorrecteurCocoa::NSColorAvecCouleurSouligne({-1, 0}).isValid());
    // Alpha flags: 2 half-transparent (first), 1 faint.
    EXPECT_NEAR(FenCorrecteurCocoa::NSColorAvecCouleurSouligne({1, 1}).alphaF(), 0.3, 1e-4);
    // The tolerance rules out an alpha rounded to 8 bits: 0.3 would become 76/255 = 0.298 or
    // 77/255 = 0.302, both further off than 1e-4.
    EXPECT_NEAR(FenCorrecteurCocoa::NSColorAvecCouleurSouligne({1, 2}).alphaF(), 0.5, 1e-4);
    // Flags 3 sets both bits, and the half-transparent one wins: 0.5, not 0.3.
    EXPECT_NEAR(FenCorrecteurCocoa::NSColorAvecCouleurSouligne({1, 3}).alphaF(), 0.5, 1e-4);
}

TEST(FenCorrecteurCocoa, AttributsDUnSouligneOuDUneRupture) {
    // The unique_ptr takes over the raw pointer CreeSouligne returns, so the object lives until
    // the test ends, past the last attributes built from it.
    std::unique_ptr<SouligneCocoa> souligne(FenCorrecteurCocoa::CreeSouligne(nullptr, 0, 0));
    EXPECT_EQ(souligne->drapeaux, 0x180);
    EXPECT_EQ(souligne->genre, 0);
    souligne->genre = 1;
    souligne->MetsStyle(8);
    AttributsTemporaires a = FenCorrecteurCocoa::donneAttributsSouligne(*souligne);
    // Compared by address: the attributes must lead back to this very underline, not to an equal
    // one.
    EXPECT_EQ(a.souligne.Donne(), souligne.get());
    EXPECT_EQ(a.styleSoulignement, 2); // thick
    EXPECT_EQ(a.styleSouligne, 0x10000);
    EXPECT_EQ(a.couleurSoulignement.rgba(), qRgba(0xDE, 0, 0, 255));
    EXPECT_FALSE(a.A(AttributsTemporaires::kRuptureStyle | AttributsTemporaires::kRuptureCouleur));

    // Style 3: a single underline of code 1.
    souligne->MetsStyle(3);
    a = FenCorrecteurCocoa::donneAttributsSouligne(*souligne);
    EXPECT_EQ(a.styleSoulignement, 1);
    EXPECT_EQ(a.styleSouligne, 1);

    // The position mark: a single toolkit underline for its break, no underline code nor colour.
    souligne->MetsStyle(2);
    a = FenCorrecteurCocoa::donneAttributsSouligne(*souligne);
    // The whole mask is compared, so a stray kStyleSouligne or kCouleurSoulignement bit fails
    // here, which testing only for the expected bits would miss.
    EXPECT_EQ(a.presents, unsigned(AttributsTemporaires::kObjetSouligne | AttributsTemporaires::kStyleSoulignement |
                                   AttributsTemporaires::kRuptureStyle | AttributsTemporaires::kRuptureCouleur));
    EXPECT_EQ(a.styleSoulignement, 1);
    EXPECT_EQ(a.ruptureStyle, 0x101);
    // The same orange as index 4 of the colour table, although genre is still 1: the position mark
    // does not take the red seen above with style 8.
    EXPECT_EQ(a.ruptureCouleur.rgba(), qRgba(0xFF, 0x88, 0, 255));
}

TEST(FenCorrecteurCocoa, ImagesDesMarqueurs) {
    for (const eTypeMarqueur type : {kMarqueurDialogue, kMarqueurFrancais, kMarqueurAnglais, kMarqueurAutreLangue}) {
        const QPixmap image = FenCorrecteurCocoa::imageAvecTypeMarqueur(type);
        EXPECT_FALSE(image.isNull()) << type;
        EXPECT_EQ(image.size(), QSize(28, 28));
    }
    // The four kinds above all gave an image, so 4 is none of them; it must yield a null pixmap
    // rather than some default picture.
    EXPECT_TRUE(FenCorrecteurCocoa::imageAvecTypeMarqueur(static_cast<eTypeMarqueur>(4)).isNull());
}

// The marker highlights over the sentences the controller shows.
class MarqueursSelectionnes : public Controleur {
protected:
    // Joins the start of the first token to the end of the last; d only fills a parameter. The
    // checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    Plage Etendue(Affichage* phrase, int premier, int dernier) {
        int debut = 0, fin = 0, d = 0, f = 0;
        EXPECT_TRUE(phrase->DonneEtendueJeton(premier, false, debut, fin));
        EXPECT_TRUE(phrase->DonneEtendueJeton(dernier, false, d, f));
        return {debut, f};
    }
    // Looks only at the background bit of one character, so a highlight of any colour counts.
    bool Surligne(const FenCorrecteurCocoa& fenetre, int position) {
        return fenetre.layoutManager()->temporaryAttributesAtCharacterIndex(position).A(AttributsTemporaires::kFond);
    }
};

TEST_F(MarqueursSelectionnes, LesNouveauxRetirentLesAnciensAvantDeSAjouter) {
    const std::u16string texte = u"Un chat dort. Deux chiens jouent.";
    Scripte("langue | fr\n");
    CtrlCorrecteurImpl& controleur = Cree();
    DocumentCorrigeEssai document(texte);
    ASSERT_TRUE(controleur.OuvreDocument(&document));
    // The sentences are fetched only once the controller has finished.
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    Affichage* premiere = controleur.DonnePhraseIndice(0);
    Affichage* seconde = controleur.DonnePhraseIndice(1);
    ASSERT_NE(premiere, nullptr);
    ASSERT_NE(seconde, nullptr);

    // The view holds the same UTF-16 text as the controller's document, so token extents can serve
    // directly as character positions in the layout manager.
    QTextDocument texteVue(QString::fromStdU16String(texte));
    // Declared after texteVue, hence destroyed before it: the window never outlives the document
    // it was pointed at.
    FenCorrecteurCocoa fenetre(&controleur);
    fenetre.MetsDocument(&texteVue);

    // Two markers that share a token: the one selected second keeps the shared part highlighted.
    Marqueur a(kMarqueurDialogue, ReferenceJeton(premiere, 0), ReferenceJeton(premiere, 2));
    Marqueur b(kMarqueurFrancais, ReferenceJeton(premiere, 2), ReferenceJeton(seconde, 0));
    const Plage plageA = Etendue(premiere, 0, 2);
    int debutB = 0, finB = 0, d = 0, finSeconde = 0;
    ASSERT_TRUE(premiere->DonneEtendueJeton(2, false, debutB, finB));
    ASSERT_TRUE(seconde->DonneEtendueJeton(0, false, d, finSeconde));
    // Marker a must begin before the shared token; otherwise the later checks, a's start cleared
    // and the shared token still lit, would contradict each other.
    ASSERT_LT(plageA.debut, debutB);

    fenetre.selectionneMarqueurs({&a});
    EXPECT_TRUE(Surligne(fenetre, plageA.debut));
    EXPECT_TRUE(Surligne(fenetre, plageA.fin - 1));
    // Ranges exclude their end: fin - 1 is the last highlighted character and fin is already
    // outside.
    EXPECT_FALSE(Surligne(fenetre, plageA.fin));
    EXPECT_EQ(fenetre.layoutManager()->temporaryAttributesAtCharacterIndex(plageA.debut).fond,
              FenCorrecteurCocoa::CouleurMarqueursSelectionnes());

    // The old highlight has to go before the new one is added. In the reverse order, removing a's
    // range would also wipe the shared token that b had just lit.
    fenetre.selectionneMarqueurs({&b});
    EXPECT_FALSE(Surligne(fenetre, plageA.debut));
    EXPECT_TRUE(Surligne(fenetre, debutB)) << "the shared token stays highlighted";
    EXPECT_TRUE(Surligne(fenetre, finSeconde - 1));
    // A new selection replaces the previous one instead of adding to it.
    ASSERT_EQ(fenetre.DonneMarqueursSelectionnes().size(), 1u);

    // A marker of no length removes nothing when it is let go.
    Marqueur vide(kMarqueurAnglais, ReferenceJeton(), ReferenceJeton());
    fenetre.selectionneMarqueurs({&vide});
    // A yellow background laid by hand over characters 0 and 1 acts as a witness: if letting go of
    // the empty marker cleared anything at the start of the text, it would vanish.
    fenetre.layoutManager()->addTemporaryAttributes(
        [] {
            AttributsTemporaires f;
            // The bit in presents is what makes an attribute count; fond alone would not be seen
            // by Surligne.
            f.presents = AttributsTemporaires::kFond;
            f.fond = Qt::yellow;
            return f;
        }(),
        {0, 2});
    fenetre.selectionneMarqueurs({});
    EXPECT_TRUE(Surligne(fenetre, 0));
}

// A document whose paragraphs each hold five words, one paragraph per mark word; the layout manager
// draws them.
class MarquesPeintes : public ::testing::Test {
protected:
    // Seven underline codes, then two break codes. SetUp tells them apart by bits 0x100 and 0x200,
    // which none of the first seven has.
    static constexpr int kMots[] = {0, 1, 2, 0x10000, 0x10002, 0x20000, 0x20002, 0x101, 0x202};
    // normal, corrected, ignored, list mode, half strength
    static constexpr CouleurSouligne kCouleurs[] = {{1, 0}, {2, 0}, {0, 0}, {5, 0}, {1, CouleurSouligne::kDemiTransparent}};

    void SetUp() override {
        QFont police(QStringLiteral("DejaVu Sans"));
        police.setPixelSize(22);
        monDocument.setDefaultFont(police);
        monDocument.setDocumentMargin(12);
        QString texte;
        for (std::size_t i = 0; i < std::size(kMots); ++i)
            texte += QStringLiteral("normal corrigé ignoré liste demi-teinte\n");
        // Without this the final newline would open a tenth, empty paragraph with no matching
        // entry in kMots.
        texte.chop(1);
        monDocument.setPlainText(texte);
        monDocument.setTextWidth(640);
        // Called for its side effect: asking for the size makes Qt finish the layout, so that
        // lines exist when the manager needs their rectangles.
        monDocument.documentLayout()->documentSize();
        monGestionnaire.MetsDocument(&monDocument);
        QTextBlock bloc = monDocument.begin();
        for (const int mot : kMots) {
            const QString ligne = bloc.text();
            int debut = 0;
            // One colour per word, so kCouleurs must stay as long as the line has words. A sixth
            // colour would start past the end of the line and produce a reversed range.
            for (const CouleurSouligne& couleur : kCouleurs) {
                // A word ends at the next space, or at the line's end for the last one: "normal"
                // is 0 to 6, then "corrigé" is 7 to 14.
                int fin = ligne.indexOf(QLatin1Char(' '), debut);
                if (fin < 0)
                    fin = ligne.size();
                AttributsTemporaires a;
                const bool rupture = (mot & 0x100) || (mot & 0x200);
                // A word gets either the break pair or the underline pair, never both; the toolkit
                // underline style is set in both cases.
                a.presents = AttributsTemporaires::kStyleSoulignement |
                             (rupture ? AttributsTemporaires::kRuptureStyle | AttributsTemporaires::kRuptureCouleur
                                      : AttributsTemporaires::kStyleSouligne | AttributsTemporaires::kCouleurSoulignement);
                a.styleSoulignement = 1;
                (rupture ? a.ruptureStyle : a.styleSouligne) = mot;
                (rupture ? a.ruptureCouleur : a.couleurSoulignement) = FenCorrecteurCocoa::NSColorAvecCouleurSouligne(couleur);
                // Offsets found in the line count from the paragraph, while the manager counts
                // from the document, hence bloc.position().
                monGestionnaire.addTemporaryAttributes(a, {bloc.position() + debut, bloc.position() + fin});
                debut = fin + 1;
            }
            bloc = bloc.next();
        }
    }

    QTextDocument monDocument;
    // Declared after the document so that it is destroyed first, while the document it points to
    // still exists.
    QuilLayoutManager monGestionnaire;
};

TEST_F(MarquesPeintes, UneLigneParMotDansUneImage) {
    const QSizeF taille = monDocument.documentLayout()->documentSize();
    QImage image(taille.toSize() + QSize(0, 4), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; the white ground also keeps the red count below
    // meaningful.
    image.fill(Qt::white);
    QPainter peintre(&image);
    monDocument.drawContents(&peintre);
    // Drawn after the text and with the same origin, so the marks land over the glyphs they belong
    // to.
    monGestionnaire.DessineMarques(peintre, QPointF(0, 0), QRectF(QPointF(0, 0), taille));
    peintre.end();
    const QString chemin = DossierImages() + QStringLiteral("/marques_soulignes.png");
    ASSERT_TRUE(image.save(chemin)) << chemin.toStdString();
    EXPECT_FALSE(QImage(chemin).isNull());

    // Every word got its mark: break marks first, then underlines, five per paragraph.
    const auto marques = monGestionnaire.PlanifieMarques(QRectF(QPointF(0, 0), taille));
    // 9 codes times 5 colours make 45 marks; code 0 and colour index 0 are planned like the
    // others.
    EXPECT_EQ(marques.size(), std::size(kMots) * std::size(kCouleurs));
    // Red pixels under the first word of the first paragraph.
    const QRectF premier = monGestionnaire.DonneRectangles({0, 6}).front();
    int rouges = 0;
    // The scan goes two rows below the text rectangle to take in a mark drawn at its lower edge.
    for (int y = int(premier.top()); y < int(premier.bottom()) + 2; ++y)
        for (int x = int(premier.left()); x < int(premier.right()); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Adds 1 when red exceeds both green and blue by more than 50. Pure 0xDE0000 passes
            // with 222, while white, black and greys have equal channels and do not.
            rouges += c.red() - c.green() > 50 && c.red() - c.blue() > 50;
        }
    EXPECT_GT(rouges, 10);
}

// A break run over two lines: its left bar on the first, its right bar on the last.
TEST(QuilLayoutManager, RuptureSurDeuxLignes) {
    QTextDocument document;
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(14);
    document.setDefaultFont(police);
    document.setPlainText(QStringLiteral("un deux trois quatre cinq six sept huit neuf dix onze douze"));
    document.setTextWidth(120);
    document.documentLayout()->documentSize();
    QuilLayoutManager gestionnaire;
    gestionnaire.MetsDocument(&document);
    const QTextLine premiereLigne = document.begin().layout()->lineAt(0);
    // The narrow width must really have wrapped the text, or there would be no second line for the
    // run to reach.
    ASSERT_GT(document.begin().layout()->lineCount(), 1);
    const int finPremiere = premiereLigne.textLength();
    AttributsTemporaires a;
    a.presents = AttributsTemporaires::kStyleSoulignement | AttributsTemporaires::kRuptureStyle |
                 AttributsTemporaires::kRuptureCouleur;
    a.styleSoulignement = 1;
    a.ruptureStyle = 0x202;
    a.ruptureCouleur = Qt::darkYellow;
    // Runs from character 3 of the first line through the fourth character of the second, so it
    // crosses exactly one line break.
    gestionnaire.addTemporaryAttributes(a, {3, finPremiere + 4});
    const auto marques = gestionnaire.PlanifieMarques(QRectF(0, 0, 1000, 1000));
    ASSERT_EQ(marques.size(), 2u);
    // Picks out the vertical strokes by their zero-width bounding box and returns their x;
    // horizontal strokes are passed over.
    const auto barres = [](const QuilLayoutManager::MarquePlanifiee& m) {
        std::vector<double> x;
        for (const auto& t : m.traits)
            if (t.chemin.boundingRect().width() == 0.0)
                x.push_back(t.chemin.boundingRect().left());
        return x;
    };
    const std::vector<double> premiere = barres(marques[0]);
    const std::vector<double> seconde = barres(marques[1]);
    // One bar per line: the run must not be closed where the first line ends nor reopened where
    // the second begins.
    ASSERT_EQ(premiere.size(), 1u);
    ASSERT_EQ(seconde.size(), 1u);
    const QRectF debut = gestionnaire.DonneRectangles({3, 4}).front();
    EXPECT_NEAR(premiere[0], debut.left(), 3.0) << "left bar at the run's start";
    const QRectF fin = gestionnaire.DonneRectangles({finPremiere + 3, finPremiere + 4}).front();
    EXPECT_NEAR(seconde[0], fin.right(), 3.0) << "right bar at the run's end";
    // y grows downwards, so the second mark lies on the lower line.
    EXPECT_GT(marques[1].traits.front().chemin.boundingRect().top(), marques[0].traits.front().chemin.boundingRect().top());
    // A range with no rectangle draws nothing.
    EXPECT_TRUE(gestionnaire.PlanifieRun({5000, 5001}).empty());
}

TEST(QuilLayoutManager, LargeurAChangeUneFois) {
    QuilLayoutManager gestionnaire;
    EXPECT_FALSE(gestionnaire.largeurAChange());
    gestionnaire.textContainerChangedGeometry();
    EXPECT_TRUE(gestionnaire.largeurAChange());
    // Reading the flag clears it: a caller that needs the answer twice must keep it.
    EXPECT_FALSE(gestionnaire.largeurAChange());
}

TEST(QuilLayoutManager, LeDelegueApprendQuUnePlageEstARedessiner) {
    struct Delegue : QuilLayoutManagerDelegue {
        std::vector<std::pair<int, int>> plages;
        void layoutManagerInvalidateDisplayForCharacterRange(QuilLayoutManager*, int debut, int longueur) override {
            plages.emplace_back(debut, longueur);
        }
    } delegue;
    QuilLayoutManager gestionnaire;
    gestionnaire.MetsDelegue(&delegue);
    gestionnaire.invalidateDisplayForCharacterRange(4, 6);
    // The delegate receives a start and a length, whereas this range is a start and an end; from 0
    // to 3 both are 3. It is told even though no attribute had been set there.
    gestionnaire.removeTemporaryAttribute(AttributsTemporaires::kToutes, {0, 3});
    EXPECT_EQ(delegue.plages, (std::vector<std::pair<int, int>>{{4, 6}, {0, 3}}));
}

// The last line of a paragraph is as tall as the others with their spacing.
TEST(QuilTypesetter, LaDerniereLigneDuParagrapheAUSonInterligne) {
    QRectF rectangle(0, 0, 100, 14), utilise(0, 0, 80, 14);
    QuilTypesetter::willSetLineFragmentRect(rectangle, utilise, false, 7);
    EXPECT_EQ(rectangle.height(), 14);
    // Only the paragraph's last line is enlarged, in both rectangles, which are changed in place:
    // 14 + 7 = 21.
    QuilTypesetter::willSetLineFragmentRect(rectangle, utilise, true, 7);
    EXPECT_EQ(rectangle.height(), 21);
    EXPECT_EQ(utilise.height(), 21);

    QTextDocument document;
    document.setPlainText(QStringLiteral("un deux trois quatre cinq six sept huit neuf dix onze\nabc"));
    document.setTextWidth(120);
    QTextCursor curseur(&document);
    // The selection covers both paragraphs, so the spacing merged below applies to each.
    curseur.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(7, QTextBlockFormat::LineDistanceHeight);
    curseur.mergeBlockFormat(format);
    document.documentLayout()->documentSize();
    const QTextBlock bloc = document.begin();
    const QTextLayout* disposition = bloc.layout();
    ASSERT_GT(disposition->lineCount(), 1);
    const QuilTypesetter* typesetter = QuilTypesetter::sharedTypesetter();
    // The bare height of a line, without the 7 of spacing, which is why 7 is added in the
    // comparisons below.
    const double hauteur = disposition->lineAt(0).rect().height();
    for (int i = 0; i < disposition->lineCount(); ++i)
        EXPECT_DOUBLE_EQ(typesetter->DonneFragment(bloc, disposition->lineAt(i)).height(), hauteur + 7) << i;
    // The document spaces the next paragraph by the same amount.
    const QTextLine derniere = disposition->lineAt(disposition->lineCount() - 1);
    // The gap between the two paragraphs' origins is the last line's y plus its height plus 7; the
    // tolerance absorbs Qt's fixed-point rounding of positions.
    EXPECT_NEAR(bloc.next().layout()->position().y() - disposition->position().y(), derniere.y() + hauteur + 7, 0.05);
}

} // namespace
