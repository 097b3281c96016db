/*
 * Drives the picture screen as a user would, with made-up mouse and key events, and checks what it
 * selects, draws and reports to its delegate. The fixtures show a real widget and call grab() to
 * force a paint, because the tests read the hit regions and the bubble that go with the painted
 * state. One fixture uses the shipped data, another a small index whose labels overlap, and a
 * third adds the word-selecting definition field. Sound and dictionary openings are replaced by
 * recorders, so a test can count them.
 */
#include "CelluleSelectionMot.h"
#include "DonneesLivreesEssai.h"
#include "EcranVisuel.h"

#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/Lexivor.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTextCursor>

#include <gtest/gtest.h>

using namespace visuel;

namespace {

// Sends one mouse event straight to the widget. Delivery is synchronous, so the caller can check
// the effect on its next line. The point is in the target's own coordinates.
void Envoie(QWidget* cible, QEvent::Type type, QPointF point, Qt::MouseButton bouton = Qt::LeftButton,
            Qt::KeyboardModifiers modificateurs = {}, unsigned long horodatage = 0) {
    // Qt separates the button that caused the event from the buttons held down. A press has its
    // button in both, a release has none held any more, and a move has no cause but may have one
    // held. So a move with the default button is a drag, and one with Qt::NoButton a hover.
    const Qt::MouseButtons boutons = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                         ? (type == QEvent::MouseMove ? Qt::MouseButtons(bouton) : Qt::NoButton)
                                         : Qt::MouseButtons(bouton);
    QMouseEvent evenement(type, point, cible->mapToGlobal(point), type == QEvent::MouseMove ? Qt::NoButton : bouton,
                          boutons, modificateurs);
    // The timestamp is set by hand so that a test can place clicks in time without waiting.
    evenement.setTimestamp(horodatage);
    QApplication::sendEvent(cible, &evenement);
}

QPointF Centre(const RectangleVisuel& r) { return {r.x + r.largeur / 2, r.y + r.hauteur / 2}; }

// Records the two selection callbacks apart: changements counts the one that passes the screen,
// textes keeps the words of the one that passes a text, in order of arrival.
struct DelegueEnregistreur : IEcranVisuelDelegue {
    void ecranVisuelDidChangeSelection(EcranVisuel*) override { ++changements; }
    void ecranVisuelDidChangeSelection(const UniChaine& texte) override { textes.push_back(VersQString(texte)); }
    void afficherVueVignettes(EcranVisuel*) override { ++vignettes; }
    int changements = 0, vignettes = 0;
    std::vector<QString> textes;
};

// Records what the screen asks to play; each playing takes 500 ms of the screen's clock.
struct LecteurEnregistreur : LecteurOgg {
    // The counter and the clock are references to the test's own variables, so what one playing
    // adds is still there for the next reader.
    LecteurEnregistreur(std::shared_ptr<sdd::TamponMemoire> t, int& lectures, double& horloge)
        : LecteurOgg(std::move(t)), mesLectures(lectures), monHorloge(horloge) {}
    // Makes no sound; moving the clock forward stands for the time that a blocking playback would
    // take.
    void JoueSurSortieParDefaut() override {
        ++mesLectures;
        monHorloge += 500;
    }
    int& mesLectures;
    double& monHorloge;
};

// A 700 by 500 screen showing the shipped picture, already painted once, with a recording
// delegate.
class EcranVisuelEssai : public testing::Test {
protected:
    // The order counts: size, delegate and picture are in place before the first paint, and the
    // closing grab() runs that paint so that the regions exist when a test starts.
    // DonneesLivrees() throws if the data can't be loaded, which fails the test here.
    void SetUp() override {
        QDir().mkpath(ESSAIS_ECRAN_VISUEL);
        ecran = std::make_unique<EcranVisuel>(&DonneesLivrees());
        ecran->resize(700, 500);
        ecran->setDelegate(&delegue);
        ecran->afficherEcran({1, 0}, 0);
        ecran->show();
        ecran->grab();
    }
    // Also paints the screen, so a capture refreshes the regions. The folder macro must expand to
    // a string literal, as it is joined to the text beside it.
    void Capture(const char* nom) {
        EXPECT_TRUE(ecran->grab().save(QStringLiteral(ESSAIS_ECRAN_VISUEL "/%1.png").arg(QString::fromUtf8(nom))));
    }
    // The first hit region of a label other than `sauf`.
    EcranVisuel::ZoneSensible PremiereZone(std::uint32_t sauf = 0) {
        for (const auto& z : ecran->DonneZonesSensibles())
            if (z.idEtiquette != sauf)
                return z;
        // Throwing fails the test at once instead of letting it click on an empty region.
        throw std::runtime_error("aucune zone");
    }

