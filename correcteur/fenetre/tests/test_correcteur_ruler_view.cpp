// The margin's strip beside the corrector's text: its place and plain background, the labels the
// marker manager lays out (moved by the text's scroll offset, with tooltips), the markers it holds, a
// click that selects the clicked line's sentence unless the press was dragged, and its context menu.
// The controller's window lays lines out 20 units high, as the text view here shows them; a picture of
// the strip is written into the build folder.

#include "ControleurEssai.h"
#include "FenetreLignesEssai.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/GestionnaireMarqueurs.h"
#include "correcteur/fenetre/qt/CorrecteurRulerView.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "correcteur/fenetre/qt/QuilCorrTextView.h"
#include "ImagesEssai.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The window controller, with the context menus it is asked to fill written down.
class FenetreMenus : public FenCorrecteurCocoa {
public:
    void remplisMenuContextuel(QMenu* menu, int type) override {
        types.push_back(type);
        menu->addAction(QStringLiteral("Inhiber certaines détections dans les dialogues"));
    }
    std::vector<int> types;
};

std::u16string TextePhrase(int i) {
    return u"The cat sat on the red mat " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u".";
}

class RegleCorrecteur : public Controleur {
protected:
    // The window outlives the controller the base ends: it lets go of it first.
    void TearDown() override {
        monFen.prendsControleur(nullptr);
        Controleur::TearDown();
    }
    // A controller over `nombre` sentences, one per line, whose markers go to the strip of `monFen`;
    // the text view shows the same lines, 20 units high.
    void Ouvre(int nombre) {
        Scripte("langue | en\n");
        monControleur = std::make_unique<CtrlCorrecteurImpl>();
        auto fenetre = std::make_unique<FenetreLignesEssai>();
        maFenetreLignes = fenetre.get();
        maFenetre = fenetre.get();
        maFenetreLignes->monAjoutMarqueur = [this](Marqueur* m) { monFen.ajouteMarqueur(m); };
        monControleur->MetsFenetre(std::move(fenetre));
        TravailleurAfficheur::MetsAction([this] {
            if (monControleur)
                monControleur->TraitePhrasesAnalysees();
        });
        monFen.prendsControleur(monControleur.get());
        std::u16string texte;
        for (int i = 0; i < nombre; ++i)
            texte += TextePhrase(i) + u"\n";
        monDocument = std::make_unique<DocumentCorrigeEssai>(texte);
        ASSERT_TRUE(monControleur->OuvreDocument(monDocument.get()));
        ASSERT_TRUE(Attends([&] { return Termine(); }));
        ASSERT_EQ(monControleur->DonneFlux().DonneNombreAffichees(), nombre);

        QTextDocument* document = monFen.textView()->document();
        document->setDocumentMargin(0);
        monFen.textView()->MetsPoliceBase(QStringLiteral("DejaVu Sans"), 12);
        monFen.addText(QString::fromStdU16String(texte), Qt::black, -1);
        monFen.rafraichisTexte(true);
        QTextCursor curseur(document);
        curseur.select(QTextCursor::Document);
        QTextBlockFormat format;
        format.setLineHeight(FenetreLignesEssai::kHauteurLigne, QTextBlockFormat::FixedHeight);
        curseur.mergeBlockFormat(format);
        document->documentLayout()->documentSize();
        monFen.fenetre()->resize(420, 400);
        monFen.fenetre()->show();
        QCoreApplication::processEvents();
        // From the top of the text (adding it scrolls to its end).
        monFen.textView()->DefileA(0);
    }
    CorrecteurRulerView& Regle() { return *monFen.ruler(); }
    Affichage* P(int i) const { return monControleur->DonneFlux().DonneAffichee(i); }
    GestionnaireMarqueurs& G() const { return *monControleur->DonneGestionnaireMarqueurs(); }
    PlageJetons Phrases(int premiere, int derniere) const {
        return {ReferenceJeton::DebutPhrase(P(premiere)), ReferenceJeton::FinPhrase(P(derniere))};
    }
    void Groupe(eTypeMarqueur type, int premiere, int derniere) {
        G().DonneCallbackNouveauGroupe(type)(Phrases(premiere, derniere));
    }
    // The strip as painted now.
    QImage Peins() { return Regle().grab().toImage(); }
    void Souris(QEvent::Type type, double y, Qt::MouseButton bouton = Qt::LeftButton) {
        const QPointF point(8, y);
        const Qt::MouseButtons boutons =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(bouton);
        QMouseEvent evenement(type, point, Regle().mapToGlobal(point),
                              type == QEvent::MouseMove ? Qt::NoButton : bouton, boutons, Qt::NoModifier);
        QApplication::sendEvent(&Regle(), &evenement);
    }
    void Clic(double y) {
        Souris(QEvent::MouseButtonPress, y);
        Souris(QEvent::MouseButtonRelease, y);
    }

