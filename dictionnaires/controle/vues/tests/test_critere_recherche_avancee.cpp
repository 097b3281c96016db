// The criterion rows of the advanced search: the layout arithmetic alone; then rows of the catalogue's
// real kinds in a window: what a keystroke, a chosen proposal, an operator, the slider, the number
// field and the jokers announce and write into the shared criterion; restored criteria shown as they
// are and never rewritten; a row outside a window silent; the proposal receiver of the library
// controller cleared with the row that last asked; the observers of the page view, which outlive
// it. The picture of three rows goes to the build folder.

#include "BibliothequeSysteme.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/CtrlMotInconnu.h"
#include "dictionnaires/controle/CtrlRecherche.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/controle/vues/CompagnonsCritere.h"
#include "dictionnaires/controle/vues/DispositionCritere.h"
#include "dictionnaires/controle/vues/ObservateursRechercheAvancee.h"
#include "dictionnaires/controle/vues/RechercheAvanceeCritereView.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/DescriptionCritere.h"
#include "recherche/FenProposition.h"
#include "vitrane/StepperReglage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace essai_critere_recherche {

using P = CritereSimpleRechercheAvancee;
using V = ValeurRechercheAvancee;
namespace dc = disposition_critere;

// ---- The layout arithmetic

struct CasDisposition {
    // Printed by SCOPED_TRACE, so a failing comparison names its case.
    const char* nom;
    // In order from left to right: the logical operator label, the criterion label, then the other
    // controls. The flag after a size marks a stepper, which the layout keeps closer to the
    // element before it.
    std::vector<dc::Element> elements;
    // Size of the delete button. With none, the disposition must hold no frame for it either, as
    // in the first case.
    std::optional<dc::Taille> bouton;
    double largeur;
    std::vector<dc::Cadre> attendus;
    // The frame hangs on the row's width and not on the elements: 400 - 18 - 8 = 374 in the second
    // case, 200 - 18 - 8 = 174 in the third.
    std::optional<dc::Cadre> boutonAttendu;
};

// In the three cases the first label is centred on x = 17.5 whatever its width: 17 wide starts at
// 9, 21 wide at 7, and an empty one sits at 17.5 itself. The third element starts 8 points after
// the criterion label, 31 + 60 + 8 = 99, but a stepper comes 4 points after its field, 79 + 80 + 4
// = 163.
TEST(DispositionCritere, PlaceChaqueControleSelonSonRang) {
    const std::vector<CasDisposition> cas = {
        // "ET" centred in the 31 points left of the label; the label at 31; then 8 points apart.
        {"etiquette, critère, opérateur",
         {{{17, 15}}, {{60, 15}}, {{90, 22}}},
         std::nullopt,
         300,
         {{9, 5, 17, 15}, {31, 5, 60, 15}, {99, 2, 90, 22}},
         std::nullopt},
        // The stepper keeps to its number field; an odd gap rounds to the nearest point.
        {"champ nombre et stepper",
         {{{0, 15}}, {{40, 15}}, {{80, 19}}, {{20, 20}, true}},
         dc::Taille{18, 18},
         400,
         {{17.5, 5, 0, 15}, {31, 5, 40, 15}, {79, 3, 80, 19}, {163, 3, 20, 20}},
         dc::Cadre{374, 4, 18, 18}},
        // One element: only the centred label.
        {"seule l'étiquette", {{{21, 15}}}, dc::Taille{18, 18}, 200, {{7, 5, 21, 15}}, dc::Cadre{174, 4, 18, 18}},
    };
    // The row height is 25 in each case, so y is half of what the control leaves, a half point
    // going up: 15 high gives 5, 22 gives 1.5 and so 2, 20 gives 2.5 and so 3, 18 gives 3.5 and so
    // 4.
    for (const CasDisposition& c : cas) {
        SCOPED_TRACE(c.nom);
        const dc::Disposition d = dc::DisposeRangee(c.elements, c.bouton, c.largeur, 25);
        // Frames are compared without tolerance. That works because the expected numbers are whole
        // or halves, which a double holds exactly.
        EXPECT_EQ(d.cadres, c.attendus);
        EXPECT_EQ(d.boutonSupprimer, c.boutonAttendu);
    }
}

// The row is first laid out at 100 points, too narrow for its controls, to show that the minimum
// comes from the right edge of the last element and not from the width asked for.
TEST(DispositionCritere, LaLargeurMinimaleLaissePlaceAuBoutonSupprimer) {
    const dc::Disposition d = dc::DisposeRangee({{{17, 15}}, {{60, 15}}, {{90, 22}}}, dc::Taille{18, 18}, 100, 25);
    // Right edge 189, then 8, the button, 8.
    EXPECT_EQ(dc::LargeurMinimale(d), 223);
    const dc::Disposition large = dc::DisposeRangee({{{17, 15}}, {{60, 15}}, {{90, 22}}}, dc::Taille{18, 18}, 223, 25);
    // At exactly the minimum width the button starts at 223 - 18 - 8 = 197, which is the last
    // element's right edge, 189, plus 8. One point less and the gap would be too small.
    EXPECT_GE(large.boutonSupprimer->x, large.cadres.back().Droite() + dc::kEcart);
}

// ---- Rows

// What the rows announced: the row and its delay.
struct Annonce {
    // Kept to be compared with the expected row, not to be followed: the row may be deleted while
    // its announcement stays in the list.
    RechercheAvanceeCritereView* rangee;
    std::optional<double> delai;
};

