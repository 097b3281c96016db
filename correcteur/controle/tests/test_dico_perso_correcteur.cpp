// The corrector with the real engine and the personal dictionaries' engine on real files: a saved word
// is no longer flagged once its change reaches the corrector, a dictionary switched off or a word kept
// out of the analysis is flagged again, the settings choose the dictionaries consulted, and the words
// of a words prism, or of the bubble's link, go to the add-to-dictionary path.

#include "ControleurEssai.h"
#include "FenetreEnregistreuse.h"
#include "ReglageTemporaire.h"
#include "application/modules/ChangementDicosPersoLexivor.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/ElementLDD.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "fondrel/Reglage.h"
#include "lexivor/CtrlDicoPerso.h"
#include "lexivor/MotPourAjoutDuCorrecteur.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Runs the corrector against the dictionary engine that all these tests share. The fixture creates
// a controller, opens a one-line text and installs a recorder for the calls that leave the
// corrector. Tests then change a dictionary, a word or a setting, tell the controller, wait until
// it has finished and look the word up again in the first sentence. A dictionary change stays
// pending in the engine until it is taken and passed on, so an assertion made before that step
// would read the old analysis.
const std::u16string kTexte = u"Le zorglub dort sur le canapé.\n";

// What the corrector hands to the add-to-dictionary window.
class AjoutsEnregistres : public CtrlCorrecteurImpl::LiensModules {
public:
    // The journal belongs to the fixture and is held by reference, so a test can still read it
    // after the controller has taken ownership of this recorder.
    explicit AjoutsEnregistres(std::vector<std::string>& journal) : monJournal(journal) {}
    // One call gives one line whatever the number of words, such as "mots zorglub/1", where the
    // number is the word's language. An empty list gives "mots" with no trailing space.
    void AfficheAjoutMotsDicoPerso(const std::vector<rdico::MotPourAjoutDuCorrecteur>& mots) override {
        std::string ligne = "mots";
        for (const auto& m : mots)
            ligne += " " + m.DonneMot().EnUTF8() + "/" + std::to_string(m.DonneLangue());
        monJournal.push_back(ligne);
    }
    // The prefix "mot " keeps this single-word call distinct from the list call, whose lines start
    // with "mots".
    void AfficheAjoutMotDicoPerso(const UniChaine& texte) override { monJournal.push_back("mot " + texte.EnUTF8()); }
    void AfficheMotDicoPerso(const UniChaine& identifiant) override {
        monJournal.push_back("montre " + identifiant.EnUTF8());
    }

private:
    std::vector<std::string>& monJournal;
};

class DicoPersoCorrecteur : public ControleurMoteurReel {
protected:
    void SetUp() override {
        ControleurMoteurReel::SetUp();
        // A skip or a fatal failure in the base SetUp only ends that function, so it has to be
        // checked here before the engine is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // One folder per test name, emptied before use, so dictionary files from an earlier run or
        // another test cannot be mistaken for this one's.
        monDossier = fs::path(DICOPERSO_ESSAIS_CORRECTEUR) / info->name();
        fs::remove_all(monDossier);
        fs::create_directories(monDossier);
        PrefsLingPub::Commun()->MetsDossiersGlossaires({});
        Moteur().OuvreDictionnairesPersonnels(UniChaine(), true);
        // The changes caused by the opening itself are taken and dropped, so the first Transmets
        // of a test carries only what that test did.
        Moteur().PrendsChangementsEnAttente();
    }
    void TearDown() override {
        // The engine outlives the test, so the dictionaries are reopened and the pending changes
        // dropped here too, before the base class takes down its part.
        Moteur().OuvreDictionnairesPersonnels(UniChaine(), true);
        Moteur().PrendsChangementsEnAttente();
        ControleurMoteurReel::TearDown();
    }
    static CtrlDicoPerso& Moteur() { return *CtrlDicoPerso::Global(); }

    // Cree comes first because the links are set on the controller it makes. The controller
    // becomes the owner of the recorder.
    void OuvreTexte() {
        Cree();
        OuvreDocumentEssai(kTexte, true);
        monControleur->MetsLiensModules(std::make_unique<AjoutsEnregistres>(mesAjouts));
    }
    // Creates a dictionary whose file name and display name are both `nom`, and returns its
    // number. A function that returns a value cannot use ASSERT, so a failure is only reported and
    // the number stays invalid unless the engine changed it.
    unsigned char NouveauDico(const char* nom) {
        unsigned char numero = kValeurIdentificateurDicoPersoInvalide;
        UniChaine message;
        EXPECT_TRUE(Moteur().AjouteNouveauDicoPerso(UniChemin::DepuisNatif((monDossier / nom).string()),
                                                    UniChaine::DepuisUTF8(nom), numero, message))
            << message.EnUTF8();
        return numero;
    }
    // The token of `mot` in the first sentence, with its record.
    std::pair<Affichage*, int> Jeton(const std::u16string& mot) const {
        // The record is fetched from the flow at each call, and a null one skips the loop. The
        // comparison is exact, and the first matching token wins.
        Affichage* r = monControleur->DonneFlux().DonnePhrase(0);
        for (int t = 0; r && t < r->DonneNombreJetons(); ++t)
            if (r->DonneTexteJeton(t).u16() == mot)
                return {r, t};
        // Not found, or no sentence at all: callers must test the record before they use the
        // index.
        return {nullptr, -1};
    }
    bool Signale(const std::u16string& mot) const {
        const auto [r, t] = Jeton(mot);
        // Without this check a word missing from the sentence would return false and pass for a
        // word that is not flagged.
        EXPECT_NE(r, nullptr);
        return r && r->ProposeDicoPerso(t);
    }
    // The engine's pending change, as the application hands it to the corrector.
    void Transmets() {
        // Taking the changes empties the engine's pending list, so each change is passed on once.
        // The wait matters because the tokens are read straight afterwards; if it fails, the
        // ASSERT leaves this helper but not the calling test.
        monControleur->TraiteChangementDicosPerso(ChangementDicosPersoLexivor(Moteur().PrendsChangementsEnAttente()));
        ASSERT_TRUE(Attends([&] { return Termine(); }));
    }

