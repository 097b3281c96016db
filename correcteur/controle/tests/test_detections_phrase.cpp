// A sentence's detections through the controller: the containers of grouped tokens, the category
// summaries the rows are made from (readings, common texts, bracket classes) and the token queries.

#include "ControleurEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/IdentiteDetection.h"
#include "correcteur/controle/InfoDetect.h"
#include "fondrel/Exceptions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class DetectionsPhrase : public Controleur {
protected:
    Affichage* Ouvre(const std::string& script, const std::u16string& texte) { return OuvreScript(script, texte); }
    // The rows of a container by category.
    static std::map<int, Detection*> Rangees(const InfoDetect* c) {
        std::map<int, Detection*> rangees;
        for (Detection* d : c->DonneDetections())
            if (d->EstCoche())
                rangees[d->DonneCategorie()] = d;
        return rangees;
    }
};

std::string Texte(const char* c) {
    return c ? c : "(nul)";
}

} // namespace

// A detection over three tokens makes them one group: its container and underlines belong to the
// group's first token, and a detection on a later token of the group joins them. Tokens read together
// get a span underline, active, with its row of category 3.
TEST_F(DetectionsPhrase, LesJetonsGroupesAppartiennentAuConteneurDuPremier) {
    Affichage* r = Ouvre("langue | fr\nphrase | Il a pris le train de nuit.\n"
                         "detection | 4 | 1 | grammaire | fr.gram.essai | wagon\netendue | 6\n"
                         "detection | 5 | 2 | typographie | fr.typo.essai | -\n"
                         "groupe | 1 | 3\n",
                         u"Il a pris le train de nuit.");
    ASSERT_NE(r, nullptr);
    int premier = 0, dernier = 0;
    r->DonneGroupeJeton(5, premier, dernier);
    EXPECT_EQ(premier, 4);
    EXPECT_EQ(dernier, 6);
    EXPECT_EQ(r->DonneConteneur(5), nullptr);
    const InfoDetect* c = r->DonneConteneur(4);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->DonneSouligne(1), nullptr);
    ASSERT_NE(c->DonneSouligne(2), nullptr);
    EXPECT_EQ(c->DonneSouligne(2)->premierJeton, 4);
    EXPECT_EQ(c->DonneSouligne(2)->dernierJeton, 6);
    // The correction covers the group.
    EXPECT_EQ(r->DonneTexteRemplacement(1, 4).u16(), u"wagon");
    EXPECT_EQ(r->DonneTexteJetons(4, 6).u16(), u"train de nuit");

    const InfoDetect* span = r->DonneConteneur(1);
    ASSERT_NE(span, nullptr);
    ASSERT_NE(span->DonneSouligneSpan(), nullptr);
    EXPECT_EQ(span->DonneSouligneSpan()->DonneStyle(), 1);
    EXPECT_EQ(span->DonneSouligneSpan()->dernierJeton, 2);
    EXPECT_EQ(Rangees(span).count(3), 1u);
    EXPECT_EQ(r->DonneSouligneActif(1, false, false), span->DonneSouligneSpan());
}