    // Declared before the screen, so destroyed after it: the screen never outlives the delegate it
    // was given.
    DelegueEnregistreur delegue;
    std::unique_ptr<EcranVisuel> ecran;
};

} // namespace

// Goes through modes 2, 0 and 1, then back to 2 with a selection. Each change is followed by
// grab() before the regions are read, since they are checked as of the last paint.
TEST_F(EcranVisuelEssai, CapturesDesTroisModesEtDeLaBulle) {
    ASSERT_EQ(ecran->ecranAffichay(), 1001u);
    ASSERT_FALSE(ecran->DonneZonesSensibles().empty());
    Capture("ecran-mode-2");
    ecran->setModeAffichage(0);
    ecran->grab();
    // Mode 0 leaves nothing to click on.
    EXPECT_TRUE(ecran->DonneZonesSensibles().empty());
    Capture("ecran-mode-0");
    ecran->setModeAffichage(1);
    ecran->grab();
    const EcranVisuel::ZoneSensible point = PremiereZone();
    // No button is held, so this is a hover. It must mark the label at once, while the extra
    // region comes with the next paint.
    Envoie(ecran.get(), QEvent::MouseMove, Centre(point.rect), Qt::NoButton);
    EXPECT_EQ(ecran->DonneSourisSurPoint(), point.idEtiquette);
    ecran->grab();
    // The revealed label adds its text's region.
    int zones = 0;
    for (const auto& z : ecran->DonneZonesSensibles())
        zones += z.idEtiquette == point.idEtiquette;
    EXPECT_GE(zones, 2);
    Capture("ecran-mode-1-etiquette-revelee");
    ecran->setModeAffichage(2);
    // Label 1002 has a name, a definition and a sound in the shipped data, so the name field and
    // the speaker button must both appear.
    ecran->setEtiquetteSelectionnee(1002);
    ecran->grab();
    EXPECT_GT(ecran->DonneBulleSelection().largeur, 0);
    EXPECT_TRUE(ecran->DonneChampNom()->isVisible());
    EXPECT_EQ(ecran->DonneChampNom()->toPlainText(), QStringLiteral("roue avant"));
    EXPECT_TRUE(ecran->DonneBoutonHautParleur()->isVisible());
    Capture("ecran-bulle");
}

// The picture keeps its proportions r while the view changes shape. It starts at (1, 1), and a
// view 201 wide leaves it 200, so its height there must be 200 / r.
TEST_F(EcranVisuelEssai, ImagePlusLargeOuPlusHauteQueLaVue) {
    const RectangleVisuel large = ecran->donneImageRect();
    const double r = large.largeur / large.hauteur;
    ecran->resize(201, 500); // narrower than the picture's proportions: the width fills
    EXPECT_EQ(ecran->donneImageRect().largeur, 200);
    EXPECT_NEAR(ecran->donneImageRect().hauteur, 200 / r, 1e-9);
    ecran->resize(2000, 300); // wider: the height fills
    EXPECT_EQ(ecran->donneImageRect().hauteur, 300);
    EXPECT_EQ(ecran->donneImageRect().x, 1);
    EXPECT_EQ(ecran->donneImageRect().y, 1);
}

