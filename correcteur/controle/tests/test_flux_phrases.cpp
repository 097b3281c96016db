// The flow of analysed sentences: engine threads hand their analyses to the records, the main thread
// shows them in order through the window, refreshes only what changed, and ends the analysis.

#include "correcteur/controle/ContexteChargement.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "fondation/TravailleurAfficheur.h"
#include "fondrel/Horloge.h"
#include "fondrel/Fils.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/AnalyseMoteur.h"
#include "lexivor/Lexivor.h"
#include "lexivor/PhraseZone.h"
#include "lexivor/PhraseMoteur.h"
#include "FenetreEnregistreuse.h"
#include "MoteurEssai.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using lexivor::essai::MoteurEssai;
using lexivor::essai::ScriptAnalyses;

namespace {


// The main loop runs the display; every flow of a test is driven from here.
class Flux : public ::testing::Test {
protected:
    void SetUp() override { TravailleurAfficheur::Cree(); }
    // The action is removed before the worker is destroyed, so no display callback remains set
    // when the worker goes; the factory is then put back for the next test.
    void TearDown() override {
        TravailleurAfficheur::MetsAction({});
        TravailleurAfficheur::Detruis();
        maFabrique.Retablis();
    }

    // The action keeps a reference to the flow, not a copy. A test that destroys its flow while
    // the worker may still run must first clear the action or replace it.
    void Branche(FluxPhrasesAnalysees& flux) {
        flux.MetsFenetre(&maFenetre);
        TravailleurAfficheur::MetsAction([&flux] { flux.TraitePhrasesAnalysees(); });
    }
    void Scripte(const char* script, MoteurEssai::eMode mode, MoteurEssai** dernier = nullptr) {
        maFabrique.Scripte(script, mode, dernier);
    }
    // The whole text goes into one zone starting at 0, its length counted in UTF-16 units, so
    // sentence positions in the zone are positions in the text.
    static std::vector<TexteDeZone> Zones(const std::u16string& texte) {
        return {TexteDeZone{UniChaine(texte), 0, static_cast<std::int32_t>(texte.size()), false}};
    }
    // Runs the main loop while waiting, which lets the display action work on this thread;
    // sleeping instead would block the display. The result must be checked, since the wait is
    // limited to 30 seconds.
    static bool Attends(const std::function<bool()>& predicat) {
        return sdd::DonneBouclePrincipaleParDefaut().TraiteEvenementsJusqua(predicat,
                                                                           std::chrono::seconds(30));
    }
    // The count is tested as well because a flow without sentences has no analysis running either,
    // and would otherwise pass for finished.
    static bool Termine(const FluxPhrasesAnalysees& flux) {
        return flux.DonneNombrePhrases() > 0 && !flux.AnalyseEnCours();
    }
    // Every window call came from the main thread.
    void VerifieFilPrincipal() const {
        for (const auto& a : maFenetre.mesAppels)
            EXPECT_EQ(a.fil, sdd::DonneFilPrincipal()) << a.nom;
    }

