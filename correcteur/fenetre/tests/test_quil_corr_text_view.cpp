// The corrector's text view and the window controller's display operations, offscreen, with a test
// delegate standing for the parts of the window that answer clicks, the bubble and typed edits.

#include "ControleurEssai.h"

#include "correcteur/fenetre/SouligneCocoa.h"
#include "correcteur/fenetre/OperationUndo.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "correcteur/fenetre/qt/OperationUndoObjC.h"
#include "correcteur/fenetre/qt/QuilCorrTextView.h"
#include "correcteur/fenetre/qt/QuilLayoutManager.h"
#include "ImagesEssai.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMainWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QSplitter>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// The window controller with what later parts answer replaced by a recorder.
class FenetreEssai : public FenCorrecteurCocoa {
public:
    // Each press reaches here with its click count, so a test reads both whether the corrector was
    // asked and in what order. The delay flag is written only when the test wants one, and the
    // return value tells the view whether the click was handled.
    bool clicDansFenCorr(const QMouseEvent&, int clics, bool* apresDelai, bool) override {
        clicsRecus.push_back(clics);
        if (apresDelai && demandeDelai)
            *apresDelai = true;
        return clicTraite;
    }
    // Null stands for no bubble, in which case the view builds no bridge zone. The pointer is
    // borrowed, so a test that sets it must clear it before its widget dies.
    QWidget* tooltip() const override { return bulle; }
    bool estEnAttenteEdition() const override { return editionEnAttente; }

    std::vector<int> clicsRecus;
    // A click is handled by default. Tests that want the toolkit's own caret and word selection to
    // run must set this to false first.
    bool clicTraite = true;
    bool demandeDelai = false;
    QWidget* bulle = nullptr;
    bool editionEnAttente = false;
};

// The window is a member, so each test gets a new one, while underlines made by a test are locals
// and are destroyed before it.
class VueCorrecteur : public ::testing::Test {
protected:
    // The font and sizes are fixed because the tests compare pixel positions. The window is shown
    // before the splitters are sized, and the events are run so that the geometry is settled
    // before a test measures anything.
    void SetUp() override {
        monFenetre.textView()->MetsPoliceBase(QStringLiteral("DejaVu Sans"), 12);
        // The text keeps 640 of width beside the prism side and the list panel.
        monFenetre.fenetre()->resize(640 + 193 + 8 + 16, 260);
        monFenetre.fenetre()->show();
        monFenetre.splitPrincipal()->setSizes({193, 640 + 8 + 16});
        monFenetre.splitSecondaire()->setSizes({640, 8});
        QCoreApplication::processEvents();
    }

    QuilCorrTextView& Vue() { return *monFenetre.textView(); }
    // Replaces the whole text and leaves the view settled: the refresh clears the pending state
    // that addText sets, and the event loop runs the zone rebuild that is otherwise deferred.
    void Remplis(const QString& texte) {
        monFenetre.videEditeur();
        monFenetre.addText(texte, Qt::black, -1);
        monFenetre.rafraichisTexte(false);
        // The size itself is not used. Asking for it makes Qt finish the layout of the whole
        // document, without which rectangles of later characters could be missing or stale.
        Vue().document()->documentLayout()->documentSize();
        QCoreApplication::processEvents();
    }
    // The centre of a character, in viewport coordinates.
    QPointF Centre(int position) {
        // The range is half open, so position to position + 1 is one character. The rectangle is
        // in text coordinates, and taking off the visible origin turns it into the viewport
        // coordinates that mouse events use.
        const QRectF r = monFenetre.boundingRectForCharacterRange(position, position + 1);
        return r.center() - Vue().visibleRect().topLeft();
    }
    void Souris(QEvent::Type type, QPointF point, Qt::KeyboardModifiers modificateurs = Qt::NoModifier) {
        // Qt reports no button as the cause of a move. For a release the cause is the left button,
        // but the set of buttons still held is already empty.
        const Qt::MouseButton bouton = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons boutons =
            type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent evenement(type, point, Vue().viewport()->mapToGlobal(point), bouton, boutons, modificateurs);
        // The event goes to the viewport, where a scroll area receives its mouse input, and
        // sendEvent returns only once it has been handled, so a test can check the result on the
        // next line.
        QApplication::sendEvent(Vue().viewport(), &evenement);
    }
    // The caller must keep the returned object for as long as the zones are used: ZoneDe finds a
    // zone by comparing this very address. The range runs from debut up to, but not including,
    // fin.
    std::unique_ptr<SouligneCocoa> Souligner(int style, int debut, int fin) {
        std::unique_ptr<SouligneCocoa> souligne(FenCorrecteurCocoa::CreeSouligne(nullptr, 0, 0));
        souligne->genre = 1;
        souligne->MetsStyle(style);
        monFenetre.AfficheSouligne(*souligne, debut, fin);
        return souligne;
    }
    void Surligne(int debut, int fin, QColor couleur, bool specifiee) {
        AttributsTemporaires a;
        // Both bits are set even when specifiee is false, so the view sees a background whose
        // colour is explicitly not a requested one, rather than an attribute that is absent.
        a.presents = AttributsTemporaires::kFond | AttributsTemporaires::kCouleurSurligneSpecifiee;
        a.fond = couleur;
        a.couleurSurligneSpecifiee = specifiee;
        monFenetre.layoutManager()->addTemporaryAttributes(a, {debut, fin});
    }
    // Finds the zone by the identity of the underline, not by position. The result points into the
    // view's list, so it is good only until the next rebuild; null means that the underline has no
    // zone.
    const ZoneSouris* ZoneDe(const SouligneCocoa& souligne) {
        for (const ZoneSouris& zone : Vue().DonneZones())
            if (zone.objetSouligne && zone.objetSouligne->Donne() == &souligne)
                return &zone;
        return nullptr;
    }
    QString LongTexte(int lignes) {
        QString texte;
        for (int i = 0; i < lignes; ++i)
            texte += QStringLiteral("Ligne %1 du texte corrigé.\n").arg(i);
        // Drops the last line break, so that the text has exactly as many paragraphs as asked and
        // does not end on an empty one.
        texte.chop(1);
        return texte;
    }

