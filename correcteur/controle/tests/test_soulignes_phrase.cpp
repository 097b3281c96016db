// A sentence's containers and underlines, made from its analysis on the engine's thread, their styles,
// the navigation between them and the replacement a correction makes.

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/InfoDetect.h"
#include "correcteur/controle/Souligne.h"
#include "fondation/TravailleurAfficheur.h"
#include "fondrel/Fils.h"
#include "fondrel/InfoUniCaractere.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/PhraseMoteur.h"
#include "FenetreEnregistreuse.h"
#include "MoteurEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using lexivor::essai::MoteurEssai;
using lexivor::essai::ScriptAnalyses;

namespace {

// The test body owns the flux that Charge returns, so it dies before TearDown runs. The window and
// the engine factory are fixture members, so they outlive the raw pointer the flux keeps to the
// window.
class SoulignesPhrase : public ::testing::Test {
protected:
    void SetUp() override { TravailleurAfficheur::Cree(); }
    void TearDown() override {
        // The action still captures a reference to the flux of the finished test, which is
        // destroyed by now; it is replaced by an empty one before the worker itself goes.
        TravailleurAfficheur::MetsAction({});
        TravailleurAfficheur::Detruis();
        maFabrique.Retablis();
    }
    // Loads `texte` with the scripted analyses and waits until every sentence is shown.
    std::unique_ptr<FluxPhrasesAnalysees> Charge(const std::string& script, const std::u16string& texte) {
        maFabrique.Scripte(script);
        auto resultat = std::make_unique<FluxPhrasesAnalysees>();
        FluxPhrasesAnalysees& flux = *resultat;
        flux.MetsFenetre(&maFenetre);
        // The window and this action are set before ChargeTexte starts the analyses, so the first
        // result finds both. The lambda refers to the heap object, not to `resultat`, so returning
        // the unique_ptr leaves the reference valid.
        TravailleurAfficheur::MetsAction([&flux] { flux.TraitePhrasesAnalysees(); });
        // The whole text is a single zone starting at 0, its size counted in UTF-16 units.
        flux.ChargeTexte({TexteDeZone{UniChaine(texte), 0, static_cast<std::int32_t>(texte.size()), false}});
        // The main loop has to turn here, since sentences are shown from it. This is EXPECT and
        // not ASSERT because a gtest ASSERT cannot be used in a function that returns a value;
        // after the 30 seconds the test goes on with whatever was shown.
        EXPECT_TRUE(sdd::DonneBouclePrincipaleParDefaut().TraiteEvenementsJusqua(
            [&] {
                // Without the test for 0, a text not yet cut into sentences would skip the loop
                // below and pass as fully shown.
                if (flux.DonneNombrePhrases() == 0 || flux.AnalyseEnCours())
                    return false;
                // An analysis that came after the display passed its sentence is shown at the next turn.
                for (int i = 0; i < flux.DonneNombrePhrases(); ++i)
                    if (flux.DonnePhrase(i)->EstNonAffichable())
                        return false;
                return true;
            },
            std::chrono::seconds(30)));
        return resultat;
    }

    FenetreEnregistreuse maFenetre;
    lexivor::essai::FabriqueEssai maFabrique;
};

// Tokens count from 0, so "dorrt" is token 2. Its three detections differ by genre (the second
// number: 1, 2 and 4), and only the first proposes a replacement; "-" stands for none.
constexpr const char* kTroisGenres = "langue | fr\nphrase | Le chat dorrt.\n"
                                     "detection | 2 | 1 | orthographe | fr.ortho.mot-inconnu | dort\n"
                                     "detection | 2 | 2 | typographie | fr.typo.essai | -\n"
                                     "detection | 2 | 4 | style | fr.style.essai | -\n";

} // namespace

