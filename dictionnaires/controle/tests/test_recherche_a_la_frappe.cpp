// Search as you type, with a worker the test holds back inside the analyser: only the newest request
// delivers, a mode search empties the list at once, a poor first answer is asked again in the other
// language, a completion for a controller gone is dropped, and a proposal without summary gets its
// label.

#include "MoteurSysteme.h"
#include "PagesEssai.h"
#include "PrefsEssai.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/controle/ReceveurChangeProposition.h"
#include "fondrel/FileOperations.h"
#include "lexivor/DescriptionCritere.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"
#include "lexivor/PrefsLingPub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

using essai_ouvrages::MoteurSysteme;
using essai_ouvrages::PrefsEssai;
using R = InterfaceAnalex_MotResultat;
using Options = InterfaceAnalex::OptionProposition;

namespace essai_recherche_a_la_frappe {

// The worker's analyser: each call waits for the test's leave, then gives the words scripted for its
// language mask.
class AnalexRetenu : public InterfaceAnalex {
public:
    struct Appel {
        std::string texte;
        unsigned long masque;
    };

    void DonnePropositions(const UniChaine& texte, OptionProposition options, std::vector<MotResultat>& liste,
                           const std::atomic<bool>*) const override {
        std::unique_lock verrou(monMutex);
        const unsigned long masque = options.DonneValeur(rdico::BitsLanguesActives, 0);
        mesAppels.push_back({texte.EnUTF8(), masque});
        maCondition.notify_all();
        maCondition.wait(verrou, [&] { return mesLibres > 0; });
        --mesLibres;
        const auto reponse = mesReponses.find(masque);
        if (reponse != mesReponses.end())
            liste = reponse->second;
    }

    void Repond(unsigned long masque, std::vector<R> mots) {
        std::lock_guard verrou(monMutex);
        mesReponses[masque] = std::move(mots);
    }
    // Lets `n` calls through.
    void Libere(int n = 1) {
        std::lock_guard verrou(monMutex);
        mesLibres += n;
        maCondition.notify_all();
    }
    void AttendsAppels(std::size_t n) {
        std::unique_lock verrou(monMutex);
        maCondition.wait(verrou, [&] { return mesAppels.size() >= n; });
    }
    std::vector<Appel> Appels() const {
        std::lock_guard verrou(monMutex);
        return mesAppels;
    }


private:
    mutable std::mutex monMutex;
    mutable std::condition_variable maCondition;
    mutable std::vector<Appel> mesAppels;
    mutable int mesLibres = 0;
    std::map<unsigned long, std::vector<R>> mesReponses;
};

class ReceveurNote : public ReceveurChangeProposition {
public:
    struct Livraison {
        std::string texte;
        std::vector<std::string> mots;
        std::vector<std::string> resumes;
    };
    void ChangePropositionsTerminay(const UniChaine& texte, Propositions propositions, const Options&) override {
        Livraison livraison{texte.EnUTF8(), {}, {}};
        for (const auto& p : propositions) {
            livraison.mots.push_back(p->monMot.EnUTF8());
            livraison.resumes.push_back(p->monResume.EnUTF8());
        }
        livraisons.push_back(livraison);
    }
    std::vector<Livraison> livraisons;
};

R Mot(eLangue langue, const char16_t* mot, std::uint32_t drapeaux = R::kMotCorrect) {
    return R(langue, UniChaine(mot), UniChaine(mot), UniChaine(), 0, drapeaux);
}

Options OptionsLangue(eLangue langue, int mode = 0) {
    Options options;
    options.monModeRecherche = mode;
    options.MetsValeur(rdico::BitsLanguesActives, 1ul << static_cast<unsigned>(langue));
    return options;
}

class RechercheALaFrappe : public MoteurSysteme {
protected:
    void SetUp() override {
        MoteurSysteme::SetUp();
        if (IsSkipped())
            return;
        EnregistreEtatsDictionnaires();
        Prepare();
    }
    void TearDown() override {
        // Whatever is still held goes through, so that the queue ends.
        if (monAnalex)
            monAnalex->Libere(100);
        if (maBibliotheque)
            maBibliotheque->DonneFileRechercheALaFrappe().AttendsFin();
        sdd::FileOperations::Principale().AttendsFin();
        maBibliotheque.reset();
    }
    // The controller, with the analyser the test holds back.
    virtual void Prepare() {
        CreeBibliotheque();
        auto analex = std::make_unique<AnalexRetenu>();
        monAnalex = analex.get();
        maBibliotheque->MetsAnalyseurPropositions(std::move(analex));
    }
    void CreeBibliotheque() {
        maBibliotheque = std::make_unique<CtrlBibliothequeImpl>(
            nullptr, nullptr, std::make_unique<essai_ouvrages::LiensNotes>(mesAppels, mesPrefs.get()));
        maBibliotheque->MetsReceveurPropositions(&monReceveur);
        maBibliotheque->MetsLangue(kFrancais);
    }
    // The worker's queue empty, then the main queue's completions run.
    void Termine() {
        maBibliotheque->DonneFileRechercheALaFrappe().AttendsFin();
        sdd::FileOperations::Principale().AttendsFin();
    }

