// A settings change on an open corrector, with the real engine: each bit of the change mask has its
// effect on the records, the list and the correction mode; and an undo operation never outlives the
// sentence record it would change.

#include "ControleurEssai.h"
#include "FenetreEnregistreuse.h"
#include "ReglageTemporaire.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/controle/CorrDetectionsMultiples.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/ElementLDD.h"
#include "correcteur/controle/EntreeDetectionIntervale.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/InfoDetect.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

namespace {

// Two sentences; the second one has nine words and an agreement fault.
const std::u16string kColis = u"Le colis partira demain. Les enfant joue dans le jardin avec le chien.\n";

class ReglagesOuverts : public ControleurMoteurReel {
protected:
    // kColis shown whole; corrections reach the document's text.
    void Ouvre() {
        Cree();
        OuvreDocumentEssai(kColis, true);
        ASSERT_EQ(monControleur->DonneNombrePhrases(), 2);
    }
    std::vector<const Affichage*> Enregistrements() const {
        std::vector<const Affichage*> liste;
        for (int i = 0; i < monControleur->DonneNombrePhrases(); ++i)
            liste.push_back(monControleur->DonneFlux().DonnePhrase(i));
        return liste;
    }
    Affichage* Seconde() const { return monControleur->DonneFlux().DonnePhrase(1); }
    // The first detection of the second sentence that has a correction, corrected as one case.
    void CorrigeSeconde() {
        Affichage* r = Seconde();
        std::vector<CorrectionLDD> cas;
        for (int jeton = 0; cas.empty() && jeton < r->DonneNombreJetons(); ++jeton)
            if (const InfoDetect* c = r->DonneConteneur(jeton))
                for (Detection* d : c->DonneDetections())
                    if (d->PeutAppliquer(CmdCorriger))
                        cas.push_back({d, 0});
        ASSERT_FALSE(cas.empty());
        monControleur->TraiteDetections(cas, false, CmdCorriger, CorrDetectionsMultiples::kCasUnique);
        ASSERT_NE(monDocument->monTexte, kColis);
        ASSERT_EQ(maFenetre->mesUndo.size(), 1u);
    }
    void Change(unsigned masque) {
        monControleur->TraiteChangementReglages(masque);
        ASSERT_TRUE(Attends([&] { return Termine(); }));
    }
    // The long-sentence entry of a record and whether its row is in the list; null when none.
    static const EntreeDetectionIntervale* PhraseLongue(const Affichage* r) {
        for (const EntreeDetectionIntervale* e : r->DonneIntervalles())
            if (e->DonneFiltre() == Prisme::FiltreStylePhraseLongue())
                return e;
        return nullptr;
    }
};

// The records an undo operation refers to are replaced (other analysis languages): the undo stack
// goes with them, and Undo has nothing left to change; the correction stays in the document. A change
// that keeps the records keeps the stack, and Undo restores the word.
TEST_F(ReglagesOuverts, UnUndoNeSurvitPasALEnregistrementQuIlChange) {
    struct Cas {
        const char* nom;
        unsigned masque;
        bool enregistrementsGardes;
    };
    const Cas cas[] = {
        {"langues", CtrlCorrecteurImpl::kImpactLangues, false},
        {"dictionnaires personnels", CtrlCorrecteurImpl::kImpactDicosPerso, false},
        {"affichage", CtrlCorrecteurImpl::kImpactAffichage, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Ouvre();
        CorrigeSeconde();
        const std::u16string corrige = monDocument->monTexte;
        const auto avant = Enregistrements();
        ASSERT_EQ(monControleur->DonnePhrasesUndo().count(Seconde()), 1u);

        Change(c.masque);
        ASSERT_EQ(Enregistrements().size(), 2u);
        EXPECT_EQ(Enregistrements()[1] == avant[1], c.enregistrementsGardes);
        if (c.enregistrementsGardes) {
            ASSERT_TRUE(maFenetre->Annule());
            EXPECT_EQ(monDocument->monTexte, kColis);
        } else {
            EXPECT_TRUE(maFenetre->mesUndo.empty());
            EXPECT_TRUE(monControleur->DonnePhrasesUndo().empty());
            EXPECT_FALSE(maFenetre->Annule());
            EXPECT_EQ(monDocument->monTexte, corrige);
        }
        monControleur.reset();
    }
}

// An engine setting other than the spelling (here the agreement checks) over an open corrector: the
// sentence whose analysis changes comes back new, without its agreement fault, then with it again; the
// sentence the setting does not touch keeps its record; a sentence the user corrected keeps its record
// and its undo.
TEST_F(ReglagesOuverts, UnReglageDuMoteurRelitLesPhrasesQuIlChange) {
    const auto fautes = [](const Affichage* r) {
        int n = 0;
        const AnalysePhrase* analyse = r->DonneAnalyse();
        for (int jeton = 0; analyse && jeton < analyse->DonneNombreJetons(); ++jeton) {
            AnalysePhrase::ListeDetections primaires, secondaires;
            analyse->DonneDetectionsAlternative(jeton, -1, primaires, secondaires);
            n += static_cast<int>(primaires.size());
        }
        return n;
    };
    Ouvre();
    const auto avant = Enregistrements();
    ASSERT_GT(fautes(avant[1]), 0);
    {
        ReglageTemporaire sansAccords(clesLing::kAccords, 0);
        Change(CtrlCorrecteurImpl::kImpactReanalyse);
        const auto pendant = Enregistrements();
        ASSERT_EQ(pendant.size(), 2u);
        EXPECT_EQ(pendant[0], avant[0]) << "la première phrase n’a pas changé d’analyse";
        EXPECT_NE(pendant[1], avant[1]);
        EXPECT_EQ(fautes(pendant[1]), 0) << "plus de faute d’accord";
    }
    Change(CtrlCorrecteurImpl::kImpactReanalyse);
    EXPECT_GT(fautes(Seconde()), 0) << "la faute d’accord revient";
    monControleur.reset();

    Ouvre();
    CorrigeSeconde();
    const auto corrigees = Enregistrements();
    {
        ReglageTemporaire sansAccords(clesLing::kAccords, 0);
        Change(CtrlCorrecteurImpl::kImpactReanalyse);
        EXPECT_EQ(Enregistrements()[1], corrigees[1]);
        ASSERT_TRUE(maFenetre->Annule());
        EXPECT_EQ(monDocument->monTexte, kColis);
    }
}

// Each impact has its effect on an open corrector.
TEST_F(ReglagesOuverts, ChaqueImpactDesReglagesASonEffet) {
    struct Cas {
        const char* nom;
        // The settings as the user changes them, before the change is told (the test may tell an earlier
        // change first).
        std::function<void(ReglagesOuverts&, std::vector<std::unique_ptr<ReglageTemporaire>>&)> regle;
        unsigned masque;
        std::function<void(ReglagesOuverts&, const std::vector<const Affichage*>& avant)> verifie;
    };
    const auto limite = [](int mots) {
        return [mots](ReglagesOuverts&, std::vector<std::unique_ptr<ReglageTemporaire>>& r) {
            r.push_back(std::make_unique<ReglageTemporaire>(clesLing::kLongueurMaxPhrase, mots));
        };
    };
    const Cas cas[] = {
        {"limite des phrases longues abaissée", limite(5), CtrlCorrecteurImpl::kImpactPrismes,
         [this](ReglagesOuverts&, const auto&) {
             EXPECT_EQ(PhraseLongue(monControleur->DonneFlux().DonnePhrase(0)), nullptr) << "4 mots";
             const EntreeDetectionIntervale* longue = PhraseLongue(Seconde());
             ASSERT_NE(longue, nullptr) << "9 mots";
             EXPECT_TRUE(longue->DonneRangee()->DonneParentVisible()) << "la rangée est dans la liste";
         }},
        {"préréglage qui relit et abaisse la limite", limite(5),
         CtrlCorrecteurImpl::kImpactReanalyse | CtrlCorrecteurImpl::kImpactPrismes,
         [this](ReglagesOuverts&, const auto&) {
             // The record kept by the reload has its entry.
             const EntreeDetectionIntervale* longue = PhraseLongue(Seconde());
             ASSERT_NE(longue, nullptr);
             EXPECT_TRUE(longue->DonneRangee()->DonneParentVisible());
         }},
        {"phrases longues éteintes",
         [this](ReglagesOuverts&, std::vector<std::unique_ptr<ReglageTemporaire>>& r) {
             r.push_back(std::make_unique<ReglageTemporaire>(clesLing::kLongueurMaxPhrase, 5));
             Change(CtrlCorrecteurImpl::kImpactPrismes);
             const EntreeDetectionIntervale* longue = PhraseLongue(Seconde());
             ASSERT_NE(longue, nullptr);
             ASSERT_TRUE(longue->DonneRangee()->DonneParentVisible());
             r.push_back(std::make_unique<ReglageTemporaire>(clesLing::kPhrasesLongues, 0));
         },
         CtrlCorrecteurImpl::kImpactPrismes,
         [this](ReglagesOuverts&, const auto&) {
             const EntreeDetectionIntervale* longue = PhraseLongue(Seconde());
             ASSERT_NE(longue, nullptr);
             EXPECT_FALSE(longue->DonneRangee()->DonneParentVisible()) << "plus dans la liste";
         }},
        {"dictionnaires personnels consultés", nullptr, CtrlCorrecteurImpl::kImpactDicosPerso,
         [this](ReglagesOuverts&, const auto& avant) {
             // Analysed again on new records, without reading the document again.
             EXPECT_TRUE(monDelegue.alertes.empty());
             const auto apres = Enregistrements();
             ASSERT_EQ(apres.size(), avant.size());
             for (std::size_t i = 0; i < apres.size(); ++i) {
                 EXPECT_NE(apres[i], avant[i]) << i;
                 EXPECT_TRUE(apres[i]->EstAnalysee()) << i;
             }
         }},
        {"langue et typographie séparées",
         [](ReglagesOuverts&, std::vector<std::unique_ptr<ReglageTemporaire>>& r) {
             r.push_back(std::make_unique<ReglageTemporaire>(clesLing::kLangueEtTypographieEnsemble, 0));
         },
         CtrlCorrecteurImpl::kImpactAffichage,
         [this](ReglagesOuverts&, const auto&) {
             EXPECT_EQ(monControleur->DonnePrismeCorrection(), Prisme::FiltreCorrLing());
             EXPECT_EQ(maFenetre->Appels("SelectionneLignePrisme").size(), 1u);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Ouvre();
        ASSERT_EQ(monControleur->DonnePrismeCorrection(), Prisme::FiltreCorrLangueEtTypographie());
        ASSERT_EQ(PhraseLongue(Seconde()), nullptr);
        const auto avant = Enregistrements();
        std::vector<std::unique_ptr<ReglageTemporaire>> reglages;
        if (c.regle)
            c.regle(*this, reglages);
        for (const auto& r : reglages)
            ASSERT_TRUE(r->Existe());
        // Only the impacts that read the text again may read it.
        monDocument->lectureImpossible =
            (c.masque & (CtrlCorrecteurImpl::kImpactReanalyse | CtrlCorrecteurImpl::kImpactLangues)) == 0;
        maFenetre->mesAppels.clear();
        Change(c.masque);
        c.verifie(*this, avant);
        monControleur.reset();
    }
}

// « Orthographe de référence » changed over an open corrector: the change asks for a new analysis, and
// "connait" (the 1990 spelling) becomes an unknown word under the spelling of before, then is accepted
// again under both (Debian's comprehensive French dictionary holds both spellings).
TEST_F(ReglagesOuverts, LOrthographeDeReferenceRelitLeTexteOuvert) {
    std::ifstream aff("/usr/share/hunspell/fr_FR.aff");
    const std::string entete{std::istreambuf_iterator<char>(aff), {}};
    if (entete.find("TOUTES VARIANTES") == std::string::npos)
        GTEST_SKIP() << "dictionnaire hunspell-fr-comprehensive absent";
    const auto inconnus = [this] {
        int n = 0;
        for (int i = 0; i < monControleur->DonneNombrePhrases(); ++i) {
            Affichage* r = monControleur->DonneFlux().DonnePhrase(i);
            const AnalysePhrase* analyse = r->DonneAnalyse();
            if (!analyse)
                continue;
            for (int jeton = 0; jeton < analyse->DonneNombreJetons(); ++jeton) {
                AnalysePhrase::ListeDetections primaires, secondaires;
                analyse->DonneDetectionsAlternative(jeton, -1, primaires, secondaires);
                for (const DetectionMoteur* m : primaires)
                    n += m->DonneRegle() == "fr.ortho.mot-inconnu";
            }
        }
        return n;
    };
    ReglagesLinguistiques* actifs = ReglagesLinguistiques::ReglagesActifs();
    const auto avant = actifs->Clone();
    Cree();
    OuvreDocumentEssai(u"Elle connait la ville et son histoire.\n", true);
    ASSERT_EQ(inconnus(), 0);
    {
        ReglageTemporaire traditionnelle(clesLing::kRectifications, ReglagesLinguistiques::kGraphieTraditionnelle);
        const unsigned masque = static_cast<unsigned>(actifs->CalculeChgmtReglages(*avant));
        ASSERT_TRUE(masque & ReglagesLinguistiques::kImpactReanalyse);
        Change(masque);
        EXPECT_EQ(inconnus(), 1) << "« connait » inconnu en orthographe traditionnelle";
    }
    Change(ReglagesLinguistiques::kImpactReanalyse);
    EXPECT_EQ(inconnus(), 0) << "« connait » accepté de nouveau";
}

} // namespace
