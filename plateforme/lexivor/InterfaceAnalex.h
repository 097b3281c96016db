#pragma once

// Word analysis: what the engine knows of one word, and the analyser the dictionaries ask.
//
// InterfaceAnalex::Analyse gives one result per reading of the word: Nuspell says whether it is
// spelled right, the morphology index of the module gives its roots (entry number, lemma from the
// entry's "st:" field or else the root itself, and a French category text such as "nom féminin
// pluriel" or "verbe, indicatif présent, 3e personne du singulier"). English readings take their
// lemma and part of speech from the English lemma source (EntreesLexique.h). A capitalised word
// unknown as written is analysed in lower case too (sentence starts), and typographic apostrophes
// count as plain ones (l’avion). A word of the personal dictionaries carries kMotPersonnel.
//
// Identity: every entry of a lexicon has a non-zero entry number, stable for one version of the
// data (EntreesLexique.h): a French stem with its category, an English lemma with its part of
// speech. A word known only to spelling has 0.
//
// A result travels as an encoded fragment (saved states, links, pasteboards, favourites) made of
// letters, digits, '-' and '.' only, since the pages split their links at '|', ',' and '_':
//   "MR2.<langue>.<drapeaux, hex>.<numéro d'entrée>.<clé de catégorie>.<vedette>.<mot>.<catégorie>"
// each text written with its letters and digits as they are and every other UTF-16 unit as '-'
// and four lower-case hex digits. The older form that saved states hold,
//   "MR1|<langue>|<drapeaux>|<numéro d'entrée>|<mot>|<lemme>|<catégorie>"
// ('\' before every '|' and '\' of a text), is still read; its flags are moved to today's bits.
//
// Threads: one thread at a time per analyser instance; the static operations from any thread.
//
// Operations the dictionaries name only by their role, and their names here:
//   word result of a string ........ DonneMotResultat          acceptance test ...... AccepteMotResultat
//   of an entry number (and word) .. DonneMotResultatEntree    word search .......... RechercheMot
//   of an encoded fragment ......... DecodeFragment            its refinement ....... AffineRecherche
//   of a link ...................... DonneMotResultatLien      homographs ........... DonneHomographes
//   display form ................... DonneVedetteAffichee      category text ........ DonneTexteCategorie
//   forms of a word ................ DonneFormes               identifier text ...... R::DonneIdentifiant

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/CritereRechercheAvancee.h"
#include "lexivor/ResumesDicos.h"
#include "lexivor/OptionsConjugaison.h"
#include "lexivor/XMLGenerateurOuvrage.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class EntreeCombi;
class ExemplesCombi;
class ResultatsChLex;
class ResultatsCombis;
class XMLGenerateurConjugaisons;
class XMLGenerateurDefinitions;

namespace lexivor {
// A word to highlight in a definitions page: the forms of the entry of a word number.
struct ElementSurlignage {
    std::int32_t numero = 0;
    eLangue langue = kLangueIndefinie;
    std::vector<UniChaine> formes;
};
} // namespace lexivor
class XMLGenerateurSynonymes;
class XMLGenerateurCitations;
class XMLGenerateurHistorique;
class XMLGenerateurMultiMots;

