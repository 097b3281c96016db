// Sets of variant written forms: the sentences collect their occurrences, the set's rows find the
// most used variant and mark the others in the text, ignoring the set and reactivating it change the
// marks, and an occurrence takes another variant through the document.

#include "ControleurEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/DetectionVariante.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/InfoDetect.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/JeuDeVariantes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class Variantes : public Controleur {
protected:
    // A controller showing `texte` (no detection scripted: the variants come from the words).
    void Ouvre(const std::u16string& texte) {
        Scripte("langue | fr\n");
        CtrlCorrecteurImpl& controleur = Cree();
        monDocument = std::make_unique<DocumentCorrigeEssai>(texte);
        monDocument->zoneEnMemoire = true;
        ASSERT_TRUE(controleur.OuvreDocument(monDocument.get()));
        ASSERT_TRUE(Attends([&] { return Termine(); }));
    }
    // The row of the set of "clé"/"clef", as the controller filed its occurrences.
    DetectionJeuDeVariantes* Jeu() {
        DetectionJeuDeVariantes* jeu =
            monControleur->DonneJeuDeVariantes(JeuDeVariantes::TrouveParIdentifiant("fr.cle"));
        EXPECT_NE(jeu, nullptr);
        return jeu;
    }
    // Whether the token holding `mot` in the first sentence is marked as a minority variant, and the
    // state its mark shows.
    std::pair<bool, int> Marque(int phrase, int jeton) {
        const InfoDetect* c = monControleur->DonneFlux().DonneAffichee(phrase)->DonneConteneur(jeton);
        if (!c || !c->ADetectionSupplementaire() || !c->DonneSouligne(1))
            return {false, -1};
        return {true, c->DonneSouligne(1)->DonneEtat()};
    }
    static const Variante* Forme(const char16_t* mot) {
        return JeuDeVariantes::TrouvePourMot(kFrancais, UniChaine(mot));
    }
};

} // namespace

// Each word of a set gives one occurrence; collecting again keeps the objects that are still there.
TEST_F(Variantes, UnePhraseCollecteSesOccurrencesEtLesGardeDUneFoisALAutre) {
    Ouvre(u"La clé et la clef sont là.");
    Affichage* r = monControleur->DonneFlux().DonneAffichee(0);
    ASSERT_EQ(r->DonneOccurrences().size(), 2u);
    // Only the words of a set are asked for their word objects.
    EXPECT_FALSE(r->DonneAnalyse()->PeutAvoirVariantes(0, 0));
    EXPECT_TRUE(r->DonneAnalyse()->PeutAvoirVariantes(1, 0));
    OccVariante* premiere = *r->DonneOccurrences().begin();
    EXPECT_EQ(premiere->DonnePremierJeton(), 1);
    EXPECT_EQ(premiere->DonneVariante(), Forme(u"clé"));
    EXPECT_EQ(premiere->DonneTexte(0).DonneTexte().u16(), u"clé");
    EXPECT_EQ((*std::next(r->DonneOccurrences().begin()))->DonneVariante(), Forme(u"clef"));
    const auto avant = r->DonneOccurrences();
    r->AjusteVariantes();
    EXPECT_TRUE(std::equal(avant.begin(), avant.end(), r->DonneOccurrences().begin(), r->DonneOccurrences().end()));
}

// One variant only: the set is resolved and hidden, unless the user made the text uniform.
TEST_F(Variantes, UnJeuDontUneSeuleVarianteEstEmployeeEstResoluEtCache) {
    Ouvre(u"La clé est là. Une autre clé aussi.");
    auto jeu = Jeu();
    EXPECT_EQ(jeu->DonneNombreVariantes(), 1);
    EXPECT_EQ(jeu->DonneEtat(), 1);
    EXPECT_FALSE(jeu->EstAffichable());
    jeu->Uniformise(Forme(u"clé"));
    EXPECT_TRUE(jeu->EstAffichable());
    EXPECT_EQ(Marque(0, 1).first, false);
}

