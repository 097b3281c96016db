#pragma once

// Rules read from data files (<data folder>/lexivor/regles/<fr|en>/*.regles; the format is described
// in donnees/lexivor/regles/FORMAT.md): a pattern over the tagged tokens of a sentence, exceptions,
// the span to mark, a message and the proposals to make, with the examples that show the rule at
// work. A language's files are read once, with its module; the rules are indexed by what their
// first token can be, so that a sentence meets only the rules that may match it.
//
// A file with an error is refused as a whole (file, line, reason); the files that read well are
// kept. Proposals are checked against the dictionary: a literal word at load, an inflected form
// before it is offered.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lexivor {

class Etiquetage;
class ModuleLangue;
struct Lecture;

// What a file's refusal says.
struct ErreurRegles {
    std::string fichier;
    int ligne = 0;
    std::string raison;
    std::string Texte() const { return fichier + ":" + std::to_string(ligne) + " : " + raison; }
};

// A rule's example: a sentence with the span it marks (faulty ones) and the proposals expected.
struct ExempleRegle {
    bool faute = false;
    std::string phrase;                    // without the brackets
    std::string marque;                    // the span's text (faulty ones)
    std::vector<std::string> propositions; // expected, in order (faulty ones; may be empty)
    int ligne = 0;
};

// Readings wanted of a token: each field 0 leaves it free; within a field, any bit will do; every
// trait of `traits` is needed.
struct FiltreLecture {
    std::uint16_t natures = 0; // bits 1 << eNature; 0: any
    std::uint8_t genres = 0;
    std::uint8_t nombres = 0;
    std::uint8_t personnes = 0;
    std::uint16_t tiroirs = 0;
    std::uint16_t traits = 0;
    bool Accepte(const Lecture& l) const;
    bool Nature(int nature) const { return !natures || (natures & (1u << nature)); }
};

struct TestJeton {
    enum eType : std::uint8_t {
        kMots,           // one of the words (lower case, plain apostrophes)
        kExact,          // this text, case included
        kRegex,          // the lowered word matches the whole expression
        kLemme,          // one of the lemmas
        kLecture,        // some reading fits
        kLectureChoisie, // the tagger's choice fits
        kLectures,       // every reading fits (and there is one)
        kMajuscule,      // starts with a capital
        kPonctuation,    // a punctuation sign
        kNombre,         // a number in digits
        kMot,            // any word
        kJeton,          // any token
    };
    eType type = kMot;
    bool negation = false;
    std::vector<std::u16string> mots;
    std::vector<std::uint32_t> lemmes; // French: identities of the lemmas in `mots`
    std::vector<std::u16string> formes; // English: every form of the lemmas in `mots`
    std::shared_ptr<const std::wregex> expression;
    // Texts every word the expression matches holds (those outside groups, classes and optional
    // parts, when the expression has no choice at its top): a word without one is refused at once.
    std::vector<std::u16string> litteraux;
    FiltreLecture lecture;
};

struct ElementMotif {
    std::vector<TestJeton> tests; // all must hold
    int min = 1;
    int max = 1;
    bool debutPhrase = false; // zero-width anchors
    bool finPhrase = false;
    bool EstAncre() const { return debutPhrase || finPhrase; }
};

struct Motif {
    std::vector<ElementMotif> elements;
};

// A piece of a proposal: literal text, or what an element matched, changed.
struct MorceauProposition {
    enum eOperation : std::uint8_t { kTexte, kCopie, kMajuscule, kMinuscules, kMajuscules, kFlechis };
    eOperation operation = kTexte;
    std::u16string texte;
    int element = -1;
    FiltreLecture forme; // kFlechis
};

struct PropositionRegle {
    std::vector<MorceauProposition> morceaux;
};

struct RegleDonnees {
    std::string identifiant;
    std::int32_t numero = 0; // stable: from the identifier
    std::string titre;
    std::string message;
    int categorie = 2; // eCategorieDetection
    int genre = 1;     // 1 language, 2 typography, 4 style
    std::uint32_t prisme = 102;
    std::uint64_t articleGuide = 0;
    Motif motif;
    int debutMarque = 0; // elements [debutMarque, finMarque) are the span
    int finMarque = 0;
    std::vector<Motif> exceptions;
    std::vector<PropositionRegle> propositions;
    std::vector<ExempleRegle> exemples;
    std::string fichier;
    int ligne = 0;
};