class InterfaceAnalex_MotResultat {
public:
    // Flags of a result. 0x4, 0x8, 0x10, 0x100, 0x200 and 0x400 are read by the dictionaries'
    // controllers and proposal lists: their values hold.
    enum : std::uint32_t {
        kMotCorrect = 0x1,       // spelled right
        kMotAnalyse = 0x2,       // found in the morphology index
        kMotInconnu = 0x4,       // unknown to the dictionary: no category to show
        kMotPersonnel = 0x8,     // a word of the personal dictionaries
        kMotCorrige = 0x10,      // a proposal that corrects the typed text
        kMotEnMinuscules = 0x20, // analysed through its lower-case form
        kMotAvecPrefixe = 0x40,  // through a prefix rule (elisions l', d', qu' …; re-, un- …)
        kMotsProches = 0x100,    // a proposal that the typed text begins (close words)
        kMotPlusieursMots = 0x200, // a search of several words
        kMotSansEtiquette = 0x400, // no "Mot inconnu" label in the proposal lists
        kMotSingulier = 0x800,
        kMotPluriel = 0x1000,
        kMotInvariable = 0x2000,
        kMotMasculin = 0x4000,
        kMotFeminin = 0x8000,
        kMotNom = 0x10000,
        kMotAdjectif = 0x20000,
        kMotVerbe = 0x40000,
        kMotAdverbe = 0x80000,
        kMotNomPropre = 0x100000,
        kMotGrammatical = 0x200000, // determiner, pronoun, preposition, conjunction
        kMotInterjection = 0x400000,
        kMotEpicene = 0x800000, // either gender
    };
    // Kind of a result.
    enum eGenre : int {
        kGenreMot = 0,       // a word of a dictionary (or unknown to them)
        kGenreProposition = 1, // a proposal of the lists
        kGenreRecherche = 2, // a search (several words, variables): shown on the unknown-word page
    };

    InterfaceAnalex_MotResultat() = default;
    InterfaceAnalex_MotResultat(eLangue langue, UniChaine mot, UniChaine lemme, UniChaine categorie,
                                std::int32_t numeroEntree, std::uint32_t drapeaux);
    virtual ~InterfaceAnalex_MotResultat() = default;
    InterfaceAnalex_MotResultat(const InterfaceAnalex_MotResultat&) = default;
    InterfaceAnalex_MotResultat& operator=(const InterfaceAnalex_MotResultat&) = default;

    std::unique_ptr<InterfaceAnalex_MotResultat> Clone() const;
    // No word and no entry: what a page takes for "no word".
    bool EstVide() const { return monMot.EstVide() && monLemme.EstVide() && monNumeroEntree == 0; }
    void Vide() { *this = InterfaceAnalex_MotResultat(); }

    eLangue DonneLangue() const { return maLangue; }
    const UniChaine& DonneMot() const { return monMot; }
    const UniChaine& DonneLemme() const { return monLemme; }
    // The headword of the dictionaries: the lemma.
    const UniChaine& DonneVedette() const { return monLemme; }
    // The headword's identifier in the illustrated dictionary's word index; -1 when it has none (or
    // there are no picture data).
    std::int32_t DonneIdentifiantVisuel() const;
    const UniChaine& DonneTexteCategorie() const { return maCategorie; }
    // A short key of the category ("nom", "verbe", "adj" …: EntreesLexique.h), empty when unknown.
    const UniChaine& DonneCleCategorie() const { return maCleCategorie; }
    void MetsCleCategorie(UniChaine cle) { maCleCategorie = std::move(cle); }
    // Non-zero for an entry of a lexicon; 0 when the word has none.
    std::int32_t DonneNumeroEntree() const { return monNumeroEntree; }
    std::uint32_t DonneDrapeaux() const { return mesDrapeaux; }
    bool PossedeDrapeaux(std::uint32_t drapeaux) const { return (mesDrapeaux & drapeaux) == drapeaux; }
    void AjouteDrapeaux(std::uint32_t drapeaux) { mesDrapeaux |= drapeaux; }
    eGenre DonneGenre() const { return monGenre; }
    void MetsGenre(eGenre genre) { monGenre = genre; }
    bool EstVerbe() const { return (mesDrapeaux & kMotVerbe) != 0; }
    bool ADesMotsProches() const { return (mesDrapeaux & kMotsProches) != 0; }
    // The text the result answers to (what was typed); the word when nothing else was said.
    const UniChaine& DonneTexteRecherche() const { return monTexteRecherche.EstVide() ? monMot : monTexteRecherche; }
    void MetsTexteRecherche(UniChaine texte) { monTexteRecherche = std::move(texte); }
    // A result that names no entry but a known word must be looked up again from its word (one
    // read back from an older fragment, or made by a caller).
    bool DoitEtreRecherche() const { return monNumeroEntree == 0 && !(mesDrapeaux & kMotInconnu) && !monMot.EstVide(); }
    // What the proposal lists show beside the word: a grey complement, a label, a number.
    const UniChaine& DonneComplement() const { return monComplement; }
    const UniChaine& DonneMarque() const { return maMarque; }
    int DonneValeur() const { return maValeur; }
    void MetsComplement(UniChaine complement, UniChaine marque, int valeur);

