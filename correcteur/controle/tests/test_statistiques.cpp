// The statistics of the corrected text: the word data of a sentence, its share of the text's record,
// the guards around a change, the differences applied to the record, and the providers of the panels
// (performance, amounts, categories, recurrent words, origins), with the scripted and the real engine.

#include "ControleurEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/controle/CorrDetectionsMultiples.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/InfoDetect.h"
#include "correcteur/controle/OperationUndoCorrecteur.h"
#include "correcteur/controle/Statistiques.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Prisme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

class Statistiques : public Controleur {
protected:
    Affichage* Phrase(int i) const { return monControleur->DonneFlux().DonneAffichee(i); }
    int NombrePhrases() const { return monControleur->DonneFlux().DonneNombreAffichees(); }
    const sStats& Stats() const { return monControleur->DonneStatistiques(); }
    // The text's record counted again from its shown sentences.
    sStats Recompte() const {
        sStats s;
        for (int i = 0; i < NombrePhrases(); ++i)
            Phrase(i)->AjouteStatistiques(s, true);
        return s;
    }
};

std::u16string U(const UniChaine& s) {
    return s.u16();
}

// ---- Word data

TEST_F(Statistiques, UnePhraseSansAnalyseNaPasDeDonneesDeMots) {
    Scripte("langue | fr\n", MoteurEssai::kPasAPas);
    Cree();
    monDocument = std::make_unique<DocumentCorrigeEssai>(u"Le chat dort.");
    ASSERT_TRUE(monControleur->OuvreDocument(monDocument.get()));
    ASSERT_TRUE(Attends([&] { return monControleur->DonneFlux().DonneNombrePhrases() > 0; }));
    Affichage* r = monControleur->DonneFlux().DonnePhrase(0);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->DonneAnalyse(), nullptr);
    EXPECT_TRUE(r->DonneDonneesMots().empty());
    EXPECT_TRUE(r->DonneesMotsCompletes(true).empty());
    EXPECT_TRUE(r->DonneesMotsSimples(true).empty());
}

// The single form keys a word by its own identity and skips those whose low 24 bits are 0; the full
// form keys it by every identity of its readings, each occurrence carrying how many there are.
TEST_F(Statistiques, LesDeuxFormesDesDonneesDeMots) {
    Affichage* r = OuvreScript("langue | fr\n"
                               "phrase | Le chat dort.\n"
                               "mot | 1 | 0x01000005 | 0x01000009\n"
                               "mot | 2 | 0x01000000 | 0x0100000A\n",
                               u"Le chat dort.");
    ASSERT_NE(r, nullptr);
    const DonneesMots simples = r->DonneesMotsSimples(true);
    std::vector<std::uint32_t> identites;
    for (const auto& [cle, occurrences] : simples)
        identites.push_back(cle.DonneIdentite());
    // "Le" (its lemma's identity), "chat" (0x01000005); "dort" (0x01000000) is left out.
    ASSERT_EQ(simples.size(), 2u);
    EXPECT_EQ(std::count(identites.begin(), identites.end(), 0x01000005u), 1);
    EXPECT_EQ(std::count(identites.begin(), identites.end(), 0x01000000u), 0);
    const auto chat = simples.find(CleMot(0x01000005, 2));
    ASSERT_NE(chat, simples.end());
    ASSERT_EQ(chat->second.size(), 1u);
    EXPECT_EQ(chat->second[0].DonneValeur(), 0x01000005);
    EXPECT_EQ(chat->second[0].DonneReference().DonneJeton(), 1);
    EXPECT_EQ(chat->second[0].DonneDrapeau(1), 1);

    const DonneesMots completes = r->DonneesMotsCompletes(true);
    for (std::uint32_t x : {0x01000005u, 0x01000009u, 0x01000000u, 0x0100000Au}) {
        SCOPED_TRACE(x);
        const auto it = completes.find(CleMot(x, 2));
        ASSERT_NE(it, completes.end());
        ASSERT_EQ(it->second.size(), 1u);
        EXPECT_EQ(it->second[0].DonneValeur(), 2);
    }
    // Built with the analysis (single form by default).
    EXPECT_EQ(r->DonneDonneesMots().size(), simples.size());
}

// ---- A sentence's share and the text's record