// An unknown identifier throws instead of giving a null description to dereference, so the test
// that asked for it fails with a message and the other tests still run. The description is
// borrowed from the catalogue and is not freed here.
const DescriptionCritere& Description(const UniChaine& ident) {
    const DescriptionCritere* description = PreteDescriptionsCritere(ident);
    if (!description)
        throw std::runtime_error("critère inconnu");
    return *description;
}

// Builds the criterion a row is to restore. The caller can keep the pointer and look through it at
// what the row does to the shared object.
std::shared_ptr<P> Critere(const UniChaine& ident, P::TableParametres parametres) {
    return std::make_shared<P>(ident, std::move(parametres));
}

// Base of the tests that need no library controller. Rows are children of one window, which owns
// them, and their announcements gather in mesAnnonces in the order they were emitted.
class RangeesCritere : public ::testing::Test {
protected:
    void SetUp() override {
        // Labels and tooltips are compared with translated texts, so the language is set before a
        // row is built.
        _InitLocale(kFrancais);
        maFenetre = std::make_unique<QWidget>();
        maFenetre->resize(520, 200);
    }
    // The window goes here, with its rows, while mesAnnonces still exists. Left to the members'
    // destruction, the list would go first, as it is declared last, and the rows would outlive the
    // list their connections write to.
    void TearDown() override { maFenetre.reset(); }

    // A row of the window, whose announcements are noted; `bibliotheque` may be null.
    RechercheAvanceeCritereView* Rangee(const UniChaine& ident, std::shared_ptr<P> restaure = nullptr,
                                        CtrlBibliothequeImpl* bibliotheque = nullptr, QWidget* parent = nullptr) {
        // Built with 1 as logical operator, so the row starts with "ET". With no restored
        // criterion the row makes a new one from the description.
        auto* rangee = new RechercheAvanceeCritereView(Description(ident), true, 1, std::move(restaure), bibliotheque,
                                                       parent ? parent : maFenetre.get());
        // The window has no layout in most of these tests, so the row would not get a usable size
        // by itself.
        rangee->resize(480, RechercheAvanceeCritereView::kHauteur);
        // Connected once the row is built: the list holds what the row announces after its
        // construction.
        Note(rangee);
        return rangee;
    }
    void Note(RechercheAvanceeCritereView* rangee) {
        // The row is also the context object of the connection, which therefore ends with it. The
        // lambda writes into the fixture, so the fixture must outlive the row.
        QObject::connect(rangee, &RechercheAvanceeCritereView::criteresRechercheDidChange, rangee,
                         [this](RechercheAvanceeCritereView* r, std::optional<double> delai) {
                             mesAnnonces.push_back({r, delai});
                         });
    }
    static const V& Attendu(const RechercheAvanceeCritereView& rangee) {
        // The cast is unchecked and holds because these rows are built on simple criteria. The
        // value is read from the shared criterion, not from the row's working copy, so it shows
        // what the page would see. The row must stay alive while the reference is used.
        return std::static_pointer_cast<P>(rangee.donneCritere())->DonneParametre(P::kParametreResultatAttendu);
    }
    // An announcement without any delay becomes -1, which no test expects as a delay, so it cannot
    // pass for the immediate 0.0.
    std::vector<double> Delais() const {
        std::vector<double> delais;
        for (const Annonce& a : mesAnnonces)
            delais.push_back(a.delai.value_or(-1));
        return delais;
    }

    std::unique_ptr<QWidget> maFenetre;
    std::vector<Annonce> mesAnnonces;
};

// The window is never shown here, yet the row announces: having the window as parent is enough, it
// need not be visible.
TEST_F(RangeesCritere, ChaqueFrappeDUnTexteAnnonceUneSeconde) {
    RechercheAvanceeCritereView* rangee = Rangee(lexivor::kCritereMot);
    ASSERT_TRUE(rangee->champSaisie());
    // Each of the three keys leaves a different text, "r", "re", "re*", so none of them is dropped
    // as an edit that changes nothing, and three delayed announcements follow.
    QTest::keyClicks(rangee->champSaisie(), "re*");

    EXPECT_EQ(Delais(), (std::vector<double>{1.0, 1.0, 1.0}));
    for (const Annonce& a : mesAnnonces)
        EXPECT_EQ(a.rangee, rangee);
    // The page's criteria group shares the criterion the row wrote.
    EXPECT_EQ(Attendu(*rangee), V(UniChaine(u"re*")));
    EXPECT_TRUE(rangee->donneCritere()->EstValide());
}