// Containers go by token, not by detection: three detections on token 2 still make one container,
// which holds one underline for genre 1 and one for genre 2, while the style detection goes to a
// list of its own.
TEST_F(SoulignesPhrase, UnJetonATroisGenresAUnConteneurEtDeuxSoulignesSansControleur) {
    auto pFlux = Charge(kTroisGenres, u"Le chat dorrt.");
    FluxPhrasesAnalysees& flux = *pFlux;
    Affichage* r = flux.DonnePhrase(0);
    ASSERT_FALSE(r->EstNonAffichable());
    ASSERT_EQ(r->DonneConteneurs().size(), 1u);
    const InfoDetect* c = r->DonneConteneur(2);
    ASSERT_NE(c, nullptr);
    // No controller: plain underlines, never the window's.
    EXPECT_NE(dynamic_cast<const SouligneLib*>(c->DonneSouligne(1)), nullptr);
    EXPECT_NE(dynamic_cast<const SouligneLib*>(c->DonneSouligne(2)), nullptr);
    EXPECT_EQ(c->DonneSouligneSpan(), nullptr);
    EXPECT_EQ(c->DonneMarque(), nullptr);
    EXPECT_EQ(c->DonneSouligne(1)->genre, 1);
    EXPECT_EQ(c->DonneSouligne(2)->genre, 2);
    EXPECT_EQ(c->DonneListeStyle().size(), 1u);
    // The argument is a genre, not a token: token 2 carries all three detections, but only one of
    // them has genre 2.
    EXPECT_EQ(r->DonneNombreDetections(2), 1);
    EXPECT_EQ(r->DonneNombreDetections(), 3);
    // Mode 1 without controller: the language underline alone is drawn, over its token.
    const auto dessines = maFenetre.Appels("AfficheSouligne");
    ASSERT_EQ(dessines.size(), 1u);
    EXPECT_EQ(dessines[0].texte, u"dorrt");
    // The container made two underlines, yet the record lists only the one drawn.
    EXPECT_EQ(r->DonneSoulignes().size(), 1u);
}

// A record outside any list (no controller, no view) makes its underlines and draws nothing.
TEST_F(SoulignesPhrase, UnEnregistrementSansProprietaireNAppelleJamaisLaFenetre) {
    auto pFlux = Charge(kTroisGenres, u"Le chat dorrt.");
    FluxPhrasesAnalysees& flux = *pFlux;
    Phrase* phrase = flux.DonnePhrase(0)->DonnePhrase();
    const AnalysePhrase* analyse = flux.DonnePhrase(0)->DonneAnalyse();
    // Charge has already drawn this sentence; the record of calls is emptied so that whatever is
    // found at the end can only come from `seul`.
    maFenetre.mesAppels.clear();
    // A second record is laid over an engine sentence that the flux still uses. `seul` is
    // destroyed before `pFlux`, so the sentence must point to the flux's record again before the
    // test ends.
    Affichage seul(phrase, nullptr, nullptr);
    // This record did not come through the flux, so the test marks it as analysed itself before it
    // builds the containers.
    seul.MetsDrapeaux(Affichage::kAnalyseeUneFois, true);
    seul.CreeConteneurs(*analyse);
    ASSERT_NE(seul.DonneConteneur(2), nullptr);
    EXPECT_NE(dynamic_cast<const SouligneLib*>(seul.DonneConteneur(2)->DonneSouligne(1)), nullptr);
    seul.AfficheSoulignes();
    seul.MetsDrapeaux(Affichage::kSautTriple, true);
    seul.AjusteSeparateurVue(nullptr);
    EXPECT_TRUE(maFenetre.mesAppels.empty());
    // The engine sentence's client data goes back to the list's record.
    phrase->MetsDonneesClient(flux.DonnePhrase(0));
}

// The display reads the underlines only once the record is displayable: before, the record shows
// nothing of them, whatever the engine thread is writing.
TEST_F(SoulignesPhrase, LesSoulignesNeSontLusQuUneFoisLEnregistrementAffichable) {
    auto pFlux = Charge(kTroisGenres, u"Le chat dorrt.");
    FluxPhrasesAnalysees& flux = *pFlux;
    Phrase* phrase = flux.DonnePhrase(0)->DonnePhrase();
    const AnalysePhrase* analyse = flux.DonnePhrase(0)->DonneAnalyse();
    Affichage seul(phrase, nullptr, nullptr);
    seul.MetsDrapeaux(Affichage::kAnalyseeUneFois, true);
    seul.CreeConteneurs(*analyse);
    // The containers exist at this point, but nothing has made the record displayable. Each reader
    // below must therefore answer as if there were none: an empty list, a count of 0, no next
    // stop.
    EXPECT_TRUE(seul.EstNonAffichable());
    EXPECT_TRUE(seul.DonneSoulignes().empty());
    EXPECT_EQ(seul.DonneNombreDetections(), 0);
    int jeton = -1;
    bool span = false;
    EXPECT_FALSE(seul.SouligneSuivant(jeton, span, true));
    phrase->MetsDonneesClient(flux.DonnePhrase(0));
}