// Follows one selection from its start to its end: a press on a region selects its label and
// reports its title once, then a press on nothing clears it.
TEST_F(EcranVisuelEssai, CliquerDansLeVideDeselectionneEtLeDoubleClicRevientAuxVignettes) {
    const EcranVisuel::ZoneSensible zone = PremiereZone();
    Envoie(ecran.get(), QEvent::MouseButtonPress, Centre(zone.rect));
    EXPECT_EQ(ecran->etiquetteSelectionnee(), zone.idEtiquette);
    ASSERT_EQ(delegue.textes.size(), 1u);
    EXPECT_EQ(delegue.textes[0], VersQString(*DonneesLivrees().DonneTitreEcran(zone.idEtiquette)));
    ecran->grab();
    // Near the top right corner of the 700-wide view, where this picture must have no region for
    // the test to hold.
    const QPointF vide(695, 5);
    Envoie(ecran.get(), QEvent::MouseButtonPress, vide);
    EXPECT_EQ(ecran->etiquetteSelectionnee(), 0u);
    // Checked without a new paint: the bubble's rectangle is emptied by the click itself.
    EXPECT_EQ(ecran->DonneBulleSelection(), RectangleVisuel{});
    // A single press must not leave the screen; the double click below does.
    EXPECT_EQ(delegue.vignettes, 0);
    Envoie(ecran.get(), QEvent::MouseButtonDblClick, vide);
    EXPECT_EQ(delegue.vignettes, 1);
}

// The bubble lies above the labels, so a press inside it must neither move nor clear the
// selection.
TEST_F(EcranVisuelEssai, UnClicDansLaBulleNeChangeRien) {
    ecran->setEtiquetteSelectionnee(1002);
    ecran->grab();
    const RectangleVisuel bulle = ecran->DonneBulleSelection();
    // Even over another label's region that the bubble covers.
    QPointF dedans(bulle.x + 2, bulle.y + bulle.hauteur - 2);
    // Starts from a point 2 inside the bubble's lower left corner, and moves to the centre of
    // another label's region if the bubble covers one, which is the harder case.
    for (const auto& z : ecran->DonneZonesSensibles())
        if (z.idEtiquette != 1002 && RectangleContient(bulle, {Centre(z.rect).x(), Centre(z.rect).y()}))
            dedans = Centre(z.rect);
    // Counted after the selection made above, so that just the click is measured.
    const int avant = delegue.changements;
    Envoie(ecran.get(), QEvent::MouseButtonPress, dedans);
    EXPECT_EQ(ecran->etiquetteSelectionnee(), 1002u);
    EXPECT_EQ(delegue.changements, avant);
}

// Mode 2 is set again at the top of each round, because the round before may have left a mode that
// drops selections.
TEST_F(EcranVisuelEssai, LesModesZeroEtUnEffacentLaSelectionDeuxLaGarde) {
    for (const auto& [mode, garde] : {std::pair{2, true}, std::pair{1, false}, std::pair{0, false}}) {
        ecran->setModeAffichage(2);
        ecran->setEtiquetteSelectionnee(1002);
        ecran->setModeAffichage(mode);
        EXPECT_EQ(ecran->etiquetteSelectionnee(), garde ? 1002u : 0u) << mode;
    }
}