    UniChaine DonneFragmentEncode() const;
    // The identifier text of the result: its encoded fragment.
    UniChaine DonneIdentifiant() const { return DonneFragmentEncode(); }
    // ErreurDeserialisation when the fragment is malformed (either form).
    static InterfaceAnalex_MotResultat DepuisFragment(const UniChaine& fragment);

    // Same reading of the same word; the looked-up text and the lists' extras are left out.
    friend bool operator==(const InterfaceAnalex_MotResultat& a, const InterfaceAnalex_MotResultat& b);

private:
    eLangue maLangue = kLangueIndefinie;
    UniChaine monMot;
    UniChaine monLemme;
    UniChaine maCategorie;
    UniChaine maCleCategorie;
    std::int32_t monNumeroEntree = 0;
    std::uint32_t mesDrapeaux = 0;
    eGenre monGenre = kGenreMot;
    UniChaine monTexteRecherche;
    UniChaine monComplement;
    UniChaine maMarque;
    int maValeur = 0;
};

// Keys of a proposal request's options (InterfaceAnalex::OptionProposition).
namespace rdico {
inline const UniChaine MaxMotsATrouver{u"MaxMotsATrouver"};
inline const UniChaine LimiteTemps{u"LimiteTemps"};
inline const UniChaine RegrouperMotsParRepresentant{u"RegrouperMotsParRepresentant"};
inline const UniChaine BitsLanguesActives{u"BitsLanguesActives"};
inline const UniChaine NePasInclureNomsPropres{u"NePasInclureNomsPropres"};
inline const UniChaine FavoriseVerbe{u"FavoriseVerbe"};
} // namespace rdico

class InterfaceAnalex {
public:
    using MotResultat = InterfaceAnalex_MotResultat;

    // Options of a proposal request: a sorted table of rdico:: keys to values, the criterion the
    // proposals are for (empty for the headword field), the search mode (0 suggestions, 1/3 begins
    // with, 4/6 contains, 7/9 ends with, 10 anagrams), whether the list is shown, and whether the
    // other language may be tried.
    struct OptionProposition {
        using Table = std::map<UniChaine, unsigned long>;
        explicit OptionProposition(Table table = {}) : mesOptions(std::move(table)) {}

        // The value of a key; `defaut` when absent.
        unsigned long DonneValeur(const UniChaine& cle, unsigned long defaut = 0) const;
        void MetsValeur(const UniChaine& cle, unsigned long valeur) { mesOptions[cle] = valeur; }
        bool Contient(const UniChaine& cle) const { return mesOptions.count(cle) > 0; }

        Table mesOptions;
        UniChaine monIdentifiantCritere;
        int monModeRecherche = 0;
        bool monAffichage = true;
        bool monAutreLangue = true;
    };

    // A new analyser, owned by its creator.
    static std::unique_ptr<InterfaceAnalex> CreeInstance();
    virtual ~InterfaceAnalex() = default;

    // ---- Word results