    fs::path monDossier;
    std::vector<std::string> mesAjouts;
};

TEST_F(DicoPersoCorrecteur, UnMotEnregistreNEstPlusSignalePuisLeRedevientDesactiveOuHorsAnalyse) {
    OuvreTexte();
    // The word has to be flagged at the start, or the later checks that it no longer is would
    // prove nothing.
    ASSERT_TRUE(Signale(u"zorglub"));
    const unsigned char numero = NouveauDico("essai");
    Transmets();
    ASSERT_TRUE(Signale(u"zorglub")); // an empty dictionary changes nothing

    auto mot = Moteur().NouveauMot(2, UniChaine(u"zorglub"), numero);
    UniChaine message;
    ASSERT_TRUE(Moteur().EnregistreMotModifiable(*mot, message)) << message.EnUTF8();
    Transmets();
    EXPECT_FALSE(Signale(u"zorglub"));
    // The word's analysis names its entry in the dictionary, which the personal-dictionary command shows.
    const auto [r, t] = Jeton(u"zorglub");
    ASSERT_NE(r, nullptr);
    // The expected identifier is built from the dictionary's own identifier and the word's,
    // independently of the analysis it is compared with.
    const UniChaine attendu = CtrlDicoPerso::DonneIdentifiantMot(
        Moteur().AttributChainePourDicoPerso(numero, CtrlDicoPerso::kChaineIdentifiant), mot->DonneIdentificateur());
    ASSERT_NE(r->DonneInfoMot(t), nullptr);
    EXPECT_EQ(r->DonneInfoMot(t)->DonneIdentifiantMotDicoPerso(), attendu);
    // The command works on the selection, so the token is selected first. Comparing the whole
    // journal also shows that nothing was sent to an add window before.
    ASSERT_TRUE(monControleur->SelectionneJetonDe(r, t, false, false, false));
    monControleur->LanceDicoPerso();
    EXPECT_EQ(mesAjouts, std::vector<std::string>{"montre " + attendu.EnUTF8()});
    EXPECT_TRUE(Moteur().MotPourIdentMot(attendu));

    // Switching the dictionary off leaves its word in place: once it is active again below, the
    // word is recognised without being saved a second time.
    ASSERT_TRUE(Moteur().MetsInfoAttributDicoPerso(numero, CtrlDicoPerso::kAttributActif, false));
    Transmets();
    EXPECT_TRUE(Signale(u"zorglub"));

    ASSERT_TRUE(Moteur().MetsInfoAttributDicoPerso(numero, CtrlDicoPerso::kAttributActif, true));
    Transmets();
    EXPECT_FALSE(Signale(u"zorglub"));
    // The flag is set on the word object, which must be saved and its change passed on before the
    // corrector can see it.
    mot->MetsNePasUtiliserPourAnalyse(true);
    ASSERT_TRUE(Moteur().EnregistreMotModifiable(*mot, message)) << message.EnUTF8();
    Transmets();
    EXPECT_TRUE(Signale(u"zorglub"));
}

TEST_F(DicoPersoCorrecteur, LesReglagesChoisissentLesDictionnairesConsultes) {
    OuvreTexte();
    const unsigned char numero = NouveauDico("chimie");
    auto mot = Moteur().NouveauMot(2, UniChaine(u"zorglub"), numero);
    UniChaine message;
    ASSERT_TRUE(Moteur().EnregistreMotModifiable(*mot, message)) << message.EnUTF8();
    Transmets();
    ASSERT_FALSE(Signale(u"zorglub"));

    Reglage* actifs = ReglagesLinguistiques::ReglagesActifs()->ChercheReglage(clesLing::kDicoPersoActifs);
    ASSERT_NE(actifs, nullptr);
    // This is a copy, so the list can be put back at the end whatever MetsChaines does to the
    // setting.
    const std::vector<UniChaine> avant = actifs->DonneChaines();
    // With this setting at 0 the list of names decides. "autre" leaves out the "chimie"
    // dictionary, so the word is flagged although the dictionary itself has not changed.
    ReglageTemporaire consulterTous(clesLing::kDicoPersoConsulterTous, 0);
    ASSERT_TRUE(consulterTous.Existe());
    actifs->MetsChaines({UniChaine(u"autre")});
    monControleur->TraiteChangementReglages(ReglagesLinguistiques::kImpactDicosPerso);
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    EXPECT_TRUE(Signale(u"zorglub"));

    actifs->MetsChaines({UniChaine(u"chimie")});
    monControleur->TraiteChangementReglages(ReglagesLinguistiques::kImpactDicosPerso);
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    EXPECT_FALSE(Signale(u"zorglub"));
    // Both settings are put back before the engine is told to follow them, because the engine is
    // shared with the tests that come next.
    actifs->MetsChaines(avant);
    consulterTous.Mets(1);
    Moteur().SuisReglages();
}