    // As a fixture member the window outlives the flows declared in the test bodies, which hold a
    // plain pointer to it.
    FenetreEnregistreuse maFenetre;
    lexivor::essai::FabriqueEssai maFabrique;
};

// ---- With the real engine and the system's French dictionary.

class FluxMoteurReel : public Flux {
protected:
    // The dictionary is looked for first, so a machine without it skips the test before the worker
    // or the library is started.
    void SetUp() override {
        if (!fs::exists("/usr/share/hunspell/fr_FR.aff"))
            GTEST_SKIP() << "dictionnaire français du système absent";
        Flux::SetUp();
        lexivor::MetsDossiersDonnees({});
        TableErreursChargement erreurs;
        ASSERT_EQ(lexivor::InitLib(kMasqueLangues, true, erreurs), 0);
        monCharge = true;
    }
    // GoogleTest calls this even when SetUp skipped or failed, so monCharge limits the release of
    // the library to a successful load. The worker is stopped first, while the library is still
    // loaded.
    void TearDown() override {
        Flux::TearDown();
        if (monCharge)
            lexivor::FinaliseLib();
    }
    bool monCharge = false;
};

// Six sentences in three paragraphs. The tests rely on the indices: sentence 2 holds the misspelt
// "maisonn" and sentence 3 is "Elle était grande.", so changing this text means changing them too.
const std::u16string kTexteFluxPhrases = u"Le chat dort sur la maison. Il fait très beau aujourd'hui.\n"
                              u"Nous avons vu une maisonn au bord de la mer. Elle était grande.\n"
                              u"Demain, nous partirons tôt. Le voyage sera long.";

TEST_F(FluxMoteurReel, ChaquePhraseEstAfficheeUneFoisDansLOrdreAvecSesDetections) {
    FluxPhrasesAnalysees flux(kFrancais);
    Branche(flux);
    flux.ChargeTexte(Zones(kTexteFluxPhrases));
    ASSERT_TRUE(Attends([&] { return Termine(flux); }));

    ASSERT_EQ(flux.DonneNombrePhrases(), 6);
    // The added break stands for the one the view puts after the last sentence, although the
    // source text ends without one.
    EXPECT_EQ(maFenetre.monTexte, EnVue(kTexteFluxPhrases + u"\n"));
    const auto ajouts = maFenetre.Appels("AjouteTexte");
    ASSERT_EQ(ajouts.size(), 6u);
    int fin = 0;
    for (std::size_t i = 0; i < ajouts.size(); ++i) {
        // Each insertion must begin where the previous one ended, which proves both the order and
        // the absence of gaps.
        EXPECT_EQ(ajouts[i].debut, fin) << "phrase " << i << " hors d'ordre";
        // Only the first characters are compared, as many as the record's own text has, because
        // the inserted text can also carry the separator that follows the sentence.
        EXPECT_EQ(ajouts[i].texte.substr(0, flux.DonnePhrase(static_cast<int>(i))->DonneTexte().Longueur()),
                  flux.DonnePhrase(static_cast<int>(i))->DonneTexte().u16());
        fin = ajouts[i].fin;
    }
    // Every detection of every sentence is drawn, over its own text.
    std::size_t detections = 0;
    for (int i = 0; i < flux.DonneNombrePhrases(); ++i)
        detections += flux.DonnePhrase(i)->DonneSoulignes().size();
    const auto soulignes = maFenetre.Appels("AfficheSouligne");
    EXPECT_EQ(soulignes.size(), detections);
    const auto faute = std::find_if(soulignes.begin(), soulignes.end(),
                                    [](const auto& a) { return a.texte == u"maisonn"; });
    EXPECT_NE(faute, soulignes.end()) << "la faute n'est pas soulignée";
    // Printing is enabled a single time for the whole text, not once per sentence.
    EXPECT_EQ(maFenetre.Appels("ActiveImpression").size(), 1u);
    VerifieFilPrincipal();
}

// A record takes one analysis in its life: a second hand-over leaves the first in place, its
// underlines with it.
TEST_F(FluxMoteurReel, UneSecondeAnalyseDUnePhraseEstIgnoree) {
    FluxPhrasesAnalysees flux(kFrancais);
    Branche(flux);
    flux.ChargeTexte(Zones(kTexteFluxPhrases));
    ASSERT_TRUE(Attends([&] { return Termine(flux); }));
    Affichage* r = flux.DonnePhrase(2); // "Nous avons vu une maisonn…"
    const AnalysePhrase* premiere = r->DonneAnalyse();
    ASSERT_NE(premiere, nullptr);
    const std::size_t soulignes = r->DonneSoulignes().size();
    // Without at least one underline, the later comparison of counts could pass on a record that
    // had lost nothing because it had nothing.
    ASSERT_GT(soulignes, 0u);
    auto* zone = dynamic_cast<lexivor::PhraseZone*>(r->DonnePhrase());
    ASSERT_NE(zone, nullptr);
    // The new analysis is built for the same sentence and token count, so the refusal comes from
    // the record already having one, not from a mismatch.
    r->RecoisAnalyse(new lexivor::AnalyseMoteur(*zone, kFrancais, r->DonneNombreJetons()));
    EXPECT_EQ(r->DonneAnalyse(), premiere);
    EXPECT_EQ(r->DonneSoulignes().size(), soulignes);
    EXPECT_FALSE(r->PrendsAttente());
}

TEST_F(FluxMoteurReel, UnTexteModifieNeRafraichitQueLesPhrasesChangees) {
    FluxPhrasesAnalysees flux(kFrancais);
    Branche(flux);
    flux.ChargeTexte(Zones(kTexteFluxPhrases));
    // Proposals that come late redraw their sentence's underlines: all in before the change.
    ASSERT_TRUE(Attends([&] { return Termine(flux) && !flux.AttendSuggestions(); }));
    // The addresses are kept to check identity later: an unchanged sentence must keep its record,
    // not receive an equal new one.
    std::vector<Affichage*> avant;
    for (int i = 0; i < flux.DonneNombrePhrases(); ++i)
        avant.push_back(flux.DonnePhrase(i));
    // The log is emptied so that the counts below cover the second load alone.
    maFenetre.mesAppels.clear();

    std::u16string change = kTexteFluxPhrases;
    // A sentence's trailing blanks are its own: the changed sentence starts at "Elle".
    const std::u16string ancienne = u"Elle était grande.";
    change.replace(change.find(ancienne), ancienne.size(), u"Elle était tres grande.");
    flux.ChargeTexte(Zones(change));
    ASSERT_TRUE(Attends([&] { return Termine(flux); }));

    EXPECT_EQ(maFenetre.monTexte, EnVue(change + u"\n"));
    const auto ajouts = maFenetre.Appels("AjouteTexte");
    ASSERT_EQ(ajouts.size(), 1u);
    EXPECT_EQ(ajouts[0].texte, u"Elle était tres grande.\r");
    // The old sentence leaves together with its paragraph break, and the new one brings its own,
    // so one erasure and one insertion are enough.
    const auto effaces = maFenetre.Appels("EffaceTexte");
    ASSERT_EQ(effaces.size(), 1u);
    EXPECT_EQ(effaces[0].texte, ancienne + u"\r");
    // The other records are the same objects and were not touched in the window.
    ASSERT_EQ(flux.DonneNombrePhrases(), 6);
    for (int i = 0; i < 6; ++i) {
        if (i != 3) {
            EXPECT_EQ(flux.DonnePhrase(i), avant[static_cast<std::size_t>(i)]) << i;
        }
    }
    // An underline drawn before the inserted sentence would mean that an untouched record had been
    // redrawn.
    for (const auto& s : maFenetre.Appels("AfficheSouligne"))
        EXPECT_GE(s.debut, ajouts[0].debut);
    VerifieFilPrincipal();
}

// The view's length told before a new laying is the one the laying gives, and the shown records, those
// of the head of the view left as they were among them, follow one another.
TEST_F(FluxMoteurReel, LaLongueurPrevueDeLaVueEstCelleDuReetalement) {
    struct Cas {
        const char* nom;
        const char16_t* ancien; // replaced in kTexteFluxPhrases (empty: nothing)
        const char16_t* nouveau;
        unsigned drapeaux;
    };
    // The cases cover equal, longer, removed and added sentences and a split paragraph;
    // "supprimée" also removes a break, joining two paragraphs. Where both strings are empty the
    // text stays the same and the flags alone vary.
    const Cas cas[] = {
        {"même longueur", u"maisonn", u"maisonx", 0},
        {"plus longue", u"Elle était grande.", u"Elle était très grande.", 0},
        {"supprimée", u"Il fait très beau aujourd'hui.\n", u"", 0},
        {"insérée", u"Demain, ", u"Un ajout. Demain, ", 0},
        {"paragraphe coupé", u"Le voyage", u"\nLe voyage", 0},
        {"rien", u"", u"", 0},
        {"tout change", u"", u"", ContexteChargement::kToutAChange},
        {"rien à garder", u"", u"", ContexteChargement::kRienAGarder},
        {"rechargement", u"maisonn", u"maison", ContexteChargement::kRechargement},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case has its own window, declared before the flow so that it is destroyed after it.
        FenetreEnregistreuse fenetre;
        FluxPhrasesAnalysees flux(kFrancais);
        flux.MetsFenetre(&fenetre);
        TravailleurAfficheur::MetsAction([&flux] { flux.TraitePhrasesAnalysees(); });
        flux.ChargeTexte(Zones(kTexteFluxPhrases));
        ASSERT_TRUE(Attends([&] { return Termine(flux); }));

        std::u16string change = kTexteFluxPhrases;
        if (*c.ancien)
            change.replace(change.find(c.ancien), std::u16string(c.ancien).size(), c.nouveau);
        // The reload is carried out step by step instead of through ChargeTexte, because the
        // predicted length has to be read after the comparison and before the new laying.
        flux.DonneMoteur().InterromptAnalyse();
        std::vector<Phrase*> phrases;
        flux.DonneMoteur().ChargeZones(Zones(change), phrases);
        ContexteChargement contexte(phrases.size(), c.drapeaux);
        flux.RattacheEtCompare(phrases, contexte, 0);
        // Taken while the window still shows the old text; the prediction is asked with this
        // length in the context.
        contexte.longueurTexteFenetre = static_cast<int>(fenetre.DonneLongueur());
        // Must come before ReetalePhrases: once the sentences are laid again, there would be no
        // prediction left to test.
        const int prevue = flux.DonneLongueurVueApresReetalement(contexte);
        flux.ReetalePhrases(contexte);
        EXPECT_EQ(prevue, static_cast<int>(fenetre.DonneLongueur()));
        EXPECT_EQ(prevue, flux.DonneLongueurVue());
        // The shown records follow one another from the start of the view.
        int fin = 0;
        // Adding DonneLongueur(true) gives the start of the next record, so this length must
        // include whatever separates the sentences in the view.
        for (int i = 0; i < flux.DonneNombreAffichees(); ++i) {
            EXPECT_EQ(flux.DonneAffichee(i)->DonneDebut(), fin) << i;
            fin += flux.DonneAffichee(i)->DonneLongueur(true);
        }
        flux.RelanceAffichage();
        ASSERT_TRUE(Attends([&] { return Termine(flux); }));
        EXPECT_EQ(fenetre.monTexte, EnVue(change + u"\n"));
        // The flow dies at the end of this iteration and the action refers to it, so the action is
        // cleared first.
        TravailleurAfficheur::MetsAction({});
    }
}

// ---- With the scripted engine: the order and the moments of the reports are the test's.

TEST_F(Flux, UnePhraseNonAnalyseeArreteLAffichageJusquaSonAnalyse) {
    // Receives the scripted engine behind the flow, which is why it is checked only after the flow
    // exists and has loaded its text.
    MoteurEssai* moteur = nullptr;
    // Tokens count from 0: Le, chat, dorrt. The detection on token 2 is therefore drawn over
    // "dorrt", as checked below.
    Scripte("langue | fr\nphrase | Le chat dorrt.\n"
            "detection | 2 | 1 | orthographe | fr.ortho.mot-inconnu | dort\n",
            MoteurEssai::kPasAPas, &moteur);
    FluxPhrasesAnalysees flux;
    Branche(flux);
    flux.ChargeTexte(Zones(u"Le chat dorrt. Il pleut.\nOui."));
    ASSERT_NE(moteur, nullptr);
    // Nothing has been delivered yet, so running the pending events must leave the window without
    // text.
    sdd::DonneBouclePrincipaleParDefaut().TraiteEvenements();
    EXPECT_TRUE(maFenetre.Appels("AjouteTexte").empty());

    ASSERT_EQ(moteur->LivreSuivantes(1), 1);
    ASSERT_TRUE(Attends([&] { return flux.DonneNombreAffichees() == 1; }));
    // A further round of events gives the display a chance to go too far; it must stay at one
    // sentence while the second has no analysis.
    sdd::DonneBouclePrincipaleParDefaut().TraiteEvenements();
    EXPECT_EQ(flux.DonneNombreAffichees(), 1);
    EXPECT_TRUE(flux.AnalyseEnCours());
    EXPECT_EQ(maFenetre.mesRegles, std::vector<std::string>{"fr.ortho.mot-inconnu"});
    EXPECT_EQ(maFenetre.Appels("AfficheSouligne")[0].texte, u"dorrt");

    // Delivering the two remaining analyses unblocks the display, for three insertions in all, one
    // per sentence.
    ASSERT_EQ(moteur->LivreSuivantes(2), 2);
    ASSERT_TRUE(Attends([&] { return !flux.AnalyseEnCours(); }));
    EXPECT_EQ(maFenetre.monTexte, u"Le chat dorrt. Il pleut.\rOui.\r");
    EXPECT_EQ(maFenetre.Appels("AjouteTexte").size(), 3u);
    VerifieFilPrincipal();
}

TEST_F(Flux, LesSeparateursSuiventLesFinsDeParagrapheEtLeReglageDEspacement) {
    struct Cas {
        const char* nom;
        std::u16string texte;
        bool espacement;
        std::u16string vue;
    };
    // Each source break becomes one \r, and the spacing setting turns a single break into two.
    // Three breaks are kept between sentences, but at the end of the text "Un.\n\n\n" gives only
    // "Un.\r\r".
    const Cas cas[] = {
        {"une fin", u"Un. Deux.\nTrois.", false, u"Un. Deux.\rTrois.\r"},
        {"une fin espacée", u"Un. Deux.\nTrois.", true, u"Un. Deux.\r\rTrois.\r\r"},
        {"ligne blanche", u"Un.\n\nDeux.", false, u"Un.\r\rDeux.\r"},
        {"saut de section", u"Un.\n\n\nDeux.", false, u"Un.\r\r\rDeux.\r"},
        // The last sentence never takes three breaks.
        {"saut final", u"Un.\n\n\n", false, u"Un.\r\r"},
    };
    // These preferences are shared by the whole process, so each case sets the spacing and puts it
    // back to false afterwards.
    PrefsLingPub& prefs = *PrefsLingPub::Commun();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Scripte("langue | fr\n", MoteurEssai::kAutomatique);
        prefs.MetsEspacementParagraphes(c.espacement);
        // The fixture's window serves every case and is emptied here, otherwise the text of the
        // previous case would be part of the comparison.
        maFenetre.VideEditeur();
        {
            FluxPhrasesAnalysees flux;
            Branche(flux);
            flux.ChargeTexte(Zones(c.texte));
            ASSERT_TRUE(Attends([&] { return !flux.AnalyseEnCours(); }));
            EXPECT_EQ(maFenetre.monTexte, c.vue);
            const Affichage* derniere = flux.DonnePhrase(flux.DonneNombrePhrases() - 1);
            EXPECT_FALSE(derniere->DonneDrapeaux() & Affichage::kSautTriple);
            EXPECT_TRUE(derniere->DonneDrapeaux() & Affichage::kFinParagraphe);
        }
        prefs.MetsEspacementParagraphes(false);
    }
}