// One language's rules.
class JeuReglesDonnees {
public:
    // Whether a word (or a few words) is in the language's dictionary.
    using Verificateur = std::function<bool(std::u16string_view)>;

    // Reads one file's text; throws ErreurRegles on the first fault.
    static std::vector<RegleDonnees> LisFichier(std::string_view texte, const std::string& fichier,
                                                eLangue langue, const Verificateur& verifie);
    // Reads every *.regles file of a folder (in name order): those with an error are refused and
    // listed in `erreurs`.
    static std::unique_ptr<JeuReglesDonnees> ChargeDossier(const std::string& dossier, eLangue langue,
                                                           const Verificateur& verifie,
                                                           std::vector<ErreurRegles>& erreurs);

    JeuReglesDonnees(eLangue langue, std::vector<RegleDonnees> regles);

    eLangue DonneLangue() const { return maLangue; }
    const std::vector<RegleDonnees>& DonneRegles() const { return mesRegles; }
    const std::vector<std::string>& DonneFichiers() const { return mesFichiers; }
    // The rules to try at a token: those indexed by its word or lemmas, and those that may start
    // anywhere (`partout`), each list in rule order.
    const std::vector<int>* ReglesDuMot(std::u16string_view cle) const;
    const std::vector<int>* ReglesDuLemme(std::uint32_t lemme) const;
    // English: the rules whose first token is a lemma, by that lemma (the token's base forms are
    // looked up here).
    const std::vector<int>* ReglesDuLemmeAnglais(std::u16string_view lemme) const;
    bool ALemmesAnglais() const { return !mesParLemmeAnglais.empty(); }
    const std::vector<int>& ReglesPartout() const { return mesPartout; }
    // A rule may also need some word (or lemma) elsewhere than where it is filed: a sentence that
    // holds none of them never meets it. The rules that need this word, lemma, or English lemma.
    bool ARequis(int regle) const { return mesARequis[static_cast<std::size_t>(regle)] != 0; }
    const std::vector<int>* ReglesRequerantMot(std::u16string_view cle) const;
    const std::vector<int>* ReglesRequerantLemme(std::uint32_t lemme) const;
    const std::vector<int>* ReglesRequerantLemmeAnglais(std::u16string_view lemme) const;
    bool ARequisLemmesAnglais() const { return !mesRequisParLemmeAnglais.empty(); }

private:
    void Indexe();

    eLangue maLangue;
    std::vector<RegleDonnees> mesRegles;
    std::vector<std::string> mesFichiers;
    struct HacheMot {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
    };
    std::unordered_map<std::u16string, std::vector<int>, HacheMot, std::equal_to<>> mesParMot;
    std::unordered_map<std::u16string, std::vector<int>, HacheMot, std::equal_to<>> mesParLemmeAnglais;
    std::unordered_map<std::uint32_t, std::vector<int>> mesParLemme;
    std::vector<int> mesPartout;
    std::vector<char> mesARequis;
    std::unordered_map<std::u16string, std::vector<int>, HacheMot, std::equal_to<>> mesRequisParMot;
    std::unordered_map<std::u16string, std::vector<int>, HacheMot, std::equal_to<>> mesRequisParLemmeAnglais;
    std::unordered_map<std::uint32_t, std::vector<int>> mesRequisParLemme;
    friend class ChargeurRegles;
};

namespace detail {
class ContexteRegles;
// Runs the language's data rules on the tagged sentence.
void AppliqueReglesDonnees(ContexteRegles& contexte, const Etiquetage& etiquetage,
                           const ModuleLangue& module);
// The text in code points, as the rules' regular expressions read it.
std::wstring EnLarge(std::u16string_view s);
// The texts any match of the expression `source` must hold (see TestJeton::litteraux).
std::vector<std::u16string> LitterauxRequis(std::u16string_view source);
// Whether every word of a proposal is known: signs, numbers and the periods of an abbreviation
// are no words ("etc." → "etc", "However," → "However", "e.g." an initialism), the dictionary
// judges the rest.
bool MotsConnus(std::u16string_view texte, const JeuReglesDonnees::Verificateur& verifie);
} // namespace detail

} // namespace lexivor