TEST_F(Statistiques, LeRecordDuTexteEstLaSommeDeSesPhrases) {
    ASSERT_NE(OuvreScript("langue | fr\n"
                          "phrase | Le chat dorrt.\n"
                          "detection | 2 | 1 | grammaire | fr.gram.accord | dort\n",
                          u"Le chat dorrt. Le chat dort.\n\nIl pleut."),
              nullptr);
    ASSERT_EQ(NombrePhrases(), 3);
    EXPECT_EQ(Stats().nbParagraphes, 2);
    EXPECT_EQ(Stats().nbMots, 8);
    EXPECT_EQ(Stats().nbCasLangue, 1);
    EXPECT_EQ(Stats().nbErreurs, 1);
    EXPECT_EQ(sStats::Lis(Stats().casParPrisme, Prisme::FiltreCorrLing()), 1u);
    // A paragraph is counted by its first sentence only.
    EXPECT_TRUE(Phrase(0)->DonneDrapeaux() & Affichage::kDebutParagraphe);
    EXPECT_FALSE(Phrase(1)->DonneDrapeaux() & Affichage::kDebutParagraphe);
    EXPECT_TRUE(Phrase(2)->DonneDrapeaux() & Affichage::kDebutParagraphe);
    const sStats recompte = Recompte();
    EXPECT_EQ(recompte.nbMots, Stats().nbMots);
    EXPECT_EQ(recompte.nbCarAvecEspaces, Stats().nbCarAvecEspaces);
    EXPECT_EQ(recompte.nbCarSansEspaces, Stats().nbCarSansEspaces);
    // "chat" twice among the words of the words prism.
    const MotPourPrismeMots chat(kFrancais, UniChaine("chat"), UniChaine("chat"), kClasseNom,
                                 lexivor::DonneIdentiteMot(kFrancais, UniChaine("chat")));
    EXPECT_EQ(sStats::Lis(Stats().motsParMot, sMotPourPrismeMots(chat)), 2u);

    // Without counters only the detections, words and origins are added.
    sStats s;
    Phrase(0)->AjouteStatistiques(s, false);
    EXPECT_EQ(s.nbMots, 0);
    EXPECT_EQ(s.nbParagraphes, 0);
    EXPECT_EQ(s.nbCarSansEspaces, 0);
    EXPECT_EQ(s.nbCarAvecEspaces, 0);
    EXPECT_EQ(s.nbCasLangue, 1);
}

// Two guards on one sentence (the operation opens its own) count the change once.
TEST_F(Statistiques, DeuxGardesImbriqueesComptentLeChangementUneFois) {
    Affichage* r = OuvreScript("langue | fr\n"
                               "phrase | Le chat dorrt.\n"
                               "detection | 2 | 1 | grammaire | fr.gram.accord | dort\n",
                               u"Le chat dorrt.");
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(Stats().nbCasLangue, 1);
    Detection* rangee = r->DonneConteneur(2)->DonneDetections().front();
    {
        CtrlCorrecteurImpl::MiseAJourStatistiques externe(monControleur.get(), r);
        EXPECT_TRUE(externe.EstActive());
        CtrlCorrecteurImpl::MiseAJourStatistiques interne(monControleur.get(), r);
        EXPECT_FALSE(interne.EstActive());
        OperationUndoCorrecteur operation(monControleur.get(), {{rangee, 0}}, CmdIgnorer,
                                          CorrDetectionsMultiples::kCasUnique);
        ASSERT_TRUE(operation.AppliqueEtInverse(nullptr, nullptr, nullptr));
    }
    EXPECT_EQ(rangee->DonneEtat(), 2);
    EXPECT_EQ(Stats().nbCasLangue, 0);
    EXPECT_EQ(Stats().nbCasLangue, Recompte().nbCasLangue);
    EXPECT_EQ(Stats().nbMots, Recompte().nbMots);
}

TEST_F(Statistiques, UneDifferenceSansUneClefDeLAvantBaisseCetteClef) {
    Cree();
    const Prisme* a = Prisme::FiltreCorrLing();
    const Prisme* b = Prisme::FiltreCorrTypo();
    sStats& t = monControleur->DonneStatistiques();
    t.casParPrisme[a] = 7;
    t.casParPrisme[b] = 1;
    t.nbMots = 10;
    sStats avant, apres;
    avant.casParPrisme[a] = 5;
    avant.casParPrisme[b] = 1;
    avant.nbMots = 4;
    apres.casParPrisme[b] = 3;
    apres.nbMots = 6;
    monControleur->AjouteDifferenceStatistiques(avant, apres, false);
    ASSERT_TRUE(t.casParPrisme.Possede(a));
    EXPECT_EQ(sStats::Lis(t.casParPrisme, a), 2u);
    EXPECT_EQ(sStats::Lis(t.casParPrisme, b), 3u);
    EXPECT_EQ(t.nbMots, 12);

    // A reset without quotations keeps the quotations prism's count.
    t.CompteCasPrisme(Prisme::FiltreEntreGuillemets());
    monControleur->VideStatistiques(false);
    EXPECT_EQ(sStats::Lis(t.casParPrisme, Prisme::FiltreEntreGuillemets()), 1u);
    EXPECT_EQ(sStats::Lis(t.casParPrisme, a), 0u);
    EXPECT_EQ(t.nbMots, 0);
    monControleur->VideStatistiques(true);
    EXPECT_FALSE(t.casParPrisme.Possede(Prisme::FiltreEntreGuillemets()));
}

