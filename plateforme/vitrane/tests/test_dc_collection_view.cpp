// The collection of thumbnails: its grid and bands, selection by mouse and keyboard, previous and next
// with their signals, the item action; the thumbnails' pictures with a highlighted rectangle; the
// narrow face of the headers.

#include "EcritureImagesEssai.h"

#include "vitrane/DCCollectionView.h"
#include "vitrane/FontesNommees.h"
#include "vitrane/VignetteVisuel.h"

#include <QFontInfo>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A plain item view that notes what the collection tells it.
class VueNotee : public QWidget, public DCCollectionItemView {
public:
    using QWidget::QWidget;
    // The setters just store what they receive, so a test can read the fields directly. The
    // pointers are borrowed: the view deletes neither its object nor its collection.
    void setObjetConnectay(QObject* objet) override { monObjet = objet; }
    QObject* objetConnectay() const override { return monObjet; }
    void setCollectionView(DCCollectionView* collection) override { maCollection = collection; }
    DCCollectionView* collectionView() const override { return maCollection; }
    void setVignetteSelectionnee(bool selectionnee) override { selectionnee_ = selectionnee; }
    void setEnImpression(bool impression) override { impression_ = impression; }
    QObject* monObjet = nullptr;
    DCCollectionView* maCollection = nullptr;
    bool selectionnee_ = false;
    bool impression_ = false;
};

// Records the collection's callbacks and fixes the band heights, 45 and 40, that the layout
// expectations are built on. The draw methods keep the rectangle they were given, so the bands can
// be checked only after a paint.
class DelegueNote : public DCCollectionViewDelegate {
public:
    void collectionViewDoubleCliqueSurObjet(DCCollectionView*, QObject* objet) override { doubles.push_back(objet); }
    void collectionViewSelectionDidChange(DCCollectionView*) override { ++changements; }
    double collectionViewTailleEntete(DCCollectionView*) override { return 45; }
    double collectionViewTaillePiedDePage(DCCollectionView*) override { return 40; }
    void collectionViewDrawEntete(DCCollectionView*, QPainter& p, const QRectF& r) override {
        entete = r;
        p.fillRect(r, Qt::red);
    }
    void collectionViewDrawPiedDePage(DCCollectionView*, QPainter& p, const QRectF& r) override {
        pied = r;
        p.fillRect(r, Qt::blue);
    }
    std::vector<QObject*> doubles;
    int changements = 0;
    QRectF entete, pied;
};

// Each test starts from a shown collection of five objects in three columns, so the second row
// holds only indexes 3 and 4. The views come from the function given to setClasseVueItem, which is
// why they can be cast back to VueNotee.
class Collection : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 5; ++i)
            mesObjets.push_back(std::make_unique<QObject>());
        maCollection.setClasseVueItem([](QWidget* parent) { return new VueNotee(parent); }, QSize(100, 80));
        maCollection.setEspacement(QSizeF(10, 10));
        maCollection.setDelegate(&monDelegue);
        std::vector<QObject*> objets;
        for (auto& o : mesObjets)
            objets.push_back(o.get());
        // Only raw pointers are handed over; mesObjets keeps ownership.
        maCollection.setDonnees(objets);
        // 3 columns: (360 - 10) / 110.
        maCollection.resize(360, 300);
        maCollection.show();
        QCoreApplication::processEvents();
    }
    // Gives null when the index has no view, so a test must use an index that exists before
    // dereferencing the result.
    VueNotee* Vue(int i) { return dynamic_cast<VueNotee*>(maCollection.vueItem(i)); }

    // The order of these members matters: they are destroyed in reverse, so the collection goes
    // first, while the objects and the delegate it points to are still alive. Declared the other
    // way round, it would outlive them.
    std::vector<std::unique_ptr<QObject>> mesObjets;
    DelegueNote monDelegue;
    DCCollectionView maCollection;
};

} // namespace

TEST_F(Collection, GrilleBandesEtVuesConnectees) {
    const int largeur = maCollection.document()->width();
    // The content is 45 + 10 + 180 + 40 = 275 high, less than the 300 of the window.
    EXPECT_EQ(largeur, maCollection.viewport()->width());
    // Two rows of three: header 45, spacing 10, rows of 80 + 10, footer 40.
    EXPECT_EQ(maCollection.hauteurPourLargeur(largeur), 45 + 10 + 2 * 90 + 40);
    // The first row starts below the header and one spacing, 45 + 10 = 55; the next is one row
    // step of 80 + 10 further down.
    EXPECT_EQ(Vue(0)->geometry().top(), 55);
    EXPECT_EQ(Vue(3)->geometry().top(), 145);
    // The column step is exactly 100 + 10: the width left over by three columns is not spread
    // between them.
    EXPECT_EQ(Vue(1)->geometry().left() - Vue(0)->geometry().left(), 110);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Vue(i)->monObjet, mesObjets[static_cast<std::size_t>(i)].get());
        EXPECT_EQ(Vue(i)->collectionView(), &maCollection);
    }
    // Grabbing paints the document at once, which makes the delegate record its two rectangles.
    // The footer starts where the last row's spacing ends: 45 + 10 + 2 * 90 = 235.
    maCollection.document()->grab();
    EXPECT_EQ(monDelegue.entete, QRectF(0, 0, largeur, 45));
    EXPECT_EQ(monDelegue.pied, QRectF(0, 235, largeur, 40));
    EXPECT_TRUE(EcrisImageEssai(maCollection, QStringLiteral("dc-collection-view.png")));
}