// ---- Styles

TEST_F(SoulignesPhrase, LeStyleDUnSouligneDitCeQueSaDetectionPropose) {
    struct Cas {
        const char* nom;
        std::string detections;
        int genre;
        bool choisie;
        int style;
    };
    // With a replacement the style is 8, for language and typography alike. Without one, a grammar
    // error gives 5 and a detection of the category "langue" gives 4. The last case starts like
    // the third and reaches 7 through the chosen reading.
    const std::vector<Cas> cas = {
        {"correction directe", "detection | 2 | 1 | orthographe | fr.ortho.x | dort\n", 1, false, 8},
        {"typographie directe", "detection | 2 | 2 | typographie | fr.typo.x | dort\n", 2, false, 8},
        {"erreur sans correction", "detection | 2 | 1 | grammaire | fr.gram.x | -\n", 1, false, 5},
        {"aucune erreur", "detection | 2 | 1 | langue | fr.langue.x | -\n", 1, false, 4},
        {"alternative choisie",
         "detection | 2 | 1 | grammaire | fr.gram.x | -\nalternative | 2 | dort\n", 1, true, 7},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case loads its own flux, and the record and container below belong to it; none of
        // these pointers may be kept for the next turn.
        auto pFlux = Charge("langue | fr\nphrase | Le chat dorrt.\n" + c.detections, u"Le chat dorrt.");
        FluxPhrasesAnalysees& flux = *pFlux;
        Affichage* r = flux.DonnePhrase(0);
        InfoDetect* conteneur = r->DonneConteneur(2);
        ASSERT_NE(conteneur, nullptr);
        if (c.choisie) {
            ASSERT_GT(conteneur->DonneNombreAlternatives(), 1);
            // Reading 0 is the current one and 1 is the scripted "dort". Marking the choice does
            // not restyle the underline made earlier, hence the explicit call that follows. The
            // detections are not refilled on this path, so the style is 7 and not the 8 that
            // ChoisisAlternative gives for the same script.
            conteneur->MetsAlternativeChoisie(1);
            r->AjusteStyleSouligne(1, 2);
        }
        ASSERT_NE(conteneur->DonneSouligne(c.genre), nullptr);
        EXPECT_EQ(conteneur->DonneSouligne(c.genre)->DonneStyle(), c.style);
    }
}

// ---- Navigation

TEST_F(SoulignesPhrase, LaNavigationVaDUnSouligneAuSuivantJusquAuxBouts) {
    // The tokens are Un 0, chatt 1, et 2, un 3, chienn 4, dorrt 5 and the full stop 6, so the
    // stops are 1, 4 and 5.
    auto pFlux = Charge(
           "langue | fr\nphrase | Un chatt et un chienn dorrt.\n"
           "detection | 1 | 1 | orthographe | fr.ortho.x | chat\n"
           "detection | 4 | 1 | orthographe | fr.ortho.x | chien\n"
           "detection | 5 | 1 | orthographe | fr.ortho.x | dort\n",
           u"Un chatt et un chienn dorrt.");
    FluxPhrasesAnalysees& flux = *pFlux;
    Affichage* r = flux.DonnePhrase(0);
    // Not strict: only the retained underlines whose detections are active.
    r->DonneConteneur(4)->DonneSouligne(1)->MetsEtat(2);
    struct Cas {
        const char* nom;
        bool suivant;
        int depart;
        bool strict;
        bool attendu;
        int arrivee;
    };
    // The starting token is never its own answer, so -1 (before the first token) and 7 (past the
    // last) let a walk reach every stop. When there is no further stop, the token keeps its
    // starting value: 5 stays 5, 1 stays 1.
    const std::vector<Cas> cas = {
        {"depuis le début", true, -1, true, true, 1},
        {"suivant strict", true, 1, true, true, 4},
        {"suivant non strict saute l'ignoré", true, 1, false, true, 5},
        {"après le dernier", true, 5, true, false, 5},
        {"précédent strict", false, 5, true, true, 4},
        {"précédent non strict", false, 5, false, true, 1},
        {"avant le premier", false, 1, true, false, 1},
        {"précédent depuis la fin", false, 7, true, true, 5},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        int jeton = c.depart;
        bool span = false;
        const bool trouve = c.suivant ? r->SouligneSuivant(jeton, span, c.strict)
                                      : r->SoulignePrecedent(jeton, span, c.strict);
        EXPECT_EQ(trouve, c.attendu);
        EXPECT_EQ(jeton, c.arrivee);
        EXPECT_FALSE(span);
    }
    // A hidden underline is never a stop.
    r->DonneConteneur(4)->DonneSouligne(1)->MetsDrapeau(Souligne::kCache, true);
    int jeton = 1;
    bool span = false;
    EXPECT_TRUE(r->SouligneSuivant(jeton, span, true));
    EXPECT_EQ(jeton, 5);
}