    // The readings of a word in a loaded language; one result with kMotInconnu when the dictionary
    // does not know it; empty for an empty word or a language not loaded.
    virtual std::vector<MotResultat> Analyse(eLangue langue, const UniChaine& mot) const;
    // The best reading of a string (cleaned as a headword) in the language, or in French then
    // English for kLangueIndefinie; `texteTrouve` (may be null) receives the text analysed. Null
    // when the string is empty or no language is loaded.
    virtual std::unique_ptr<MotResultat> DonneMotResultat(const UniChaine& texte, UniChaine* texteTrouve = nullptr,
                                                          eLangue langue = kLangueIndefinie) const;
    // The word result of an encoded fragment (either form); null for any text that is not one.
    virtual std::unique_ptr<MotResultat> DecodeFragment(const UniChaine& fragment) const;
    // The word result of an entry number; with a word, the reading of that word whose entry it is
    // (null when the word has none). Null for an unknown number or a language not loaded.
    virtual std::unique_ptr<MotResultat> DonneMotResultatEntree(std::int32_t numero,
                                                                const UniChaine& mot = UniChaine()) const;
    // The word result a page link names: an encoded fragment after its last '/', '=' or ':', or
    // "lien_mot_<mot>"; null otherwise.
    virtual std::unique_ptr<MotResultat> DonneMotResultatLien(const UniChaine& lien) const;
    // A result that designates an entry of a loaded lexicon: known, its entry number names an entry
    // whose root or lemma is its headword.
    virtual bool AccepteMotResultat(const MotResultat* resultat) const;

    // ---- Search

    // The readings of a headword in the languages of the mask (bit 1 << langue), best first: the
    // list is filled, `premier` is the reading to show, `second` the reading the conjugation page
    // shows (the first verb, else `premier`); -1 for both when nothing is found. A text ending in
    // "!" is looked up as written, without its "!".
    virtual void RechercheMot(const UniChaine& texte, std::vector<MotResultat>& resultats, int& premier, int& second,
                              unsigned masqueLangues) const;
    // Refines a search: readings of a language outside the mask leave the list; with `langue` set,
    // `premier` moves to its first reading; with `exclamation` (the text ended in "!"), only the
    // readings written exactly as typed stay when there is one.
    virtual void AffineRecherche(std::vector<MotResultat>& resultats, int& premier, int& second, eLangue langue,
                                 bool exclamation, unsigned masqueLangues) const;
    // One result per entry of the word in the languages of the mask, in language order.
    virtual std::vector<MotResultat> DonneHomographes(const MotResultat& resultat, unsigned masqueLangues) const;

    // ---- Conjugation

    // Class codes of a word result for the conjugation page.
    enum eCodeClasse : int {
        kClasseInconnue = 0, // empty, unknown, or known without an entry: the count decides
        kClasseVerbe = 1,    // a reading of a verb
        kClasseNonVerbe = 3, // an entry that is no verb ("table"): no count of conjugations is asked
    };
    virtual int DonneCodeClasse(const MotResultat& resultat) const;
    // How many conjugation tables the page shows for the word result: 1 for a verb the data
    // conjugates (verbiste for French), 0 otherwise (a noun, an unknown word, French conjugation off).
    virtual int DonneNbConjugaisons(const MotResultat& resultat) const;
    // The generator of the word result's conjugation with the page's options (may be null); null
    // when there is none to show. Owned by the caller.
    virtual std::unique_ptr<XMLGenerateurConjugaisons>
    DonneGenerateurConjugaisons(const MotResultat& resultat, const lexivor::OptionsConjugaison* options) const;

    // ---- Definitions (XMLGenerateurDefinitions.h)