// For a criterion on a dictionary word, typed text is only a request for proposals. The criterion
// must stay empty until a proposal is chosen, since the text alone does not say which word is
// meant.
TEST_F(RangeesCritere, UnMotNAnnonceRienAvantLaPropositionChoisie) {
    RechercheAvanceeCritereView* rangee = Rangee(lexivor::kCritereSynonyme);
    ASSERT_TRUE(rangee->champSaisie());
    ASSERT_TRUE(rangee->fenProposition());
    // The popup must be told to insist on a selection, otherwise free text could be left in the
    // field as if it were a value.
    EXPECT_TRUE(rangee->fenProposition()->onForceSelection());
    QTest::keyClicks(rangee->champSaisie(), "mais");
    EXPECT_TRUE(mesAnnonces.empty());
    EXPECT_TRUE(Attendu(*rangee).EstVide());

    // The popup hands the choice to its delegate, the row.
    RangeeProposition choix;
    // The record is read again at the end of the test through this raw pointer, while choix still
    // holds the proposal built on it.
    auto* mot = new InterfaceAnalex_MotResultat(kFrancais, UniChaine(u"maison"), UniChaine(u"maison"), UniChaine(u"nom"),
                                                4242, InterfaceAnalex_MotResultat::kMotCorrect);
    choix.proposition = std::make_shared<CtrlBibliotheque::MotResultat>(mot);
    choix.proposition->monMot = UniChaine(u"maison");
    rangee->fenProposition()->completeChampAvecProposition(choix);

    // A single announcement, without waiting: the text the popup puts into the field must not
    // count as an edit of its own beside the choice.
    EXPECT_EQ(Delais(), (std::vector<double>{0.0}));
    EXPECT_EQ(rangee->champSaisie()->text(), QStringLiteral("maison"));
    // The criterion receives the whole word record, not just the text "maison" that the field
    // shows. The type checked next tells such a word from a plain text.
    EXPECT_EQ(Attendu(*rangee), V::DepuisMotResultat(*mot));
    EXPECT_EQ(Attendu(*rangee).DonneType(), V::kMot);
}

// A stored criterion and what the row must show of it. The cases mix readable and unreadable
// parts, as operator and value are read independently: a number of 400 empties the field while
// "egal" stays selected.
struct CasRestaure {
    const char* nom;
    UniChaine ident;
    P::TableParametres parametres;
    QString operateurAffiche; // data of the operator shown; empty: none selected
    QString valeurAffichee;   // the value field's text, or the value pop-up's data
};

TEST_F(RangeesCritere, UnCritereRestaureSAfficheTelQuelEtNeLanceRien) {
    const std::vector<CasRestaure> cas = {
        {"texte lisible", lexivor::kCritereMot,
         {{P::kParametreOperateur, V(UniChaine(u"commencePar"))}, {P::kParametreResultatAttendu, V(UniChaine(u"chev"))}},
         "commencePar", "chev"},
        {"sans opérateur", lexivor::kCritereMot, {{P::kParametreResultatAttendu, V(UniChaine(u"chev"))}}, "", "chev"},
        {"opérateur et nombre illisibles", lexivor::kCritereNombreLettres,
         {{P::kParametreOperateur, V(UniChaine(u"bidule"))}, {P::kParametreResultatAttendu, V(UniChaine(u"douze"))}},
         "", ""},
        {"nombre hors bornes", lexivor::kCritereNombreLettres,
         {{P::kParametreOperateur, V(UniChaine(u"egal"))}, {P::kParametreResultatAttendu, V(400)}}, "egal", ""},
        {"nombre lisible", lexivor::kCritereNombreLettres,
         {{P::kParametreOperateur, V(UniChaine(u"superieurA"))}, {P::kParametreResultatAttendu, V(7)}}, "superieurA", "7"},
        {"énumération lisible", lexivor::kCritereCategorie,
         {{P::kParametreOperateur, V(UniChaine(u"nEstPas"))}, {P::kParametreResultatAttendu, V(UniChaine(u"verbe"))}},
         "nEstPas", "verbe"},
        {"énumération inconnue", lexivor::kCritereCategorie,
         {{P::kParametreOperateur, V(7)}, {P::kParametreResultatAttendu, V(UniChaine(u"legume"))}}, "", ""},
        {"mot sans sa forme", lexivor::kCritereSynonyme, {{P::kParametreResultatAttendu, V(UniChaine(u"texte"))}}, "", ""},
    };
    maFenetre->show();
    for (const CasRestaure& c : cas) {
        SCOPED_TRACE(c.nom);
        // An announcement of the previous case would otherwise be blamed on this one.
        mesAnnonces.clear();
        auto critere = Critere(c.ident, c.parametres);
        // A real copy is needed: the row shares critere itself, so a second pointer to it would
        // follow a rewriting and the final comparison would prove nothing.
        const CritereRechercheAvancee::Pointeur avant = critere->Copie();
        RechercheAvanceeCritereView* rangee = Rangee(c.ident, critere);

        // Same object, not an equal one. The page holds the restored criterion and has to see
        // later edits through its own pointer.
        EXPECT_EQ(rangee->donneCritere().get(), critere.get());
        if (QComboBox* operateurs = rangee->boutonOperateurs()) {
            // An index of -1 means that no entry is selected, which the table writes as an empty
            // string. The test compares the entry's data, the identifier, and not its translated
            // title.
            EXPECT_EQ(operateurs->currentIndex() < 0 ? QString() : operateurs->currentData().toString(),
                      c.operateurAffiche);
        } else {
            // A kind without operators has no pop-up at all, and its case in the table must then
            // expect an empty operator.
            EXPECT_TRUE(c.operateurAffiche.isEmpty());
        }
        // Read from whichever value control the kind has, tried in turn. The getters of the
        // controls a kind lacks return null.
        QString valeur;
        if (rangee->champSaisie())
            valeur = rangee->champSaisie()->text();
        else if (rangee->champNombre())
            valeur = rangee->champNombre()->text();
        else if (QComboBox* valeurs = rangee->boutonValeurs())
            valeur = valeurs->currentIndex() < 0 ? QString() : valeurs->currentData().toString();
        EXPECT_EQ(valeur, c.valeurAffichee);
        // Shown, not rewritten: the page finds the criteria it restored and launches nothing.
        EXPECT_TRUE(*critere == *avant);
        EXPECT_TRUE(mesAnnonces.empty());
        // Removed before the next case so that the window holds one row at a time; a deleted child
        // leaves its parent by itself.
        delete rangee;
    }
}

