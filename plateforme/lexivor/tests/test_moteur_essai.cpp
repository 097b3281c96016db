// The scripted engine of the tests of the engine's clients.

#include "ClientCorrEssai.h"
#include "MoteurEssai.h"

#include "fondrel/Exceptions.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/PhraseMoteur.h"
#include "lexivor/Prisme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using namespace lexivor::essai;

namespace {

// These tests drive a scripted engine through a recording client, with no real linguistic
// analysis: a script names sentences and the detections each one gets, and the engine hands them
// to the client as analyses. A text is loaded first, which yields its sentences; the analyses then
// arrive either one step at a time on request or by themselves. They arrive on another thread, so
// a test waits for a delivery before it reads the client. The last two tests leave the engine out
// and check the script reader alone, on malformed and valid texts.
std::shared_ptr<const ScriptAnalyses> ScriptDeuxPhrases() {
    return std::make_shared<const ScriptAnalyses>(
        ScriptAnalyses::LisFichier(UniChemin(LEXIVOR_DONNEES_ESSAI "/deux-phrases.analyses")));
}

// Loads the whole text as a single zone starting at 0. Its length is that of the converted string,
// not the byte count of `utf8`, which is larger as soon as there is an accent.
std::vector<Phrase*> Charge(CtrlCorr& moteur, const char* utf8) {
    const UniChaine texte = UniChaine::DepuisUTF8(utf8);
    std::vector<Phrase*> phrases;
    moteur.ChargeZones({TexteDeZone{texte, 0, static_cast<std::int32_t>(texte.Longueur()), false}}, phrases);
    return phrases;
}

// Kind 1 is read through an alternative of the token, the other kinds through their own list,
// where the tests pass -1 as the alternative. The list obtained is what the replacement text is
// built from.
UniChaine Remplacement(AnalysePhrase& a, int jeton, int genre, int alternative) {
    AnalysePhrase::ListeDetections liste, secondaires;
    if (genre == 1)
        a.DonneDetectionsAlternative(jeton, alternative, liste, secondaires);
    else
        a.DonneDetectionsGenre(jeton, alternative, genre, false, liste);
    bool gauche = false, droite = false;
    return a.DonneTexteRemplacement(jeton, genre, liste, false, 0, 0, 1, gauche, droite);
}

} // namespace