    // The definitions options of a word result, added to `depart`: the byte (kOctet…: a personal
    // word) and the integer (kEntier…).
    virtual std::uint8_t DonneOptionsDefinitionsOctet(const MotResultat& resultat, std::uint8_t depart) const;
    virtual std::uint32_t DonneOptionsDefinitionsEntier(const MotResultat& resultat, std::uint32_t depart) const;
    // The generator of a word result's definitions (XMLGenerateurDefinitions::Cree); null for an empty
    // word result. Owned by the caller.
    virtual std::unique_ptr<XMLGenerateurDefinitions> CreeGenerateurDefinitions(const MotResultat& resultat,
                                                                                bool complet, int avecLocutions,
                                                                                std::uint8_t octet,
                                                                                std::uint32_t entier) const;
    // What the analyser adds to a generator before each page build: the category as it reads it.
    virtual void CompleteGenerateurDefinitions(const MotResultat& resultat, int forme,
                                               XMLGenerateurDefinitions& generateur) const;
    // The generator of a word seen in a text: the reading of the context when there is one, the word
    // itself highlighted as the text has it.
    virtual std::unique_ptr<XMLGenerateurDefinitions>
    CreeGenerateurDefinitionsEnContexte(const MotResultat& resultat, const UniChaine& texte,
                                        const MotResultat* contexte, int avecLocutions) const;
    // The item that highlights the forms of a word number's entry; null for an unknown number.
    virtual std::unique_ptr<lexivor::ElementSurlignage> DonneElementSurlignage(std::int32_t numero, eLangue langue,
                                                                               int, int) const;
    // The word result of a definitions link ("def-mot_<fragment>", or any link DonneMotResultatLien
    // reads); `definitions` tells whether it is a word with definitions and phrases (an entry).
    virtual std::unique_ptr<MotResultat> DonneMotResultatLienDefinitions(const UniChaine& lien,
                                                                         bool* definitions) const;
    // A new analyser of the same kind, for another thread (one thread at a time per analyser).
    virtual std::unique_ptr<InterfaceAnalex> CreeCopie() const;
    // The summaries of a word, one per work that holds something for it, in the works' order.
    virtual void DonneResumes(const MotResultat& resultat, ResumesDicos::Liste& resumes) const;
    // The summary of one kind (ResumesDicos::eTypeResume: 13 the definitions') of a word, for a
    // proposal row; empty when the work holds nothing for it. `option` is kept for other uses (0).
    virtual UniChaine DonneResumeMot(const MotResultat& resultat, int masque, int option) const;

    // ---- Proposals (search as you type)

    // The proposals for a cleaned text, appended to `liste` in the options' languages (French first):
    // mode 0 the word's reading, then the spelling suggestions of the word cache (waited for a bounded
    // time), then close words that begin with it; 1/3, 4/6, 7/9 the forms that begin with, contain,
    // end with it (3, 6, 9 without the text itself); 10 the anagrams by kind. With a criterion
    // identifier, the values of that criterion that fit the text: a word value's entries whose forms
    // begin with it; a text value's forms that begin with, contain or end with it by the criterion's
    // operator (the mode), none for an operator whose value no word completes (anagrams, does not
    // contain, regular expression), nor for a text with jokers or a kind without proposals. At most
    // rdico::MaxMotsATrouver words (10 when absent); rdico::LimiteTemps shortens the time given to the
    // lists and the suggestions; with rdico::RegrouperMotsParRepresentant, mode 0 and the word values
    // give one proposal per entry, shown as its headword when that also fits the text. `annule`, polled
    // between steps and while waiting, stops it early.
    virtual void DonnePropositions(const UniChaine& texte, OptionProposition options, std::vector<MotResultat>& liste,
                                   const std::atomic<bool>* annule) const;

    // ---- Criterion values of the advanced search (DescriptionCritere.h)

    // The value a text gives a criterion of that identifier, in the languages of the mask (bit
    // 1 << langue; French first): a word of the dictionaries, the known reading of the text; a text,
    // the cleaned text; a number, the digits within the kind's bounds; an enumeration, the value whose
    // identifier or label (case and accents aside) is the text. None for an unknown identifier, an
    // empty text, or a text that gives the kind nothing.
    virtual std::optional<ValeurRechercheAvancee> DonneValeurCritere(const UniChaine& identifiant,
                                                                     const UniChaine& texte,
                                                                     unsigned masqueLangues) const;

    // ---- Texts