    PrefsEssai<> mesPrefs;
    std::vector<std::string> mesAppels;
    ReceveurNote monReceveur;
    AnalexRetenu* monAnalex = nullptr;
    std::unique_ptr<CtrlBibliothequeImpl> maBibliotheque;
};

TEST_F(RechercheALaFrappe, DeuxRequetesRapidesSeuleLaSecondeLivre) {
    monAnalex->Repond(2, {Mot(kFrancais, u"maison")});
    maBibliotheque->DemandePropositions(UniChaine(u"mai"), OptionsLangue(kFrancais));
    monAnalex->AttendsAppels(1);
    // The first is inside the analyser: the second cancels it.
    maBibliotheque->DemandePropositions(UniChaine(u"mais"), OptionsLangue(kFrancais));
    monAnalex->Libere(2);
    Termine();
    ASSERT_EQ(monReceveur.livraisons.size(), 1u);
    EXPECT_EQ(monReceveur.livraisons[0].texte, "mais");
    EXPECT_EQ(monReceveur.livraisons[0].mots, std::vector<std::string>{"maison"});
}

// A request cancelled before its worker starts never reaches the analyser.
TEST_F(RechercheALaFrappe, UneRequeteAnnuleeAvantDeCommencerNeCherchePas) {
    maBibliotheque->DemandePropositions(UniChaine(u"a"), OptionsLangue(kFrancais));
    monAnalex->AttendsAppels(1);
    maBibliotheque->DemandePropositions(UniChaine(u"b"), OptionsLangue(kFrancais));
    maBibliotheque->DemandePropositions(UniChaine(u"c"), OptionsLangue(kFrancais));
    monAnalex->Libere(3);
    Termine();
    const auto appels = monAnalex->Appels();
    ASSERT_EQ(appels.size(), 2u);
    EXPECT_EQ(appels[1].texte, "c");
    ASSERT_EQ(monReceveur.livraisons.size(), 1u);
    EXPECT_EQ(monReceveur.livraisons[0].texte, "c");
    // Nothing pending: nothing to cancel.
    maBibliotheque->AnnuleRechercheALaFrappe();
    maBibliotheque->AnnuleRechercheALaFrappe();
}

// The headword field's mode search empties the list at once; a criterion's does not.
TEST_F(RechercheALaFrappe, UnModeSansCritereVideLaListeAussitot) {
    struct Cas {
        const char* nom;
        const char16_t* critere;
        std::size_t livraisonsAussitot;
    };
    for (const Cas& c : {Cas{"champ de la vedette", u"", 1}, Cas{"valeur d'un critère", u"Mot", 0}}) {
        SCOPED_TRACE(c.nom);
        monReceveur.livraisons.clear();
        monAnalex->Repond(2, {Mot(kFrancais, u"chat"), Mot(kFrancais, u"chaton")});
        Options options = OptionsLangue(kFrancais, 3);
        options.monIdentifiantCritere = UniChaine(c.critere);
        maBibliotheque->DemandePropositions(UniChaine(u"cha"), options);
        ASSERT_EQ(monReceveur.livraisons.size(), c.livraisonsAussitot);
        if (c.livraisonsAussitot) {
            EXPECT_TRUE(monReceveur.livraisons[0].mots.empty());
        }
        monAnalex->Libere();
        Termine();
        ASSERT_EQ(monReceveur.livraisons.size(), c.livraisonsAussitot + 1);
        EXPECT_EQ(monReceveur.livraisons.back().mots, (std::vector<std::string>{"chat", "chaton"}));
    }
}

// An unknown first word in the language shown: asked again in the other one, whose good answer is
// delivered in its language. Without both flags the first answer is delivered as it is.
TEST_F(RechercheALaFrappe, UnMotInconnuEnFrancaisRedemandeEnAnglais) {
    ASSERT_TRUE(PrefsLingPub::Commun()->EstLangueDisponible(kAnglais));
    monAnalex->Repond(2, {Mot(kFrancais, u"house", R::kMotInconnu)});
    monAnalex->Repond(4, {Mot(kAnglais, u"house")});
    maBibliotheque->DemandePropositions(UniChaine(u"house"), OptionsLangue(kFrancais));
    monAnalex->Libere(2);
    Termine();
    Termine();
    const auto appels = monAnalex->Appels();
    ASSERT_EQ(appels.size(), 2u);
    EXPECT_EQ(appels[0].masque, 2u);
    EXPECT_EQ(appels[1].masque, 4u);
    ASSERT_EQ(monReceveur.livraisons.size(), 1u);
    EXPECT_EQ(monReceveur.livraisons[0].mots, std::vector<std::string>{"house"});

    monReceveur.livraisons.clear();
    Options sansAutreLangue = OptionsLangue(kFrancais);
    sansAutreLangue.monAutreLangue = false;
    maBibliotheque->DemandePropositions(UniChaine(u"house"), sansAutreLangue);
    monAnalex->Libere();
    Termine();
    EXPECT_EQ(monAnalex->Appels().size(), 3u);
    ASSERT_EQ(monReceveur.livraisons.size(), 1u);
}

// A completion already posted when the controller goes: dropped, never reaching it.
TEST_F(RechercheALaFrappe, UneLivraisonApresLaDestructionEstAbandonnee) {
    monAnalex->Repond(2, {Mot(kFrancais, u"maison")});
    maBibliotheque->DemandePropositions(UniChaine(u"mai"), OptionsLangue(kFrancais));
    monAnalex->Libere();
    maBibliotheque->DonneFileRechercheALaFrappe().AttendsFin();
    maBibliotheque.reset();
    monAnalex = nullptr;
    sdd::FileOperations::Principale().AttendsFin();
    EXPECT_TRUE(monReceveur.livraisons.empty());
}

// Without a receiver the records are freed undelivered; with one again, deliveries resume.
TEST_F(RechercheALaFrappe, SansReceveurRienNEstLivre) {
    monAnalex->Repond(2, {Mot(kFrancais, u"maison")});
    maBibliotheque->MetsReceveurPropositions(nullptr);
    maBibliotheque->DemandePropositions(UniChaine(u"mai"), OptionsLangue(kFrancais));
    monAnalex->Libere();
    Termine();
    EXPECT_TRUE(monReceveur.livraisons.empty());
    maBibliotheque->MetsReceveurPropositions(&monReceveur);
    maBibliotheque->DemandePropositions(UniChaine(u"mai"), OptionsLangue(kFrancais));
    monAnalex->Libere();
    Termine();
    EXPECT_EQ(monReceveur.livraisons.size(), 1u);
}

// An unknown word has neither summary nor category: its label says so in its language, unless its
// word asks for none.
TEST_F(RechercheALaFrappe, UnMotInconnuPorteSonEtiquette) {
    ASSERT_TRUE(PrefsLingPub::Commun()->SontDeuxLanguesDisponibles());
    struct Cas {
        std::uint32_t drapeaux;
        int langue;
        const char16_t* resume;
    };
    for (const Cas& c : {Cas{R::kMotInconnu, 1, u"Mot inconnu en français"},
                         Cas{R::kMotInconnu, 2, u"Mot inconnu en anglais"},
                         Cas{R::kMotInconnu | R::kMotSansEtiquette, 1, u""}}) {
        const std::unique_ptr<CtrlBibliotheque::MotResultat> enregistrement(maBibliotheque->CreeMotResultat(
            new R(Mot(kFrancais, u"xyzzyq", c.drapeaux)), true, c.langue));
        EXPECT_EQ(enregistrement->monResume, UniChaine(c.resume));
        EXPECT_EQ(enregistrement->mesDrapeaux & CtrlBibliotheque::MotResultat::kRouge, CtrlBibliotheque::MotResultat::kRouge);
    }
}

// A criterion row's request, through the program's own analyser: no empty list at once, then the
// values of the criterion that fit the text (the exclusive begins-with of the headword field is no
// mode here: the row gives its operator); a word value gets one proposal per entry.
class ValeursCritere : public RechercheALaFrappe {
protected:
    // The program's own analyser.
    void Prepare() override { CreeBibliotheque(); }
    // The options a criterion row builds.
    static Options OptionsCritere(const char16_t* ident, int operateur) {
        Options options(PreteDescriptionsCritere(UniChaine(ident))->OptionsRechercheDefaut());
        options.monIdentifiantCritere = UniChaine(ident);
        options.monModeRecherche = operateur;
        options.MetsValeur(rdico::BitsLanguesActives, 1ul << kFrancais);
        return options;
    }
};

TEST_F(ValeursCritere, UnCritereEnMode3RecoitSesValeurs) {
    maBibliotheque->DemandePropositions(UniChaine(u"maiso"), OptionsCritere(u"Mot", 3));
    EXPECT_TRUE(monReceveur.livraisons.empty());
    Termine();
    ASSERT_EQ(monReceveur.livraisons.size(), 1u);
    const std::vector<std::string>& mots = monReceveur.livraisons[0].mots;
    EXPECT_NE(std::find(mots.begin(), mots.end(), "maison"), mots.end());
    EXPECT_NE(std::find(mots.begin(), mots.end(), "maisons"), mots.end());
    for (const std::string& mot : mots)
        EXPECT_TRUE(UniChaine::DepuisUTF8(mot).CommencePar(UniChaine(u"maiso"), UniChaine::kMalgrayCasse)) << mot;

    // "Synonyme de" expects a word: "maisons" is the entry of "maison".
    maBibliotheque->DemandePropositions(UniChaine(u"maiso"), OptionsCritere(u"Synonyme", CritereRechercheAvancee::kOperateurInconnu));
    Termine();
    ASSERT_EQ(monReceveur.livraisons.size(), 2u);
    const std::vector<std::string>& entrees = monReceveur.livraisons[1].mots;
    EXPECT_NE(std::find(entrees.begin(), entrees.end(), "maison"), entrees.end());
    EXPECT_EQ(std::find(entrees.begin(), entrees.end(), "maisons"), entrees.end());
}

// With French alone the engine has no other language to try: the first answer is delivered.
class RechercheUneLangue : public RechercheALaFrappe {
protected:
    static void SetUpTestSuite() {
        lexivor::MetsDossiersDonnees({});
        TableErreursChargement erreurs;
        theCharge = lexivor::InitLib(1 << kFrancais, true, erreurs) == 0;
    }
    static void TearDownTestSuite() {
        if (theCharge)
            lexivor::FinaliseLib();
    }
    void SetUp() override {
        if (!theCharge || PrefsLingPub::Commun()->EstLangueDisponible(kAnglais))
            GTEST_SKIP() << "le français seul n'a pas pu être chargé";
        EnregistreEtatsDictionnaires();
        Prepare();
    }
    static inline bool theCharge = false;
};

TEST_F(RechercheUneLangue, SansAutreLangueLaPremiereReponseEstLivree) {
    monAnalex->Repond(2, {Mot(kFrancais, u"xyzzyq", R::kMotInconnu)});
    maBibliotheque->DemandePropositions(UniChaine(u"xyzzyq"), OptionsLangue(kFrancais));
    monAnalex->Libere();
    Termine();
    EXPECT_EQ(monAnalex->Appels().size(), 1u);
    ASSERT_EQ(monReceveur.livraisons.size(), 1u);
    EXPECT_EQ(monReceveur.livraisons[0].mots, std::vector<std::string>{"xyzzyq"});
}

} // namespace essai_recherche_a_la_frappe