    FenetreMenus monFen;
    FenetreLignesEssai* maFenetreLignes = nullptr;
};

const QRgb kFondRegle = qRgb(250, 250, 250);
const QRgb kLigneRegle = qRgb(223, 223, 223);
const QRgb kFondLangue = qRgb(204, 229, 255);

} // namespace

// The strip takes 17 units on the left of the text's viewport, over its whole height.
TEST_F(RegleCorrecteur, LaRegleSeLogeAGaucheDuTexte) {
    Ouvre(3);
    const QRect vue = monFen.textView()->viewport()->geometry();
    EXPECT_EQ(Regle().width(), CorrecteurRulerView::kEpaisseurReservee);
    EXPECT_EQ(Regle().geometry().right() + 1, vue.left());
    EXPECT_EQ(Regle().geometry().top(), vue.top());
    EXPECT_EQ(Regle().height(), vue.height());
}

// A window whose controller has no marker manager (here: none at all) shows the plain strip: its
// light background and its right line, without tooltips.
TEST(RegleSansGestionnaire, LeFondSeul) {
    FenCorrecteurCocoa fenetre;
    fenetre.fenetre()->resize(300, 200);
    fenetre.fenetre()->show();
    QCoreApplication::processEvents();
    const QImage image = fenetre.ruler()->grab().toImage();
    EXPECT_EQ(image.pixel(3, 20), kFondRegle);
    EXPECT_EQ(image.pixel(CorrecteurRulerView::kEpaisseurReservee - 1, 20), kLigneRegle);
    EXPECT_TRUE(fenetre.ruler()->toolTips().empty());
    // A click does nothing without a manager.
    QMouseEvent appui(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(fenetre.ruler(), &appui);
    QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(fenetre.ruler(), &relache);
}

// Each marker gets a strip marker with its kind's image, which leaves the strip with the marker.
TEST_F(RegleCorrecteur, UnMarqueurRetireQuitteLaRegle) {
    Ouvre(6);
    Groupe(kMarqueurFrancais, 1, 2);
    Groupe(kMarqueurDialogue, 4, 5);
    ASSERT_EQ(Regle().markers().size(), 2u);
    for (const RulerMarker* m : Regle().markers()) {
        ASSERT_FALSE(m->image.isNull());
        EXPECT_EQ(std::max(m->image.width(), m->image.height()), CorrecteurRulerView::kCoteImage);
    }
    G().DonneCallbackDetruireGroupe(kMarqueurFrancais)(Phrases(1, 2));
    ASSERT_EQ(Regle().markers().size(), 1u);
    EXPECT_EQ(Regle().markers()[0]->marqueur->DonneType(), kMarqueurDialogue);
}

// A label at document height 500 is drawn at 500 minus the scroll offset, its tooltip rectangle too.
TEST_F(RegleCorrecteur, UneEtiquetteSuitLeDefilement) {
    Ouvre(60);
    Groupe(kMarqueurFrancais, 25, 27);
    for (const int defilement : {300, 450}) {
        SCOPED_TRACE(defilement);
        monFen.textView()->DefileA(defilement);
        ASSERT_EQ(Regle().scrollOffset(), defilement);
        const QImage image = Peins();
        const int y = 500 - defilement;
        ASSERT_EQ(Regle().toolTips().size(), 1u);
        EXPECT_EQ(Regle().toolTips()[0].first, QRect(0, y, CorrecteurRulerView::kEpaisseurReservee - 1, 60));
        EXPECT_EQ(Regle().toolTips()[0].second, QStringLiteral("Passage en français."));
        // The band's colour from its top to its bottom, not above nor below; the right line stays.
        EXPECT_EQ(image.pixel(0, y - 1), kFondRegle);
        EXPECT_EQ(image.pixel(0, y), kFondLangue);
        EXPECT_EQ(image.pixel(0, y + 59), kFondLangue);
        if (y + 60 < image.height()) {
            EXPECT_EQ(image.pixel(0, y + 60), kFondRegle);
        }
        EXPECT_EQ(image.pixel(CorrecteurRulerView::kEpaisseurReservee - 1, y + 30), kLigneRegle);
    }
}

// Over a label, the strip shows its tooltip; elsewhere none.
TEST_F(RegleCorrecteur, LInfobulleDUneEtiquette) {
    Ouvre(8);
    Groupe(kMarqueurAnglais, 1, 3);
    Groupe(kMarqueurDialogue, 5, 6);
    Peins();
    ASSERT_EQ(Regle().toolTips().size(), 1u);
    QHelpEvent aide(QEvent::ToolTip, QPoint(5, 30), Regle().mapToGlobal(QPoint(5, 30)));
    QApplication::sendEvent(&Regle(), &aide);
    EXPECT_TRUE(aide.isAccepted());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Passage en anglais."));
    // Over the dialogue's label (no tooltip) the event is left to others.
    QHelpEvent ailleurs(QEvent::ToolTip, QPoint(5, 110), Regle().mapToGlobal(QPoint(5, 110)));
    QApplication::sendEvent(&Regle(), &ailleurs);
    EXPECT_FALSE(ailleurs.isAccepted());
    QToolTip::hideText();
}

// Press and release select the sentence of that line, labelled or not, with the scroll offset added;
// a press that is dragged selects nothing.
TEST_F(RegleCorrecteur, AppuiEtRelachementSansGlisserSelectionneLaLigne) {
    Ouvre(40);
    Groupe(kMarqueurDialogue, 2, 4);
    Clic(65);
    EXPECT_EQ(monControleur->DonneIndiceCourante(), 3);
    Clic(5);
    EXPECT_EQ(monControleur->DonneIndiceCourante(), 0);

    Souris(QEvent::MouseButtonPress, 125);
    EXPECT_TRUE(Regle().estUnTap());
    Souris(QEvent::MouseMove, 130);
    EXPECT_FALSE(Regle().estUnTap());
    Souris(QEvent::MouseButtonRelease, 130);
    EXPECT_EQ(monControleur->DonneIndiceCourante(), 0);

    monFen.textView()->DefileA(300);
    Clic(5);
    EXPECT_EQ(monControleur->DonneIndiceCourante(), 15);
    int debut = 0, fin = 0;
    monControleur->DonneSelection(debut, fin);
    EXPECT_EQ(debut, P(15)->DonneDebut());
}

// A right click anywhere in the strip shows the menu the window fills for the strip's kind.
TEST_F(RegleCorrecteur, UnClicDroitMontreLeMenuDeLaRegle) {
    Ouvre(3);
    Souris(QEvent::MouseButtonPress, 40, Qt::RightButton);
    EXPECT_EQ(monFen.types, std::vector<int>{FenCorrecteurCocoa::kMenuRegle});
    ASSERT_NE(Regle().menuContextuel(), nullptr);
    EXPECT_EQ(Regle().menuContextuel()->actions().size(), 1);
    EXPECT_TRUE(Regle().menuContextuel()->isVisible());
    Regle().menuContextuel()->hide();
    // A right click is no click on a line.
    EXPECT_EQ(monControleur->DonneIndiceCourante(), 0);
}

// A picture of the text and its strip: a French passage cut by a dialogue, then a passage in another
// language and an English one beginning on one line.
TEST_F(RegleCorrecteur, ImageDeLaRegle) {
    Ouvre(14);
    Groupe(kMarqueurFrancais, 1, 6);
    Groupe(kMarqueurDialogue, 3, 4);
    Groupe(kMarqueurAutreLangue, 8, 9);
    Groupe(kMarqueurAnglais, 8, 10);
    const QImage regle = Peins();
    EXPECT_EQ(regle.pixel(0, 25), kFondLangue);
    EXPECT_EQ(regle.pixel(0, 65), qRgb(232, 242, 225));
    const QString chemin = DossierImages() + QStringLiteral("/regle_marqueurs.png");
    EXPECT_TRUE(monFen.textView()->grab().save(chemin)) << chemin.toStdString();
}
