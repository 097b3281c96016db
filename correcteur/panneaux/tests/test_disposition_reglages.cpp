// The layout of a prism's settings pane, computed from measured sizes: order of the rows, heights by
// kind, the number field with its stepper and label, group separators, the title's line.

#include "correcteur/panneaux/DispositionReglages.h"

#include <gtest/gtest.h>

namespace {

RangeeReglageAMesurer Rangee(eInterfaceReglage interface, bool nouveauGroupe = false) {
    RangeeReglageAMesurer r;
    r.interface = interface;
    r.nouveauGroupe = nouveauGroupe;
    return r;
}

constexpr double W = 200;
constexpr double kTitre = 17;

} // namespace

// A, B, C laid out from top to bottom under the title: C sits 2 points above the bottom, B 4 points
// (2 + 2 gaps) above C, A above B; the title's line 6 points above A and the title 7 points above it.
TEST(DispositionReglages, TroisRangeesDuHautVersLeBas) {
    const std::vector<RangeeReglageAMesurer> rangees = {
        Rangee(eInterfaceReglage::kCase), Rangee(eInterfaceReglage::kCase), Rangee(eInterfaceReglage::kCase)};
    const DispositionReglages d = DisposeReglages(rangees, W, kTitre);
    const auto* a = d.Trouve(0, eElementReglage::kControle);
    const auto* b = d.Trouve(1, eElementReglage::kControle);
    const auto* c = d.Trouve(2, eElementReglage::kControle);
    const auto* ligne = d.Trouve(-1, eElementReglage::kSeparateur);
    const auto* titre = d.Trouve(-1, eElementReglage::kTitre);
    ASSERT_TRUE(a && b && c && ligne && titre);
    // Upwards: C at 2, B at 22, A at 42, the line at 66, the title at 73 → height 90.
    EXPECT_DOUBLE_EQ(d.hauteur, 90);
    EXPECT_EQ(titre->cadre, (CadreReglage{0, 0, W, kTitre}));
    EXPECT_EQ(ligne->cadre, (CadreReglage{0, 23, W, 1}));
    EXPECT_EQ(a->cadre, (CadreReglage{0, 32, W, 16}));
    EXPECT_EQ(b->cadre, (CadreReglage{0, 52, W, 16}));
    EXPECT_EQ(c->cadre, (CadreReglage{0, 72, W, 16}));
    EXPECT_DOUBLE_EQ(d.hauteur - c->cadre.Bas(), 2);
}

// Heights by kind: a slider is 15 points without tick marks and 18 with them; its label is centred on
// a 12-point line and the slider starts 4 points after the label.
TEST(DispositionReglages, HauteursDesRangees) {
    struct Cas {
        eInterfaceReglage interface;
        int graduations;
        double hauteurTexte;
        double attendue;
    };
    const Cas cas[] = {
        {eInterfaceReglage::kCase, 0, 0, 16},      {eInterfaceReglage::kCurseur, 0, 0, 15},
        {eInterfaceReglage::kCurseur, 5, 0, 18},   {eInterfaceReglage::kChampNombre, 0, 0, 19},
        {eInterfaceReglage::kRecherche, 0, 0, 19}, {eInterfaceReglage::kTexteStatique, 0, 43, 43},
        {eInterfaceReglage::kLien, 0, 0, 14},      {eInterfaceReglage::kAucune, 0, 0, 0},
    };
    for (const Cas& c : cas) {
        RangeeReglageAMesurer r = Rangee(c.interface);
        r.graduations = c.graduations;
        r.hauteurTexte = c.hauteurTexte;
        EXPECT_DOUBLE_EQ(DonneHauteurRangeeReglage(r), c.attendue) << static_cast<int>(c.interface);
    }
    for (int graduations : {0, 5}) {
        RangeeReglageAMesurer r = Rangee(eInterfaceReglage::kCurseur);
        r.graduations = graduations;
        r.largeurEtiquette = 50;
        r.hauteurEtiquette = 14;
        const DispositionReglages d = DisposeReglages({r}, W, -1);
        const auto* curseur = d.Trouve(0, eElementReglage::kControle);
        const auto* etiquette = d.Trouve(0, eElementReglage::kEtiquette);
        ASSERT_TRUE(curseur && etiquette);
        const double h = graduations ? 18 : 15;
        EXPECT_DOUBLE_EQ(curseur->cadre.hauteur, h);
        EXPECT_DOUBLE_EQ(curseur->cadre.x, 54);
        EXPECT_DOUBLE_EQ(curseur->cadre.largeur, W - 54);
        // Upwards the label stands at y + (h − 12) / 2: its lower edge that far above the slider's.
        EXPECT_DOUBLE_EQ(curseur->cadre.Bas() - etiquette->cadre.Bas(), (h - 12) / 2);
    }
}

