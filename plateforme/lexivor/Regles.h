#pragma once

// The rules beyond spelling, as the analyser runs them on one sentence: each reads the sentence's
// tokens and what the dictionaries said of them, and reports detections on the analysis.
// Internal to the engine.

#include "lexivor/AnalyseMoteur.h"
#include "lexivor/Jetons.h"
#include "lexivor/OptionsAnalyse.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Prisme;

namespace lexivor {

struct EntreeMot;
class CacheMots;
class Etiquetage;

namespace detail {

// Whether a word is one of a short list's (the rules' lists of a few words each).
template <std::size_t N> bool Dans(const std::u16string_view (&liste)[N], std::u16string_view mot) {
    for (std::u16string_view m : liste)
        if (m == mot)
            return true;
    return false;
}

// Whether a word is one of a few given on the spot.
inline bool Parmi(std::u16string_view mot, std::initializer_list<std::u16string_view> liste) {
    for (std::u16string_view m : liste)
        if (m == mot)
            return true;
    return false;
}

// The French word (lower case) is one of those whose h is aspirated ("héros", "hache"): no elision
// before it.
bool EstHAspire(std::u16string_view mot);

// A rule: its identifier (per language) and its row id (stable numbers, never reused).
struct Regle {
    const char* identifiant;
    std::int32_t numero;
};

namespace regles {
inline constexpr Regle kMotInconnuFR{"fr.ortho.mot-inconnu", 1};
inline constexpr Regle kMotInconnuEN{"en.ortho.mot-inconnu", 2};
inline constexpr Regle kEspaceDeuxPoints{"fr.typo.espace-avant-deux-points", 10};
inline constexpr Regle kEspacePonctuationDouble{"fr.typo.espace-avant-ponctuation-double", 11};
inline constexpr Regle kEspaceGuillemets{"fr.typo.espace-guillemets", 12};
inline constexpr Regle kGuillemetsFR{"fr.typo.guillemets", 13};
inline constexpr Regle kApostropheFR{"fr.typo.apostrophe", 14};
inline constexpr Regle kApostropheEN{"en.typo.apostrophe", 15};
inline constexpr Regle kEspaceAvantPonctuationEN{"en.typo.espace-avant-ponctuation", 16};
inline constexpr Regle kEspacesDoublesFR{"fr.typo.espaces-doubles", 17};
inline constexpr Regle kEspacesDoublesEN{"en.typo.espaces-doubles", 18};
inline constexpr Regle kMajusculeFR{"fr.typo.majuscule-debut-phrase", 19};
inline constexpr Regle kMajusculeEN{"en.typo.majuscule-debut-phrase", 20};
inline constexpr Regle kMotRepeteFR{"fr.gram.mot-repete", 21};
inline constexpr Regle kMotRepeteEN{"en.gram.mot-repete", 22};
inline constexpr Regle kArticleAAn{"en.gram.a-an", 23};
inline constexpr Regle kPronomI{"en.gram.pronom-i", 24};
inline constexpr Regle kGuillemetsEN{"en.typo.guillemets", 25};
inline constexpr Regle kAdverbeFR{"fr.style.adverbe-ment", 30};
inline constexpr Regle kAdverbeEN{"en.style.adverbe-ly", 31};
inline constexpr Regle kMotVagueFR{"fr.style.mot-vague", 32};
inline constexpr Regle kMotVagueEN{"en.style.mot-vague", 33};
inline constexpr Regle kNegationFR{"fr.style.negation", 34};
inline constexpr Regle kVoixPassiveEN{"en.style.voix-passive", 35};
inline constexpr Regle kContractionEN{"en.style.contraction", 36};

// ---- French grammar on the tagged sentence (100–199).
inline constexpr Regle kAccordGroupeNominal{"fr.gram.accord-groupe-nominal", 100};
inline constexpr Regle kAccordSujetVerbe{"fr.gram.accord-sujet-verbe", 101};
inline constexpr Regle kParticipeEtre{"fr.gram.participe-etre", 102};
inline constexpr Regle kParticipeAvoir{"fr.gram.participe-avoir", 103};
inline constexpr Regle kInfinitif{"fr.gram.infinitif", 104};
inline constexpr Regle kConjugaisonPronom{"fr.gram.conjugaison-pronom", 105};
inline constexpr Regle kHomophoneA{"fr.gram.homophone-a", 110};
inline constexpr Regle kHomophoneEt{"fr.gram.homophone-et", 111};
inline constexpr Regle kHomophoneOu{"fr.gram.homophone-ou", 112};
inline constexpr Regle kHomophoneCes{"fr.gram.homophone-ces", 113};
inline constexpr Regle kHomophoneSon{"fr.gram.homophone-son", 114};
inline constexpr Regle kHomophoneOn{"fr.gram.homophone-on", 115};
inline constexpr Regle kHomophoneCe{"fr.gram.homophone-ce", 116};
inline constexpr Regle kHomophoneLeur{"fr.gram.homophone-leur", 117};
inline constexpr Regle kHomophonePeu{"fr.gram.homophone-peu", 118};
inline constexpr Regle kHomophoneQuel{"fr.gram.homophone-quel", 119};
inline constexpr Regle kHomophoneSa{"fr.gram.homophone-sa", 120};
inline constexpr Regle kHomophoneMes{"fr.gram.homophone-mes", 121};

// ---- Lists and forms (200–299): turns of phrase from the style lists, French elision, numbers
// written in words, the space after a full stop.
inline constexpr Regle kPleonasme{"fr.style.pleonasme", 200};
inline constexpr Regle kAnglicisme{"fr.style.anglicisme", 201};
inline constexpr Regle kRegistre{"fr.style.registre", 202};
inline constexpr Regle kConnecteurRedouble{"fr.style.connecteur-redouble", 203};
inline constexpr Regle kElision{"fr.gram.elision", 210};
inline constexpr Regle kNombresTraitsUnion{"fr.typo.nombres-traits-union", 211};
inline constexpr Regle kEspaceApresPointFR{"fr.typo.espace-apres-point", 220};
inline constexpr Regle kEspaceApresPointEN{"en.typo.espace-apres-point", 221};

// ---- English grammar on the tagged sentence (300–399).
inline constexpr Regle kAccordSujetVerbeEN{"en.gram.accord-sujet-verbe", 300};
inline constexpr Regle kFormeDeBaseEN{"en.gram.forme-de-base", 301};
inline constexpr Regle kThereIsEN{"en.gram.there-is", 302};
inline constexpr Regle kItsEN{"en.gram.its", 310};
inline constexpr Regle kYourEN{"en.gram.your", 311};
inline constexpr Regle kTheirEN{"en.gram.their", 312};
inline constexpr Regle kThanEN{"en.gram.than-then", 313};
inline constexpr Regle kLoseEN{"en.gram.lose-loose", 314};
inline constexpr Regle kAffectEN{"en.gram.affect-effect", 315};
inline constexpr Regle kModalOfEN{"en.gram.modal-of", 316};
inline constexpr Regle kApostropheManquanteEN{"en.gram.apostrophe-manquante", 320};
inline constexpr Regle kDoubleComparatifEN{"en.gram.double-comparatif", 321};
inline constexpr Regle kArticlePlurielEN{"en.gram.article-pluriel", 322};
inline constexpr Regle kNombreNomEN{"en.gram.nombre-nom", 323};
} // namespace regles

// The catalogues' context of the detections' titles and descriptions.
inline constexpr const char* kContexte = "Détection du correcteur";

// The prisms the detections fall under, by their identifiers.
enum class eFiltreRegles : std::uint32_t {
    kOrthographe = 101,
    kGrammaire = 102,
    kTypographie = 103,
    kRepetitions = 201,
    kPleonasmes = 202,
    kAnglicismes = 203,
    kRegistreFamilier = 204,
    kMotsVagues = 212,
    kAdverbes = 214,
    kVoixPassive = 215,
    kNegations = 216,
    kMotsInconnus = 401,
    kNomsPropres = 403,
    kNombres = 404,
};
const Prisme* Filtre(eFiltreRegles filtre);

struct JetonContexte {
    eLangue langue = kLangueIndefinie; // the language of its passage
    bool actif = false;                // the rules may report on it
    bool connu = true;                 // a known word (or not a word)
    const EntreeMot* entree = nullptr; // what its language's dictionary says (words only)
};

class ContexteRegles {
public:
    ContexteRegles(AnalyseMoteur& analyse, const UniChaine& texte, const std::vector<Jeton>& jetons,
                   const std::vector<JetonContexte>& infos, const OptionsAnalyse& options, eLangue langue,
                   bool sujet, bool sansMajuscule = false);