// The summaries of a token's language detections, as its rows show them: one reading sums every
// category; of several readings only the out-of-dictionary and secondary categories are summed, the
// main one being present without identity.
TEST_F(DetectionsPhrase, LesResumesDeLangueSuiventLesLecturesDuJeton) {
    struct Cas {
        const char* nom;
        const char* lignes;
        int alternatives;
        std::map<int, bool> categories; // category → it has an identity
    };
    const Cas cas[] = {
        {"une lecture",
         "detection | 2 | 1 | grammaire | fr.gram.essai | dort\nidentite | 5\n"
         "detection | 2 | 1 | langue | fr.langue.essai | -\nidentite | 1\n",
         1,
         {{0, true}, {5, true}}},
        {"deux lectures",
         "detection | 2 | 1 | grammaire | fr.gram.essai | dort\nidentite | 5\nalternative | 2 | dors\n"
         "detection | 2 | 1 | langue | fr.langue.essai | -\nidentite | 1\n",
         2,
         {{0, false}, {5, true}}},
        {"sans identite",
         "detection | 2 | 1 | grammaire | fr.gram.essai | dort\nidentite | 0\n"
         "detection | 2 | 1 | grammaire | fr.gram.autre | dort\nidentite | 5\n",
         1,
         {{0, false}}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        Affichage* r = Ouvre(std::string("langue | fr\nphrase | Le chat dorrt ici.\n") + k.lignes,
                             u"Le chat dorrt ici.");
        ASSERT_NE(r, nullptr);
        const InfoDetect* c = r->DonneConteneur(2);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(r->DonneNombreAlternatives(2), k.alternatives);
        const auto rangees = Rangees(c);
        ASSERT_EQ(rangees.size(), k.categories.size());
        for (const auto& [categorie, identite] : k.categories) {
            ASSERT_EQ(rangees.count(categorie), 1u) << categorie;
            const IdentiteDetection& i = rangees.at(categorie)->DonneIdentite();
            EXPECT_EQ(i.mesBitsVoulus != 0, identite) << categorie;
            if (identite) {
                EXPECT_EQ(i.maLangue, kFrancais);
                if (i.mesBitsVoulus & IdentiteDetection::kVeutTexteJeton) {
                    EXPECT_EQ(Texte(i.monTexteJeton.get()), "dorrt");
                }
            }
        }
        monControleur.reset();
    }
}

// The common text of a category stays while every detection gives the same one.
TEST_F(DetectionsPhrase, DeuxTextesCommunsDifferentsNeLaissentAucunTexteCommun) {
    struct Cas {
        const char* second;
        const char* texte;
        int numero;
    };
    const Cas cas[] = {{"aussi | 3", "aussi", 3}, {"encore | 4", "(nul)", 0}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.second);
        Affichage* r = Ouvre(std::string("langue | fr\nphrase | Le chat dorrt ici.\n"
                                         "detection | 2 | 1 | grammaire | fr.gram.essai | dort\nidentite | 1\n"
                                         "commun | aussi | 3\n"
                                         "detection | 2 | 1 | grammaire | fr.gram.autre | dort\nidentite | 1\n"
                                         "commun | ") +
                                 k.second + "\n",
                             u"Le chat dorrt ici.");
        ASSERT_NE(r, nullptr);
        const auto rangees = Rangees(r->DonneConteneur(2));
        ASSERT_EQ(rangees.count(0), 1u);
        const IdentiteDetection& i = rangees.at(0)->DonneIdentite();
        EXPECT_EQ(Texte(i.monTexteCommun.get()), k.texte);
        EXPECT_EQ(i.monNumeroCommun, k.numero);
        monControleur.reset();
    }
}

// The bracket class of a typography case: the opening sign of the token's pair; a token that is no
// bracket gives its category no row data.
TEST_F(DetectionsPhrase, LaClasseDeParentheseVientDuPremierCaractere) {
    Affichage* r = Ouvre("langue | fr\nphrase | « Le chat dort »\n"
                         "detection | 4 | 2 | typographie | fr.typo.guillemet | -\nidentite | 16\n"
                         "detection | 1 | 2 | typographie | fr.typo.mot | -\nidentite | 16\n",
                         u"« Le chat dort »");
    ASSERT_NE(r, nullptr);
    const auto guillemet = Rangees(r->DonneConteneur(4));
    ASSERT_EQ(guillemet.count(7), 1u);
    EXPECT_EQ(guillemet.at(7)->DonneIdentite().maClasseParenthese, 171);
    EXPECT_EQ(guillemet.at(7)->DonneIdentite().mesBitsVoulus, IdentiteDetection::kVeutClasseParenthese);
    const auto mot = Rangees(r->DonneConteneur(1));
    ASSERT_EQ(mot.count(7), 1u);
    EXPECT_EQ(mot.at(7)->DonneIdentite().mesBitsVoulus, 0u);

    struct Classe {
        char16_t c;
        int classe;
    };
    for (const Classe k : {Classe{u'"', 34}, {u'\'', 39}, {u')', 40}, {u'>', 60}, {u'[', 91}, {u'}', 123},
                           {u'\u2019', 8216}, {u'\u201D', 8220}, {u'\u2039', 8249}, {u'\u2014', 8212},
                           {u'\u2013', 8212}, {u'-', 8212}, {u'a', 0}, {u'.', 0}})
        EXPECT_EQ(Affichage::DonneClasseParenthese(k.c), k.classe) << static_cast<int>(k.c);
}