TEST_F(Collection, SourisClavierPrecedentSuivantEtActionDItem) {
    // The spies are connected before the first click, so they hold the whole series of signals;
    // the checks below read the latest one with last().
    QSignalSpy index(&maCollection, &DCCollectionView::selectedIndexChanged);
    QSignalSpy precedent(&maCollection, &DCCollectionView::aUnPrecedentChanged);
    QSignalSpy suivant(&maCollection, &DCCollectionView::aUnSuivantChanged);
    // A click on an item view that does not take the mouse selects its object.
    QTest::mouseClick(Vue(1), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(maCollection.selectedIndex(), 1);
    EXPECT_EQ(maCollection.selectedObject(), mesObjets[1].get());
    EXPECT_TRUE(Vue(1)->selectionnee_);
    EXPECT_TRUE(maCollection.aUnPrecedent());
    EXPECT_TRUE(maCollection.aUnSuivant());
    // One click counts as one change for the delegate, not one for the old selection and another
    // for the new.
    EXPECT_EQ(monDelegue.changements, 1);
    // Down a row, then to the end: no next any more.
    QTest::keyClick(&maCollection, Qt::Key_Down);
    // Down keeps the column: 1 + 3 = 4, which is also the last of the five objects.
    EXPECT_EQ(maCollection.selectedIndex(), 4);
    EXPECT_FALSE(maCollection.aUnSuivant());
    // Checked first because last() needs a list that is not empty.
    EXPECT_FALSE(suivant.isEmpty());
    EXPECT_FALSE(suivant.last().at(0).toBool());
    QTest::keyClick(&maCollection, Qt::Key_Home);
    EXPECT_EQ(maCollection.selectedIndex(), 0);
    EXPECT_FALSE(maCollection.aUnPrecedent());
    EXPECT_FALSE(precedent.last().at(0).toBool());
    maCollection.selectionnerPrecedent(); // nothing before the first
    EXPECT_EQ(maCollection.selectedIndex(), 0);
    maCollection.selectionnerSuivant();
    EXPECT_EQ(maCollection.selectedIndex(), 1);
    EXPECT_EQ(index.last().at(0).toInt(), 1);
    // The view that loses the selection must be told too, or two thumbnails would look selected.
    EXPECT_FALSE(Vue(0)->selectionnee_);
    // A double click is the item action.
    QTest::mouseDClick(Vue(2), Qt::LeftButton, {}, QPoint(10, 10));
    // Stops the test here if nothing was recorded, since the next line indexes the vector.
    ASSERT_EQ(monDelegue.doubles.size(), 1u);
    EXPECT_EQ(monDelegue.doubles[0], mesObjets[2].get());
    // The double click also moves the selection to its object, from 1 to 2.
    EXPECT_EQ(maCollection.selectedIndex(), 2);
    // Return and Space are not the collection's: they go on to its parent.
    QKeyEvent retour(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent directly rather than through QTest::keyClick, so that the event can be examined
    // afterwards. A key event starts out accepted, so a refusal has to be explicit.
    QCoreApplication::sendEvent(&maCollection, &retour);
    EXPECT_FALSE(retour.isAccepted());
    // New objects: no selection any more.
    maCollection.setDonnees({mesObjets[0].get()});
    // Object 0 is still in the new list, yet the selection is not carried over; -1 stands for
    // none.
    EXPECT_EQ(maCollection.selectedIndex(), -1);
    EXPECT_EQ(maCollection.vueItem(1), nullptr);
}

TEST_F(Collection, ImpressionPasseParLImprimeurDuProgramme) {
    // Holds only while no printing function is installed. That function is static, shared by every
    // collection in the process, so a test that sets one has to remove it.
    EXPECT_FALSE(maCollection.print()); // no printing function yet
    QWidget* imprime = nullptr;
    bool enImpression = false;
    DCCollectionView::MetsImprimeur([&](DCCollectionView& c, QWidget& document) {
        imprime = &document;
        enImpression = c.estEnImpression();
    });
    maCollection.setNomApp(QStringLiteral("Quillane 1.0"), QStringLiteral("© Tolvane"));
    EXPECT_TRUE(maCollection.print());
    EXPECT_EQ(imprime, maCollection.document());
    // print() leaves the printing mode off when it calls the function; the pointer checked above
    // proves that the function did run.
    EXPECT_FALSE(enImpression);
    EXPECT_EQ(maCollection.nomApp(), QStringLiteral("Quillane 1.0"));
    maCollection.setEnImpression(true);
    // The mode is passed on to the item views, in both directions.
    EXPECT_TRUE(Vue(0)->impression_);
    maCollection.setEnImpression(false);
    EXPECT_FALSE(Vue(0)->impression_);
    // The function captures local variables by reference, so it must be removed before they go out
    // of scope.
    DCCollectionView::MetsImprimeur({});
}

namespace {

// A single flat colour, so that any difference between two pixels comes from the highlighting and
// not from the drawing.
const QByteArray kSvg = QByteArrayLiteral(
    "<svg xmlns='http://www.w3.org/2000/svg' width='164' height='113' viewBox='0 0 164 113'>"
    "<rect width='164' height='113' fill='#ffcc00'/></svg>");

} // namespace

TEST(VignetteVisuel, ImageSimpleRectangleSurligneEtOctetsIllisibles) {
    const QImage simple = VignetteVisuel::donneImageAvecDonnees(kSvg);
    ASSERT_FALSE(simple.isNull());
    // Rendered at two pixels per unit: 164 x 113 becomes 328 x 226, while the logical size stays
    // that of the SVG.
    EXPECT_EQ(simple.size(), QSize(328, 226));
    EXPECT_EQ(simple.deviceIndependentSize(), QSizeF(164, 113));
    // The rectangle is in fractions of the picture, from the top left: here x from 164 to 246 and
    // y from 113 to 169.5. The point 205, 141 read below is its centre, far from any edge effect.
    const QImage surlignee = VignetteVisuel::donneImageAvecDonnees(kSvg, QRectF(0.5, 0.5, 0.25, 0.25));
    ASSERT_EQ(surlignee.size(), simple.size());
    // Outside the rectangle the picture is dimmed; well inside it, unchanged.
    const QColor dehors = surlignee.pixelColor(20, 20);
    // Lightness runs from 0 to 255; the margin of 30 asks for a dimming that can be seen, not a
    // rounding difference.
    EXPECT_LT(dehors.lightness(), simple.pixelColor(20, 20).lightness() - 30);
    EXPECT_EQ(surlignee.pixelColor(205, 141), simple.pixelColor(205, 141));
    // An empty rectangle: the plain picture.
    EXPECT_EQ(VignetteVisuel::donneImageAvecDonnees(kSvg, QRectF()), simple);
    EXPECT_TRUE(EcrisImageEssai(surlignee, QStringLiteral("vignette-visuel-surlignee.png")));
    // Bytes that do not decode: an empty picture, whatever the rectangle.
    EXPECT_TRUE(VignetteVisuel::donneImageAvecDonnees(QByteArrayLiteral("pas une image")).isNull());
    EXPECT_TRUE(VignetteVisuel::donneImageAvecDonnees(QByteArrayLiteral("<svg"), QRectF(0, 0, 1, 1)).isNull());
    EXPECT_TRUE(VignetteVisuel::donneImageAvecDonnees(QByteArray()).isNull());
}

TEST(FontesNommees, LaFaceEtroiteVientDeFontconfig) {
    const QFont etroite = FonteEtroiteAvecNom(UniChaine("HelveticaNeue"), 0, 20);
    EXPECT_EQ(etroite.pointSizeF(), 20);
    // QFontInfo gives the family really used, where QFont would repeat the one requested. Without
    // a narrow face installed, the width comparison would prove nothing, hence the skip.
    const QString famille = QFontInfo(etroite).family();
    if (!famille.contains(QLatin1String("Condensed")) && !famille.contains(QLatin1String("Narrow")))
        GTEST_SKIP() << "ni fonts-dejavu-extra ni fonts-liberation : " << famille.toStdString();
    // Narrower than the regular face of the same size.
    const QFont normale = FonteAvecNom(UniChaine("DejaVu Sans"), 0, 20);
    EXPECT_LT(QFontMetricsF(etroite).horizontalAdvance(QStringLiteral("Illustrations")),
              QFontMetricsF(normale).horizontalAdvance(QStringLiteral("Illustrations")));
    // The second argument selects the style; 2 gives bold, in the narrow face as well.
    EXPECT_EQ(FonteEtroiteAvecNom(UniChaine("HelveticaNeue"), 2, 12).weight(), QFont::Bold);
}
