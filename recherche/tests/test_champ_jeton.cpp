// The search fields driven offscreen with key and mouse events: the token's size and text, its
// double-click, the drag away, the arrow part, the keystroke that replaces it, Enter, pasted white
// space, the drops, and a picture of the field with a token in the build folder.

#include "recherche/GeometrieJeton.h"
#include "recherche/QuilSearchField.h"
#include "recherche/TypeGlisseMot.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The window's side of a word drop: each text handed over is appended in order, so a test can
// check what arrived and, from the size of the list, that a refused drop added nothing.
class ReceveurEssai : public QuilSearchFieldDelegate {
public:
    void vedetteRecoitMotResultat(const QString& formeTexte) override { mesMots << formeTexte; }
    QStringList mesMots;
};

// A window holding one field of each kind, as the dictionaries and guides windows carry them.
class ChampJetonTest : public ::testing::Test {
protected:
    // The window owns the three fields as their parent, so the raw pointers stay good for as long
    // as maFenetre holds it. An ASSERT that fails here keeps the test body from running, which
    // matters because focus and fill colour are checked against an active window.
    void SetUp() override {
        maFenetre = std::make_unique<QWidget>();
        maFenetre->resize(400, 120);
        monChamp = new QuilSearchField(maFenetre.get());
        monChamp->setGeometry(10, 10, 320, 26);
        monChampGuides = new DropTargetSearchField(maFenetre.get());
        monChampGuides->setGeometry(10, 50, 320, 26);
        // The focus starts elsewhere: the fields are not being edited.
        monAutre = new QLineEdit(maFenetre.get());
        monAutre->setGeometry(10, 86, 320, 26);
        // Counts the double-clicks over the whole test and checks that the field hands over
        // itself, so a call made for another field would show.
        monChamp->setCible([this](QuilSearchField& champ) {
            EXPECT_EQ(&champ, monChamp);
            ++mesDoubleClics;
        });
        maFenetre->show();
        maFenetre->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(maFenetre.get()));
        monAutre->setFocus();
    }

    // Token mode goes on before the value is set, and the focus is left alone: a test that wants
    // the token under edit calls setFocus itself.
    void MontreJeton(const QString& valeur) {
        monChamp->setAffichageJeton(true);
        monChamp->setFormeLongue(QStringLiteral("Mots commençant par « chat » et finissant par « s »"));
        monChamp->setStringValue(valeur);
    }

    // Middle of the token without its arrow part, whose width is taken off before halving. Suppose
    // a token from 1 to 81 and an arrow of 16: x is 1 + (80 - 16) / 2 = 33 and not 41. A press
    // meant for the arrow goes to the centre of menuJetonRect() instead.
    QPoint CentreCorpsJeton() const {
        const QRectF jeton = monChamp->jetonRect();
        return QPointF(jeton.left() + (jeton.width() - geometrie_jeton::kLargeurFleche) / 2, jeton.center().y())
            .toPoint();
    }

    // The fill as drawn, at the token's left margin.
    QColor CouleurAuBordDuJeton() const {
        // The grabbed image is in device pixels while jetonRect() is in points, hence the factor
        // e. Five points in is left of the text, which starts at 12, so the sample falls on the
        // fill and not on a letter.
        const QImage image = monChamp->grab().toImage();
        const qreal e = image.devicePixelRatio();
        const QRectF jeton = monChamp->jetonRect();
        return image.pixelColor(int((jeton.left() + 5) * e), int(jeton.center().y() * e));
    }

    std::unique_ptr<QWidget> maFenetre;
    QuilSearchField* monChamp = nullptr;
    DropTargetSearchField* monChampGuides = nullptr;
    QLineEdit* monAutre = nullptr;
    int mesDoubleClics = 0;
};