// ---- Providers

TEST_F(Statistiques, PerformancesEtNiveaux) {
    struct Cas {
        int erreurs, mots, phrases;
        const char16_t* premier;
        const char16_t* centMots;
        const char16_t* phrasesTexte;
        const char16_t* parPhrase;
        double score;
        int niveau;
        const char16_t* nom;
    };
    const Cas cas[] = {
        {5, 250, 10, u"5 erreurs/250 mots :", u"2 erreurs par 100 mots", u"5 erreurs/10 phrases :",
         u"0,5 erreur par phrase", std::pow(2.0, -0.6), 3, u"Ovate"},
        {1, 1000, 40, u"1 erreur/1\u202f000 mots :", u"0 erreur par 100 mots", u"1 erreur/40 phrases :",
         u"0 erreur par phrase", 1.0, 5, u"Tolvane"},
        {30, 100, 5, u"30 erreurs/100 mots :", u"30 erreurs par 100 mots", u"30 erreurs/5 phrases :",
         u"6 erreurs par phrase", std::pow(30.0, -0.6), 1, u"Novice"},
        {0, 100, 5, u"Aucune erreur", u"", u"", u"", 1.0, 5, u"Tolvane"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.erreurs);
        StatsPerformances p;
        statistiques::CalculePerformances(c.erreurs, c.mots, c.phrases, p);
        EXPECT_EQ(U(p.texteErreursMots), c.premier);
        EXPECT_EQ(U(p.texteErreursCentMots), c.centMots);
        EXPECT_EQ(U(p.texteErreursPhrases), c.phrasesTexte);
        EXPECT_EQ(U(p.texteErreursParPhrase), c.parPhrase);
        EXPECT_NEAR(p.score, c.score, 1e-9);
        EXPECT_EQ(p.niveau, c.niveau);
        EXPECT_EQ(U(statistiques::DonneNomNiveau(p.niveau)), c.nom);
        EXPECT_FALSE(CtrlCorrecteurImpl::DonneDefinitionNiveau(p.niveau).EstVide());
    }
    EXPECT_NEAR(std::pow(2.0, -0.6), 0.660, 0.001);
    EXPECT_TRUE(CtrlCorrecteurImpl::DonneDefinitionNiveau(0).EstVide());
    EXPECT_TRUE(CtrlCorrecteurImpl::DonneDefinitionNiveau(6).EstVide());
}

TEST_F(Statistiques, UnMontantAvecUnSymboleOuUnCodeASonContexte) {
    EXPECT_STREQ(statistiques::DonneContexteMontant(UniChaine("$")), "Arg1 : montant; arg2 : symbole monétaire (ex.: $)");
    EXPECT_STREQ(statistiques::DonneContexteMontant(UniChaine("CHF")), "Arg1 : montant; arg2 : code monétaire (ex.: CHF)");
    EXPECT_EQ(U(CtrlCorrecteurImpl::DonneChaineMontant(UniChaine("12"), UniChaine("$"))), u"12 $");
    EXPECT_EQ(U(CtrlCorrecteurImpl::DonneChaineMontant(UniChaine("12"), UniChaine("CHF"))), u"12 CHF");
    EXPECT_EQ(U(CtrlCorrecteurImpl::DonneChaineTotal(1200)), u"Total\u00a0: 1\u202f200");
}