// "Maximum" 999: the field as wide as measured for "999", the stepper right after it (2 points lower
// edge, 11 × 22), the label 4 points after the stepper, 3.5 points above the field's lower edge.
TEST(DispositionReglages, ChampNombreAvecStepperEtEtiquette) {
    RangeeReglageAMesurer r = Rangee(eInterfaceReglage::kChampNombre);
    r.stepper = true;
    r.largeurChamp = 27;
    r.largeurEtiquette = 60;
    r.hauteurEtiquette = 14;
    const DispositionReglages d = DisposeReglages({r}, W, -1);
    const auto* champ = d.Trouve(0, eElementReglage::kControle);
    const auto* stepper = d.Trouve(0, eElementReglage::kStepper);
    const auto* etiquette = d.Trouve(0, eElementReglage::kEtiquette);
    ASSERT_TRUE(champ && stepper && etiquette);
    EXPECT_EQ(champ->cadre, (CadreReglage{0, champ->cadre.y, 27, 19}));
    EXPECT_DOUBLE_EQ(stepper->cadre.x, 27);
    EXPECT_DOUBLE_EQ(stepper->cadre.largeur, 11);
    EXPECT_DOUBLE_EQ(stepper->cadre.hauteur, 22);
    EXPECT_DOUBLE_EQ(stepper->cadre.Bas() - champ->cadre.Bas(), 2);
    EXPECT_DOUBLE_EQ(etiquette->cadre.x, 27 + 11 + 4);
    EXPECT_DOUBLE_EQ(champ->cadre.Bas() - etiquette->cadre.Bas(), 3.5);

    // Without a stepper the label follows the field.
    r.stepper = false;
    const DispositionReglages seul = DisposeReglages({r}, W, -1);
    EXPECT_EQ(seul.Trouve(0, eElementReglage::kStepper), nullptr);
    EXPECT_DOUBLE_EQ(seul.Trouve(0, eElementReglage::kEtiquette)->cadre.x, 27 + 4);
}

// "NouveauGroupe" on the second of two rows: a 1-point line 8 points above the second's top, the
// first starting 9 points above the line's lower edge.
TEST(DispositionReglages, LigneDeNouveauGroupe) {
    const DispositionReglages d = DisposeReglages(
        {Rangee(eInterfaceReglage::kCase), Rangee(eInterfaceReglage::kCase, true)}, W, kTitre);
    const auto* premier = d.Trouve(0, eElementReglage::kControle);
    const auto* second = d.Trouve(1, eElementReglage::kControle);
    const auto* ligne = d.Trouve(1, eElementReglage::kSeparateur);
    ASSERT_TRUE(premier && second && ligne);
    EXPECT_DOUBLE_EQ(ligne->cadre.hauteur, 1);
    EXPECT_DOUBLE_EQ(ligne->cadre.largeur, W);
    EXPECT_DOUBLE_EQ(second->cadre.y - ligne->cadre.Bas(), 8);
    EXPECT_DOUBLE_EQ(ligne->cadre.Bas() - premier->cadre.Bas(), 9);
}

// An empty title: a 3-point line ends the pane, 8 points (6 + the row's 2) above the top row, and no
// title.
TEST(DispositionReglages, TitreVide) {
    const DispositionReglages d = DisposeReglages({Rangee(eInterfaceReglage::kCase)}, W, -1);
    const auto* ligne = d.Trouve(-1, eElementReglage::kSeparateur);
    ASSERT_TRUE(ligne);
    EXPECT_EQ(d.Trouve(-1, eElementReglage::kTitre), nullptr);
    EXPECT_EQ(ligne->cadre, (CadreReglage{0, 0, W, 3}));
    EXPECT_DOUBLE_EQ(d.Trouve(0, eElementReglage::kControle)->cadre.y, 3 + 6 + 2);
    EXPECT_DOUBLE_EQ(d.hauteur, 3 + 6 + 2 + 16 + 2);
}

// A link wider than the pane is as wide as the pane.
TEST(DispositionReglages, LienBorneALaLargeur) {
    RangeeReglageAMesurer r = Rangee(eInterfaceReglage::kLien);
    r.largeurLien = 500;
    EXPECT_DOUBLE_EQ(DisposeReglages({r}, W, -1).Trouve(0, eElementReglage::kControle)->cadre.largeur, W);
    r.largeurLien = 80;
    EXPECT_DOUBLE_EQ(DisposeReglages({r}, W, -1).Trouve(0, eElementReglage::kControle)->cadre.largeur, 80);
}

// A double click sets the middle of the range from the minimum, never below it.
TEST(DispositionReglages, MilieuDuCurseur) {
    struct Cas {
        int minimum, maximum, milieu;
    };
    for (const Cas& c : {Cas{0, 10, 5}, Cas{2, 10, 6}, Cas{8, 10, 9}, Cas{1, 5, 3}, Cas{-4, 4, 0}}) {
        EXPECT_EQ(DonneMilieuCurseur(c.minimum, c.maximum), c.milieu) << c.minimum << "–" << c.maximum;
        EXPECT_GE(DonneMilieuCurseur(c.minimum, c.maximum), c.minimum);
    }
}

TEST(DispositionReglages, InterfacesConnues) {
    EXPECT_EQ(DonneInterfaceReglage("NSSlider"), eInterfaceReglage::kCurseur);
    EXPECT_EQ(DonneInterfaceReglage("NSLink"), eInterfaceReglage::kLien);
    EXPECT_EQ(DonneInterfaceReglage(""), eInterfaceReglage::kAucune);
    EXPECT_EQ(DonneInterfaceReglage("NSPopUpButton"), eInterfaceReglage::kAucune);
}