TEST_F(RangeesCritere, SansOperateurLaRangeeGardeUnOperateurVide) {
    RechercheAvanceeCritereView* rangee =
        Rangee(lexivor::kCritereMot, Critere(lexivor::kCritereMot, {{P::kParametreResultatAttendu, V(UniChaine(u"a"))}}));
    EXPECT_EQ(rangee->boutonOperateurs()->currentIndex(), -1);
    // The key is present though the restored criterion had none: reading it stored an empty value
    // in the row's working copy. The shared criterion does not change for it, as the case "sans
    // opérateur" of the previous test checks. The assertion stops the test here because at() would
    // throw on a missing key.
    ASSERT_EQ(rangee->parametres().count(P::kParametreOperateur), 1u);
    EXPECT_TRUE(rangee->parametres().at(P::kParametreOperateur).EstVide());
}

TEST_F(RangeesCritere, LesSeparateursDesMenusViennentDuCatalogue) {
    RechercheAvanceeCritereView* mot = Rangee(lexivor::kCritereMot);
    const auto& operateurs = Description(lexivor::kCritereMot).Operateurs();
    // Separators count as entries of the pop-up, so index i means the same entry in the menu and
    // in the catalogue. The loop depends on it.
    ASSERT_EQ(mot->boutonOperateurs()->count(), static_cast<int>(operateurs.size()));
    for (std::size_t i = 0; i < operateurs.size(); ++i) {
        const QVariant donnee = mot->boutonOperateurs()->itemData(static_cast<int>(i));
        // A separator is recognised by its lack of data. An operator without data would be taken
        // for one, hence the comparison in both directions.
        EXPECT_EQ(!donnee.isValid(), operateurs[i].EstSeparateur()) << i;
        if (!operateurs[i].EstSeparateur()) {
            EXPECT_EQ(donnee.toString(), VersQString(operateurs[i].Ident()));
        }
    }
    // A new criterion shows its default operator.
    EXPECT_EQ(mot->boutonOperateurs()->currentData().toString(), QStringLiteral("correspond"));
}

TEST_F(RangeesCritere, UneModificationQuiLaisseLeCritereEgalNAnnonceRien) {
    maFenetre->show();
    RechercheAvanceeCritereView* rangee = Rangee(lexivor::kCritereMot);
    QComboBox* operateurs = rangee->boutonOperateurs();
    const int actuel = operateurs->currentIndex();
    // QComboBox emits activated for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand. Choosing the operator already in place leaves the criterion equal to
    // the one last announced.
    emit operateurs->activated(actuel);
    EXPECT_TRUE(mesAnnonces.empty());

    const int contient = operateurs->findData(QStringLiteral("contient"));
    // Both steps are needed: the index moves as a click would move it, then the signal reports the
    // choice to the row.
    operateurs->setCurrentIndex(contient);
    emit operateurs->activated(contient);
    EXPECT_EQ(Delais(), (std::vector<double>{0.0}));
    EXPECT_EQ(std::static_pointer_cast<P>(rangee->donneCritere())->DonneOperateur(), CritereRechercheAvancee::kContient);

    // The same text typed over itself, then Enter: the keystrokes' delayed search is hurried once.
    mesAnnonces.clear();
    // The field goes "x", empty, "x". Each state is compared with the one last announced and not
    // with the state before the series, so all three differ and announce a delay of 1.0.
    QTest::keyClicks(rangee->champSaisie(), "x");
    QTest::keyClick(rangee->champSaisie(), Qt::Key_Backspace);
    QTest::keyClicks(rangee->champSaisie(), "x");
    EXPECT_EQ(Delais(), (std::vector<double>{1.0, 1.0, 1.0}));
    // The first Enter changes no text, but the last announcement was a delayed one, so a 0.0
    // follows to hurry the search. That announcement had no delay, so the second Enter finds
    // nothing pending and stays silent.
    QTest::keyClick(rangee->champSaisie(), Qt::Key_Return);
    QTest::keyClick(rangee->champSaisie(), Qt::Key_Return);
    EXPECT_EQ(Delais(), (std::vector<double>{1.0, 1.0, 1.0, 0.0}));

    // Taken out of the search once; asked again, nothing more.
    mesAnnonces.clear();
    rangee->activer(false);
    rangee->activer(false);
    // Being active is part of what is compared with the last announcement: the first call changes
    // it, the second leaves it as it was.
    EXPECT_EQ(Delais(), (std::vector<double>{0.0}));
    EXPECT_FALSE(rangee->donneCritere()->EstActif());
}

TEST_F(RangeesCritere, LeFocusVaAuDernierControleDeSaisie) {
    // The rows are made before the window is shown. Children added to a window already visible
    // stay hidden until they are shown themselves, and a hidden widget does not take the focus at
    // once.
    RechercheAvanceeCritereView* texte = Rangee(lexivor::kCritereMot);
    RechercheAvanceeCritereView* categorie = Rangee(lexivor::kCritereCategorie);
    RechercheAvanceeCritereView* frequence = Rangee(lexivor::kCritereFrequence);
    maFenetre->show();
    maFenetre->activateWindow();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // checks below must wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(maFenetre.get()));
    texte->demandeFocus();
    EXPECT_EQ(QApplication::focusWidget(), texte->champSaisie());
    categorie->demandeFocus();
    // This row has two pop-ups, the operators and the values. The focus belongs to the one that
    // holds the value.
    EXPECT_EQ(QApplication::focusWidget(), categorie->boutonValeurs());
    frequence->demandeFocus();
    EXPECT_EQ(QApplication::focusWidget(), frequence->curseur());
}