    int NombreJetons() const { return static_cast<int>(mesJetons.size()); }
    const Jeton& J(int i) const { return mesJetons[static_cast<std::size_t>(i)]; }
    const JetonContexte& Info(int i) const { return mesInfos[static_cast<std::size_t>(i)]; }
    // The accessors below are asked of every token by every rule: they are inline.
    std::u16string_view Texte(int i) const { return Plage(monTexte.Vue(), i); }
    // The blanks between the previous token (or the sentence start) and token i.
    std::u16string_view Avant(int i) const {
        const std::int32_t a = i > 0 ? J(i - 1).fin : 0;
        return monTexte.Vue().substr(static_cast<std::size_t>(a), static_cast<std::size_t>(J(i).debut - a));
    }
    // The blanks between token i and the next token (or the sentence end).
    std::u16string_view Apres(int i) const {
        const std::int32_t b =
            i + 1 < NombreJetons() ? J(i + 1).debut : static_cast<std::int32_t>(monTexte.Longueur());
        return monTexte.Vue().substr(static_cast<std::size_t>(J(i).fin),
                                     static_cast<std::size_t>(b - J(i).fin));
    }
    bool EstSigne(int i, char16_t c) const {
        return i >= 0 && i < NombreJetons() && J(i).Longueur() == 1 && monTexte[J(i).debut] == c;
    }
    // Token i's text lowered (EnMinuscules) and as the lists compare it (CleMot). Both lowerings
    // go code unit by code unit, so each is made once for the whole sentence and a token's is the
    // same range of it: no string per token, whichever rules ask.
    std::u16string_view Minuscules(int i) const {
        if (!mesMinusculesFaites)
            FaisMinuscules();
        return Plage(monTexteMinuscules, i);
    }
    std::u16string_view Cle(int i) const {
        if (!mesClesFaites)
            FaisCles();
        return Plage(monTexteCles, i);
    }
    bool EstMot(int i) const { return i >= 0 && i < NombreJetons() && J(i).type == kJetonMot; }
    eLangue Langue() const { return maLangue; }
    const OptionsAnalyse& Options() const { return mesOptions; }
    bool EstSujet() const { return monSujet; }
    // The sentence is a list item or the rest of a wrapped line: it needs no capital.
    bool EstSansMajuscule() const { return monSansMajuscule; }
    const UniChaine& TexteComplet() const { return monTexte; }

