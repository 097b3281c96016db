/*
 * Prepares the engine for tests, either on small modules written to a temporary folder or on the
 * system's hunspell dictionaries, and turns its analyses into plain values that tests can compare.
 * The engine and its data folders are global to the process, so each loader sets the folders
 * before InitLib and pairs the load with FinaliseLib. A test usually passes its text to Analyse,
 * then the resulting sentences to Detections, and perhaps on to Regles.
 */
#include "EnvironnementMoteur.h"

#include "fondrel/Reglage.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/Lexivor.h"
#include "lexivor/PhraseMoteur.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace lexivor::essai {

namespace {

// Writes the count line from the list itself, so words can be added without keeping a number up to
// date.
std::string Dic(const std::vector<std::string>& entrees) {
    std::string texte = std::to_string(entrees.size()) + "\n";
    for (const std::string& e : entrees)
        texte += e + "\n";
    return texte;
}

// The suffix rule adds the plural tag along with the s: "chat/S" also accepts "chats", marked
// is:pl. Words ending in s, x or z get no such form.
const char* const kAffixesFR = R"(SET UTF-8
TRY esaitnrulodcmpvéqbfghjàxyèêzçkw
WORDCHARS -'
SFX S Y 1
SFX S 0 s [^sxz] is:pl
)";

const char* const kAffixesEN = R"(SET UTF-8
TRY esianrtolcdugmphbyfvkwzx
WORDCHARS '
SFX S Y 1
SFX S 0 s [^sxz]
)";

// Inflected forms are entries of their own, with st: giving the lemma, as in "viens" for "venir".
// No affix rule here conjugates verbs, so a new verb form needs its own line.
const std::vector<std::string> kMotsFR = {
    "le po:det",
    "la po:det",
    "les po:det",
    "un po:det",
    "une po:det",
    "de po:prep",
    "du po:det",
    "et po:cjco",
    "il po:3pe",
    "elle po:3pe",
    "nous po:1pe",
    "vous po:2pe",
    "je po:1pe",
    "ne po:negadv",
    "pas po:negadv",
    "est po:v0 st:être",
    "dit po:v3 st:dire",
    "pleut po:v3 st:pleuvoir",
    "restons po:v1 st:rester",
    "vient po:v3 st:venir",
    "viens po:v3 st:venir",
    "chat/S po:nom is:mas",
    "maison/S po:nom is:fem",
    "chose/S po:nom is:fem",
    "café/S po:nom is:mas",
    "noir po:adj is:mas",
    "bonjour po:nom is:mas",
    "demain po:adv",
    "rapidement po:adv",
    "oui po:adv",
    "voir po:v3",
    "page/S po:nom is:fem",
    "site/S po:nom is:mas",
    "merci po:nom",
    "à po:prep",
    "pour po:prep",
    "plus po:adv",
    "très po:adv",
    "beau po:adj is:mas",
    "temps po:nom is:mas",
    "aujourd'hui po:adv",
    "ami/S po:nom is:mas",
    "amie/S po:nom is:fem",
    "Paris po:npr",
    "clé/S po:nom is:fem",
    "clef/S po:nom is:fem",
    "écrire po:v3",
    "adresse/S po:nom is:fem",
    "fichier/S po:nom is:mas",
    "dans po:prep",
    "sur po:prep",
    "été/S po:nom is:mas",
    "avion/S po:nom is:mas",
    "arrive po:v1 st:arriver",
    "matin po:nom is:mas",
    "soir po:nom is:mas",
    "ou po:cjco",
    "ici po:adv",
    "ce po:detdem",
};