TEST(MoteurEssai, ConduitUnClientAuFilDeDeuxPhrases) {
    // Declared before the engine, which holds its address, so that it is destroyed after it.
    ClientCorrEssai client;
    MoteurEssai moteur(&client, ScriptDeuxPhrases(), MoteurEssai::kPasAPas);
    // Both the full stop and the line break end a sentence, hence three.
    const auto phrases = Charge(moteur, "Le chatt dort. Il pleut ?\nSans script.");
    ASSERT_EQ(phrases.size(), 3u);
    EXPECT_TRUE(moteur.AnalyseEnCours());
    EXPECT_EQ(client.DonneNombreAnalyses(), 0u);

    // First sentence: a misspelt word with two proposals.
    ASSERT_EQ(moteur.LivreSuivantes(1), 1);
    ASSERT_EQ(client.DonneOrdre(), std::vector<const Phrase*>{phrases[0]});
    AnalysePhrase* premiere = client.DonneAnalyse(phrases[0]);
    ASSERT_NE(premiere, nullptr);
    EXPECT_EQ(premiere->DonneLangue(), kFrancais);
    EXPECT_EQ(premiere->DonneNombreAlternatives(1), 2);
    // Tokens count from 0: "Le" is 0 and "chatt" is 1. Its alternatives 0 and 1 give "chat" and
    // "chats".
    EXPECT_EQ(Remplacement(*premiere, 1, 1, 0), UniChaine("chat"));
    EXPECT_EQ(Remplacement(*premiere, 1, 1, 1), UniChaine("chats"));
    int n = 0;
    EXPECT_TRUE(premiere->ADetectionsGenre(1, n, 1));
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(premiere->ADetectionsGenre(2, n, 1));
    // One delivery was asked for, so the second sentence must still have no analysis.
    EXPECT_EQ(client.DonneAnalyse(phrases[1]), nullptr);

    // Second sentence: a typography detection and a style one.
    ASSERT_EQ(moteur.LivreSuivantes(1), 1);
    AnalysePhrase* seconde = client.DonneAnalyse(phrases[1]);
    ASSERT_NE(seconde, nullptr);
    // Token 2 is the question mark, after "Il" and "pleut". The replacement brings its own narrow
    // no-break space before the mark.
    EXPECT_EQ(Remplacement(*seconde, 2, 2, -1), UniChaine(u"\u202F?"));
    AnalysePhrase::ListeDetections style;
    seconde->DonneDetectionsGenre(1, -1, 4, false, style);
    ASSERT_EQ(style.size(), 1u);
    EXPECT_FALSE(style[0]->EstErreur());
    // A detection may have no correction at all: check for null before using it.
    EXPECT_EQ(style[0]->DonneCorrection(), nullptr);

    // The rest has no script: an analysis without detections.
    EXPECT_EQ(moteur.LivreSuivantes(5), 1);
    // Five were asked for and one was left, so the call above returns 1, the number really
    // delivered.
    AnalysePhrase* troisieme = client.DonneAnalyse(phrases[2]);
    ASSERT_NE(troisieme, nullptr);
    for (int t = 0; t < troisieme->DonneNombreJetons(); ++t) {
        int alternatives = 0;
        // 7 is 1 + 2 + 4, so one call covers the three kinds used in these tests.
        EXPECT_FALSE(troisieme->ADetectionsGenre(t, alternatives, 7));
    }
    EXPECT_EQ(moteur.LivreSuivantes(1), 0);
    for (std::thread::id fil : client.DonneFils())
        EXPECT_NE(fil, std::this_thread::get_id());
    moteur.TermineAffichage();
    EXPECT_FALSE(moteur.AnalyseEnCours());
    const auto journal = moteur.DonneJournal();
    EXPECT_EQ(journal.front(), "ChargeZones");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "TermineAffichage"), journal.end());
}

TEST(MoteurEssai, ModeAutomatiqueInvalidationEtFabrique) {
    ClientCorrEssai client;
    MoteurEssai* dernier = nullptr;
    // The factory is global. The previous one is put back right after the creation and before the
    // first assertion, so a failure here cannot leave the scripted engine to later tests.
    auto precedente = CtrlCorr::MetsFabrique(
        MoteurEssai::FabriquePour(ScriptDeuxPhrases(), MoteurEssai::kAutomatique, &dernier));
    auto moteur = CtrlCorr::CreeInstance(&client);
    CtrlCorr::MetsFabrique(std::move(precedente));
    ASSERT_NE(dernier, nullptr);
    EXPECT_EQ(dernier, moteur.get());

    const auto phrases = Charge(*moteur, "This is English. Il pleut ?");
    moteur->AnalyseEnCours();
    // Needed before the analyses are read: the next line dereferences one without a null check.
    ASSERT_TRUE(client.AttendsPhrases(phrases));
    EXPECT_EQ(client.DonneAnalyse(phrases[0])->DonneLangue(), kAnglais);
    EXPECT_EQ(moteur->DonneLanguePrincipale(), kAnglais);

    // Invalidated, the same text gives new sentences, reported again.
    moteur->InvalideAnalyses();
    const auto nouvelles = Charge(*moteur, "This is English. Il pleut ?");
    moteur->AnalyseEnCours();
    ASSERT_TRUE(client.AttendsPhrases(nouvelles));
    EXPECT_NE(nouvelles[0], phrases[0]);
    // The client's count is cumulative: two sentences before the invalidation and two after.
    EXPECT_EQ(client.DonneNombreAnalyses(), 4u);
    // An unchanged text keeps its sentences.
    EXPECT_EQ(Charge(*moteur, "This is English. Il pleut ?"), nouvelles);
}