// The guide articles of a token's detections, and the queries on its underline.
TEST_F(DetectionsPhrase, LesArticlesDuGuideEtLesQuestionsSurUnJeton) {
    Affichage* r = Ouvre("langue | fr\nphrase | Le chat dorrt ici.\n"
                         "detection | 2 | 1 | grammaire | fr.gram.essai | dort\narticle | 1204\n"
                         "detection | 2 | 1 | grammaire | fr.gram.autre | dort\narticle | 1204\n"
                         "detection | 3 | 1 | grammaire | fr.gram.sans | -\nsecondaire\n",
                         u"Le chat dorrt ici.");
    ASSERT_NE(r, nullptr);
    std::vector<std::uint64_t> articles;
    r->DonneArticlesGuides(2, nullptr, nullptr, articles);
    EXPECT_EQ(articles, std::vector<std::uint64_t>{1204});
    articles.clear();
    r->DonneArticlesGuides(3, nullptr, nullptr, articles);
    EXPECT_TRUE(articles.empty());
    // A direct correction is a strong underline; a secondary detection alone is no primary error.
    EXPECT_TRUE(r->ASouligneActif(2));
    EXPECT_TRUE(r->ASouligneFort(2));
    EXPECT_EQ(r->DonneSouligneVisible(2)->DonneStyle(), 8);
    EXPECT_EQ(r->DonneConteneur(3)->DonneNombrePrimaires(-1), 0);
    EXPECT_EQ(r->DonneSouligneVisible(3)->DonneStyle(), 4);
    EXPECT_FALSE(r->ASouligneActif(1));
    EXPECT_EQ(r->DonneNombreAlternatives(1), 0);
    EXPECT_EQ(r->DonneTexteJeton(2).u16(), u"dorrt");
    EXPECT_FALSE(r->ProposeDicoPersoBis(99));
}

// The text goes to the view in runs of one colour: one run for a sentence of analysed tokens, three
// around a token shown grey; re-colouring walks the same runs.
TEST_F(DetectionsPhrase, LeTexteVaALaVueParPlagesDUneCouleur) {
    struct Cas {
        std::u16string texte;
        std::vector<std::pair<std::u16string, int>> plages;
    };
    const Cas cas[] = {
        {u"Le chat dort.", {{u"Le chat dort.\r", 1}}},
        {u"Écrivez à jean@exemple.fr demain.",
         {{u"Écrivez à ", 1}, {u"jean@exemple.fr ", 2}, {u"demain.\r", 1}}},
    };
    for (const Cas& k : cas) {
        Affichage* r = Ouvre("langue | fr\n", k.texte);
        ASSERT_NE(r, nullptr);
        const auto ajouts = maFenetre->Appels("AjouteTexte");
        ASSERT_EQ(ajouts.size(), k.plages.size());
        for (std::size_t i = 0; i < ajouts.size(); ++i) {
            EXPECT_EQ(ajouts[i].texte, k.plages[i].first);
            EXPECT_EQ(ajouts[i].couleur, k.plages[i].second);
        }
        maFenetre->mesAppels.clear();
        r->RecoloreTexte();
        const auto couleurs = maFenetre->Appels("ColoreTexte");
        ASSERT_EQ(couleurs.size(), k.plages.size());
        EXPECT_EQ(couleurs.back().fin, r->DonneLongueur(true));
        monControleur.reset();
    }
}