// Leftmost column, in [x1, x2), with a pixel darker than the token's fill.
int GaucheEncre(const QImage& image, int x1, int x2, int y1, int y2) {
    // Columns form the outer loop, so the first dark pixel met is the leftmost. The limit of 120
    // lies well under both light fills the tests expect: qGray gives 224 for (214, 224, 247) and
    // 193 for (173, 194, 238), so neither counts as ink. The ranges must lie inside the image; -1
    // means no ink was found.
    for (int x = x1; x < x2; ++x)
        for (int y = y1; y < y2; ++y)
            if (qGray(image.pixel(x, y)) < 120)
                return x;
    return -1;
}

TEST_F(ChampJetonTest, JetonCourtLargeDuTextePlusVingtHuitTexteADouzePoints) {
    MontreJeton(QStringLiteral("chat*s"));
    const double w = QFontMetricsF(monChamp->font()).horizontalAdvance(QStringLiteral("chat*s"));
    const QRectF zone = monChamp->DonneZoneTexte();
    const QRectF jeton = monChamp->jetonRect();
    // Of the 28 extra points 12 come before the text, as checked below, which leaves 16 after it.
    // A text 40 points wide gives a token of 68.
    EXPECT_DOUBLE_EQ(jeton.width(), w + 28);
    EXPECT_DOUBLE_EQ(jeton.left(), zone.left() + 1);
    EXPECT_DOUBLE_EQ(monChamp->texteJetonRect().left(), jeton.left() + 12);
    EXPECT_EQ(monChamp->DonneTexteJetonAffiche(), QStringLiteral("chat*s"));

    const QImage image = monChamp->grab().toImage();
    ASSERT_TRUE(image.save(QString(QUILLANE_DOSSIER_IMAGES_TESTS) + "/champ-jeton.png"));
    const qreal echelle = image.devicePixelRatio();
    // Points to device pixels, cut to a whole number: at a ratio of 2, 12.6 points become pixel
    // 25. The checks on ink below allow for this loss.
    const auto px = [echelle](double v) { return int(v * echelle); };
    // The fill at rest, window active, at the token's left margin; ink starts 12 points in.
    const QColor fond = image.pixelColor(px(jeton.left() + 5), px(jeton.center().y()));
    EXPECT_EQ(fond.rgb(), QColor(214, 224, 247).rgb());
    const int encre = GaucheEncre(image, px(jeton.left()), px(jeton.right()), px(jeton.top()), px(jeton.bottom()));
    // The span from -1 to +3 device pixels takes up the truncation and the blank a letter may have
    // at its left. At a ratio of 1, with the token at x = 1, ink may start from column 12 to
    // column 16.
    EXPECT_GE(encre, px(jeton.left() + 12) - 1);
    EXPECT_LE(encre, px(jeton.left() + 12) + 3);
    // No ink past the token: the line edit's own text is not drawn under it.
    EXPECT_EQ(GaucheEncre(image, px(jeton.right() + 2), px(zone.right()), px(jeton.top()), px(jeton.bottom())), -1);

    // The pointer over the token: the hover colour and the arrow in the right margin.
    QMouseEvent survol(QEvent::MouseMove, CentreCorpsJeton(), monChamp->mapToGlobal(CentreCorpsJeton()),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the hover state can be read on the next
    // line. With no button held this is a hover and not a drag.
    QApplication::sendEvent(monChamp, &survol);
    ASSERT_TRUE(monChamp->surlignay());
    const QImage survolee = monChamp->grab().toImage();
    ASSERT_TRUE(survolee.save(QString(QUILLANE_DOSSIER_IMAGES_TESTS) + "/champ-jeton-survol.png"));
    EXPECT_EQ(survolee.pixelColor(px(jeton.left() + 5), px(jeton.center().y())).rgb(), QColor(173, 194, 238).rgb());
    // The text stops 16 points before the token's right edge, so dark pixels in the last 12 points
    // come from the arrow and not from a letter.
    EXPECT_NE(GaucheEncre(survolee, px(jeton.right() - 12), px(jeton.right()), px(jeton.top()), px(jeton.bottom())),
              -1);
}

TEST_F(ChampJetonTest, JetonPlusLargeQueLeChampFinitParLEllipse) {
    MontreJeton(QStringLiteral("anticonstitutionnellement et intergouvernementalisation à perte de vue"));
    const QRectF zone = monChamp->DonneZoneTexte();
    // The token's width stops following the text here: it is capped at the text zone less 22
    // points, and the text is shortened to suit.
    EXPECT_DOUBLE_EQ(monChamp->jetonRect().width(), zone.width() - 22);
    const QString affiche = monChamp->DonneTexteJetonAffiche();
    EXPECT_TRUE(affiche.endsWith(QChar(0x2026))) << affiche.toStdString();
    // The ellipsis counts in the measured width: the shortened text with its last character must
    // fit the rectangle it is drawn in.
    EXPECT_LE(QFontMetricsF(monChamp->font()).horizontalAdvance(affiche), monChamp->texteJetonRect().width());
}

TEST_F(ChampJetonTest, DoubleClicSurLeJetonAgitUneFoisAuSecondRelachement) {
    MontreJeton(QStringLiteral("chat*s"));
    const QPoint p = CentreCorpsJeton();
    // The events follow the order of a real double-click: press, release, second press sent as a
    // double-click event, release. The state reads 1 while the token is held and 0 once it is let
    // go.
    QTest::mousePress(monChamp, Qt::LeftButton, {}, p);
    EXPECT_EQ(monChamp->etat(), 1);
    EXPECT_FALSE(monChamp->hasFocus()) << "a click on the token does not start editing";
    QTest::mouseRelease(monChamp, Qt::LeftButton, {}, p);
    EXPECT_EQ(monChamp->etat(), 0);
    QTest::mouseDClick(monChamp, Qt::LeftButton, {}, p);
    // The second press does no more than show the token pressed. Acting on the release leaves the
    // user time to drag away and cancel, which the next test checks.
    EXPECT_EQ(mesDoubleClics, 0);
    EXPECT_EQ(monChamp->etat(), 1);
    QTest::mouseRelease(monChamp, Qt::LeftButton, {}, p);
    EXPECT_EQ(mesDoubleClics, 1);
    EXPECT_EQ(monChamp->etat(), 0);
    EXPECT_EQ(monChamp->debutAction(), QPointF(p));
}

TEST_F(ChampJetonTest, PressionDeplaceeDeSeizePointsPuisRelacheeNeFaitRien) {
    MontreJeton(QStringLiteral("chat*s"));
    QSignalSpy recherches(monChamp->actionRecherche(), &QAction::triggered);
    const QPoint p = CentreCorpsJeton();
    // The bottom edge is cut to a whole point, and the limit still falls between the two distances
    // used. With an edge at 22.5, bas is 22: y = 37 is 14.5 points away and y = 38 is 15.5, on
    // either side of 15.
    const int bas = int(monChamp->jetonRect().bottom());
    // The same drag is made from a single press and from the second press of a double-click, since
    // either could otherwise lead to an action on release.
    for (int clics : {1, 2}) {
        SCOPED_TRACE(clics);
        if (clics == 1) {
            QTest::mousePress(monChamp, Qt::LeftButton, {}, p);
        } else {
            QTest::mousePress(monChamp, Qt::LeftButton, {}, p);
            QTest::mouseRelease(monChamp, Qt::LeftButton, {}, p);
            QTest::mouseDClick(monChamp, Qt::LeftButton, {}, p);
        }
        QTest::mouseMove(monChamp, QPoint(p.x(), bas + 16));
        // State -1 is a press still held but too far from the token. It differs from 0 because
        // coming back near enough restores 1 without a new press.
        EXPECT_EQ(monChamp->etat(), -1);
        // Back within 15 points: the pressed look returns.
        QTest::mouseMove(monChamp, QPoint(p.x(), bas + 15));
        EXPECT_EQ(monChamp->etat(), 1);
        QTest::mouseMove(monChamp, QPoint(p.x(), bas + 16));
        QTest::mouseRelease(monChamp, Qt::LeftButton, {}, QPoint(p.x(), bas + 16));
        if (clics == 1) {
            EXPECT_EQ(monChamp->etat(), 0);
        }
    }
    // Both counts cover the two passes of the loop, so neither the single press nor the
    // double-click acted when let go outside.
    EXPECT_EQ(mesDoubleClics, 0);
    EXPECT_EQ(recherches.count(), 0);
}

TEST_F(ChampJetonTest, PressionSurLaFlecheFaitLaRechercheSansAirEnfonce) {
    MontreJeton(QStringLiteral("chat*s"));
    QSignalSpy recherches(monChamp->actionRecherche(), &QAction::triggered);
    const QPoint p = monChamp->menuJetonRect().center().toPoint();
    QTest::mousePress(monChamp, Qt::LeftButton, {}, p);
    // The search starts on the press, without waiting for the release, and the state stays 0. That
    // is the reverse of the token's body in a field not being edited, where the press alone acts
    // on nothing.
    EXPECT_EQ(recherches.count(), 1);
    EXPECT_EQ(monChamp->etat(), 0);
    // The hover flag is read from the field rather than assumed, because it changes the expected
    // fill. The last argument, 0, asks for the colour at rest.
    EXPECT_EQ(CouleurAuBordDuJeton().rgb(),
              geometrie_jeton::DonneCouleurRemplissage(false, true, monChamp->surlignay(), 0).rgb())
        << "the colour at rest, not the pressed one";
    QTest::mouseRelease(monChamp, Qt::LeftButton, {}, p);
    EXPECT_EQ(recherches.count(), 1);
    EXPECT_EQ(mesDoubleClics, 0);
}

TEST_F(ChampJetonTest, EnEditionUnePressionSurLeJetonFaitLaRechercheEtLeGardeEntier) {
    MontreJeton(QStringLiteral("chat*s"));
    // With the focus in the field the same press on the body both starts the search and shows the
    // pressed state, whereas without the focus it only shows the state.
    monChamp->setFocus(Qt::TabFocusReason);
    QSignalSpy recherches(monChamp->actionRecherche(), &QAction::triggered);
    const QPoint p = CentreCorpsJeton();
    QTest::mousePress(monChamp, Qt::LeftButton, {}, p);
    EXPECT_EQ(recherches.count(), 1);
    EXPECT_EQ(monChamp->etat(), 1);
    // Edited: the blue fill, pressed, under white text.
    EXPECT_EQ(CouleurAuBordDuJeton().rgb(), geometrie_jeton::DonneCouleurRemplissage(true, true, false, 1).rgb());
    QTest::mouseRelease(monChamp, Qt::LeftButton, {}, p);
    EXPECT_EQ(monChamp->etat(), 0);
    // A press in a plain QLineEdit would place the caret and drop the selection. Here the token's
    // whole text is still selected after the release, so it keeps being handled as one piece.
    EXPECT_EQ(monChamp->selectedText(), QStringLiteral("chat*s"));
    EXPECT_TRUE(monChamp->affichageJeton());
}

TEST_F(ChampJetonTest, UneToucheRemplaceLeJeton) {
    MontreJeton(QStringLiteral("chat*s"));
    monChamp->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(monChamp->hasFocus());
    EXPECT_EQ(monChamp->selectedText(), QStringLiteral("chat*s"));
    // Moving the caret leaves the token whole.
    QTest::keyClick(monChamp, Qt::Key_Left);
    EXPECT_EQ(monChamp->selectedText(), QStringLiteral("chat*s"));
    // The whole text is selected, so the typed letter takes the place of all of it and token mode
    // ends with it. The next letter is added after the first, giving "mo", which shows that the
    // selection is not made again.
    QTest::keyClick(monChamp, Qt::Key_M);
    EXPECT_EQ(monChamp->text(), QStringLiteral("m"));
    EXPECT_FALSE(monChamp->affichageJeton());
    QTest::keyClick(monChamp, Qt::Key_O);
    EXPECT_EQ(monChamp->text(), QStringLiteral("mo"));
    EXPECT_EQ(monChamp->focusPolicy(), Qt::StrongFocus);
}

TEST_F(ChampJetonTest, EntreeConsommeeQuandUnJetonSAffiche) {
    // The spy is set before the token is shown, so the zero below covers the change of value as
    // well as the three key presses.
    QSignalSpy actions(monChamp, &DropTargetSearchField::actionChamp);
    MontreJeton(QStringLiteral("chat*s"));
    monChamp->setFocus(Qt::TabFocusReason);
    for (auto touche : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(monChamp, touche);
    QTest::keyClick(monChamp, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(actions.count(), 0);
    EXPECT_TRUE(monChamp->affichageJeton());
    EXPECT_EQ(monChamp->text(), QStringLiteral("chat*s"));
    // The same field with ordinary text sends its action.
    monChamp->setAffichageJeton(false);
    // Without this check the zero above could also come from a signal that is not sent at all.
    QTest::keyClick(monChamp, Qt::Key_Return);
    EXPECT_EQ(actions.count(), 1);
}

TEST_F(ChampJetonTest, TabulationEtSautDeLigneCollesDeviennentDeuxEspaces) {
    for (QLineEdit* champ : {static_cast<QLineEdit*>(monChamp), static_cast<QLineEdit*>(monChampGuides)}) {
        champ->setFocus();
        champ->clear();
        QTest::keyClicks(champ, QStringLiteral("chat"));
        // Each white space character becomes one space and runs are not merged: the tab and the
        // line break give two spaces between "chat" and "noir".
        QApplication::clipboard()->setText(QStringLiteral("\t\nnoir"));
        QTest::keyClick(champ, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(champ->text(), QStringLiteral("chat  noir"));
    }
    // A value set by the window goes through the formatter too.
    monChamp->setStringValue(QStringLiteral("a\tb"));
    EXPECT_EQ(monChamp->text(), QStringLiteral("a b"));
}

TEST_F(ChampJetonTest, BulleDuJetonEstLaFormeLongue) {
    MontreJeton(QStringLiteral("chat*s"));
    EXPECT_EQ(monChamp->DonneBulleA(CentreCorpsJeton()), monChamp->formeLongue());
    // The point lies 10 points right of the token and 5 below its top, so it is in the field but
    // off the token, and there is no tooltip text there.
    EXPECT_TRUE(monChamp->DonneBulleA(monChamp->jetonRect().topRight() + QPointF(10, 5)).isEmpty());
    monChamp->setAffichageJeton(false);
    // The long form is still set; it is the token mode alone that decides whether the tooltip has
    // a text.
    EXPECT_TRUE(monChamp->DonneBulleA(CentreCorpsJeton()).isEmpty());
}

TEST_F(ChampJetonTest, UnePressionPrevientLaFenetreDePropositions) {
    QSignalSpy quil(monChamp, &DropTargetSearchField::texteChangePourPopup);
    QSignalSpy guides(monChampGuides, &DropTargetSearchField::texteChangePourPopup);
    monChamp->setStringValue(QStringLiteral("chat"));
    QTest::mouseClick(monChamp, Qt::LeftButton, {}, QPoint(60, 13));
    QTest::mouseClick(monChampGuides, Qt::LeftButton, {}, QPoint(60, 13));
    // The spy was listening before the value was set, so setting it and pressing once give a
    // single signal together. The guides' field sends its signal even though its text is empty.
    EXPECT_EQ(quil.count(), 1);
    EXPECT_EQ(guides.count(), 1);
    // The dictionaries' field leaves a popup already shown alone; the guides' field tells it anyway.
    QWidget popup;
    popup.show();
    monChamp->setFenetrePopup(&popup);
    QTest::mouseClick(monChamp, Qt::LeftButton, {}, QPoint(60, 13));
    // The total stays at 1 after a second click, because the popup handed to the field is visible.
    EXPECT_EQ(quil.count(), 1);
}

// Sends a drag's entry and its drop; tells whether the entry was accepted.
bool Depose(QWidget* cible, QMimeData* donnees, bool* depotAccepte = nullptr) {
    const QPointF point(40, 13);
    QDragEnterEvent entree(point.toPoint(), Qt::CopyAction | Qt::MoveAction, donnees, Qt::LeftButton, {});
    QApplication::sendEvent(cible, &entree);
    // A refused entry ends the exchange, as a real drag would, and depotAccepte is then left
    // untouched. A true result speaks for the entry alone; whether the drop itself was taken is in
    // depotAccepte.
    if (!entree.isAccepted())
        return false;
    QDropEvent depot(point, Qt::CopyAction | Qt::MoveAction, donnees, Qt::LeftButton, {});
    QApplication::sendEvent(cible, &depot);
    if (depotAccepte)
        *depotAccepte = depot.isAccepted();
    return true;
}

TEST_F(ChampJetonTest, MotDeposeSurLeChampDesDictionnairesRemisALaFenetreSansAction) {
    ReceveurEssai fenetre;
    monChamp->setReceveurMotResultat(&fenetre);
    QSignalSpy actions(monChamp, &DropTargetSearchField::actionChamp);
    QMimeData mot;
    mot.setText(QStringLiteral("chat"));
    // The drag carries two forms of the same word: the plain text, which the field shows, and the
    // word data, which goes unchanged to the receiver.
    type_glisse_mot::EcrisMotGlisse(mot, QStringLiteral("vedette:chat|fr"));
    bool accepte = false;
    ASSERT_TRUE(Depose(monChamp, &mot, &accepte));
    EXPECT_TRUE(accepte);
    EXPECT_EQ(monChamp->text(), QStringLiteral("chat"));
    EXPECT_EQ(fenetre.mesMots, QStringList{QStringLiteral("vedette:chat|fr")});
    EXPECT_EQ(actions.count(), 0);
    EXPECT_FALSE(monChamp->hasFocus());

    // Word data that is not UTF-8: the whole drop is ignored.
    QMimeData etranger;
    etranger.setText(QStringLiteral("piège"));
    etranger.setData(QString::fromLatin1(type_glisse_mot::kTypeMotGlisse), QByteArray("\x04\x0bstreamtyped\x81\xe8\x03"));
    // The entry is accepted, yet the drop is refused once the word data is read. The readable text
    // in the same drag must not serve as a substitute, so the field still shows "chat" and no
    // search starts.
    ASSERT_TRUE(Depose(monChamp, &etranger, &accepte));
    EXPECT_FALSE(accepte);
    EXPECT_EQ(monChamp->text(), QStringLiteral("chat"));
    EXPECT_EQ(fenetre.mesMots.size(), 1);
    EXPECT_EQ(actions.count(), 0);

    // Plain text on the same field is searched.
    QMimeData texte;
    texte.setText(QStringLiteral("chien"));
    ASSERT_TRUE(Depose(monChamp, &texte));
    EXPECT_EQ(monChamp->text(), QStringLiteral("chien"));
    EXPECT_EQ(actions.count(), 1);
}

TEST_F(ChampJetonTest, TexteDeposeSurLeChampDesGuidesLePrendEtEnvoieLAction) {
    QSignalSpy actions(monChampGuides, &DropTargetSearchField::actionChamp);
    // The focus is first put in the other field, so that finding it in the guides' field
    // afterwards is the work of the drop.
    monChamp->setFocus();
    QMimeData texte;
    texte.setText(QStringLiteral("accord\tdu participe"));
    ASSERT_TRUE(Depose(monChampGuides, &texte));
    EXPECT_EQ(monChampGuides->text(), QStringLiteral("accord du participe"));
    EXPECT_TRUE(monChampGuides->hasFocus());
    EXPECT_EQ(actions.count(), 1);

    // Anything but text is refused at the entry.
    QMimeData image;
    image.setData(QStringLiteral("image/png"), QByteArray("\x89PNG"));
    // Refused at the entry, so no drop event is sent and the count of 1 still belongs to the text
    // dropped before.
    EXPECT_FALSE(Depose(monChampGuides, &image));
    EXPECT_FALSE(Depose(monChamp, &image));
    EXPECT_EQ(actions.count(), 1);
}

} // namespace