// ---- Replacements

TEST(RemplacementPhrase, SeulsLesCaracteresQuiDifferentSontRemplaces) {
    struct Cas {
        const char* nom;
        std::u16string ancien, nouveau;
        bool plageEntiere;
        int ecartGauche, ecartDroite;
        std::u16string remplace;
    };
    // Letters are trimmed only when the whole range is not asked for: "un ami" and "une amie"
    // share the prefix "un" and no suffix, which leaves "e amie". With the whole range, trimming
    // happens only around a typographic character: "l'ami" keeps 1 unit before and 3 after, while
    // "chat" to "chut" keeps nothing. The last case leaves an empty text, a pure deletion of one
    // blank.
    const std::vector<Cas> cas = {
        {"un ami → une amie", u"un ami", u"une amie", false, -1, -1, u"e amie"},
        {"ami → amie", u"ami", u"amie", false, -1, -1, u"e"},
        {"plage entière", u"un ami", u"une amie", true, -1, -1, u"une amie"},
        {"apostrophe typographique gardée seule", u"l'ami", u"l\u2019ami", true, -1, -1, u"\u2019"},
        {"espace fine gardée seule", u"oui\u00A0!", u"oui\u202F!", true, -1, -1, u"\u202F"},
        {"lettre contre lettre : tout", u"chat", u"chut", true, -1, -1, u"chut"},
        {"dans les blancs pris à gauche", u"  ami", u" ami", true, 2, -1, u""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        int prefixe = 0, suffixe = 0;
        Affichage::RogneRemplacement(c.ancien, c.nouveau, c.plageEntiere, c.ecartGauche, c.ecartDroite, prefixe,
                                     suffixe);
        // Both counts are lengths kept at the ends of the new text; what lies between them is what
        // gets written.
        EXPECT_EQ(c.nouveau.substr(static_cast<std::size_t>(prefixe),
                                   c.nouveau.size() - static_cast<std::size_t>(prefixe + suffixe)),
                  c.remplace);
    }
}

// These are the characters whose exchange RogneRemplacement keeps small in the cases above: both
// sides of its apostrophe and no-break space cases are accepted here. An ordinary space and an
// accented letter are not.
TEST(CaractereTypographique, ApostrophesGuillemetsTiretsEtEspacesFines) {
    for (char16_t c : {u'\'', u'\u2019', u'"', u'\u00AB', u'\u00BB', u'\u201C', u'-', u'\u2013', u'\u2014',
                       u'\u00A0', u'\u202F', u'\u2009'})
        EXPECT_TRUE(EstTypographique(c)) << static_cast<int>(c);
    for (char16_t c : {u'a', u' ', u'.', u'1', u'\u00E9'})
        EXPECT_FALSE(EstTypographique(c)) << static_cast<int>(c);
}

TEST_F(SoulignesPhrase, UneCorrectionConstruitSonRemplacementSurLeJeton) {
    auto pFlux = Charge(
           "langue | fr\nphrase | C'est un ami.\n"
           "detection | 3 | 1 | grammaire | fr.gram.x | amie\n",
           u"C'est un ami.");
    FluxPhrasesAnalysees& flux = *pFlux;
    Affichage* r = flux.DonnePhrase(0);
    InfoDetect* c = r->DonneConteneur(3);
    ASSERT_NE(c, nullptr);
    Affichage::ListeMoteur detections;
    // Only the engine detections of genre 1 are gathered, and they are what the replacement is
    // built from.
    c->CollecteDetectionsMoteur(1, detections);
    const RemplacementPhrase m = r->ConstruisRemplacement(3, 1, detections, true);
    ASSERT_TRUE(m.applique);
    EXPECT_TRUE(m.direct);
    EXPECT_EQ(m.texte.u16(), u"e");
    const int fin = r->DonnePhrase()->DonneFinJeton(3);
    // "ami" covers 9 to 12 and "amie" only adds a letter, so the range is empty at 12: the "e" is
    // inserted and nothing is erased.
    EXPECT_EQ(m.debut, fin);
    EXPECT_EQ(m.fin, fin);
    // Both token bounds are included, along with the blank between them.
    EXPECT_EQ(r->DonneTexteJetons(2, 3).u16(), u"un ami");
}

// The engine thread builds containers and underlines for the next sentences while the main thread
// shows the ones before and reads theirs (run it under ThreadSanitizer).
TEST_F(SoulignesPhrase, LeFilDuMoteurConstruitPendantQueLeFilPrincipalAffiche) {
    std::string script = "langue | fr\n";
    std::u16string texte;
    for (int i = 0; i < 40; ++i) {
        // The number makes every sentence's text different and moves the misspelt word to token 3.
        const std::string phrase = "Le chat " + std::to_string(i) + " dorrt.";
        script += "phrase | " + phrase + "\ndetection | 3 | 1 | orthographe | fr.ortho.x | dort\n" +
                  "detection | 3 | 2 | typographie | fr.typo.x | -\n";
        texte += UniChaine::DepuisUTF8(phrase).u16() + u" ";
    }
    // The two threads overlap inside Charge, which turns the main loop while analyses are still
    // arriving. The checks after it then look for a sentence lost or drawn twice.
    auto pFlux = Charge(script, texte);
    FluxPhrasesAnalysees& flux = *pFlux;
    ASSERT_EQ(flux.DonneNombreAffichees(), 40);
    std::size_t soulignes = 0;
    for (int i = 0; i < flux.DonneNombreAffichees(); ++i) {
        Affichage* r = flux.DonneAffichee(i);
        soulignes += r->DonneSoulignes().size();
        int jeton = -1;
        bool span = false;
        EXPECT_TRUE(r->SouligneSuivant(jeton, span, true)) << i;
        EXPECT_EQ(jeton, 3) << i;
    }
    // Each sentence has two detections but lists one underline, so the sum is 40 and not 80.
    EXPECT_EQ(soulignes, 40u);
    EXPECT_EQ(maFenetre.Appels("AfficheSouligne").size(), 40u);
}

// Choosing another reading of a token refills its detections and restyles its underline.
TEST_F(SoulignesPhrase, ChoisirUneAlternativeRefaitLeStyleDuSouligne) {
    auto pFlux = Charge("langue | fr\nphrase | Le chat dorrt.\n"
                        "detection | 2 | 1 | grammaire | fr.gram.x | -\nalternative | 2 | dort\n",
                        u"Le chat dorrt.");
    FluxPhrasesAnalysees& flux = *pFlux;
    Affichage* r = flux.DonnePhrase(0);
    InfoDetect* c = r->DonneConteneur(2);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->DonneNombreAlternatives(), 2);
    EXPECT_EQ(c->DonneSouligne(1)->DonneStyle(), 5);
    // Loading has already drawn the underline; counting from here shows that the choice redraws it
    // exactly once.
    const std::size_t dessines = maFenetre.Appels("AfficheSouligne").size();
    r->ChoisisAlternative(2, 1);
    EXPECT_EQ(c->DonneAlternativeCourante(), 1);
    // The refilled detections now propose "dort", so the underline goes from 5, an error without
    // correction, to the style of a direct correction.
    EXPECT_EQ(c->DonneSouligne(1)->DonneStyle(), 8);
    EXPECT_EQ(maFenetre.Appels("AfficheSouligne").size(), dessines + 1);
}