    // The headword as shown: the lemma (the word when there is none); with `complement`, its
    // complement after a space; with `marque`, its label in parentheses; with `exclamation`, a "!"
    // when the result was looked up as written.
    virtual UniChaine DonneVedetteAffichee(const MotResultat& resultat, bool complement, bool marque,
                                           bool exclamation) const;
    // The category text; `accord` keeps gender and number, `formes` the moods and persons, `langue`
    // adds the language's name in parentheses. Empty for an unknown word.
    virtual UniChaine DonneTexteCategorie(const MotResultat& resultat, bool accord, bool formes, bool langue) const;
    // Every form of the entries of a word (the word first), in the language, or in every loaded
    // language for kLangueIndefinie; without `respecterCasse`, in lower case, each once.
    virtual std::vector<UniChaine> DonneFormes(const UniChaine& mot, eLangue langue, bool respecterCasse) const;
    // The words offered to replace, in the word processor, the word that `reference` stands for by the
    // word `choisi` picked in a page: appended to `mots` (the headword, then the form of it that the
    // reference's word has, when it differs), `index` set to that form. French through the forms of
    // the entry whose fields match the reference's (a plural for a plural, the same tense and person
    // for a verb); English through the regular rules and the irregular forms. The case follows the
    // reference's word.
    virtual void DonneMotsRemplacement(const MotResultat& choisi, const MotResultat& reference, int& index,
                                       std::vector<UniChaine>& mots) const;

    // ---- Synonyms and antonyms (XMLGenerateurSynonymes.h)

    // Whether the words of a word result's page may replace it in a text: a reading of an entry, not
    // an unknown word nor a search of several words.
    virtual void PrepareSynonymes(const MotResultat& resultat, bool& remplacable) const;
    // The synonyms (place 0) or antonyms (place 1) page of a word result; `complet` completes the
    // English senses from WordNet. Never null.
    virtual std::unique_ptr<XMLGenerateurSynonymes>
    DonneGenerateurSynonymes(const MotResultat& resultat, bool complet, int place, bool remplacable) const;
    // The reading of a text picked in a page, in the context of the page's word: in its language, the
    // reading of the same category first; null when the language does not know the text.
    virtual std::unique_ptr<MotResultat> DonneMotResultatEnContexte(const UniChaine& texte,
                                                                    const MotResultat& contexte) const;
    // The reading of a text alone. Option 6: in French then English, a known reading first; any other
    // option, French only. Null when no loaded language knows it.
    virtual std::unique_ptr<MotResultat> DonneMotResultatSeul(const UniChaine& texte, int option) const;

    // ---- Co-occurrences (ResultatsCombis.h)

    // The co-occurrences of a word result; null while its language's table is being built, or when
    // it has none (no source, language not loaded).
    virtual std::unique_ptr<ResultatsCombis> DonneResultatsCombis(const MotResultat& resultat) const;
    // How many co-occurrences the word has, and in `secondaire` how many of them carry value bits.
    virtual int DonneNbCombis(const MotResultat& resultat, int& secondaire) const;
    // The sentences that hold the word and the entry's companion; null when the source gives none.
    virtual std::unique_ptr<ExemplesCombi> DonneExemplesCombi(const MotResultat& resultat,
                                                              const EntreeCombi& entree) const;
    // The word result of an entry's word (option unused, 0); `phrase` is set when the word is a
    // phrase of several words, which the phrases show rather than the definitions. Null when no
    // loaded language knows it.
    virtual std::unique_ptr<MotResultat> ResousMotCombi(const UniChaine& mot, int option, bool& phrase) const;

    // ---- Lexical field (ResultatsChLex.h)

    // The lexical field of a word result, owned by the caller; null for an empty result, a language
    // not loaded, or a word the thesaurus lacks.
    virtual std::unique_ptr<ResultatsChLex> DonneResultatsChLex(const MotResultat& resultat) const;
    // How many words its lexical field lists, and in `secondaire` how many senses hold them.
    virtual int DonneNbResultatsChLex(const MotResultat& resultat, int& secondaire) const;
    // ---- Quotations, history, families and unknown words