// A case ignored with its identical cases stays ignored: a sentence that comes later with the same
// case shows its row and its underline ignored at once.
TEST_F(DetectionsPhrase, UnCasIdentiqueAUnCasIgnoreArriveIgnore) {
    const std::string script = "langue | fr\n"
                               "phrase | Le chat dorrt ici.\n"
                               "detection | 2 | 1 | grammaire | fr.gram.essai | dort\nidentite | 5\n"
                               "phrase | Un chien dorrt aussi.\n"
                               "detection | 2 | 1 | grammaire | fr.gram.essai | dort\nidentite | 5\n";
    Affichage* r = Ouvre(script, u"Le chat dorrt ici. ");
    ASSERT_NE(r, nullptr);
    Detection* cas = nullptr;
    for (Detection* d : r->DonneConteneur(2)->DonneDetections())
        if (d->DonneCategorie() == 0)
            cas = d;
    ASSERT_NE(cas, nullptr);
    ASSERT_NE(cas->DonneGroupe(), nullptr);
    cas->MetsEtat(2, true, true);
    ASSERT_EQ(cas->DonneGroupe()->DonneEtatGroupe(), 2);

    monDocument->monTexte += u"Un chien dorrt aussi.";
    monDocument->modifie = true;
    monControleur->RelisDocumentOriginal();
    ASSERT_TRUE(Attends([&] { return Termine() && monControleur->DonneNombrePhrases() == 2; }));
    Affichage* nouvelle = monControleur->DonneFlux().DonneAffichee(1);
    ASSERT_NE(nouvelle, nullptr);
    const InfoDetect* c = nouvelle->DonneConteneur(2);
    ASSERT_NE(c, nullptr);
    const auto rangees = Rangees(c);
    ASSERT_EQ(rangees.count(0), 1u);
    EXPECT_EQ(rangees.at(0)->DonneEtat(), 2);
    EXPECT_EQ(c->DonneSouligne(1)->DonneEtat(), 2);
}

// What the controller asks of a sentence's text and positions.
TEST_F(DetectionsPhrase, LesQuestionsSurLeTexteEtLesPositionsDUnePhrase) {
    Affichage* r = Ouvre("langue | fr\n", u"Il dort  \u00a0encore. Et toi");
    ASSERT_NE(r, nullptr);
    Affichage* seconde = monControleur->DonneFlux().DonneAffichee(1);
    ASSERT_NE(seconde, nullptr);
    EXPECT_EQ(r->CompteBlancsFinaux(), 1);
    EXPECT_EQ(r->DonneFin().u16(), u" ");
    EXPECT_TRUE(r->EstPhraseComplete());
    EXPECT_FALSE(seconde->EstPhraseComplete());
    EXPECT_EQ(seconde->DonneFin().u16(), u"\r");
    EXPECT_EQ(r->DonneFinAnalysee(), 17);
    EXPECT_EQ(r->DonneLangue(), kFrancais);
    // Offsets of the view: the second sentence starts after the first's text.
    EXPECT_EQ(seconde->DonneJetonPosition(seconde->DonneDebut() + 3), 1);
    EXPECT_EQ(seconde->DonnePositionDocument(seconde->DonneDebut() + 3), 21);
    EXPECT_THROW(seconde->DonnePositionDocument(seconde->DonneDebut() - 1), sdd::exceptions::IndexHorsBorne);
    int jeton = 2;
    EXPECT_TRUE(r->JetonPrecedent(jeton));
    EXPECT_EQ(jeton, 1);
    EXPECT_EQ(r->TrouveOccurrenceVariante(0), nullptr);
    EXPECT_TRUE(r->MontreVariantes());
}