    FenetreEssai monFenetre;
};

// Ranges here are half open: 3 to 14 is "mot discret", 19 to 29 is "mot fautif" and 35 to 52 ends
// just before the final full stop.
TEST_F(VueCorrecteur, DeuxCentsDemandesUneReconstructionEtLeStyleUnGardeLeCurseurTexte) {
    Remplis(QStringLiteral("Un mot discret, un mot fautif et un passage surligné."));
    const auto discret = Souligner(1, 3, 14);
    const auto fautif = Souligner(3, 19, 29);
    Surligne(35, 52, QColor(255, 230, 120), true);
    QCoreApplication::processEvents();

    // The count is taken after the events have run, so rebuilds queued by the underlines and the
    // highlight are already in it.
    const int avant = Vue().DonneNombreReconstructions();
    // A request only marks the zones for rebuilding. The count must stay put until the event loop
    // turns, then rise by one, not by 200; otherwise each attribute change in a long check would
    // cost a full rebuild.
    for (int i = 0; i < 200; ++i)
        Vue().rafraichisTrackingAreas();
    EXPECT_EQ(Vue().DonneNombreReconstructions(), avant);
    QCoreApplication::processEvents();
    EXPECT_EQ(Vue().DonneNombreReconstructions(), avant + 1);

    const ZoneSouris* zoneDiscret = ZoneDe(*discret);
    const ZoneSouris* zoneFautif = ZoneDe(*fautif);
    ASSERT_NE(zoneDiscret, nullptr);
    ASSERT_NE(zoneFautif, nullptr);
    // Style 1 still gets a zone, so it can be found under the mouse, but the zone does not change
    // the cursor. Style 3 does.
    EXPECT_FALSE(zoneDiscret->curseur);
    EXPECT_TRUE(zoneFautif->curseur);
    // The highlight: a zone with the arrow, no underline; the plain words between: none.
    int surlignes = 0;
    // Each test adds 0 or 1: a zone counts when it has no underline, is not the bubble's bridge
    // and sets the cursor.
    for (const ZoneSouris& zone : Vue().DonneZones())
        surlignes += !zone.objetSouligne && !zone.pont && zone.curseur;
    EXPECT_EQ(surlignes, 1);
    EXPECT_EQ(Vue().DonneZones().size(), 3u);

    // Character 8 lies in the style 1 underline, 24 in the style 3 one, and 32 is the space
    // between "et" and "un", outside both underlines and the highlight.
    Souris(QEvent::MouseMove, Centre(8));
    EXPECT_EQ(Vue().viewport()->cursor().shape(), Qt::IBeamCursor);
    Souris(QEvent::MouseMove, Centre(24));
    EXPECT_EQ(Vue().viewport()->cursor().shape(), Qt::ArrowCursor);
    ASSERT_TRUE(Vue().zoneCourante().has_value());
    EXPECT_EQ(Vue().zoneCourante()->objetSouligne->Donne(), fautif.get());
    Souris(QEvent::MouseMove, Centre(32));
    EXPECT_EQ(Vue().viewport()->cursor().shape(), Qt::IBeamCursor);
    EXPECT_FALSE(Vue().zoneCourante().has_value()) << "leaving the zone clears the current one";
}