TEST(MoteurEssai, ScriptsMalFormes) {
    const char* cas[] = {
        "detection | 1 | 1 | orthographe | r | -", // outside a sentence
        "phrase | A.\ndetection | x | 1 | orthographe | r | -",
        "phrase | A.\ndetection | 1 | 3 | orthographe | r | -", // kind 3
        "phrase | A.\ndetection | 1 | 1 | inconnue | r | -",
        "phrase | A.\ndetection | 1 | 1 | orthographe | r", // too few fields
        "phrase | A.\nalternative | 1 | b",                 // no kind-1 detection there
        "langue | de",
        "phrase | A.\nattente | -5",
        "phrase | A.\nfiltres | 212",                                       // no detection before it
        "phrase | A.\ndetection | 1 | 4 | style | r | -\nfiltres | 9999", // unknown prism
        "phrase | A.\ndetection | 1 | 4 | style | r | -\nfiltres",
        "phrase | A.\ndetection | 1 | 1 | grammaire | r | -\nidentite | x",
        "phrase | A.\ndetection | 1 | 4 | style | r | -\nvocabulaire | 2",
        "phrase | \\q",
        "phrase | A \\u00Z0",
        "bonjour",
    };
    for (const char* texte : cas) {
        // Names the failing text in the report, since the cases share one assertion.
        SCOPED_TRACE(texte);
        EXPECT_THROW(ScriptAnalyses::Lis(texte), sdd::exceptions::ErreurDeserialisation);
    }
    try {
        ScriptAnalyses::Lis("# un commentaire\n\nphrase | A.\nfausse | 1");
        FAIL();
    } catch (const sdd::exceptions::ErreurDeserialisation& e) {
        EXPECT_NE(e.MessageComplet().EnUTF8().find("ligne 4"), std::string::npos);
    }
    const ScriptAnalyses bon = ScriptAnalyses::Lis("phrase | Un \\| deux\\u00A0!   \ndialogue");
    // The lookup uses the decoded text: the escaped bar and no-break space become characters, and
    // the three trailing spaces are dropped. The pointer leads into `bon`, which must outlive it.
    const ScriptPhrase* p = bon.Trouve(UniChaine(u"Un | deux\u00A0!"));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->dialogue);
    EXPECT_THROW(ScriptAnalyses::LisFichier(UniChemin("/nexiste/pas.analyses")), sdd::exceptions::Exception);
}

TEST(MoteurEssai, UnScriptDonneIdentiteTexteCommunEtFiltresALaDerniereDetection) {
    const ScriptAnalyses script = ScriptAnalyses::Lis("phrase | Le chat.\n"
                                                      "detection | 1 | 1 | grammaire | r | -\n"
                                                      "detection | 1 | 4 | style | s | -\n"
                                                      "identite | 5 | 12\n"
                                                      "commun | Mots vagues | 3\n"
                                                      "vocabulaire | 0\n"
                                                      "filtres | 212 | 213\n");
    const ScriptPhrase* p = script.Trouve(UniChaine(u"Le chat."));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->detections.size(), 2u);
    const lexivor::DonneesDetection& premiere = p->detections[0].detection;
    // The lines after the second detection must leave the first untouched.
    EXPECT_TRUE(premiere.texteCommun.EstVide());
    const lexivor::DonneesDetection& d = p->detections[1].detection;
    EXPECT_EQ(d.bitsIdentite, 5u);
    EXPECT_EQ(d.idRangee, 12);
    EXPECT_EQ(d.texteCommun.EnUTF8(), "Mots vagues");
    EXPECT_EQ(d.numeroCommun, 3);
    EXPECT_FALSE(d.vocabulaire);
    // The numbers are resolved to the shared prisms, compared by address and in the script's
    // order.
    EXPECT_EQ(d.Filtres(), (std::vector<const Prisme*>{Prisme::TrouvePrisme(212u), Prisme::TrouvePrisme(213u)}));
}
