// Interval detections of a sentence (expressions, the long sentence, repetitions) and the highlights
// of the style mode.

#include "ControleurEssai.h"
#include "ReglageTemporaire.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/EntreeDetectionIntervale.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "vitrane/noyau/Couleurs.h"
#include "PrismesEssai.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// (category, filter, first token, last token) of each entry, in the record's order.
using Cle = std::tuple<int, const Prisme*, unsigned, unsigned>;
std::vector<Cle> Entrees(const Affichage& r) {
    std::vector<Cle> cles;
    for (const EntreeDetectionIntervale* e : r.DonneIntervalles())
        cles.emplace_back(e->DonneCategorie(), e->DonneFiltre(), e->DonneRangee()->DonneDebutIntervalle(),
                          e->DonneRangee()->DonneFinIntervalle());
    return cles;
}

const EntreeDetectionIntervale* EntreeDuFiltre(const Affichage& r, const Prisme* filtre) {
    for (const EntreeDetectionIntervale* e : r.DonneIntervalles())
        if (e->DonneFiltre() == filtre)
            return e;
    return nullptr;
}

class Intervalles : public Controleur {};

} // namespace

// A sentence of exactly as many words as the limit is long; one word fewer is not; an exempt sentence
// never is. The entry follows the limit when it changes, except a limit of 0, which changes nothing.
TEST_F(Intervalles, LaPhraseLongueSuitLaLimiteDesReglages) {
    ReglageTemporaire limite(clesLing::kLongueurMaxPhrase, 6);
    ReglageTemporaire signalees(clesLing::kPhrasesLongues, 1);
    ASSERT_TRUE(limite.Existe() && signalees.Existe());
    Affichage* premiere = OuvreScript("langue | fr\n"
                                      "phrase | Sept huit neuf dix onze douze treize.\n"
                                      "exemptee\n",
                                      u"Un deux trois quatre cinq six. Un deux trois quatre cinq. "
                                      u"Sept huit neuf dix onze douze treize.");
    ASSERT_NE(premiere, nullptr);
    const Prisme* longue = Prisme::FiltreStylePhraseLongue();
    const struct {
        int indice;
        bool longue;
    } cas[] = {{0, true}, {1, false}, {2, false}};
    ASSERT_EQ(monControleur->DonneFlux().DonneNombreAffichees(), 3);
    for (const auto& c : cas) {
        const Affichage& r = *monControleur->DonneFlux().DonneAffichee(c.indice);
        const EntreeDetectionIntervale* e = EntreeDuFiltre(r, longue);
        ASSERT_EQ(e != nullptr, c.longue) << c.indice;
        if (!e)
            continue;
        // The three sentences repeat their words: only the entries other than repetitions are checked.
        std::vector<Cle> entrees = Entrees(r);
        std::erase_if(entrees, [](const Cle& c) { return std::get<0>(c) == 12; });
        EXPECT_EQ(entrees, (std::vector<Cle>{{11, longue, 0u, unsigned(r.DonneNombreJetons() - 1)}}));
        EXPECT_EQ(e->DonneGenre(), 4);
        auto* cardinale = dynamic_cast<DetectionIntervaleAvecCardinalitay*>(e->DonneRangee());
        ASSERT_NE(cardinale, nullptr);
        EXPECT_EQ(cardinale->DonneNombreMots(), 6);
        // Reported while the check is on: its row is in the list.
        EXPECT_NE(e->DonneRangee()->DonneParentVisible(), nullptr);
    }

    limite.Mets(0);
    premiere->AjustePhraseLongue();
    EXPECT_NE(EntreeDuFiltre(*premiere, longue), nullptr);
    limite.Mets(7);
    premiere->AjustePhraseLongue();
    EXPECT_EQ(EntreeDuFiltre(*premiere, longue), nullptr);
    limite.Mets(6);
    premiere->AjustePhraseLongue();
    EXPECT_NE(EntreeDuFiltre(*premiere, longue), nullptr);
}