TEST(Affichage, ComptesDeMotsEtDeCaracteres) {
    struct Cas {
        std::u16string texte;
        int mots;
        int caracteres;
    };
    // Spaces, including U+00A0 and U+2009, do not count as characters. Grouped digits make one
    // word: "1 000,5 km" has 2 words and 10 - 2 = 8 characters. Apostrophes and hyphens do not
    // split a word, and punctuation standing alone is not one.
    const Cas cas[] = {
        {u"", 0, 0},
        {u"1 000,5 km", 2, 8},
        {u"L'arc-en-ciel brille.", 2, 20},
        {u"Il a 3 chats, 12.5 kg et 2 000 souris !", 9, 29},
        {u"\u00A0\u2009« Oui » ", 1, 5},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(UniChaine(c.texte).EnUTF8());
        EXPECT_EQ(Affichage::CompteMots(UniChaine(c.texte)), c.mots);
        EXPECT_EQ(Affichage::CompteCaracteres(UniChaine(c.texte)), c.caracteres);
    }
}

TEST_F(Flux, PendantUnTraitementMultipleRienNEstAffiche) {
    Scripte("langue | fr\n", MoteurEssai::kAutomatique);
    FluxPhrasesAnalysees flux;
    Branche(flux);
    flux.MetsTraitementMultiple(true);
    flux.ChargeTexte(Zones(u"Un. Deux."));
    // The wait is on the analyses, not on the display, since AnalyseEnCours is not expected to end
    // while nothing is shown.
    ASSERT_TRUE(Attends([&] {
        return flux.DonneNombrePhrases() == 2 && flux.DonnePhrase(0)->EstAnalysee() &&
               flux.DonnePhrase(1)->EstAnalysee();
    }));
    // Called directly so that the check does not depend on the worker having run: both sentences
    // are ready and still none may appear.
    flux.TraitePhrasesAnalysees();
    EXPECT_EQ(flux.DonneNombreAffichees(), 0);

    flux.MetsTraitementMultiple(false);
    flux.TraitePhrasesAnalysees(); // the treatment resumes the display when it ends
    ASSERT_TRUE(Attends([&] { return !flux.AnalyseEnCours(); }));
    EXPECT_EQ(flux.DonneNombreAffichees(), 2);
}