TEST_F(RangeesCritere, LInfoBulleDuCurseurSuitSaValeur) {
    RechercheAvanceeCritereView* rangee = Rangee(lexivor::kCritereFrequence);
    QSlider* curseur = rangee->curseur();
    ASSERT_TRUE(curseur);
    ASSERT_TRUE(rangee->etiquetteMin() && rangee->etiquetteMax());
    EXPECT_EQ(curseur->minimum(), 0);
    EXPECT_EQ(curseur->maximum(), 4);
    EXPECT_EQ(curseur->tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(rangee->etiquetteMin()->text(), VersQString(lexivor::DonneTexteFrequenceUsage(0, false)));
    // The upper label shows the abbreviated text to save room and keeps the full one in its
    // tooltip; the lower label shows the full text.
    EXPECT_EQ(rangee->etiquetteMax()->text(), VersQString(lexivor::DonneTexteFrequenceUsage(4, true)));
    EXPECT_EQ(rangee->etiquetteMax()->toolTip(), VersQString(lexivor::DonneTexteFrequenceUsage(4, false)));
    EXPECT_EQ(curseur->toolTip(), VersQString(lexivor::DonneTexteFrequenceUsage(0, false)));

    // Neither value equals the one before it, 0 then 3 then 1, so each move is a real change.
    // Unlike the pop-up's activated, the slider's valueChanged is also emitted for a value set by
    // the program, and no signal has to be sent by hand.
    for (int valeur : {3, 1}) {
        curseur->setValue(valeur);
        EXPECT_EQ(curseur->toolTip(), VersQString(lexivor::DonneTexteFrequenceUsage(valeur, false)));
        EXPECT_EQ(rangee->toolTipCurseur(), curseur->toolTip());
        EXPECT_EQ(Attendu(*rangee), V(valeur));
    }
    // A move of the slider is announced without delay, unlike a keystroke in a text.
    EXPECT_EQ(Delais(), (std::vector<double>{0.0, 0.0}));
}

TEST_F(RangeesCritere, LeChampNombreBipeALaLettreEtGardeLesChiffres) {
    RechercheAvanceeCritereView* rangee = Rangee(lexivor::kCritereNombreLettres);
    QLineEdit* champ = rangee->champNombre();
    ASSERT_TRUE(champ && rangee->formatNombre() && rangee->stepper());
    int refus = 0;
    // Counts the refusals of the formatter. The field's text alone would not tell a refused key
    // from one that never arrived.
    QObject::connect(rangee->formatNombre(), &NumberFormatterPreventTyping::saisieRefusee, rangee, [&] { ++refus; });
    // A new criterion starts at the minimum, 1.
    EXPECT_EQ(champ->text(), QStringLiteral("1"));
    // Emptying the field by program announces nothing, as the single delay checked further down
    // shows.
    champ->clear();
    QTest::keyClicks(champ, "12a");

    EXPECT_EQ(refus, 1);
    EXPECT_EQ(champ->text(), QStringLiteral("12"));
    EXPECT_EQ(Attendu(*rangee), V(12));
    // The stepper follows what is typed. Otherwise its next step would start from an old value.
    EXPECT_EQ(rangee->stepper()->valeur(), 12);
    // "1" is the value the criterion had: only "12" is announced, at once; "a" nothing.
    EXPECT_EQ(Delais(), (std::vector<double>{0.0}));

    // One key at a time, so that each refusal counts once: 1 for the "a" above and 5 here make 6.
    // Signs and the comma are refused as well as letters, which leaves whole numbers without a
    // sign.
    for (const char* refuse : {"-", "+", ",", " ", "x"}) {
        QTest::keyClicks(champ, refuse);
        EXPECT_EQ(champ->text(), QStringLiteral("12")) << refuse;
    }
    EXPECT_EQ(refus, 6);

    // The stepper steps the same value, within the bounds.
    rangee->stepper()->avance(1);
    // One step from the typed 12 gives 13, in the field and in the criterion alike.
    EXPECT_EQ(champ->text(), QStringLiteral("13"));
    EXPECT_EQ(Attendu(*rangee), V(13));
}

TEST_F(RangeesCritere, LeBoutonJokersInsereSaFaceQuiSuitLeDernierChoisi) {
    RechercheAvanceeCritereView* rangee = Rangee(lexivor::kCritereMot);
    QToolButton* jokers = rangee->boutonJokers();
    ASSERT_TRUE(jokers && rangee->menuJokers());
    EXPECT_EQ(jokers->text(), QStringLiteral("?"));
    const QList<QAction*> actions = rangee->menuJokers()->actions();
    ASSERT_EQ(actions.size(), 4);
    // A no-break space keeps the colon from being separated from the joker, as French typography
    // wants.
    const QString ctx = QString(QChar(0x00A0)) + QStringLiteral(": ");
    // The expected title goes through the same translation and context as the menu's, so the test
    // compares how it is composed and not a fixed wording.
    EXPECT_EQ(actions[0]->text(),
              "*" + ctx + VersQString(_Tr("série de caractères inconnus", "DICOS - Menu jokers de la recherche avancée")));
    EXPECT_EQ(actions[3]->text(),
              "#" + ctx + VersQString(_Tr("une consonne inconnue", "DICOS - Menu jokers de la recherche avancée")));

    // The button inserts the joker on its face, "?" at first. Choosing the third entry inserts "&"
    // and also makes it the new face, so the next click inserts "&" again: "?", "?&", "?&&".
    jokers->click();
    EXPECT_EQ(rangee->champSaisie()->text(), QStringLiteral("?"));
    actions[2]->trigger();
    EXPECT_EQ(rangee->champSaisie()->text(), QStringLiteral("?&"));
    EXPECT_EQ(jokers->text(), QStringLiteral("&"));
    jokers->click();
    EXPECT_EQ(rangee->champSaisie()->text(), QStringLiteral("?&&"));
    // Inserted as typed: the criterion follows.
    EXPECT_EQ(Attendu(*rangee), V(UniChaine(u"?&&")));
}

TEST_F(RangeesCritere, UneRangeeHorsFenetreNAnnonceRien) {
    // Built without a parent, so nothing but this pointer owns the row.
    std::unique_ptr<RechercheAvanceeCritereView> seule(
        new RechercheAvanceeCritereView(Description(lexivor::kCritereMot), true, 0, nullptr, nullptr));
    Note(seule.get());
    QTest::keyClicks(seule->champSaisie(), "ab");
    // Silent even when the announcement is asked for directly: the condition lies in the
    // announcement itself and not just in the keystroke's path.
    seule->lancerRechercheApresDelai(0);
    EXPECT_TRUE(mesAnnonces.empty());
    // Its edits are kept all the same.
    EXPECT_EQ(Attendu(*seule), V(UniChaine(u"ab")));

    // From here the row is in a window and its next edit is announced. The earlier "a" and "b" are
    // not announced afterwards: one key gives one announcement.
    seule->setParent(maFenetre.get());
    QTest::keyClicks(seule->champSaisie(), "c");
    EXPECT_EQ(Delais(), (std::vector<double>{1.0}));
    // The window is now the parent and deletes the row in TearDown, so the pointer gives up its
    // ownership.
    seule.release();
}

TEST_F(RangeesCritere, LOperateurLogiqueSeLitDansLEtiquette) {
    RechercheAvanceeCritereView* rangee = Rangee(lexivor::kCritereMot);
    EXPECT_EQ(rangee->etiquetteOperateurLogique()->text(), VersQString(_Tr("ET")));
    rangee->setOperateurLogique(2);
    EXPECT_EQ(rangee->etiquetteOperateurLogique()->text(), VersQString(_Tr("OU")));
    // A value other than 1 or 2 empties the label but does not remove it, so the operator can be
    // set again later.
    rangee->setOperateurLogique(0);
    EXPECT_TRUE(rangee->etiquetteOperateurLogique()->text().isEmpty());
    // The row adds the no-break space and the colon itself; the catalogue's label comes without
    // them.
    EXPECT_EQ(rangee->etiquetteCritere()->text(), VersQString(Description(lexivor::kCritereMot).Etiquette()) +
                                                      QChar(0x00A0) + QLatin1Char(':'));
}

TEST_F(RangeesCritere, SupprimerRetireLaRangeeEtLaDetruit) {
    // A QPointer turns null when its object is destroyed, which lets the end of the test check the
    // deletion without touching freed memory.
    QPointer<RechercheAvanceeCritereView> rangee = Rangee(lexivor::kCritereMot);
    int supprimees = 0;
    QObject::connect(rangee, &RechercheAvanceeCritereView::rangeeSupprimee, maFenetre.get(), [&] { ++supprimees; });
    rangee->boutonSupprimer()->click();
    EXPECT_EQ(supprimees, 1);
    // The row has left the window already though it still exists: only its deletion is put off, so
    // that the button's click handler can return into a living object.
    EXPECT_FALSE(maFenetre->findChildren<RechercheAvanceeCritereView*>().contains(rangee.data()));
    // No event loop runs in the test, and a deferred deletion would wait for one. Sending that
    // type of event explicitly stands for the next turn of the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(rangee.isNull());
}

TEST_F(RangeesCritere, TroisRangeesSansChevauchement) {
    auto* colonne = new QVBoxLayout(maFenetre.get());
    colonne->setSpacing(0);
    auto critereTexte = Critere(lexivor::kCritereMot, {{P::kParametreOperateur, V(UniChaine(u"correspond"))},
                                                       {P::kParametreResultatAttendu, V(UniChaine(u"re*ion"))}});
    auto critereFrequence = Critere(lexivor::kCritereFrequence, {{P::kParametreOperateur, V(UniChaine(u"auMoins"))},
                                                                 {P::kParametreResultatAttendu, V(3)}});
    auto critereCategorie = Critere(lexivor::kCritereCategorie, {{P::kParametreOperateur, V(UniChaine(u"est"))},
                                                                 {P::kParametreResultatAttendu, V(UniChaine(u"nom"))}});
    std::vector<RechercheAvanceeCritereView*> rangees = {Rangee(lexivor::kCritereMot, critereTexte),
                                                         Rangee(lexivor::kCritereFrequence, critereFrequence),
                                                         Rangee(lexivor::kCritereCategorie, critereCategorie)};
    // The first row has nothing above it to be joined to. The label is hidden, not deleted, and
    // the loop below leaves it out in the other rows too.
    rangees[0]->etiquetteOperateurLogique()->hide();
    for (auto* rangee : rangees)
        colonne->addWidget(rangee);
    colonne->addStretch(1);
    maFenetre->resize(560, 110);
    maFenetre->show();
    // Lets the layout give the rows their final sizes before positions are read.
    QApplication::processEvents();

    for (auto* rangee : rangees) {
        EXPECT_GE(rangee->width(), rangee->minimumSizeHint().width());
        // Left to right, apart, the delete button at the right edge.
        int droite = 0;
        // Direct children come in the order they were added to the row, which must therefore be
        // their order from left to right. The inner parts of a composite control are left out.
        for (QWidget* vue : rangee->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (vue == rangee->boutonSupprimer() || vue == rangee->etiquetteOperateurLogique() || !vue->isVisible())
                continue;
            EXPECT_GE(vue->x(), droite) << vue->metaObject()->className();
            // QRect::right() is the last column inside the rectangle, x + width - 1. That is why 1
            // is added below before comparing with the margin of 8 points.
            droite = vue->geometry().right();
        }
        EXPECT_EQ(rangee->boutonSupprimer()->geometry().right() + 1, rangee->width() - 8);
        EXPECT_LT(droite, rangee->boutonSupprimer()->x());
    }
    const QString chemin = QString(QUILLANE_DOSSIER_IMAGES_TESTS) + "/criteres_recherche_trois_rangees.png";
    // grab() draws the window into an image. A failure to save it fails the test and prints the
    // path.
    ASSERT_TRUE(maFenetre->grab().save(chemin)) << chemin.toStdString();
}

// ---- With the library controller over the system's dictionaries

class RangeesAvecBibliotheque : public essai_vues::BibliothequeSysteme {
protected:
    void SetUp() override {
        BibliothequeSysteme::SetUp();
        maFenetre = std::make_unique<QWidget>();
    }
    // The order matters. The window goes first, because its rows must not outlive the controller
    // they point to; then the requests under way are waited for; then the base restores the
    // language.
    void TearDown() override {
        maFenetre.reset();
        // The requests still running deliver to no row.
        if (maBibliotheque) {
            // TearDown also runs when SetUp skipped the test, and the controller does not exist
            // then. The queue of searches made while typing is emptied before the main one, so
            // that work the first passes to the second is waited for as well.
            maBibliotheque->DonneFileRechercheALaFrappe().AttendsFin();
            sdd::FileOperations::Principale().AttendsFin();
        }
        BibliothequeSysteme::TearDown();
    }
    // Unlike the other fixture's rows, these have the controller but their announcements are not
    // noted.
    RechercheAvanceeCritereView* Rangee() {
        return new RechercheAvanceeCritereView(Description(lexivor::kCritereMot), true, 1, nullptr, maBibliotheque.get(),
                                               maFenetre.get());
    }

    std::unique_ptr<QWidget> maFenetre;
};

// The controller has one receiver of proposals at a time, the one of the row that asked last. A
// row being destroyed must withdraw its own receiver, or the answer would reach a dead object, but
// must leave another row's in place.
TEST_F(RangeesAvecBibliotheque, DetruireLaDerniereRangeeQuiADemandeVideLeReceveur) {
    RechercheAvanceeCritereView* a = Rangee();
    RechercheAvanceeCritereView* b = Rangee();
    ASSERT_TRUE(a->fenPropositionDemandeDesPropositionsPour(*a->fenProposition(), UniChaine(u"chev")));
    EXPECT_EQ(maBibliotheque->DonneReceveurPropositions(), a->receveur());
    ASSERT_TRUE(b->fenPropositionDemandeDesPropositionsPour(*b->fenProposition(), UniChaine(u"chev")));
    EXPECT_EQ(maBibliotheque->DonneReceveurPropositions(), b->receveur());

    // Not the last to ask: the other row keeps the proposals.
    delete a;
    // Fatal on purpose: the receiver is dereferenced a few steps further on.
    ASSERT_EQ(maBibliotheque->DonneReceveurPropositions(), b->receveur());
    ReceveurChangeProposition::Propositions propositions;
    propositions.emplace_back(std::make_unique<CtrlBibliotheque::MotResultat>(
        new InterfaceAnalex_MotResultat(kFrancais, UniChaine(u"cheval"), UniChaine(u"cheval"), UniChaine(u"nom"), 0, 0)));
    propositions.back()->monMot = UniChaine(u"cheval");
    // Delivers an answer by hand, as the controller would, so the check depends neither on the
    // engine's words nor on its timing.
    maBibliotheque->DonneReceveurPropositions()->ChangePropositionsTerminay(UniChaine(u"chev"), std::move(propositions),
                                                                            InterfaceAnalex::OptionProposition());
    ASSERT_EQ(b->fenProposition()->mesDonnees().size(), 1u);
    EXPECT_EQ(b->fenProposition()->mesDonnees()[0].proposition->monMot, UniChaine(u"cheval"));

    delete b;
    // This time the destroyed row was the last to ask, so no receiver is left.
    EXPECT_EQ(maBibliotheque->DonneReceveurPropositions(), nullptr);
}

TEST_F(RangeesAvecBibliotheque, LesPropositionsDemandeesPortentLeCritereEtLaLangueAffichee) {
    RechercheAvanceeCritereView* rangee = Rangee();
    // Noted by a receiver of the test's, put in place after the row's request went.
    struct Note : ReceveurChangeProposition {
        void ChangePropositionsTerminay(const UniChaine&, Propositions p, const InterfaceAnalex::OptionProposition& o) override {
            options = o;
            nombre = p.size();
        }
        // Stays empty until an answer comes, which tells a missing answer from one with default
        // options.
        std::optional<InterfaceAnalex::OptionProposition> options;
        std::size_t nombre = 0;
    } note;
    ASSERT_TRUE(rangee->fenPropositionDemandeDesPropositionsPour(*rangee->fenProposition(), UniChaine(u"chev")));
    // Replaces the row's receiver while the request is under way: the answer goes to the receiver
    // in place when it arrives, and the test can read the options the row sent.
    maBibliotheque->MetsReceveurPropositions(&note);
    // Both queues are drained, then the pending events, so that the answer has been delivered
    // before the options are read.
    maBibliotheque->DonneFileRechercheALaFrappe().AttendsFin();
    sdd::FileOperations::Principale().AttendsFin();
    QCoreApplication::processEvents();
    ASSERT_TRUE(note.options);
    EXPECT_EQ(note.options->monIdentifiantCritere, lexivor::kCritereMot);
    // The mode comes from the row's operator, here the default one of a new criterion,
    // "correspond".
    EXPECT_EQ(note.options->monModeRecherche, CritereRechercheAvancee::kCorrespond);
    // A mask with one bit, at the rank of the displayed language: a language numbered 1 would give
    // 2, one numbered 3 would give 8.
    EXPECT_EQ(note.options->DonneValeur(rdico::BitsLanguesActives), 1ul << maBibliotheque->DonneLangue());
    EXPECT_FALSE(note.options->monAutreLangue);
    // The receiver is a local variable, so the controller must let go of it before the test
    // returns.
    maBibliotheque->MetsReceveurPropositions(nullptr);
}

// ---- The page view's observers

// A page view as the controllers' observers see it: its slots, counted.
class VueNotee : public QObject {
    Q_OBJECT
public:
    // The list is held by reference because it has to outlive the view: the destructor writes its
    // last entry there.
    explicit VueNotee(std::vector<std::string>& appels) : mesAppels(appels) {}
    ~VueNotee() override { mesAppels.push_back("detruite"); }
public slots:
    // The page is noted by the number of its type, which tells the two controllers apart. A null
    // page would be noted as -1 instead of being dereferenced.
    void cardinalitayDidChange(CtrlDictionnaires* page) {
        mesAppels.push_back("cardinalitay:" + std::to_string(page ? page->DonneTypeDictionnaire() : -1));
    }
    void nouvelleRechercheEnCours() { mesAppels.push_back("enCours"); }
    void criteresDidChange(CtrlDictionnaires* page) {
        mesAppels.push_back("criteres:" + std::to_string(page ? page->DonneTypeDictionnaire() : -1));
    }

private:
    std::vector<std::string>& mesAppels;
};

TEST_F(RangeesAvecBibliotheque, UneVueDetruiteAvantSesControleursNEstPlusAppelee) {
    auto* recherche = dynamic_cast<CtrlRecherche*>(
        maBibliotheque->DonneOuvrages().DonneCtrlDictionnaires(CtrlDictionnaires::kTypeRecherche));
    auto* inconnu = dynamic_cast<CtrlMotInconnu*>(
        maBibliotheque->DonneOuvrages().DonneCtrlDictionnaires(CtrlDictionnaires::kTypeMotInconnu));
    // Checks in one go that both controllers exist and have the expected class, since a failed
    // dynamic_cast gives null.
    ASSERT_TRUE(recherche && inconnu);
    std::vector<std::string> appels;
    auto* vue = new VueNotee(appels);
    auto* observateurRecherche = new CtrlRechercheObserverImpl(vue);
    auto* observateurInconnu = new CtrlMotInconnuObserverImpl(vue);
    recherche->MetsObservateur(observateurRecherche);
    inconnu->MetsObservateur(observateurInconnu);
    observateurRecherche->NouvelleRechercheEnCours(recherche);
    // Only "enCours" comes from the explicit call. Setting an observer already informs the view:
    // its count and its criteria for the search page, of type 16, and its count for the unknown
    // word page, of type 15.
    EXPECT_EQ(appels, (std::vector<std::string>{"cardinalitay:16", "criteres:16", "cardinalitay:15", "enCours"}));

    // The controllers keep their observers; the view goes at once all the same.
    appels.clear();
    delete vue;
    EXPECT_EQ(appels, (std::vector<std::string>{"detruite"}));
    // The observer outlives the view and must notice its end by itself, as nobody tells it.
    EXPECT_EQ(observateurRecherche->vue(), nullptr);
    // Each kind of call is tried on both orphaned observers. The list must keep its single entry:
    // a call that got through would add one, or touch the destroyed view.
    observateurRecherche->CardinalitayAChange(recherche);
    observateurRecherche->NouvelleRechercheEnCours(recherche);
    observateurRecherche->CriteresAChange(recherche);
    observateurInconnu->CardinalitayAChange(inconnu);
    observateurInconnu->NouvelleRechercheEnCours();
    EXPECT_EQ(appels, (std::vector<std::string>{"detruite"}));

    // A view without those slots is left alone.
    QObject autre;
    // Setting an observer calls the view at once, as seen above, so this alone tries the slots
    // that a plain QObject lacks. The earlier observers are replaced here and their pointers are
    // not used again.
    recherche->MetsObservateur(new CtrlRechercheObserverImpl(&autre));
    inconnu->MetsObservateur(new CtrlMotInconnuObserverImpl(&autre));
    // The observers are withdrawn before autre, a local object, goes out of scope.
    recherche->MetsObservateur(nullptr);
    inconnu->MetsObservateur(nullptr);
}

} // namespace essai_critere_recherche

#include "test_critere_recherche_avancee.moc"