// Playing blocks the screen for 500 ms, and clicks made meanwhile arrive afterwards with their old
// timestamps. Those at 1100 and 1200 fall within the 500 ms that follow the click at 1000 and must
// be dropped; the one at 1600 comes after them and plays again.
TEST_F(EcranVisuelEssai, TroisClicsRapidesSurLeHautParleurNeJouentQuUneFois) {
    int lectures = 0;
    double horloge = 0;
    // The screen reads this variable instead of real time, so it advances when the recorder plays
    // and at no other moment.
    ecran->MetsHorloge([&] { return horloge; });
    ecran->MetsFabriqueLecteur([&](std::shared_ptr<sdd::TamponMemoire> t) {
        // The label must have a sound in the data, or the count below would prove nothing.
        EXPECT_NE(t, nullptr);
        return new LecteurEnregistreur(std::move(t), lectures, horloge);
    });
    ecran->setEtiquetteSelectionnee(1002);
    ecran->grab();
    QWidget* bouton = ecran->DonneBoutonHautParleur();
    ASSERT_TRUE(bouton->isVisible());
    const QPointF centre(bouton->width() / 2.0, bouton->height() / 2.0);
    // The two later clicks were queued while the first sound played (500 ms).
    for (unsigned long t : {1000ul, 1100ul, 1200ul}) {
        Envoie(bouton, QEvent::MouseButtonPress, centre, Qt::LeftButton, {}, t);
        Envoie(bouton, QEvent::MouseButtonRelease, centre, Qt::LeftButton, {}, t + 10);
    }
    EXPECT_EQ(lectures, 1);
    Envoie(bouton, QEvent::MouseButtonPress, centre, Qt::LeftButton, {}, 1600);
    Envoie(bouton, QEvent::MouseButtonRelease, centre, Qt::LeftButton, {}, 1610);
    EXPECT_EQ(lectures, 2);
}

// ---------------------------------------------------------------- a screen made for overlaps

namespace {

// Labels 2 and 3 share the anchor (0.5, 0.5) but put their texts at different heights, so their
// points coincide exactly. Label 4 is a bracket whose back is vertical, at x 0.2 from y 0.1 to
// 0.3, well away from them.
const char kIndexChevauchant[] = R"({
 "format": "quillane-illustrations", "version": 1,
 "entrees": [{"numero": 1, "nom": "Écran"}, {"numero": 2, "nom": "premier"}, {"numero": 3, "nom": "second"},
             {"numero": 4, "nom": "accolade"}],
 "sons": [],
 "ecrans": [{"ecran": [1, 0], "etiquette": 1, "image": "ecrans/bicyclette.svg", "sousImages": [],
   "illustrations": [{"numero": 11, "cadre": [0, 0, 10000, 10000],
     "points": [{"etiquette": 2, "ancre": [0.5, 0.5], "place": [0.6, 0.3, 1]},
                {"etiquette": 3, "ancre": [0.5, 0.5], "place": [0.6, 0.6, 1]}],
     "liens": [], "etiquettes": [],
     "crochets": [{"etiquette": 4, "genre": 1, "ancre": [[0.1, 0.1], [0.2, 0.1], [0.2, 0.3], [0.1, 0.3]],
                   "place": [0.25, 0.2, 1]}]}]}],
 "illustrations": [], "mots": []
})";

} // namespace

// The same kind of screen on the index above, in mode 1, where a label's text shows on hover.
class EcranChevauchant : public testing::Test {
protected:
    void SetUp() override {
        lexivor::MetsDossiersDonnees({});
        // The index comes from the string, but the folder is that of the shipped data, which holds
        // the picture it names.
        donnees = DonneesVisuelFormatQuillane::ChargeTexte(kIndexChevauchant, DonneesLivrees().DonneDossier());
        ecran = std::make_unique<EcranVisuel>(donnees.get());
        ecran->resize(600, 500);
        ecran->setDelegate(&delegue);
        ecran->afficherEcran({1, 0}, 0);
        ecran->setModeAffichage(1);
        ecran->show();
        ecran->grab();
    }
    // Declared first, so destroyed last: the screen works on a bare pointer to this data.
    std::unique_ptr<DonneesVisuelFormatQuillane> donnees;
    DelegueEnregistreur delegue;
    std::unique_ptr<EcranVisuel> ecran;
};

// Two regions with the same rectangle give different winners: the hover goes to label 3, drawn
// last, and the click to label 2, drawn first. So a click may select another label than the one
// just revealed, and a change in the order of the regions would change both results.
TEST_F(EcranChevauchant, LePremierDessineGagneLeClicLeDernierLeSurvol) {
    const auto& zones = ecran->DonneZonesSensibles();
    ASSERT_GE(zones.size(), 2u);
    ASSERT_EQ(zones[0].rect, zones[1].rect);
    const QPointF point = Centre(zones[0].rect);
    Envoie(ecran.get(), QEvent::MouseMove, point, Qt::NoButton);
    EXPECT_EQ(ecran->DonneSourisSurPoint(), 3u);
    Envoie(ecran.get(), QEvent::MouseButtonPress, point);
    EXPECT_EQ(ecran->etiquetteSelectionnee(), 2u);
}