// Expressions of the style filters become entries (turns of phrase in category 11, the others in 10),
// one per span and filter however often reported; expressions of other filters are left out.
TEST_F(Intervalles, UneExpressionSignaleeDeuxFoisDonneUneEntree) {
    ReglageTemporaire limite(clesLing::kLongueurMaxPhrase, 0);
    Affichage* r = OuvreScript("langue | fr\n"
                               "phrase | Il ne vient pas souvent.\n"
                               "expression | 1 | 4 | 216 | fr.style.ne-pas\n"
                               "expression | 1 | 4 | 216 | fr.style.ne-pas\n"
                               "expression | 2 | 3 | 212 | fr.style.vague\n"
                               "expression | 0 | 2 | 101 | fr.ortho.x\n",
                               u"Il ne vient pas souvent.");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Entrees(*r), (std::vector<Cle>{{10, P(212), 2u, 2u}, {11, P(216), 1u, 3u}}));
    for (const EntreeDetectionIntervale* e : r->DonneIntervalles()) {
        EXPECT_NE(e->DonneRangee()->DonneParentVisible(), nullptr);
        EXPECT_TRUE(e->DonneRangee()->EstCoche());
    }
}

// A repetition on a span that already has one answers false and adds no row; removing it takes the
// row out of its group.
TEST_F(Intervalles, UneRepetitionDejaPresenteNAjouteRien) {
    // No word is repeated: the repetitions are made here by hand.
    Affichage* r = OuvreScript("langue | fr\n", u"Le chat voit un chien.");
    ASSERT_NE(r, nullptr);
    const std::size_t avant = r->DonneIntervalles().size();
    DetectionMultipleIgnoreIndividuellement groupe;
    EXPECT_TRUE(r->AjouteRepetition(1, &groupe, true));
    EXPECT_FALSE(r->AjouteRepetition(1, &groupe, false));
    EXPECT_EQ(r->DonneIntervalles().size(), avant + 1);
    EXPECT_EQ(groupe.DonneNombreEnfants(), 1);
    EXPECT_TRUE(r->AjouteRepetition(4, &groupe, false));
    EXPECT_EQ(groupe.DonneNombreEnfants(), 2);
    EXPECT_TRUE(EntreeDuFiltre(*r, Prisme::FiltreStyleResRepetitions())->EstPremiereRepetition());

    r->RetireRepetition(1);
    EXPECT_EQ(groupe.DonneNombreEnfants(), 1);
    ASSERT_EQ(r->DonneIntervalles().size(), avant + 1);
    EXPECT_EQ((*r->DonneIntervalles().begin())->DonneRangee()->DonneDebutIntervalle(), 4u);
    r->RetireRepetition(1); // nothing left there
    EXPECT_EQ(r->DonneIntervalles().size(), avant + 1);
}

