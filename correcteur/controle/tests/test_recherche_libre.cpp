// The free search on the real engine: its text cleaned as a headword, and with « Inclure les
// flexions » every form of the word's entries found in the text ("cheval" finds "chevaux").

#include "ControleurEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "lexivor/Prisme.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The free search's settings for the length of a test.
class ReglagesRechercheLibre {
public:
    ReglagesRechercheLibre(bool motEntier, bool casse, bool flexions)
        : mesAvant{Prisme::ReglageMotEntier(), Prisme::ReglageRespecterCasse(), Prisme::ReglageFlexions()} {
        Prisme::MetsReglageMotEntier(motEntier);
        Prisme::MetsReglageRespecterCasse(casse);
        Prisme::MetsReglageFlexions(flexions);
    }
    ~ReglagesRechercheLibre() {
        Prisme::MetsReglageMotEntier(mesAvant[0]);
        Prisme::MetsReglageRespecterCasse(mesAvant[1]);
        Prisme::MetsReglageFlexions(mesAvant[2]);
    }

private:
    bool mesAvant[3];
};

// The texts the free search marks in a sentence.
std::vector<std::u16string> TrouvesRechercheLibre(Affichage* phrase) {
    std::vector<std::u16string> textes;
    for (const auto& plage : phrase->DonneOccurrencesRecherche())
        textes.push_back(phrase->DonneTexte().SousChaine(plage.debut, plage.fin - plage.debut).u16());
    return textes;
}

using RechercheLibre = ControleurMoteurReel;

} // namespace

TEST_F(RechercheLibre, AvecLesFlexionsChevalTrouveChevaux) {
    DocumentCorrigeEssai document(u"Les chevaux galopent. Un cheval passe. La chevauchée continue.");
    document.zoneEnMemoire = true;
    ASSERT_TRUE(OuvreEtAttends(document));
    CtrlCorrecteurImpl& c = *monControleur;
    {
        ReglagesRechercheLibre reglages(true, false, true);
        // Typed with stray blanks: cleaned as the dictionaries clean a headword.
        c.MetsChaineRecherche(UniChaine(u" \u00A0cheval  "));
        EXPECT_EQ(c.DonneChaineRecherche().u16(), u"cheval");
        c.EffectueRecherche();
        const auto& formes = c.DonneFormesRecherche();
        EXPECT_NE(std::find(formes.begin(), formes.end(), UniChaine(u"chevaux")), formes.end());
        EXPECT_EQ(TrouvesRechercheLibre(c.DonneFlux().DonneAffichee(0)), std::vector<std::u16string>{u"chevaux"});
        EXPECT_EQ(TrouvesRechercheLibre(c.DonneFlux().DonneAffichee(1)), std::vector<std::u16string>{u"cheval"});
        EXPECT_TRUE(TrouvesRechercheLibre(c.DonneFlux().DonneAffichee(2)).empty()); // another word, not a form
        // The count the panel and the status line show is that of the occurrences found.
        EXPECT_EQ(c.DonneNombreCasPrisme(Prisme::FiltreRechercheLibre()), 2);
    }
    {
        // Without the inflections only the word itself.
        ReglagesRechercheLibre reglages(true, false, false);
        c.EffectueRecherche();
        EXPECT_TRUE(TrouvesRechercheLibre(c.DonneFlux().DonneAffichee(0)).empty());
        EXPECT_EQ(TrouvesRechercheLibre(c.DonneFlux().DonneAffichee(1)), std::vector<std::u16string>{u"cheval"});
        EXPECT_EQ(c.DonneNombreCasPrisme(Prisme::FiltreRechercheLibre()), 1);
    }
    {
        // Case kept: the forms take the case typed.
        ReglagesRechercheLibre reglages(true, true, true);
        c.MetsChaineRecherche(UniChaine(u"Cheval"));
        c.EffectueRecherche();
        EXPECT_TRUE(TrouvesRechercheLibre(c.DonneFlux().DonneAffichee(0)).empty());
        c.MetsChaineRecherche(UniChaine(u"cheval"));
        c.EffectueRecherche();
        EXPECT_EQ(TrouvesRechercheLibre(c.DonneFlux().DonneAffichee(0)), std::vector<std::u16string>{u"chevaux"});
    }
}

TEST_F(RechercheLibre, LApostropheTypographiqueDevientDroite) {
    DocumentCorrigeEssai document(u"Il parle de l'avion.");
    document.zoneEnMemoire = true;
    ASSERT_TRUE(OuvreEtAttends(document));
    ReglagesRechercheLibre reglages(false, false, false);
    monControleur->MetsChaineRecherche(UniChaine(u"l\u2019avion"));
    EXPECT_EQ(monControleur->DonneChaineRecherche().u16(), u"l'avion");
    monControleur->EffectueRecherche();
    EXPECT_EQ(TrouvesRechercheLibre(monControleur->DonneFlux().DonneAffichee(0)), std::vector<std::u16string>{u"l'avion"});
}