// A hovered bracket puts its own rectangle in the list twice. The click must still stop at one
// match, so its name is reported a single time.
TEST_F(EcranChevauchant, UnCrochetSurvoleSInscritDeuxFoisEtSeSelectionneUneFois) {
    RectangleVisuel crochet;
    // Read before the hover, to have the rectangle that the later count compares with.
    for (const auto& z : ecran->DonneZonesSensibles())
        if (z.idEtiquette == 4)
            crochet = z.rect;
    // Guards against a bracket that was never found, which would leave an empty rectangle.
    ASSERT_GT(crochet.hauteur, 0);
    const QPointF point(crochet.x + crochet.largeur / 2, crochet.y + crochet.hauteur / 2);
    Envoie(ecran.get(), QEvent::MouseMove, point, Qt::NoButton);
    ASSERT_EQ(ecran->DonneSourisSurPoint(), 4u);
    ecran->grab();
    int fois = 0;
    for (const auto& z : ecran->DonneZonesSensibles())
        fois += z.idEtiquette == 4 && z.rect == crochet;
    EXPECT_EQ(fois, 2);
    Envoie(ecran.get(), QEvent::MouseButtonPress, point);
    EXPECT_EQ(ecran->etiquetteSelectionnee(), 4u);
    EXPECT_EQ(delegue.textes, std::vector<QString>{QStringLiteral("accolade")});
}

// ---------------------------------------------------------------- the word-selecting fields

class ChampSelectionMot : public EcranVisuelEssai {
protected:
    // Runs the base set-up first, then selects label 1002 and paints so that its definition field
    // is visible. The texts reported by that selection are cleared at the end, so the tests see
    // just what comes from the field.
    void SetUp() override {
        EcranVisuelEssai::SetUp();
        // The observer belongs to the class, not to one field, and it captures this fixture.
        CelluleSelectionMot::MetsObservateurOuverture(
            [this](int ouvrage, const UniChaine& mot) { ouvertures.emplace_back(ouvrage, VersQString(mot)); });
        ecran->setEtiquetteSelectionnee(1002);
        ecran->grab();
        champ = ecran->DonneChampDefinition();
        ASSERT_TRUE(champ->isVisible());
        delegue.textes.clear();
    }
    // Without this, the class would keep a function that points to a destroyed fixture.
    void TearDown() override { CelluleSelectionMot::MetsObservateurOuverture(nullptr); }
    // Where the character at `position` of the text is drawn, in the viewport.
    QPointF Lieu(int position) {
        QTextCursor c(champ->document());
        c.setPosition(position);
        // The caret's rectangle stands at the left edge of the character; 2 pixels more fall
        // inside it.
        return QRectF(champ->cursorRect(c)).center() + QPointF(2, 0);
    }
    // Gives -1 when the word is absent, so the words asked for must be in the definition shown.
    int Debut(const QString& mot) { return static_cast<int>(champ->toPlainText().indexOf(mot)); }

    CelluleSelectionMot* champ = nullptr;
    std::vector<std::pair<int, QString>> ouvertures;
};

TEST_F(ChampSelectionMot, UnClicRapporteLeMotEntier) {
    // "Roue placée à l'avant, que le guidon oriente pour diriger la bicyclette."
    QWidget* vue = champ->viewport();
    // Text fields get their mouse events through the viewport, so these go there and not to the
    // field. The point is two letters into the word, yet the whole word must come back.
    Envoie(vue, QEvent::MouseButtonPress, Lieu(Debut("guidon") + 2));
    Envoie(vue, QEvent::MouseButtonRelease, Lieu(Debut("guidon") + 2));
    EXPECT_EQ(delegue.textes, std::vector<QString>{QStringLiteral("guidon")});
    EXPECT_TRUE(ouvertures.empty());
}