// Equal counts: the variant that sorts first is the majority; the other is marked in the text. Its last
// occurrence gone, the set is resolved and the marks go.
TEST_F(Variantes, LaVarianteMinoritaireEstMarqueeJusquASaDerniereOccurrence) {
    Ouvre(u"La clé et la clef. Une clé, une clef. Ma clé et ma clef.");
    auto jeu = Jeu();
    ASSERT_EQ(jeu->DonneNombreVariantes(), 2);
    EXPECT_EQ(jeu->DonneEtat(), 0);
    EXPECT_TRUE(jeu->EstAffichable());
    DetectionVariante* cle = jeu->DonneRangeeVariante(Forme(u"clé"));
    DetectionVariante* clef = jeu->DonneRangeeVariante(Forme(u"clef"));
    // "clef" sorts before "clé".
    EXPECT_FALSE(clef->EstMinoritaire());
    EXPECT_TRUE(cle->EstMinoritaire());
    EXPECT_EQ(Marque(0, 1), std::make_pair(true, 0));
    EXPECT_FALSE(Marque(0, 4).first);
    EXPECT_EQ(jeu->DonneTexte(0).DonneTexte().u16(), u"clef/clé");
    EXPECT_TRUE(jeu->AutreVarianteAOccurrences(clef));
    std::vector<ElementLDD*> autres;
    jeu->CollecteAutresOccurrences(clef, autres);
    EXPECT_EQ(autres.size(), 3u);

    // Ignoring the set turns the marks to "ignored", reactivating it back to "active".
    jeu->MetsEtat(2, true, false);
    EXPECT_EQ(Marque(0, 1), std::make_pair(true, 2));
    EXPECT_TRUE(jeu->PeutAppliquer(256));
    jeu->MetsEtat(0, true, false);
    EXPECT_EQ(Marque(0, 1), std::make_pair(true, 0));
    EXPECT_TRUE(clef->PeutAppliquer(DetectionVariante::kActionUniformiser));
    EXPECT_FALSE(jeu->PeutAppliquer(DetectionVariante::kActionUniformiser));

    const std::set<ElementLDD*> occurrences = cle->DonneEnsembleEnfants();
    for (ElementLDD* o : occurrences)
        cle->RetireEnfant(o);
    EXPECT_EQ(jeu->DonneEtat(), 1);
    EXPECT_FALSE(jeu->EstAffichable());
}

// An occurrence takes the chosen variant through the document; one that has it already changes nothing.
TEST_F(Variantes, UneOccurrencePrendLaVarianteChoisie) {
    Ouvre(u"La clef est là. Une clé aussi.");
    Affichage* r = monControleur->DonneFlux().DonneAffichee(0);
    ASSERT_EQ(r->DonneOccurrences().size(), 1u);
    const OccVariante& o = **r->DonneOccurrences().begin();
    EXPECT_TRUE(r->AppliqueVariante(o, Forme(u"clef")));
    EXPECT_EQ(monDocument->monTexte, u"La clef est là. Une clé aussi.");
    EXPECT_TRUE(r->AppliqueVariante(o, Forme(u"clé")));
    EXPECT_EQ(monDocument->monTexte, u"La clé est là. Une clé aussi.");
    EXPECT_EQ(r->DonneTexte().u16(), u"La clé est là. ");
}

namespace {

// The text's case counts, as a count of every shown sentence from scratch gives them.
::testing::AssertionResult ComptesJustes(CtrlCorrecteurImpl& controleur) {
    sStats frais;
    for (int i = 0; i < controleur.DonneFlux().DonneNombreAffichees(); ++i)
        controleur.DonneFlux().DonneAffichee(i)->AjouteStatistiques(frais, true);
    const sStats& tenus = controleur.DonneStatistiques();
    if (tenus.nbCasLangue == frais.nbCasLangue && tenus.nbCasLangueOuTypographie == frais.nbCasLangueOuTypographie &&
        tenus.nbErreurs == frais.nbErreurs)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "langue " << tenus.nbCasLangue << " au lieu de " << frais.nbCasLangue
                                         << ", langue ou typographie " << tenus.nbCasLangueOuTypographie
                                         << " au lieu de " << frais.nbCasLangueOuTypographie << ", erreurs "
                                         << tenus.nbErreurs << " au lieu de " << frais.nbErreurs;
}

} // namespace

// The marks of a set's minority variant count among the text's cases: ignoring the set and reactivating
// it keep the text's counts those of its sentences.
TEST_F(Variantes, LesComptesSuiventLesMarquesDesVariantes) {
    Ouvre(u"La clé et la clef. Une clé, une clef. Ma clé et ma clef.");
    auto jeu = Jeu();
    ASSERT_TRUE(ComptesJustes(*monControleur));
    const int actifs = monControleur->DonneStatistiques().nbCasLangue;
    ASSERT_EQ(Marque(0, 1), std::make_pair(true, 0));

    jeu->MetsEtat(2, true, false);
    ASSERT_EQ(Marque(0, 1), std::make_pair(true, 2));
    EXPECT_TRUE(ComptesJustes(*monControleur));
    EXPECT_LT(monControleur->DonneStatistiques().nbCasLangue, actifs);

    jeu->MetsEtat(0, true, false);
    EXPECT_TRUE(ComptesJustes(*monControleur));
    EXPECT_EQ(monControleur->DonneStatistiques().nbCasLangue, actifs);

}