// Past the children that apply, the last child walked is chosen; those that do not apply are skipped.
TEST_F(Statistiques, UnIndexAuDelaDesEnfantsApplicablesChoisitLeDernier) {
    const Prisme* revision = Prisme::FiltreRevision();
    const Prisme* dernier = revision->DonneEnfant(revision->DonneNombreEnfants() - 1);
    const Prisme* anglicismes = Prisme::TrouvePrisme(203);
    ASSERT_NE(anglicismes, nullptr);
    ASSERT_FALSE(anglicismes->EstApplicableA(kAnglais));
    EXPECT_EQ(CtrlCorrecteurImpl::DonneEnfantApplicable(revision, 99, kAnglais), dernier);
    EXPECT_EQ(CtrlCorrecteurImpl::DonneEnfantApplicable(revision, 3, kFrancais), anglicismes);
    EXPECT_EQ(CtrlCorrecteurImpl::DonneEnfantApplicable(revision, 3, kAnglais), dernier);
    EXPECT_EQ(CtrlCorrecteurImpl::DonneEnfantApplicable(revision, 0, kAnglais), revision->DonneEnfant(0));
    EXPECT_EQ(CtrlCorrecteurImpl::DonneEnfantApplicable(nullptr, 0, kAnglais), nullptr);
}

TEST_F(Statistiques, LesMotsRecurrentsEtLesOriginesDuTexte) {
    ASSERT_NE(OuvreScript("langue | fr\n", u"Le chat mange. Le chat dort au jardin."), nullptr);
    std::vector<MotRecurrent> mots;
    monControleur->DonneMotsRecurrents(mots);
    const MotRecurrent* chat = nullptr;
    for (const MotRecurrent& m : mots)
        if (m.mot && m.mot->DonneLemme() == UniChaine("chat"))
            chat = &m;
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->nombre, 2);
    ASSERT_NE(chat->resultat, nullptr);
    // The results are asked once and kept.
    std::vector<MotRecurrent> encore;
    monControleur->DonneMotsRecurrents(encore);
    EXPECT_EQ(encore.size(), mots.size());

    // The sample of origins names "chat" (bas latin, group 1), "jardin" (francique, group 3) and
    // "manger" (latin, group 1); the scripted lemmas are the lowered forms.
    StatsEtymologie etymologie;
    monControleur->DonneStatsEtymologie(etymologie, 0);
    ASSERT_EQ(etymologie.langues.count(3), 1u);
    EXPECT_EQ(U(etymologie.langues.at(3).nom), u"bas latin");
    EXPECT_EQ(etymologie.langues.at(3).nombre, 2);
    ASSERT_EQ(etymologie.langues.count(20), 1u);
    EXPECT_EQ(U(etymologie.langues.at(20).nom), u"francique");
    EXPECT_EQ(etymologie.totauxParGroupe.at(3), 1);
    monControleur->DonneStatsEtymologie(etymologie, 3);
    EXPECT_EQ(etymologie.langues.size(), 1u);
    EXPECT_EQ(etymologie.langues.count(20), 1u);
    EXPECT_GE(etymologie.totauxParGroupe.at(1), 2);
}

// ---- The real engine

class StatistiquesMoteurReel : public ControleurMoteurReel {};

TEST_F(StatistiquesMoteurReel, LesComptesDeMotsEtDePhrasesSuiventLeTexte) {
    DocumentCorrigeEssai document(u"Le chat dort dans le jardin. Le chat mange.\n\nIl fait beau aujourd’hui.");
    ASSERT_TRUE(OuvreEtAttends(document));
    const sStats& stats = monControleur->DonneStatistiques();
    EXPECT_EQ(monControleur->DonneNombrePhrases(), 3);
    EXPECT_EQ(stats.nbMots, 13);
    EXPECT_EQ(stats.nbParagraphes, 2);
    sStatsContenu contenu;
    monControleur->DonneStatsContenu(contenu);
    EXPECT_EQ(contenu.nbPhrases, 3);
    EXPECT_EQ(contenu.nbMots, 13);
    EXPECT_EQ(U(contenu.chNbMots), u"13");
    EXPECT_EQ(U(contenu.texteNbMots), u"mots");
    EXPECT_EQ(U(contenu.texteNbParag), u"paragraphes");
    EXPECT_EQ(U(contenu.chNbPhrParParag), u"1,5");
    StatsPerformances performances;
    monControleur->DonneStatsPerformances(performances);
    EXPECT_EQ(performances.niveau, 5);
    EXPECT_EQ(U(performances.texteErreursMots), u"Aucune erreur");
    // "chat" twice among the words of the words prism, with its dictionary result.
    std::vector<MotRecurrent> mots;
    monControleur->DonneMotsRecurrents(mots);
    int chat = 0;
    for (const MotRecurrent& m : mots)
        if (m.mot && m.mot->DonneLemme() == UniChaine("chat"))
            chat = m.nombre;
    EXPECT_EQ(chat, 2);
}

} // namespace