TEST_F(Flux, LaFinDuTestDePerformanceEcritLesStatistiquesPuisQuitte) {
    Scripte("langue | fr\n", MoteurEssai::kAutomatique);
    // The process number in the folder name keeps simultaneous runs from sharing an output file.
    const fs::path dossier = fs::temp_directory_path() / ("quillane-flux-" + std::to_string(::getpid()));
    fs::create_directories(dossier);
    const fs::path sortie = dossier / "stats.xml";
    // A counter rather than a flag, so that a second call to the quit action is noticed; it is
    // checked again after the flow is destroyed.
    int quitte = 0;
    {
        FluxPhrasesAnalysees flux;
        Branche(flux);
        // Set before the text is loaded, so the end of the analysis finds the output path and the
        // quit action in place.
        flux.MetsTestPerformance(UniChemin::DepuisNatif(sortie.string()), DonneTempsAbsolu(1000),
                                 [&quitte, &sortie] {
                                     EXPECT_TRUE(fs::exists(sortie)); // written before quitting
                                     ++quitte;
                                 });
        flux.ChargeTexte(Zones(u"Une phrase. Une autre.\nLa fin."));
        ASSERT_TRUE(Attends([&] { return quitte > 0; }));
    }
    EXPECT_EQ(quitte, 1);
    std::ifstream f(sortie);
    std::stringstream contenu;
    contenu << f.rdbuf();
    // Time and memory vary from run to run, so only their form is checked; the minus sign in the
    // time pattern admits a small value such as 1e-05.
    EXPECT_TRUE(std::regex_match(contenu.str(),
                                 std::regex("<stats>\n\t<phrases>3</phrases>\n\t<temps>[0-9.e+-]+</temps>\n"
                                            "\t<memoire>[0-9.e+]+</memoire>\n</stats>\n")))
        << contenu.str();
    fs::remove_all(dossier);
}