// These entries carry no morphological fields, unlike the French ones. Only those marked /S have a
// plural: "apple/S" accepts "apples", while "university" stands alone.
const std::vector<std::string> kMotsEN = {
    "a",     "an",      "the",     "apple/S", "cat/S",      "is",      "are",  "I",       "am",
    "here",  "that",    "hour/S",  "house/S", "university", "honest",  "it",   "was",     "good",
    "day/S", "hello",   "world",   "see",     "page/S",     "write",   "to",   "thanks",  "for",
    "more",  "quickly", "thing/S", "we",      "they",       "he",      "said", "yes",     "no",
    "gray",  "grey",    "this",    "text",    "in",         "English", "very", "morning", "evening",
    "comes", "arrives", "my",      "friend",  "FBI",        "what",    "X",    "xterm",   "NAME",
};

} // namespace

// Writes the files first, then names the folder to the engine, then loads. A failed load does not
// throw: it leaves EstCharge false, which the test has to check.
ModulesMoteur::ModulesMoteur() {
    const auto& racine = monDossier.Chemin();
    EcritFichier(racine / "lexivor/fr/module.txt", Descripteur("fr", "9.0.0", "fr_MOTEUR", ""));
    EcritFichier(racine / "fr_MOTEUR.aff", kAffixesFR);
    EcritFichier(racine / "fr_MOTEUR.dic", Dic(kMotsFR));
    EcritFichier(racine / "lexivor/en/module.txt", Descripteur("en", "9.0.0", "en_MOTEUR", ""));
    EcritFichier(racine / "en_MOTEUR.aff", kAffixesEN);
    EcritFichier(racine / "en_MOTEUR.dic", Dic(kMotsEN));
    lexivor::MetsDossiersDonnees({monDossier.DonneUniChemin()});
    TableErreursChargement erreurs;
    monCharge = lexivor::InitLib(kMasqueLangues, false, erreurs) == 0;
}

// The body runs before monDossier is destroyed, so the engine is unloaded while its files still
// exist.
ModulesMoteur::~ModulesMoteur() {
    lexivor::FinaliseLib();
    lexivor::MetsDossiersDonnees({});
}

// Both languages are required: one missing affix file is enough to answer false.
bool DictionnairesSystemeInstalles() {
    return std::filesystem::exists("/usr/share/hunspell/fr_FR.aff") &&
           std::filesystem::exists("/usr/share/hunspell/en_US.aff");
}

// Looks for the variant's label in the affix file's text. A missing file reads as empty text and
// so gives false.
bool DictionnaireFrancaisToutesVariantes() {
    std::ifstream aff("/usr/share/hunspell/fr_FR.aff");
    std::stringstream texte;
    texte << aff.rdbuf();
    return texte.str().find("TOUTES VARIANTES") != std::string::npos;
}

int ChargeDictionnairesSysteme() {
    // Clears any folder an earlier test may have set, so that this load does not depend on it.
    lexivor::MetsDossiersDonnees({});
    TableErreursChargement erreurs;
    return lexivor::InitLib(kMasqueLangues, false, erreurs);
}

void AvecDictionnairesSysteme::SetUp() {
    // GTEST_SKIP returns from SetUp before the load. GoogleTest still calls TearDown after a skip
    // or a failed assertion, so FinaliseLib also runs in those cases.
    if (!DictionnairesSystemeInstalles())
        GTEST_SKIP() << "dictionnaires hunspell-fr et hunspell-en-us absents";
    ASSERT_EQ(ChargeDictionnairesSysteme(), 0);
}

void AvecDictionnairesSysteme::TearDown() {
    lexivor::FinaliseLib();
}

void AvecDictionnairesSystemePourLaSuite::SetUpTestSuite() {
    if (!DictionnairesSystemeInstalles())
        return;
    lexivor::MetsDossiersDonnees({});
    TableErreursChargement erreurs;
    // Only records the outcome: theCharges stays false when the dictionaries are absent or the
    // load fails, and SetUp then skips each test.
    theCharges = lexivor::InitLib(kMasqueLangues, true, erreurs) == 0;
}

void AvecDictionnairesSystemePourLaSuite::TearDownTestSuite() {
    if (theCharges)
        lexivor::FinaliseLib();
    // Resets the static flag so that a later run of the suite in the same process starts from
    // false.
    theCharges = false;
}