TEST_F(DicoPersoCorrecteur, LesRangeesDUnPrismeDeMotsVontALAjout) {
    OuvreTexte();
    const Prisme* inconnus = Prisme::TrouvePrisme(401);
    ASSERT_NE(inconnus, nullptr);
    ASSERT_TRUE(inconnus->ListeMotsPourDicoPerso());
    monControleur->AffichePrisme(inconnus);
    // The rows are read just below, so the wait also asks for a root with at least one visible
    // row, not only for the end of the analysis.
    ASSERT_TRUE(Attends([&] { return Termine() && monControleur->DonneRacineListeDetections() &&
                                     monControleur->DonneRacineListeDetections()->DonneNombreEnfantsVisibles() > 0; }));
    std::vector<ElementLDD*> rangees;
    ElementLDDParent* racine = monControleur->DonneRacineListeDetections();
    for (int i = 0; i < racine->DonneNombreEnfantsVisibles(); ++i)
        rangees.push_back(racine->DonneEnfant(i));
    // The command is run as if the list had the focus with all its rows selected.
    maFenetre->monFocusListe = true;
    maFenetre->mesRangeesSelectionnees = rangees;
    monControleur->AjouteAuDicoPerso();
    // One entry means the rows went out together in a single call. The word is then searched for
    // rather than compared, since the prism may list others.
    ASSERT_EQ(mesAjouts.size(), 1u);
    EXPECT_NE(mesAjouts[0].find("zorglub/1"), std::string::npos) << mesAjouts[0];
    EXPECT_TRUE(mesAjouts[0].starts_with("mots ")) << mesAjouts[0];
}

TEST_F(DicoPersoCorrecteur, LaBulleDUnMotInconnuProposeLAjoutSelonLeReglage) {
    OuvreTexte();
    const auto [r, t] = Jeton(u"zorglub");
    ASSERT_NE(r, nullptr);
    ReglageTemporaire proposer(clesLing::kDicoPersoProposerAjout, 1);
    ASSERT_TRUE(proposer.Existe());
    // The same token is selected again for both values, so only the setting can explain why the
    // tag is there with 1 and gone with 0.
    for (const int valeur : {1, 0}) {
        proposer.Mets(valeur);
        ASSERT_TRUE(monControleur->SelectionneJetonDe(r, t, false, false, false));
        auto* bulle = dynamic_cast<BulleEnregistreuse*>(
            monControleur->PrepareTooltip(Tooltip::kExplication, false, nullptr, true, nullptr, 0));
        ASSERT_NE(bulle, nullptr);
        const bool offre = bulle->monXML.find(u"<ajoutDicoPerso>") != std::u16string::npos;
        EXPECT_EQ(offre, valeur == 1) << valeur;
    }
    // A known word's bubble never offers it.
    proposer.Mets(1);
    // The loop ended with the setting at 0, hence the return to 1 just above: otherwise the
    // missing tag would be due to the setting and not to the known word.
    const auto [r2, t2] = Jeton(u"canapé");
    ASSERT_TRUE(monControleur->SelectionneJetonDe(r2, t2, false, false, false));
    auto* bulle = dynamic_cast<BulleEnregistreuse*>(
        monControleur->PrepareTooltip(Tooltip::kExplication, false, nullptr, true, nullptr, 0));
    // No bubble at all is accepted as well, since it offers nothing either.
    if (bulle) {
        EXPECT_EQ(bulle->monXML.find(u"<ajoutDicoPerso>"), std::u16string::npos);
    }

    // The link of the bubble adds the bubble's word.
    ASSERT_TRUE(monControleur->SelectionneJetonDe(r, t, false, false, false));
    // The last bubble prepared was for the known word, so the one for "zorglub" is prepared again
    // before its link is followed.
    monControleur->PrepareTooltip(Tooltip::kExplication, false, nullptr, true, nullptr, 0);
    mesAjouts.clear();
    monControleur->TraiteLienMot(UniChaine(u"lien_ajout_dicoperso"));
    ASSERT_EQ(mesAjouts.size(), 1u);
    EXPECT_NE(mesAjouts[0].find("zorglub"), std::string::npos) << mesAjouts[0];
}

} // namespace