    // A straight quotation mark at token i opens a quotation: it starts the sentence or follows a
    // blank, and stands against the next token.
    bool EstGuillemetDroitOuvrant(int i) const;

    // A detection on token d.jeton over the range its extension flags give; the original text and
    // the language are filled here. Nothing (null) on a token that may not be reported, or when the
    // range would touch a protected run.
    DetectionRegle* Signale(DonneesDetection d, const Regle& regle);
    // Several proposals for one range, one alternative each (on the first one's token); false when
    // that token may not be reported.
    bool SignaleAlternatives(std::vector<DonneesDetection> parAlternative, const Regle& regle);
    void AjouteExpression(std::unique_ptr<ExpressionRegle> expression);

private:
    AnalyseMoteur& monAnalyse;
    const UniChaine& monTexte;
    const std::vector<Jeton>& mesJetons;
    const std::vector<JetonContexte>& mesInfos;
    const OptionsAnalyse& mesOptions;
    eLangue maLangue;
    bool monSujet;
    bool monSansMajuscule;
    std::u16string_view Plage(std::u16string_view texte, int i) const {
        const Jeton& j = J(i);
        return texte.substr(static_cast<std::size_t>(j.debut), static_cast<std::size_t>(j.Longueur()));
    }
    void FaisMinuscules() const;
    void FaisCles() const;
    mutable std::u16string monTexteMinuscules, monTexteCles; // the sentence lowered, and as keys
    mutable bool mesMinusculesFaites = false, mesClesFaites = false;
};

// The typography detections, on token `jeton`, proposing `correction` for their range; `identite`
// adds to the rule the parts that tell two of them apart (DetectionMoteur::kIdentite…).
//  - a spacing one is about the blanks that its range takes in on the sides it names;
//  - a convention one is about the house's choice of a sign (apostrophes, quotation marks).
DonneesDetection DetectionTypographie(int jeton, UniChaine correction, std::uint32_t identite = 0);
// Whether the setting `cle` of a typography detection lets it be reported (Signale asks it of each
// one: none is reported without its setting).
bool ReglageTypographiePermet(const OptionsAnalyse& options, std::string_view cle);
// Whether the setting `cle` of a grammar detection lets it be reported (the agreement checks; true
// for a detection that no such setting governs).
bool ReglageGrammairePermet(const OptionsAnalyse& options, std::string_view cle);
DonneesDetection DetectionEspacement(int jeton, UniChaine correction, bool etendGauche, bool etendDroite,
                                     std::uint32_t identite = 0);
DonneesDetection DetectionConvention(int jeton, UniChaine correction, std::uint32_t identite = 0);

void AppliqueReglesTypographie(ContexteRegles& contexte); // capitals, doubled spaces, apostrophes
void AppliqueReglesGrammaire(ContexteRegles& contexte);   // repeated words
void AppliqueReglesFrancais(ContexteRegles& contexte);    // spaces around signs, quotation marks
void AppliqueReglesAnglais(ContexteRegles& contexte);     // a / an, I, no space before signs
void AppliqueReglesStyle(ContexteRegles& contexte);       // adverbs, vague words, negations, passives, contractions
// French grammar on the tagged sentence; the cache gives the forms to propose.
void AppliqueReglesGrammaireFrancais(ContexteRegles& contexte, const Etiquetage& etiquetage,
                                     const CacheMots* cache);

// English grammar on the tagged sentence (agreement, confusions, apostrophes, comparatives, number).
void AppliqueReglesGrammaireAnglais(ContexteRegles& contexte, const Etiquetage& etiquetage);

// ---- Lists and forms (ReglesListes.cpp, ReglesFormesFrancais.cpp, ReglesEspacePoint.cpp)
void AppliqueReglesListesEtFormes(ContexteRegles& contexte); // all four below
void AppliqueListesStyle(ContexteRegles& contexte);          // pleonasms, anglicisms, register, link words
void AppliqueElision(ContexteRegles& contexte);              // "le arbre" → "l'arbre"
void AppliqueNombresEnLettres(ContexteRegles& contexte);     // "trente deux" → "trente-deux"
void AppliqueEspaceApresPoint(ContexteRegles& contexte);     // "minuit.elle" → "minuit. elle"

// A word as the lists and forms compare it: lower case, the apostrophes as "'".
std::u16string CleMot(std::u16string_view mot);

// The style lists' entries that do not read well (empty when all do): what a test checks, since
// the lists are compiled in.
std::vector<std::string> ErreursListesStyle();

// Lower case of a short word (ASCII and Latin-1 letters), for the rules' word lists, and of one
// of its code units.
std::u16string EnMinuscules(std::u16string_view mot);
char16_t EnMinuscule(char16_t c);

} // namespace detail
} // namespace lexivor
