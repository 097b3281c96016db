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
#include "lexivor/DicoDiacro.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "lexivor/TablesDerivees.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// Two tables hold the same non-zero counts (a difference may leave a key at 0).
template <class Table> ::testing::AssertionResult MemesComptes(const Table& a, const Table& b) {
    const auto inclus = [](const Table& x, const Table& y) {
        typename Table::IterateurConst it(x);
        while (it.Prochain())
            if (it.Valeur() != sStats::Lis(y, it.Clef()))
                return false;
        return true;
    };
    if (inclus(a, b) && inclus(b, a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "les comptes diffèrent";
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
    monControleur->AjouteDifferenceStatistiques(avant, apres, false, diacro::DicoDiacroPub::DonneGeneration());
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
    // The words' origins are ready before the text is analysed: the program reads them in the background.
    lexivor::TablesDerivees::Commun();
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

    // The origins derived from the Littré: « chat » (« du latin catus », group 1) and « manger » (« du
    // latin manducare ») are Latin, « jardin » (« du germanique ») Germanic; the scripted lemmas are
    // the lowered forms.
    if (!std::filesystem::exists("/usr/share/stardict/dic/XMLittre.ifo"))
        GTEST_SKIP() << "stardict-xmlittre absent : pas d'origines";
    StatsEtymologie etymologie;
    monControleur->DonneStatsEtymologie(etymologie, 0);
    ASSERT_EQ(etymologie.langues.count(1), 1u);
    EXPECT_EQ(U(etymologie.langues.at(1).nom), u"latin");
    EXPECT_GE(etymologie.langues.at(1).nombre, 3);
    ASSERT_EQ(etymologie.langues.count(20), 1u);
    EXPECT_EQ(U(etymologie.langues.at(20).nom), u"germanique");
    EXPECT_EQ(etymologie.totauxParGroupe.at(3), 1);
    monControleur->DonneStatsEtymologie(etymologie, 3);
    EXPECT_EQ(etymologie.langues.size(), 1u);
    EXPECT_EQ(etymologie.langues.count(20), 1u);
    EXPECT_GE(etymologie.totauxParGroupe.at(1), 3);
}

// The classes of the errors and of the alerts: the main distribution lists the classes that apply, the
// secondary one the sub-classes of the class that holds the prism; each row counts its kind of rows.
TEST_F(Statistiques, RepartitionsDesClassesDErreursEtDAlertes) {
    Affichage* r = OuvreScript("langue | fr\n"
                               "phrase | Le chatt dorrt bien.\n"
                               "detection | 1 | 1 | orthographe | fr.ortho.mot-inconnu | chat\n"
                               "detection | 2 | 1 | grammaire | fr.gram.accord | dort\n"
                               "detection | 3 | 1 | grammaire | fr.gram.adverbe | bien\n"
                               "alerte\n",
                               u"Le chatt dorrt bien.");
    ASSERT_NE(r, nullptr);
    monControleur->MetsLangueDetails(kFrancais);
    const Prisme* erreurs = Prisme::FiltreRegroupementsErreurs();
    const Prisme* alertes = Prisme::FiltreRegroupementsAlertes();
    // (alerts active, alerts ignored, errors active, errors corrected, errors ignored) of each row.
    using Comptes = std::array<int, 5>;
    const auto lis = [](const std::vector<sStatsInfoErreur>& rangees) {
        std::vector<std::pair<std::uint32_t, Comptes>> lues;
        for (const sStatsInfoErreur& x : rangees) {
            EXPECT_EQ(x.nom, x.classe->DonneNom());
            EXPECT_FALSE(x.description.EstVide());
            lues.emplace_back(x.classe->DonneIdentifiant(), Comptes{x.alertesActives, x.alertesIgnorees, x.erreursActives,
                                                                    x.erreursCorrigees, x.erreursIgnorees});
        }
        return lues;
    };
    using Attendu = std::vector<std::pair<std::uint32_t, Comptes>>;
    struct Cas {
        const char* nom;
        bool principale;
        const Prisme* prisme;
        Attendu rangees;
    };
    const Cas cas[] = {
        {"classes d'erreurs", true, erreurs, {{311, {0, 0, 2, 0, 0}}, {314, {0, 0, 0, 0, 0}}}},
        {"depuis une sous-classe", true, Prisme::TrouvePrisme(313), {{311, {0, 0, 2, 0, 0}}, {314, {0, 0, 0, 0, 0}}}},
        {"classes d'alertes", true, alertes, {{321, {1, 0, 0, 0, 0}}, {324, {0, 0, 0, 0, 0}}}},
        {"un autre prisme", true, Prisme::FiltreCorrStyle(), {}},
        {"sous-classes d'erreurs", false, Prisme::TrouvePrisme(313), {{312, {0, 0, 1, 0, 0}}, {313, {0, 0, 1, 0, 0}}}},
        {"sous-classes de la classe", false, Prisme::TrouvePrisme(311), {{312, {0, 0, 1, 0, 0}}, {313, {0, 0, 1, 0, 0}}}},
        {"sous-classes d'alertes", false, Prisme::TrouvePrisme(323), {{322, {0, 0, 0, 0, 0}}, {323, {1, 0, 0, 0, 0}}}},
        {"le regroupement lui-même", false, erreurs, {}},
        {"hors des regroupements", false, Prisme::FiltreCorrLing(), {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<sStatsInfoErreur> rangees;
        if (c.principale)
            monControleur->DonneRepartitionPrincipale(rangees, c.prisme);
        else
            monControleur->DonneRepartitionSecondaire(rangees, c.prisme);
        EXPECT_EQ(lis(rangees), c.rangees);
    }

    // The rows are appended: the vector is not emptied first.
    std::vector<sStatsInfoErreur> rangees;
    monControleur->DonneRepartitionPrincipale(rangees, erreurs);
    monControleur->DonneRepartitionPrincipale(rangees, alertes);
    EXPECT_EQ(rangees.size(), 4u);

    // An ignored error moves to the ignored count of its classes.
    Detection* grammaire = nullptr;
    for (Detection* d : r->DonneConteneur(2)->DonneDetections())
        if (d->DonneCategorie() == 0)
            grammaire = d;
    ASSERT_NE(grammaire, nullptr);
    OperationUndoCorrecteur operation(monControleur.get(), {{grammaire, 0}}, CmdIgnorer,
                                      CorrDetectionsMultiples::kCasUnique);
    ASSERT_TRUE(operation.AppliqueEtInverse(nullptr, nullptr, nullptr));
    rangees.clear();
    monControleur->DonneRepartitionSecondaire(rangees, Prisme::TrouvePrisme(313));
    EXPECT_EQ(lis(rangees), (Attendu{{312, {0, 0, 1, 0, 0}}, {313, {0, 0, 0, 0, 1}}}));
}

// Every verb form is a row counted in the total, labelled by its name in lower case.
TEST_F(Statistiques, LesTempsDesVerbes) {
    ASSERT_NE(OuvreScript("langue | fr\n"
                          "phrase | Il dort et il dormait.\n"
                          "expression | 1 | 2 | 334 | fr.temps.present\n"
                          "expression | 4 | 5 | 335 | fr.temps.imparfait\n"
                          "phrase | Elle dort.\n"
                          "expression | 1 | 2 | 334 | fr.temps.present\n",
                          u"Il dort et il dormait. Elle dort."),
              nullptr);
    StatsCategories temps;
    monControleur->DonneStatsTemps(temps);
    const Prisme* parent = Prisme::FiltreTemps();
    ASSERT_EQ(temps.nombreRangees, parent->DonneNombreEnfants());
    ASSERT_EQ(temps.rangees.size(), static_cast<std::size_t>(temps.nombreRangees));
    EXPECT_EQ(temps.nombreComptees, temps.nombreRangees);
    EXPECT_EQ(temps.total, 3);
    const StatsCategorie& present = temps.rangees[3];
    EXPECT_EQ(present.prisme, Prisme::TrouvePrisme(334));
    EXPECT_EQ(present.nombre, 2);
    EXPECT_EQ(U(present.libelle), u"indicatif présent");
    EXPECT_EQ(U(present.textePourcentage), u"66,7\u202F%");
    const StatsCategorie& imparfait = temps.rangees[4];
    EXPECT_EQ(imparfait.nombre, 1);
    EXPECT_EQ(U(imparfait.libelle), u"imparfait");
    EXPECT_EQ(U(temps.rangees[0].textePourcentage), u"0\u202F%");

    // A row chosen in the panel becomes the prism shown; -1 shows every form.
    monControleur->SelectionneTemps(4);
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), Prisme::TrouvePrisme(335));
    monControleur->SelectionneTemps(-1);
    EXPECT_EQ(monControleur->DonnePrismeAffiche(), parent);
}

// A long sentence is a share of the sentences of the text; any other prism a share of its parent's cases.
TEST_F(Statistiques, LesPourcentagesEtLeursDenominateurs) {
    ASSERT_NE(OuvreScript("langue | fr\n", u"Il pleut. Il vente. Il neige."), nullptr);
    ASSERT_EQ(monControleur->DonneNombrePhrases(), 3);
    sStats& t = monControleur->DonneStatistiques();
    t.casParPrisme[Prisme::FiltreRevision()] = 8;
    struct Cas {
        const Prisme* prisme;
        int nombre;
        std::u16string texte;
    };
    const Cas cas[] = {
        {Prisme::FiltreStylePhraseLongue(), 1, u"33,3\u202F%"},
        {Prisme::FiltreStylePleonasmes(), 2, u"25\u202F%"},
        {Prisme::FiltreStylePleonasmes(), 20, u"100\u202F%"},
        // The parent of the repetitions' own prism has no case: a share of nothing.
        {Prisme::FiltreStyleResRepetitions(), 3, u"0\u202F%"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.prisme->DonneIdentifiant());
        EXPECT_EQ(U(monControleur->DonnePourcentagePrisme(c.prisme, c.nombre)), c.texte);
    }
}

// Showing the current prism again counts the detection part of the record again from the sentences; the
// words and characters stay, and the quotation spans keep their count.
TEST_F(Statistiques, RafraichirLePrismeRecompteLesDetections) {
    ASSERT_NE(OuvreScript("langue | fr\n"
                          "phrase | Le chat dorrt.\n"
                          "detection | 2 | 1 | grammaire | fr.gram.accord | dort\n",
                          u"Le chat dorrt. Il pleut."),
              nullptr);
    sStats& t = monControleur->DonneStatistiques();
    const sStats attendu = Recompte();
    const std::int32_t mots = t.nbMots;
    t.nbCasLangue = 40;
    t.nbErreurs = 7;
    t.casParPrisme[Prisme::FiltreCorrLing()] = 12;
    t.actifsParClasse[Prisme::FiltreRegroupementsErreurs()] = 9;
    t.CompteCasPrisme(Prisme::FiltreEntreGuillemets());
    t.CompteCasPrisme(Prisme::FiltreEntreGuillemets());
    monControleur->RafraichisPrismeCourant(false);
    EXPECT_EQ(t.nbCasLangue, attendu.nbCasLangue);
    EXPECT_EQ(t.nbCasLangue, 1);
    EXPECT_EQ(t.nbErreurs, attendu.nbErreurs);
    EXPECT_EQ(sStats::Lis(t.casParPrisme, Prisme::FiltreCorrLing()), 1u);
    EXPECT_EQ(sStats::Lis(t.actifsParClasse, Prisme::FiltreRegroupementsErreurs()), 1u);
    EXPECT_EQ(sStats::Lis(t.casParPrisme, Prisme::FiltreEntreGuillemets()), 2u);
    EXPECT_EQ(t.nbMots, mots);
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

// The engine files each verb under its form: the tenses panel counts them.
TEST_F(StatistiquesMoteurReel, LesVerbesSontComptesParTemps) {
    DocumentCorrigeEssai document(u"Le chat dort. Nous chanterons demain.");
    ASSERT_TRUE(OuvreEtAttends(document));
    StatsCategories temps;
    monControleur->DonneStatsTemps(temps);
    ASSERT_EQ(temps.rangees.size(), 11u);
    EXPECT_EQ(temps.rangees[3].prisme, Prisme::TrouvePrisme(334));
    EXPECT_EQ(temps.rangees[3].nombre, 1);
    EXPECT_EQ(temps.rangees[6].prisme, Prisme::TrouvePrisme(337));
    EXPECT_EQ(temps.rangees[6].nombre, 1);
    EXPECT_EQ(temps.total, 2);
}

// The word-class settings of the linguistic settings choose the words of the word data.
TEST_F(StatistiquesMoteurReel, LesReglagesChoisissentLesMotsDesDonnees) {
    DocumentCorrigeEssai document(u"Le chat dort.");
    ASSERT_TRUE(OuvreEtAttends(document));
    Affichage* r = monControleur->DonneFlux().DonneAffichee(0);
    ASSERT_NE(r, nullptr);
    const std::uint32_t dormir = lexivor::DonneIdentiteMot(kFrancais, UniChaine("dormir"));
    const auto contientDormir = [&] {
        for (const auto& [cle, occurrences] : r->DonneesMotsSimples(false))
            if (cle.DonneIdentite() == dormir)
                return true;
        return false;
    };
    Reglage* verbes = ReglagesLinguistiques::ReglagesActifs()->ChercheReglage(clesLing::kMotsVerbes);
    ASSERT_NE(verbes, nullptr);
    EXPECT_TRUE(contientDormir());
    verbes->MetsValeurBooleen(false);
    const bool sansVerbes = contientDormir();
    verbes->MetsValeurBooleen(true);
    EXPECT_FALSE(sansVerbes);
}

// An edit re-reads the host and lays only what changed: the text's record follows record by record
// (a leaving sentence takes its share out, an arriving one brings it) and stays the sum of the shown
// sentences' shares, with the quotation spans found again.
TEST_F(StatistiquesMoteurReel, LeRecordSuitLesModificationsSansRecompte) {
    // The words' origins ready before the text is analysed: a sentence counted before and removed after
    // they arrive would leave the record apart from a recount.
    lexivor::TablesDerivees::Commun();
    DocumentCorrigeEssai document(u"Les chat dort dans le jardin. Il dit « bonjour » au voisin.\n\n"
                                  u"Nous chanterons demain soir. La pluie tombe.\n\n"
                                  u"Le train part a midi. Tout va bien.");
    ASSERT_TRUE(OuvreEtAttends(document));
    CtrlCorrecteurImpl& controleur = *monControleur;
    const auto remplace = [&document](const std::u16string& ancien, const std::u16string& nouveau) {
        const std::size_t place = document.monTexte.find(ancien);
        if (place == std::u16string::npos)
            return false;
        document.monTexte.replace(place, ancien.size(), nouveau);
        return true;
    };
    struct Cas {
        const char* nom;
        std::u16string ancien, nouveau;
    };
    const Cas cas[] = {
        {"une phrase change", u"La pluie tombe.", u"La pluie tombe fort sur les toits."},
        {"une phrase part", u" Tout va bien.", u""},
        {"un paragraphe arrive", u"\n\nLe train", u"\n\nUn « nouveau » paragraphe arrive.\n\nLe train"},
        {"deux paragraphes se joignent", u"toits.\n\nUn", u"toits. Un"},
        {"une erreur arrive et une autre part", u"Les chat dort", u"Le chat dorment"},
        {"les guillemets partent", u"« bonjour »", u"bonjour"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(remplace(c.ancien, c.nouveau));
        document.modifie = true;
        controleur.RelisDocumentOriginal();
        ASSERT_TRUE(Attends([&] { return Termine(); }));

        const sStats& record = controleur.DonneStatistiques();
        sStats attendu;
        const FluxPhrasesAnalysees& flux = controleur.DonneFlux();
        for (int i = 0; i < flux.DonneNombreAffichees(); ++i)
            flux.DonneAffichee(i)->AjouteStatistiques(attendu, true);
        for (std::size_t i = 0; i < controleur.DonneGuillemets().size(); ++i)
            attendu.CompteCasPrisme(Prisme::FiltreEntreGuillemets());
        EXPECT_EQ(record.nbParagraphes, attendu.nbParagraphes);
        EXPECT_EQ(record.nbMots, attendu.nbMots);
        EXPECT_EQ(record.nbCarSansEspaces, attendu.nbCarSansEspaces);
        EXPECT_EQ(record.nbCarAvecEspaces, attendu.nbCarAvecEspaces);
        EXPECT_EQ(record.nbErreurs, attendu.nbErreurs);
        EXPECT_EQ(record.nbCasLangue, attendu.nbCasLangue);
        EXPECT_EQ(record.nbCasTypographie, attendu.nbCasTypographie);
        EXPECT_EQ(record.nbCasLangueOuTypographie, attendu.nbCasLangueOuTypographie);
        EXPECT_TRUE(MemesComptes(record.casParPrisme, attendu.casParPrisme));
        EXPECT_TRUE(MemesComptes(record.actifsParClasse, attendu.actifsParClasse));
        EXPECT_TRUE(MemesComptes(record.motsParMot, attendu.motsParMot));
        for (std::size_t l = 0; l < record.originesParLangue.size(); ++l)
            EXPECT_TRUE(MemesComptes(record.originesParLangue[l], attendu.originesParLangue[l])) << l;
    }
    // The last edit took the only quotation span away, the third brought one.
    EXPECT_EQ(controleur.DonneGuillemets().size(), 1u);
    EXPECT_GT(controleur.DonneStatistiques().nbErreurs, 0);
    EXPECT_EQ(controleur.DonneStatistiques().nbParagraphes, 3);
}

// The words' origins arriving while a text is shown (the derived tables built in the background at a
// first start): a sentence counted without them and taken off with them wraps no count, and the origins
// read afterwards are the shown sentences' own, those counted before the tables included.
TEST_F(StatistiquesMoteurReel, LesOriginesArriveesEnCoursDeTexteLaissentLeRecordJuste) {
    lexivor::TablesDerivees::Arrete();
    if (lexivor::TablesDerivees::DonneSiPretes())
        GTEST_SKIP() << "tables dérivées déjà prêtes";
    DocumentCorrigeEssai document(u"La maison du village est grande. Le chat dort.\n\nLa pluie tombe sur la forêt.");
    ASSERT_TRUE(OuvreEtAttends(document));
    CtrlCorrecteurImpl& controleur = *monControleur;
    for (const sStats::TableOrigines& table : controleur.DonneStatistiques().originesParLangue)
        EXPECT_TRUE(table.EstVide());

    // The tables arrive (a building stopped earlier may still answer first: ask until they hold words).
    lexivor::TablesDerivees::Reprends();
    for (int essai = 0; essai < 3 && diacro::DicoDiacroPub::Commun()->DonneNombreMots() == 0; ++essai)
        lexivor::TablesDerivees::Commun();
    if (diacro::DicoDiacroPub::Commun()->DonneNombreMots() == 0)
        GTEST_SKIP() << "aucune origine de mots (stardict-xmlittre, dict-gcide)";

    document.monTexte = u"Le chat dort.\n\nLa pluie tombe sur la forêt.";
    document.modifie = true;
    controleur.RelisDocumentOriginal();
    ASSERT_TRUE(Attends([&] { return Termine(); }));

    StatsEtymologie lues;
    controleur.DonneStatsEtymologie(lues, 0);
    sStats attendu;
    const FluxPhrasesAnalysees& flux = controleur.DonneFlux();
    for (int i = 0; i < flux.DonneNombreAffichees(); ++i)
        flux.DonneAffichee(i)->AjouteStatistiques(attendu, true);
    const sStats& record = controleur.DonneStatistiques();
    std::uint32_t origines = 0;
    for (std::size_t l = 0; l < record.originesParLangue.size(); ++l) {
        EXPECT_TRUE(MemesComptes(record.originesParLangue[l], attendu.originesParLangue[l])) << l;
        sStats::TableOrigines::IterateurConst it(record.originesParLangue[l]);
        while (it.Prochain()) {
            EXPECT_LT(it.Valeur(), 1000u) << "compte replié";
            origines += it.Valeur();
        }
    }
    // « chat », « pluie », « forêt » have origins in the works.
    EXPECT_GT(origines, 0u);
}

} // namespace