void AvecDictionnairesSystemePourLaSuite::SetUp() {
    if (!theCharges)
        GTEST_SKIP() << "dictionnaires hunspell-fr et hunspell-en-us absents";
}

// An unknown key leaves monReglage null. Nothing is then set or restored, and Existe tells the
// test so. Nested scopes on one key work because each restores the value it found.
ReglageTemporaire::ReglageTemporaire(const char* cle, int valeur)
    : monReglage(ReglagesLinguistiques::ReglagesActifs()->ChercheReglage(cle)) {
    if (monReglage) {
        monAvant = monReglage->DonneValeurEntier();
        monReglage->MetsValeurEntier(valeur);
    }
}

ReglageTemporaire::~ReglageTemporaire() {
    if (monReglage)
        monReglage->MetsValeurEntier(monAvant);
}

std::vector<Phrase*> Analyse(CtrlCorr& moteur, lexivor::essai::ClientCorrEssai& client,
                             const UniChaine& texte) {
    std::vector<Phrase*> phrases;
    // The single zone spans the whole text, from 0 to its length, so document positions are also
    // positions in texte.
    moteur.ChargeZones({TexteDeZone{texte, 0, static_cast<std::int32_t>(texte.Longueur()), false}}, phrases);
    moteur.AnalyseEnCours(); // back with the engine: the reports may come
    // EXPECT rather than ASSERT, because a function that returns a value cannot use the fatal
    // form.
    EXPECT_TRUE(client.AttendsPhrases(phrases));
    return phrases;
}

// Walks the sentences token by token, skipping those without an analysis. For each token, the
// current alternative's main and secondary detections come first, then genres 2 and 4, and this
// order is kept in the result.
std::vector<DetectionVue> Detections(lexivor::essai::ClientCorrEssai& client,
                                     const std::vector<Phrase*>& phrases) {
    std::vector<DetectionVue> vues;
    for (Phrase* p : phrases) {
        AnalysePhrase* a = client.DonneAnalyse(p);
        if (!a)
            continue;
        for (int t = 0; t < a->DonneNombreJetons(); ++t) {
            AnalysePhrase::ListeDetections liste, secondaires;
            a->DonneDetectionsAlternative(t, -1, liste, secondaires);
            liste.insert(liste.end(), secondaires.begin(), secondaires.end());
            a->DonneDetectionsGenre(t, -1, 2, false, liste);
            a->DonneDetectionsGenre(t, -1, 4, false, liste);
            for (const DetectionMoteur* d : liste) {
                DetectionVue v;
                v.regle = d->DonneRegle();
                v.texteJeton = a->DonneTexteJeton(t).EnUTF8();
                const CorrectionMoteur* c = d->DonneCorrection();
                v.correction = c ? c->DonneTexte().EnUTF8() : "-";
                v.description = d->DonneDescription().EnUTF8();
                v.genre = d->DonneGenre();
                v.article = d->DonneArticleGuide();
                // A detection that extends left starts where the previous token ends, taking in
                // the gap between them. The first token has no predecessor, so it uses its own
                // start.
                const int debut =
                    d->EtendAGauche() && t > 0 ? p->DonneFinJeton(t - 1) : p->DonneDebutJeton(t);
                v.debutDocument = p->DonnePositionDocument(debut);
                // DonneJetonFin is one past the last token: a detection ending at 5 stops with
                // token 4.
                v.finDocument =
                    p->DonnePositionDocument(p->DonneFinJeton(d->DonneJetonFin() - 1, d->EtendADroite()));
                vues.push_back(std::move(v));
            }
        }
    }
    return vues;
}

// Order and duplicates are kept, so a rule that fires twice appears twice.
std::vector<std::string> Regles(const std::vector<DetectionVue>& detections) {
    std::vector<std::string> regles;
    for (const DetectionVue& d : detections)
        regles.push_back(d.regle);
    return regles;
}

} // namespace lexivor::essai