// Three entries over the selected span: with one row selected in the list, the span is painted once
// more after its equals (before the next span); with none, each is painted once. The extracts marked
// for it are painted darker, with the extract option.
TEST_F(Intervalles, LaRangeeChoisieParmiTroisEgalesEstSurligneeApres) {
    ReglageTemporaire limite(clesLing::kLongueurMaxPhrase, 0);
    Affichage* r = OuvreScript("langue | fr\n"
                               "phrase | Il ne vient pas souvent.\n"
                               "expression | 1 | 4 | 212 | a\n"
                               "expression | 1 | 4 | 213 | b\n"
                               "expression | 1 | 4 | 214 | c\n"
                               "expression | 4 | 5 | 217 | d\n"
                               "extrait | 4 | 5 | 16\n"
                               "extrait | 4 | 5 | 1\n",
                               u"Il ne vient pas souvent.");
    ASSERT_NE(r, nullptr);
    CtrlCorrecteurImpl& c = *monControleur;
    c.ChangePrismeCourant(Prisme::FiltreCorrStyle(), false, true);
    c.ChangePanneauStyle(2);
    ASSERT_TRUE(c.EstEnModeStyle());
    int debut = 0, fin = 0;
    ASSERT_TRUE(r->DonneEtendueJetons(1, 3, false, debut, fin));
    c.SelectionneDansFenetre(debut, fin, false, false, false, 0, 0, false);

    const struct {
        bool rangeeChoisie;
        std::vector<const Prisme*> prismes;
    } cas[] = {
        {true, {P(214), P(213), P(212), P(212), P(217), P(217)}},
        {false, {P(214), P(213), P(212), P(217), P(217)}},
    };
    for (const auto& k : cas) {
        maFenetre->mesRangeesSelectionnees.clear();
        if (k.rangeeChoisie)
            maFenetre->mesRangeesSelectionnees.push_back(EntreeDuFiltre(*r, P(213))->DonneRangee());
        maFenetre->mesSurlignages.clear();
        maFenetre->mesTeintesSurlignages.clear();
        r->SurligneStyle(2, nullptr);
        std::vector<const Prisme*> prismes;
        for (const auto& t : maFenetre->mesTeintesSurlignages)
            prismes.push_back(t.prisme);
        EXPECT_EQ(prismes, k.prismes) << k.rangeeChoisie;
        const auto& s = maFenetre->mesSurlignages;
        ASSERT_EQ(s.size(), k.prismes.size());
        EXPECT_EQ(s.front().texte, u"ne vient pas");
        EXPECT_EQ(s[s.size() - 3].texte, u"ne vient pas");
        EXPECT_EQ(s.back().texte, u"souvent");
        // The extract: the span's colour darkened, with the extract option.
        const auto& teintes = maFenetre->mesTeintesSurlignages;
        std::uint8_t sombre[3] = {std::uint8_t(teintes[teintes.size() - 2].rgb[0]),
                                  std::uint8_t(teintes[teintes.size() - 2].rgb[1]),
                                  std::uint8_t(teintes[teintes.size() - 2].rgb[2])};
        Affichage::AssombritCouleur(sombre);
        EXPECT_FALSE(teintes[teintes.size() - 2].option);
        EXPECT_TRUE(teintes.back().option);
        EXPECT_EQ(teintes.back().rgb, (std::array<int, 3>{sombre[0], sombre[1], sombre[2]}));
    }

    // Mode 1 collects the same spans, relative to the sentence, and paints nothing.
    maFenetre->mesSurlignages.clear();
    std::vector<std::pair<int, int>> plages;
    r->SurligneStyle(1, &plages);
    EXPECT_TRUE(maFenetre->mesSurlignages.empty());
    EXPECT_EQ(plages, (std::vector<std::pair<int, int>>{{3, 15}, {3, 15}, {3, 15}, {16, 23}}));
}

// Darkening keeps the hue, doubles the saturation (at most 1) and takes 7 % off the brightness.
TEST(AssombritCouleur, GardeLaTeinteDoubleLaSaturationEtFonce) {
    const std::uint8_t cas[][3] = {{200, 100, 50}, {200, 150, 150}, {0, 0, 0}};
    for (const auto& c : cas) {
        float h0 = 0, s0 = 0, v0 = 0, h1 = 0, s1 = 0, v1 = 0;
        ConvertirRGBVersHSB(c[0], c[1], c[2], h0, s0, v0);
        std::uint8_t rgb[3] = {c[0], c[1], c[2]};
        Affichage::AssombritCouleur(rgb);
        ConvertirRGBVersHSB(rgb[0], rgb[1], rgb[2], h1, s1, v1);
        EXPECT_NEAR(h1, h0, 0.01) << int(c[0]) << ',' << int(c[1]) << ',' << int(c[2]);
        EXPECT_NEAR(s1, std::min(2 * s0, 1.0f), 0.01);
        EXPECT_NEAR(v1, 0.93f * v0, 0.005);
    }
    std::uint8_t rgb[3] = {200, 100, 50};
    Affichage::AssombritCouleur(rgb);
    EXPECT_EQ((std::array<int, 3>{rgb[0], rgb[1], rgb[2]}), (std::array<int, 3>{186, 62, 0}));
}