TEST_F(ChampSelectionMot, UnClicSurLEspaceNeRapporteRien) {
    champ->setPlainText(QStringLiteral("mot      \n\n      autre"));
    QWidget* vue = champ->viewport();
    // One line height below the first line, which is the empty middle line, and close to the right
    // edge: no word lies under it.
    const QPointF blanc(champ->viewport()->width() - 2, Lieu(0).y() + QFontMetricsF(champ->font()).height());
    Envoie(vue, QEvent::MouseButtonPress, blanc);
    Envoie(vue, QEvent::MouseButtonRelease, blanc);
    EXPECT_TRUE(delegue.textes.empty());
}

// The drag covers "don or", from inside one word to inside the next, and must grow at both ends to
// "guidon oriente". The move keeps the default left button held, which makes it a drag.
TEST_F(ChampSelectionMot, UnGlisserRapporteLesMotsEntiers) {
    QWidget* vue = champ->viewport();
    Envoie(vue, QEvent::MouseButtonPress, Lieu(Debut("guidon") + 3));
    Envoie(vue, QEvent::MouseMove, Lieu(Debut("oriente") + 2));
    Envoie(vue, QEvent::MouseButtonRelease, Lieu(Debut("oriente") + 2));
    EXPECT_EQ(delegue.textes, std::vector<QString>{QStringLiteral("guidon oriente")});
}

// Plain double clicks open work 17, those with Alt work 0.
TEST_F(ChampSelectionMot, DoubleClicOuvreLesDictionnairesEtAltLOuvrageZero) {
    QWidget* vue = champ->viewport();
    const QPointF lieu = Lieu(Debut("guidon") + 1);
    for (const auto& [modificateur, ouvrage] : {std::pair{Qt::NoModifier, 17}, std::pair{Qt::AltModifier, 0}}) {
        ouvertures.clear();
        // Qt's usual sequence for a double click: the first press and release come as a simple
        // click. A size of 1 afterwards shows that this first click opened nothing.
        Envoie(vue, QEvent::MouseButtonPress, lieu, Qt::LeftButton, modificateur);
        Envoie(vue, QEvent::MouseButtonRelease, lieu, Qt::LeftButton, modificateur);
        Envoie(vue, QEvent::MouseButtonDblClick, lieu, Qt::LeftButton, modificateur);
        Envoie(vue, QEvent::MouseButtonRelease, lieu, Qt::LeftButton, modificateur);
        ASSERT_EQ(ouvertures.size(), 1u);
        EXPECT_EQ(ouvertures[0], (std::pair{ouvrage, QStringLiteral("guidon")}));
    }
}

TEST_F(ChampSelectionMot, LaFrappeEtLesFlechesNeChangentRien) {
    const QString avant = champ->toPlainText();
    Envoie(champ->viewport(), QEvent::MouseButtonPress, Lieu(Debut("guidon") + 1));
    Envoie(champ->viewport(), QEvent::MouseButtonRelease, Lieu(Debut("guidon") + 1));
    // A copy of the field's cursor, so it stays put if a key moves the real one.
    const QTextCursor selection = champ->textCursor();
    for (int touche : {Qt::Key_A, Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Backspace}) {
        // Just the letter key carries text, as on a keyboard. Keys go to the field itself, unlike
        // the mouse events.
        QKeyEvent frappe(QEvent::KeyPress, touche, Qt::NoModifier, touche == Qt::Key_A ? QStringLiteral("a") : QString());
        QApplication::sendEvent(champ, &frappe);
    }
    EXPECT_EQ(champ->toPlainText(), avant);
    EXPECT_EQ(champ->textCursor().selectionStart(), selection.selectionStart());
    EXPECT_EQ(champ->textCursor().selectionEnd(), selection.selectionEnd());
}