    // How many quotations the quotations page of a word result shows (XMLGenerateurCitations).
    virtual int DonneNbCitations(const MotResultat& resultat) const;
    // The quotations object of a word result; null when no work quotes the word. Owned by the caller.
    virtual std::unique_ptr<XMLGenerateurCitations> CreeCitations(const MotResultat& resultat) const;
    // How many attestations and etymologies the history page of a word result shows; the two options
    // are the page's (0 for the whole history).
    virtual int DonneNbHistorique(const MotResultat& resultat, int option1, int option2) const;
    // The history generator of a word result (XMLGenerateurHistorique) with the pages' generator
    // options, from the attestation `premiere` on; null when nothing is known of its history.
    virtual std::unique_ptr<XMLGenerateurHistorique> CreeGenerateurHistorique(const MotResultat& resultat,
                                                                              const OptionsGenerateurPage& options,
                                                                              int premiere) const;
    // The word result of a history word link (kind 80), and whether the link opens the definitions;
    // null for another link or a fragment that is none.
    virtual std::unique_ptr<MotResultat> DonneMotResultatLienHistorique(const UniChaine& lien,
                                                                        bool& definitions) const;
    // The families of a word, in groups: French, one group a family derived from the Littré's
    // etymologies (its base first); English, the words joined to it by WordNet's derivation pointers,
    // one group a part of speech (noun, verb, adjective, adverb). `nombre` gets the entries counted,
    // `secondaire` those that are derived (read off the works by us); with `avecListe` and a list,
    // the list is filled with new word results (the caller's). `octet`: the definitions byte option.
    using GroupesFamilles = std::vector<std::vector<std::unique_ptr<MotResultat>>>;
    virtual void DonneFamilles(const MotResultat& resultat, bool avecListe, GroupesFamilles* liste, int& nombre,
                               std::uint8_t octet, int& secondaire) const;
    // The unknown-word search: the suggestions object of a text (XMLGenerateurMultiMots::Demande);
    // null when there is nothing to search or no language of the mask is loaded.
    virtual std::unique_ptr<XMLGenerateurMultiMots> RechercheMotInconnu(const UniChaine& texte, bool premiereOption,
                                                                        bool cinquiemeOption,
                                                                        const UniChaine& parametreA,
                                                                        const UniChaine& parametreB,
                                                                        unsigned masqueLangues) const;

    // ---- Random words and notes

    // Work numbers (the names and titles of the works, the draws).
    enum eTypOuvrage : int {
        kOuvrageDefinitions = 0,
        kOuvrageLocutions = 1,
        kOuvrageSynonymes = 2,
        kOuvrageAntonymes = 3,
        kOuvrageConjugaison = 4,
        kOuvrageCombinatoire = 5,
        kOuvrageChampLexical = 6,
        kOuvrageFamille = 7,
        kOuvrageHistorique = 8,
        kOuvrageCitations = 9,
        kOuvrageMotInconnu = 10,
        kOuvrageIllustrations = 11,
        kOuvrageEncyclopedie = 12,
        kNbOuvrages = 13,
    };
    // Draws are uniform over the forms of the word lists (ListesMots.h) that qualify, each form read
    // as its first reading; a work draw keeps the forms whose reading the work holds something for
    // (ContenuOuvrages.h). Each call tries a bounded number of forms; null when none qualified.
    // A fixed seed makes the draws of this analyser repeatable (tests); unseeded, each analyser
    // draws its own sequence.
    void MetsGraineTirages(std::uint64_t graine);

    // One entry of a weighted draw: its weight, then the works it draws from (-1: none).
    struct EntreeTirage {
        float poids = 0.f;
        int ouvrage1 = -1;
        int ouvrage2 = -1;
    };
    // A random word of the languages of the mask, drawn from one entry of the table chosen by weight;
    // null when the draw found nothing (the caller draws again).
    virtual std::unique_ptr<MotResultat> TireMotPondere(const std::vector<EntreeTirage>& table,
                                                        unsigned masqueLangues) const;
    // A random word holding something in one of the two works (-1: none), in the languages of the mask.
    virtual std::unique_ptr<MotResultat> TireMotOuvrages(int ouvrage1, int ouvrage2, unsigned masqueLangues) const;
    // A random word of any loaded language, whatever it holds.
    virtual std::unique_ptr<MotResultat> TireMotLibre() const;
    // A random word of the languages of the mask, whatever it holds.
    virtual std::unique_ptr<MotResultat> TireMotMasque(unsigned masqueLangues) const;