TEST(FluxStatistiques, NombresEnFormatParDefaut) {
    struct Cas {
        int phrases;
        double secondes, megaoctets;
        const char* attendu;
    };
    // Default stream formatting keeps six significant digits: 0.1234567 becomes 0.123457, and
    // 1234567 switches to the exponent form 1.23457e+06.
    const Cas cas[] = {
        {3, 1.5, 12.25, "<stats>\n\t<phrases>3</phrases>\n\t<temps>1.5</temps>\n\t<memoire>12.25</memoire>\n"
                        "</stats>\n"},
        {0, 0.1234567, 1234567.0, "<stats>\n\t<phrases>0</phrases>\n\t<temps>0.123457</temps>\n"
                                  "\t<memoire>1.23457e+06</memoire>\n</stats>\n"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(FluxPhrasesAnalysees::TexteStatistiques(c.phrases, c.secondes, c.megaoctets), c.attendu);
}

TEST_F(Flux, DetruitPendantLAnalyseLibereChaqueEnregistrementUneFois) {
    MoteurEssai* moteur = nullptr;
    Scripte("langue | fr\n", MoteurEssai::kPasAPas, &moteur);
    // Held by pointer so the test can choose the moment of destruction, with one analysis
    // delivered and two still awaited.
    auto flux = std::make_unique<FluxPhrasesAnalysees>();
    Branche(*flux);
    flux->ChargeTexte(Zones(u"Un. Deux. Trois."));
    ASSERT_EQ(moteur->LivreSuivantes(1), 1);
    // The action refers to the flow about to be destroyed, so it is removed before the reset.
    TravailleurAfficheur::MetsAction({});
    flux.reset(); // engine stopped first, then the records (a double release would abort here)
    SUCCEED();
}

} // namespace