// A press inside the selection is ambiguous: it may be a click for the corrector or the start of a
// drag. The view therefore holds it back until either the release or the end of the wait decides.
TEST_F(VueCorrecteur, UnClicRapideDansLaSelectionVaAuCorrecteurUnClicTenuGlisse) {
    const QString texte = QStringLiteral("Le chat noir dort sur le tapis rouge du salon.");
    // Each row gives the press and then the expected outcome. Only a plain press in the selection
    // waits. With Shift, or outside the selection, the corrector is asked at once. The held press
    // never reaches it, and the selection is then lost on release.
    const struct {
        const char* nom;
        bool majuscule;
        bool dansSelection;
        bool tenu;
        bool clicTraite;
        bool attendAvantCorrecteur; // the press waits for its release before the corrector sees it
        bool correcteurAppele;
        bool selectionGardee;
    } cas[] = {
        {"rapide dans la sélection", false, true, false, true, true, true, true},
        {"tenu dans la sélection", false, true, true, true, true, false, false},
        {"majuscule dans la sélection", true, true, false, true, false, true, true},
        {"hors de la sélection, non traité", false, false, false, false, false, true, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Remplis(texte);
        // Selects "chat noir". Character 5 is inside it and character 30 well outside. The
        // selection is set again for each row because some rows destroy it.
        Vue().setSelectedRange(3, 12);
        monFenetre.clicsRecus.clear();
        monFenetre.clicTraite = c.clicTraite;
        const QPointF point = Centre(c.dansSelection ? 5 : 30);
        const Qt::KeyboardModifiers modificateurs = c.majuscule ? Qt::ShiftModifier : Qt::NoModifier;
        Souris(QEvent::MouseButtonPress, point, modificateurs);
        EXPECT_EQ(Vue().EstEnAttenteRelachement(), c.attendAvantCorrecteur);
        // While the press is waiting, the corrector must not have been told yet, or a drag would
        // also count as a click.
        if (c.attendAvantCorrecteur) {
            EXPECT_TRUE(monFenetre.clicsRecus.empty());
        }
        if (c.tenu)
            Vue().FinAttenteRelachement(); // the 0.2 s passed with the button down
        Souris(QEvent::MouseButtonRelease, point, modificateurs);
        // Checked after the release for all rows: a quick click is delivered only now, an
        // immediate one was delivered at the press, and neither may be delivered twice.
        EXPECT_EQ(monFenetre.clicsRecus.size(), c.correcteurAppele ? 1u : 0u);
        const QTextCursor selection = Vue().textCursor();
        EXPECT_EQ(selection.selectionStart() == 3 && selection.selectionEnd() == 12, c.selectionGardee);
        Souris(QEvent::MouseMove, point + QPointF(0, 200));
        QCoreApplication::processEvents();
    }
}

// An unhandled click for which the corrector asks a delay is kept from the toolkit, since a second
// click may follow. Only when the wait ends does the caret move.
TEST_F(VueCorrecteur, UnClicQuiDemandeUnDelaiAttendLeSuivant) {
    Remplis(QStringLiteral("Un deux trois quatre cinq six."));
    monFenetre.clicTraite = false;
    monFenetre.demandeDelai = true;
    Vue().setSelectedRange(0, 0);
    Souris(QEvent::MouseButtonPress, Centre(9));
    Souris(QEvent::MouseButtonRelease, Centre(9));
    EXPECT_TRUE(Vue().EstEnAttenteClicSuivant());
    EXPECT_EQ(Vue().textCursor().position(), 0) << "the toolkit has not placed the caret yet";
    // Ends the wait by hand instead of sleeping, so the test does not depend on the timer.
    Vue().FinAttenteClicSuivant();
    EXPECT_FALSE(Vue().EstEnAttenteClicSuivant());
    // The point is the middle of a character, so the hit test may settle on either side of it; one
    // position of tolerance covers both.
    EXPECT_NEAR(Vue().textCursor().position(), 9, 1);
    EXPECT_FALSE(Vue().textCursor().hasSelection());
}

// In a Qt text editor a third click normally selects the whole paragraph. Here the word taken by
// the double click, "trois" at 8 to 13, must survive it.
TEST_F(VueCorrecteur, UnTripleClicNePrendPasLeParagraphe) {
    Remplis(QStringLiteral("Un deux trois quatre cinq six sept."));
    monFenetre.clicTraite = false;
    const QPointF point = Centre(9);
    Souris(QEvent::MouseButtonPress, point);
    Souris(QEvent::MouseButtonRelease, point);
    Souris(QEvent::MouseButtonDblClick, point);
    Souris(QEvent::MouseButtonRelease, point);
    EXPECT_EQ(Vue().textCursor().selectedText(), QStringLiteral("trois"));
    // Qt has no triple click event: the third click arrives as an ordinary press soon after the
    // double click. The view must recognise it itself, which the recorded counts 1, 2, 3 confirm.
    Souris(QEvent::MouseButtonPress, point);
    Souris(QEvent::MouseButtonRelease, point);
    EXPECT_EQ(Vue().textCursor().selectedText(), QStringLiteral("trois"));
    EXPECT_EQ(monFenetre.clicsRecus, (std::vector<int>{1, 2, 3}));
}

// The bridge is the strip between the word and its bubble, where the mouse may pass without
// leaving either. The same bubble also extends how far the view can scroll.
TEST_F(VueCorrecteur, LaZonePontDisparaitAvecLaBulleEtLeDefilementVaJusquAuBasDeLaBulle) {
    Remplis(QStringLiteral("Une ligne avec un mot fautif.\nEt une seconde ligne."));
    BulleEnregistreuse cible;
    // Characters 18 to 21 are "mot" in the first line. The target must be given to the window
    // before the zones are updated, as the bridge is built from it.
    cible.MetsCible(18, 21, nullptr, nullptr, nullptr, 0, false);
    monFenetre.prendsTooltip(&cible);
    QWidget bulle(nullptr, Qt::ToolTip);
    const QRectF mot = monFenetre.boundingRectForCharacterRange(18, 21);
    const double basTexte = Vue().DonneHauteurTexte();
    // Under the last line, taller than the view.
    bulle.setGeometry(QRect(Vue().viewport()->mapToGlobal(QPoint(int(mot.x()), int(basTexte) + 6)), QSize(200, 400)));
    bulle.show();
    monFenetre.bulle = &bulle;
    // Unlike rafraichisTrackingAreas, which waits for the event loop, this rebuilds at once, so
    // the bridge can be read on the next line.
    Vue().updateTrackingAreas();

    const ZoneSouris* pont = Vue().DonneZonePont();
    ASSERT_NE(pont, nullptr);
    const double h = mot.height();
    // The bridge is as tall as the line at 1.2 spacing, rounded, less the line itself. For a
    // height of 15, rint(18) - 15 gives 3.
    EXPECT_DOUBLE_EQ(pont->rectangle.height(), std::rint(1.2 * h) - h);
    // The bubble's frame, as the window system places it.
    const QRect cadre = bulle.frameGeometry();
    EXPECT_EQ(pont->rectangle.bottom(), Vue().viewport()->mapFromGlobal(cadre.topLeft()).y())
        << "the zone ends at the bubble's top";
    EXPECT_EQ(pont->rectangle.width(), cadre.width());
    // The centre is copied because the bridge pointer does not outlive the next update, and the
    // same point is tested again once the bubble is hidden.
    const QPointF centrePont = pont->rectangle.center();
    EXPECT_TRUE(Vue().sourisDansZonePont(centrePont));

    // The view scrolls until the bubble's bottom shows, and never above the top.
    const double basBulle = Vue().viewport()->mapFromGlobal(bulle.frameGeometry().bottomLeft()).y() + 1;
    // A far too large value is held to the lowest position allowed, which is how the test reaches
    // the bottom without knowing it.
    Vue().DefileA(1e6);
    EXPECT_GT(Vue().DonneDefilement(), 0);
    EXPECT_NEAR(Vue().visibleRect().bottom(), basBulle, 1.0);
    Vue().DefileA(-40);
    EXPECT_EQ(Vue().DonneDefilement(), 0);

    bulle.hide();
    Vue().updateTrackingAreas();
    EXPECT_EQ(Vue().DonneZonePont(), nullptr);
    EXPECT_FALSE(Vue().sourisDansZonePont(centrePont));
    EXPECT_EQ(Vue().verticalScrollBar()->maximum(), 0) << "the short text needs no scrolling once the bubble is gone";
    // The bubble is a local widget and the window outlives it, so the borrowed pointer is cleared
    // before it dies.
    monFenetre.bulle = nullptr;
}

// The document is as tall as the text or the bubble's bottom, whichever is lower on the page: 300
// and 480 give 480. Scrolling is held between 0 and the maximum, and 0 wins when the maximum is
// negative, as for 40 with -5.
TEST(QuilCorrClipView, HauteurEtDefilementBornes) {
    EXPECT_EQ(QuilCorrClipView::documentRect(300, std::nullopt), 300);
    EXPECT_EQ(QuilCorrClipView::documentRect(300, 250.0), 300);
    EXPECT_EQ(QuilCorrClipView::documentRect(300, 480.0), 480);
    EXPECT_EQ(QuilCorrClipView::constrainScrollPoint(-12, 100), 0);
    EXPECT_EQ(QuilCorrClipView::constrainScrollPoint(140, 100), 100);
    EXPECT_EQ(QuilCorrClipView::constrainScrollPoint(40, -5), 0);
}

TEST_F(VueCorrecteur, LeTexteRicheSeColleEnTexteSimpleEtRienNeSeDepose) {
    Remplis(QStringLiteral("Avant. "));
    Vue().setSelectedRange(7, 7);
    auto* donnees = new QMimeData;
    donnees->setHtml(QStringLiteral("<b><span style=\"font-size:30pt;color:#ff0000\">collé</span></b>"));
    donnees->setText(QStringLiteral("collé"));
    // The clipboard takes ownership of the data, which is why it is allocated and not deleted
    // here. The drop data below stays on the stack, since drag events only borrow it.
    QApplication::clipboard()->setMimeData(donnees);
    Vue().paste();
    EXPECT_EQ(Vue().toPlainText(), QStringLiteral("Avant. collé"));
    QTextCursor curseur(Vue().document());
    // A cursor's character format is that of the character before it, so position 9 reads the "o"
    // of the pasted word, which starts at 7.
    curseur.setPosition(9);
    EXPECT_NE(curseur.charFormat().fontWeight(), QFont::Bold);
    EXPECT_FALSE(curseur.charFormat().hasProperty(QTextFormat::FontPointSize));
    EXPECT_NE(curseur.charFormat().foreground().color(), QColor(Qt::red));

    QMimeData depot;
    depot.setText(QStringLiteral("déposé"));
    const QPoint point = Centre(2).toPoint();
    QDragEnterEvent entree(point, Qt::CopyAction, &depot, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Vue().viewport(), &entree);
    EXPECT_FALSE(entree.isAccepted());
    // Sent even though the entry was refused, so that the drop is proved to be ignored by itself
    // and not just because no drag was under way.
    QDropEvent depose(QPointF(point), Qt::CopyAction, &depot, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Vue().viewport(), &depose);
    EXPECT_FALSE(depose.isAccepted());
    EXPECT_EQ(Vue().toPlainText(), QStringLiteral("Avant. collé"));
}

// The coloured text is added by a second call with its own format. It must still follow the view's
// scale, which works only if that format carries no font size of its own.
TEST_F(VueCorrecteur, LaTailleDuTexteAtteintLeTexteAjouteEnCouleur) {
    Remplis(QStringLiteral("Noir "));
    monFenetre.addText(QStringLiteral("gris"), Qt::gray, -1);
    monFenetre.rafraichisTexte(false);
    const auto largeur = [&] {
        // The layout must be brought up to date after each change of scale, or the old width would
        // be measured. Characters 5 to 9 are "gris".
        Vue().document()->documentLayout()->documentSize();
        return monFenetre.boundingRectForCharacterRange(5, 9).width();
    };
    const double avant = largeur();
    Vue().setTextSizeMultiplier(2.0f);
    const int reconstructions = Vue().DonneNombreReconstructions();
    // Glyph widths are fitted to pixels at each size, so doubling the scale need not double the
    // width exactly; anything from 1.75 to 2.25 is accepted.
    EXPECT_NEAR(largeur() / avant, 2.0, 0.25);
    QTextCursor curseur(Vue().document());
    curseur.setPosition(7);
    EXPECT_EQ(curseur.charFormat().foreground().color(), QColor(Qt::gray));
    // The same factor again asks for no rebuild.
    QCoreApplication::processEvents();
    // Read once the queued rebuild has run, so that any further increase can only come from
    // setting the same factor again.
    const int apres = Vue().DonneNombreReconstructions();
    EXPECT_GE(apres, reconstructions + 1);
    Vue().setTextSizeMultiplier(2.0f);
    QCoreApplication::processEvents();
    EXPECT_EQ(Vue().DonneNombreReconstructions(), apres);
    // The window's zoom commands reach the view: larger, then back to the normal size.
    monFenetre.CmdZoom(1);
    EXPECT_GT(Vue().textSizeMultiplier(), 1.0f);
    // An empty option means the normal size, whatever the current one, where a number means a
    // step.
    monFenetre.CmdZoom(std::nullopt);
    EXPECT_FLOAT_EQ(Vue().textSizeMultiplier(), 1.0f);
    EXPECT_NEAR(largeur(), avant, 1.0);
}

// Inserted text must not pick up the look of its neighbours. A position of -1 or past the end
// appends, at 12 after "Grand titre.", while 0 is a real position and inserts at the start.
TEST_F(VueCorrecteur, AjoutDeTexteDansLaPoliceEtLeParagrapheDeLaVue) {
    const struct {
        const char* nom;
        int position;
        QString attendu;
        int debutAjout;
    } cas[] = {
        {"-1 ajoute à la fin", -1, QStringLiteral("Grand titre.ajout"), 12},
        {"0 insère au début", 0, QStringLiteral("ajoutGrand titre."), 0},
        {"au-delà de la fin: à la fin", 500, QStringLiteral("Grand titre.ajout"), 12},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        monFenetre.videEditeur();
        // Surrounding text of its own size, in a centred paragraph.
        QTextCursor curseur(Vue().document());
        QTextCharFormat grand;
        grand.setFontPointSize(28);
        grand.setFontWeight(QFont::Bold);
        curseur.insertText(QStringLiteral("Grand titre."), grand);
        QTextBlockFormat centre;
        centre.setAlignment(Qt::AlignHCenter);
        curseur.setBlockFormat(centre);

        monFenetre.addText(QStringLiteral("ajout"), Qt::blue, c.position);
        EXPECT_TRUE(monFenetre.DonneTexteAttendRafraichissement());
        EXPECT_EQ(Vue().toPlainText(), c.attendu);
        QTextCursor ajout(Vue().document());
        // One past the start, because the format read is that of the character before the cursor:
        // at 12 it would still be the large bold title, at 13 it is the first added letter.
        ajout.setPosition(c.debutAjout + 1);
        const QTextCharFormat format = ajout.charFormat();
        EXPECT_FALSE(format.hasProperty(QTextFormat::FontPointSize)) << "the view's font, scaled with it";
        EXPECT_FALSE(format.hasProperty(QTextFormat::FontWeight));
        EXPECT_EQ(format.foreground().color(), QColor(Qt::blue));
        // The paragraph was centred just before, so this shows that adding text also resets the
        // alignment of the paragraph it lands in.
        EXPECT_EQ(ajout.blockFormat().alignment(), QTextBlockFormat().alignment());
        monFenetre.rafraichisTexte(false);
        EXPECT_FALSE(monFenetre.DonneTexteAttendRafraichissement());
    }
}

// A text is often emptied and refilled during a check. The position kept beforehand lets the user
// stay in the same place, and it is used up by the refresh that restores it.
TEST_F(VueCorrecteur, RafraichisToiEtLaPositionDeDefilementGardee) {
    Remplis(LongTexte(60));
    Vue().DefileA(300);
    monFenetre.prendsPosDefilement();
    EXPECT_EQ(monFenetre.DonnePosDefilement(), 300);

    // The text is emptied and filled again without drawing.
    monFenetre.fenetre()->setUpdatesEnabled(false);
    monFenetre.videEditeur();
    monFenetre.addText(LongTexte(60), Qt::black, -1);
    Vue().DefileA(0);

    // The rows run in order and share state: the first must leave the kept position alone, because
    // the second then returns to that same 300 and consumes it.
    const struct {
        const char* nom;
        bool editionEnAttente;
        QString texte; // empty: kept
        double defilementAttendu; // < 0: the bottom
        bool gardee;
    } cas[] = {
        {"une édition en attente: rien ne change", true, {}, 0, true},
        {"la suivante revient à la position gardée", false, {}, 300, false},
        {"la position gardée au-delà de la fin: le bas", false, LongTexte(14), -1, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        if (!c.texte.isEmpty()) {
            // The last row needs a new kept position, as the one before used it up. It is taken
            // far down the 60 lines, then the text is cut to 14, so it lies past the new end.
            monFenetre.prendsPosDefilement();
            Vue().DefileA(800);
            monFenetre.prendsPosDefilement();
            monFenetre.fenetre()->setUpdatesEnabled(false);
            monFenetre.videEditeur();
            monFenetre.addText(c.texte, Qt::black, -1);
        }
        monFenetre.editionEnAttente = c.editionEnAttente;
        monFenetre.rafraichisToi();
        const double attendu = c.defilementAttendu >= 0 ? c.defilementAttendu : Vue().verticalScrollBar()->maximum();
        EXPECT_EQ(Vue().DonneDefilement(), attendu);
        // A negative value means that no position is kept. A pending edit puts the whole refresh
        // off, so the position stays and drawing remains disabled; otherwise both are settled.
        EXPECT_EQ(monFenetre.DonnePosDefilement() >= 0, c.gardee);
        EXPECT_EQ(monFenetre.fenetre()->updatesEnabled(), !c.editionEnAttente);
    }
    // Makes sure the shorter text still overflows the view, or reaching the bottom would mean no
    // more than staying at 0.
    EXPECT_GT(Vue().verticalScrollBar()->maximum(), 0);
}

// A range already in view must not move the text. One out of view is placed with some context
// above it, instead of flush against an edge.
TEST_F(VueCorrecteur, DefilerJusquAUnePlage) {
    Remplis(LongTexte(80));
    const int loin = Vue().toPlainText().indexOf(QStringLiteral("Ligne 50 "));
    const struct {
        const char* nom;
        int debut, fin;
        bool defile;
    } cas[] = {
        {"plage visible: pas de défilement", 0, 5, false},
        {"plage hors de vue: 40 % de la hauteur libre au-dessus", loin, loin + 8, true},
        {"plage vide à la fin: le dernier caractère", 100000, 100000, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Vue().DefileA(0);
        monFenetre.scrolleJusqua(c.debut, c.fin, true);
        if (!c.defile) {
            EXPECT_EQ(Vue().DonneDefilement(), 0);
            continue;
        }
        const int longueur = static_cast<int>(Vue().longueur());
        // Repeats the clamping expected of the window: 100000 to 100000 becomes the last
        // character, since an empty range has no rectangle to scroll to.
        const int debut = std::min(c.debut, longueur - 1);
        const int fin = std::min(c.fin, longueur);
        const QRectF r = monFenetre.boundingRectForCharacterRange(debut, std::max(fin, debut + 1)).adjusted(0, -2, 0, 2);
        const double v = Vue().visibleRect().height();
        const double h = std::max(Vue().DonneHauteurTexte(), v);
        // Of the height left free by the range, 40 % goes above it: with a view of 200 and a range
        // of 20, that is 72. The height h is never less than v, so the upper bound cannot fall
        // below 0, as std::clamp requires.
        const double y = std::clamp(r.y() - Vue().textContainerOrigin().y() - 0.4 * (v - r.height()), 0.0, h - v);
        EXPECT_NEAR(Vue().DonneDefilement(), std::floor(y), 1.0);
        EXPECT_TRUE(Vue().visibleRect().contains(r));
    }
}

TEST_F(VueCorrecteur, EmpansDeCaracteresEtDeLignes) {
    Remplis(LongTexte(40));
    const QRectF premiere = monFenetre.boundingRectForCharacterRange(0, 1);
    // A thin span asks the line at that height; a taller one the whole lines it meets.
    const auto fin = monFenetre.donneEmpanCaracteresSelonY({int(premiere.top() + 2), int(premiere.top() + 3)});
    EXPECT_EQ(fin, (FenCorrecteurCocoa::Empan{0, 1}));
    const auto deux = monFenetre.donneEmpanCaracteresSelonY({int(premiere.top()), int(premiere.top() + 2 * premiere.height())});
    // Stepping back one from the third line gives the line break that ends the second, which the
    // span leaves out.
    const int finSeconde = Vue().toPlainText().indexOf(QStringLiteral("Ligne 2 ")) - 1;
    EXPECT_EQ(deux, (FenCorrecteurCocoa::Empan{0, finSeconde}));
    const auto ligne = monFenetre.donneEmpanVerticalLigne(3);
    EXPECT_EQ(ligne.first, int(std::round(premiere.top())));
    EXPECT_EQ(ligne.second, int(std::round(premiere.bottom())));
    // The image keeps its fixed height of 14 whatever the line's height, and may stick out of the
    // line by at most 4 on either side.
    const auto image = monFenetre.donneEmpanVerticalImage(3);
    EXPECT_EQ(image.second - image.first, 14);
    EXPECT_GE(image.first, ligne.first - 4);
    EXPECT_LE(image.second, ligne.second + 4);

    // Visible characters start at the line before the first one shown.
    Vue().DefileA(premiere.height() * 10);
    const auto visibles = monFenetre.donneEmpanCaracteresVisibles();
    const int premierVisible = Vue().cursorForPosition(QPoint(2, 2)).block().position();
    // Strictly less: the span starts one line early, so it must begin before the first paragraph
    // that the view shows after scrolling down ten lines.
    EXPECT_LT(visibles.first, premierVisible);
    EXPECT_GT(visibles.second, premierVisible);
}

// The selection colour would hide a highlight whose colour was asked for, so the view makes its
// own selection colour fully transparent there. Over a default highlight the usual colour comes
// back.
TEST_F(VueCorrecteur, LaSelectionNeCouvrePasUnSurlignageDeCouleurDemandee) {
    Remplis(QStringLiteral("Un surlignage choisi et un autre par défaut."));
    Surligne(3, 20, QColor(120, 200, 255), true);
    Surligne(24, 32, QColor(255, 240, 120), false);
    // Taken from the application, because the view's own palette is the one being changed.
    const QColor normale = QApplication::palette(&Vue()).color(QPalette::Highlight);
    Vue().setSelectedRange(3, 12);
    EXPECT_EQ(Vue().palette().color(QPalette::Highlight).alpha(), 0);
    Vue().setSelectedRange(24, 30);
    EXPECT_EQ(Vue().palette().color(QPalette::Highlight), normale);
    // Ranges outside the text are clamped.
    Vue().setSelectedRange(40, 900);
    EXPECT_EQ(Vue().textCursor().selectionEnd(), static_cast<int>(Vue().longueur()));
}

TEST_F(VueCorrecteur, ImageDeLaVueAvecSurlignagesEtMarques) {
    Remplis(QStringLiteral("Les corrections du texte se voient ici: un mot fautif, une faute d’accord, "
                           "un passage surligné par un prisme et une virgule,en trop."));
    const QString texte = Vue().toPlainText();
    const int fautif = texte.indexOf(QStringLiteral("fautif"));
    const int accord = texte.indexOf(QStringLiteral("accord"));
    const int passage = texte.indexOf(QStringLiteral("un passage"));
    const int virgule = texte.indexOf(QStringLiteral(",en"));
    const auto a = Souligner(8, fautif, fautif + 6);
    const auto b = Souligner(3, accord, accord + 6);
    const auto c = Souligner(2, virgule, virgule + 1);
    Surligne(passage, passage + 19, QColor(255, 225, 110), true);
    // Resized after the marks are placed, so that they must follow the new line breaks. The events
    // are run before the picture is taken, and the rectangles below are measured only afterwards.
    monFenetre.fenetre()->resize(520, 200);
    QCoreApplication::processEvents();
    const QImage image = Vue().viewport()->grab().toImage();
    const QString chemin = DossierImages() + QStringLiteral("/vue_correcteur.png");
    ASSERT_TRUE(image.save(chemin)) << chemin.toStdString();

    // The highlight under the text, the red underline under its word.
    const QRectF surligne = monFenetre.boundingRectForCharacterRange(passage + 1, passage + 2);
    // Near the corner of the character's box instead of its centre, where the ink of the letter
    // would hide the background.
    const QColor fond = image.pixelColor(surligne.toRect().topLeft() + QPoint(1, 1));
    EXPECT_EQ(fond, QColor(255, 225, 110));
    const QRectF mot = monFenetre.boundingRectForCharacterRange(fautif, fautif + 6);
    int rouges = 0;
    for (int y = int(mot.top()); y < int(mot.bottom()) + 2 && y < image.height(); ++y)
        for (int x = int(mot.left()); x < int(mot.right()); ++x) {
            const QColor p = image.pixelColor(x, y);
            // Counts a pixel as red when red exceeds both other channels by more than 60: (255,
            // 190, 190) counts, while black, grey and white have no difference at all. This
            // tolerates smoothed edges.
            rouges += p.red() - p.green() > 60 && p.red() - p.blue() > 60;
        }
    EXPECT_GT(rouges, 10);
}

// The undo entry owns its operation; the window controller runs it for each undo and redo, not when
// it is pushed.
TEST(OperationUndoObjC, PossedeSonOperationEtLaFaitExecuterParLaFenetre) {
    struct Operation : OperationUndo {
        // The counter is a reference to the test's own variable, so it can still be read after the
        // operation is gone.
        explicit Operation(int& detruites) : mesDetruites(detruites) {}
        ~Operation() override { ++mesDetruites; }
        bool Execute() override { return true; }
        bool EstGroupee() const override { return false; }
        UniChaine DonneLibelle() const override { return UniChaine(u"Corriger « chat »"); }
        int& mesDetruites;
    };
    struct Fenetre : FenCorrecteurCocoa {
        // Only records which operation was asked for and does not run it, so the list shows
        // exactly how often the entry called the window.
        void executeUndoRedo(OperationUndoObjC& entree) override { executees.push_back(entree.pointerValue()); }
        std::vector<const OperationUndo*> executees;
    } fenetre;
    int detruites = 0;
    auto* operation = new Operation(detruites);
    {
        QUndoStack pile;
        // The stack takes the entry and the entry takes the operation. QUndoStack calls redo as
        // soon as an entry is pushed, so the entry has to let that first call pass; the change has
        // already been made.
        pile.push(new OperationUndoObjC(operation, &fenetre));
        EXPECT_TRUE(fenetre.executees.empty());
        EXPECT_EQ(pile.undoText(), QStringLiteral("Corriger « chat »"));
        pile.undo();
        pile.redo();
        EXPECT_EQ(fenetre.executees, (std::vector<const OperationUndo*>{operation, operation}));
        EXPECT_EQ(detruites, 0);
    }
    // Leaving the block destroyed the stack and with it the entry. Exactly 1 shows that the
    // operation was deleted, and only once.
    EXPECT_EQ(detruites, 1);
}

// With the corrector's controller.
class VueEtControleur : public Controleur {
protected:
    // Sends the real Ctrl+X key instead of calling cut directly, so the view's own check on the
    // way is tested too.
    void Couper(FenCorrecteurCocoa& fenetre) {
        QKeyEvent touche(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier);
        QApplication::sendEvent(fenetre.textView(), &touche);
    }
};

// Without a controller nothing can refuse, so "deux" at 3 to 7 goes and both of its spaces stay.
// With one, a refusal must leave the text untouched.
TEST_F(VueEtControleur, CouperSeulementQuandLeCorrecteurAccepteLeChangement) {
    Scripte("langue | fr\n");
    CtrlCorrecteurImpl& controleur = Cree();
    const struct {
        const char* nom;
        CtrlCorrecteurImpl* controleur;
        QString reste;
    } cas[] = {
        {"sans correcteur", nullptr, QStringLiteral("Un  trois.")},
        // No document yet: the controller refuses every change.
        {"le correcteur refuse", &controleur, QStringLiteral("Un deux trois.")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        FenCorrecteurCocoa fenetre(c.controleur);
        fenetre.addText(QStringLiteral("Un deux trois."), Qt::black, -1);
        fenetre.textView()->setSelectedRange(3, 7);
        EXPECT_EQ(fenetre.textView()->PeutCouper(), c.controleur == nullptr);
        Couper(fenetre);
        EXPECT_EQ(fenetre.textView()->toPlainText(), c.reste);
    }
}

// A job with no cases must not divide by zero or leave its progress on screen: it shows 0 at once,
// then ends and gives the line back to the local statistics.
TEST_F(VueEtControleur, UnTraitementSansCasMontreZeroPourCentPuisSEfface) {
    Scripte("langue | fr\n");
    CtrlCorrecteurImpl& controleur = Cree();
    DocumentCorrigeEssai document(u"Un texte.");
    ASSERT_TRUE(controleur.OuvreDocument(&document));
    // The first check of the document must be over before the job starts, or its own work would
    // mix with the progress being tested.
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    FenCorrecteurCocoa fenetre(&controleur);
    fenetre.afficheStatsLocales(QStringLiteral("2 mots"));
    fenetre.commenceDetectionsMultiples(
        new CorrDetectionsMultiples(&controleur, {}, false, 0, CorrDetectionsMultiples::kPlusieursCas));
    EXPECT_TRUE(fenetre.ProgressionAffichee());
    EXPECT_EQ(fenetre.DonneProgression(), 0);
    // The slices run from the event loop; the last one deletes the job.
    ASSERT_TRUE(Attends([&] {
        QCoreApplication::processEvents();
        return !fenetre.ProgressionAffichee();
    }));
    EXPECT_EQ(fenetre.DonneStatsLocales(), QStringLiteral("2 mots"));
    // The controller still refers to the local document, so it is detached before the document is
    // destroyed at the end of the test.
    controleur.DetacheDocument(false, nullptr);
}

TEST_F(VueEtControleur, LeTitreDUnCourrielMontreLIconeDuControle) {
    for (const bool courriel : {false, true}) {
        SCOPED_TRACE(courriel);
        Scripte("langue | fr\n");
        CtrlCorrecteurImpl& controleur = Cree();
        DocumentCorrigeEssai document(u"Un message.");
        // Set before the document is opened, so that the controller sees the right kind from the
        // start.
        document.courriel = courriel;
        ASSERT_TRUE(controleur.OuvreDocument(&document));
        ASSERT_TRUE(Attends([&] { return Termine(); }));
        FenCorrecteurCocoa fenetre(&controleur);
        fenetre.afficheTitre(QStringLiteral("Quillane - Correcteur"));
        EXPECT_EQ(fenetre.fenetre()->windowTitle(), QStringLiteral("Quillane - Correcteur"));
        // The file path is what gives the title its icon. It must be set for an e-mail and empty
        // otherwise, while the title text is the same for both.
        EXPECT_EQ(fenetre.fenetre()->windowFilePath().isEmpty(), !courriel);
        controleur.DetacheDocument(false, nullptr);
    }
}

} // namespace