    // The note of a word (the remark its works make about it); type 0: no note.
    struct NoteMot {
        unsigned type = 0;
        UniChaine texte; // HTML holding a "<zonenote" element
    };
    // The language's own work remarks on the word: the Littré's REMARQUE, GCIDE's "Note:" paragraphs
    // (PAGES.md, "Note of a word"). A word without one has no note object.
    static constexpr unsigned kNoteOuvrage = 1;
    virtual std::unique_ptr<NoteMot> DonneNote(const MotResultat& resultat) const;

    // ---- Static services

    // Cleans a typed headword in place: blanks trimmed and collapsed, typographic apostrophes made
    // plain; jokers and a final "!" are kept.
    static void NettoieVedette(UniChaine& vedette);
    // The text holds a joker: * ? & #.
    static bool VedetteContientJokers(const UniChaine& texte);
    // How a proposal is an anagram of the typed letters: 0 complete (the same letters), 1 partial
    // (some of them), 2 with letters added (all of them and more), 3 with letters added and
    // removed, 4 with substitutions (as many letters, some others); 5 when it shares no letter.
    static int DonneTypeRechercheAnagrammes(const UniChaine& proposition, const UniChaine& texte);
    // The proposal as markup whose letters that are not among the typed ones sit in <no-b> tags.
    static UniChaine ColorieChainePropositionAnagramme(const UniChaine& texte, const UniChaine& proposition,
                                                       int* typeAnagramme = nullptr);
    // Names and titles of the works by work number (0 definitions … 12 encyclopaedia). The
    // illustrated dictionary (11) has a display name of its own for the count -1, and titles whose
    // word starts at a fixed character for the header to emphasise (kDebutMotTitreIllustrations).
    static UniChaine DonneNomOuvrage(int ouvrage, int nombre, bool option, eLangue langue);
    static UniChaine DonneTitreOuvrage(int ouvrage, int nombre, const UniChaine& mot, eLangue langue);
    // Where the word starts in the illustrated dictionary's title for a count, in the interface's
    // language: 25, 16 and 17 in French ("Aucune illustration pour …", "Illustration de …",
    // "Illustrations de …" for 0, 1 and more).
    static int DonneDebutMotTitreIllustrations(int nombre);
    static UniChaine DonneTitreFamille(int nombre, const UniChaine& mot, eLangue langue);
    // kind 0: no word; 1: suggestions for the word; 2: the suggestions cannot be given.
    static UniChaine DonneTitreMotInconnu(int nombre, int genre, eLangue langue);
    // Column titles of the co-occurrence and lexical-field pages.
    static UniChaine DonneChaineForce(eLangue langue);
    static UniChaine DonneChaineAbregeeCategorie(eLangue langue);
    // The category key kept outside (favourites) for a category text: "nom féminin" → "nom". With
    // `option` 0 the text is returned as it is.
    static UniChaine DonneCategPourEntreposageExterne(const UniChaine& categorie, eLangue langue, int option);
    // Gives `texte` the case of `modele`: all capitals, a first capital, or as it is.
    static void UniformiseCasse(const UniChaine& modele, UniChaine& texte);

protected:
    InterfaceAnalex() = default;

private:
    struct Tirages;
    // The random source of the draws; made on first use.
    Tirages& DonneTirages() const;
    // A form of the word lists of the languages of the mask that passes `garde`, read as a word result.
    template <class Garde>
    std::unique_ptr<MotResultat> TireForme(unsigned masqueLangues, int essais, Garde&& garde) const;
    mutable std::shared_ptr<Tirages> mesTirages;
};

namespace lexivor {
// The French category text of morphological fields, and the matching flags added to `drapeaux`.
UniChaine DonneTexteCategorie(std::string_view morphologie, std::uint32_t& drapeaux);
// The lemma: the "st:" field when there is one, else `racine`.
std::string DonneLemme(std::string_view morphologie, std::string_view racine);
} // namespace lexivor
