#pragma once

// The executor of the advanced search and the texts that name a search: the abridged form (one
// line: the headword field, the history and the recent requests' titles) and the long form (one
// line per criterion: tooltips and the favourites).
//
// A search walks the word list of its language (IndexFormes: every form of the Hunspell dictionary,
// English with WordNet's lemmas), narrowed by the first word criterion that a list query answers
// (begins, ends, contains, the word itself without jokers, anagrams, sounds like, the synonyms of a
// word), and keeps the forms that meet the whole tree, its cheap tests first. Sounds like: the same
// sound-alike key as the proposals' ranking (ClePhonetique). A regular expression (ICU's syntax,
// case ignored) is looked for in the form, and in its folded spelling when accents are ignored; one
// that does not read, or that runs out of work on a form, finds nothing. The category is that of one
// of the analyser's readings of the form; a synonym is one the language's thesaurus gives the word;
// the frequency is the ranking's usage level (FrequenceUsage, rounded down to 0–4). Without the
// language's module those three find nothing. One search at a time per executor; the stop flags and
// queries are safe from any thread, and tell a user's stop (its partial results are shown) from a
// replacing one.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/CritereRechercheAvancee.h"
#include "lexivor/ResultatsRechercheAvancee.h"

#include <atomic>
#include <functional>
#include <memory>

class InterfaceAnalex;
namespace lexivor {
class IndexFormes;
}

class CtrlRechercheAvancee {
public:
    using OptionsRequete = CritereRechercheAvancee::OptionsRequete;
    using OptionsAffichage = CritereRechercheAvancee::OptionsAffichage;
    // The word list of a language; null when it has none.
    using FournisseurIndex = std::function<std::shared_ptr<const lexivor::IndexFormes>(eLangue)>;

    // Over the word lists of the loaded languages (lexivor::DonneIndexListes).
    CtrlRechercheAvancee();
    // Over other lists (the tests' and the bench's).
    explicit CtrlRechercheAvancee(FournisseurIndex index);
    CtrlRechercheAvancee(const CtrlRechercheAvancee&) = delete;
    CtrlRechercheAvancee& operator=(const CtrlRechercheAvancee&) = delete;

    // The search of a text: one word criterion, the word itself (its jokers kept); an empty text gives
    // that criterion without value (what a new page shows).
    static CritereRechercheAvancee::Pointeur RequeteDeDefaut(const UniChaine& texte);
    // Runs the criteria (null or invalid ones find nothing) in the language of
    // rdico::BitsLanguesActives (French without it). Returns early when asked to stop: the results are
    // then marked stopped, and not valid unless the user asked. The stop flags are cleared as it starts.
    ResultatsRechercheAvancee ExecuteRequete(const CritereRechercheAvancee::Pointeur& criteres,
                                             const OptionsRequete& requete, const OptionsAffichage& affichage,
                                             InterfaceAnalex* analyseur);
    // The results of those criteria before any search: valid, no word.
    static ResultatsRechercheAvancee DonneResultatsVides(const CritereRechercheAvancee::Pointeur& criteres,
                                                         const OptionsAffichage& affichage);

    bool EstEnExecutionDeRequete() const { return monEnExecution.load(); }
    // A replacing stop: the search's results are dropped.
    void InterrompreBrusquement() { monArret.store(true); }
    // The user's stop: the results found so far are kept.
    void InterrompreBrusquementParLUtilisateur() {
        monArretUtilisateur.store(true);
        monArret.store(true);
    }
    bool DoitInterrompreBrusquement() const { return monArret.load(); }
    bool DoitInterrompreBrusquementParLUtilisateur() const { return monArretUtilisateur.load(); }

    // Called once as each search starts, on its thread (the tests hold a search there).
    void MetsAuDepartEssai(std::function<void()> depart) { monDepartEssai = std::move(depart); }

    // The active criteria in one line, "Mot commence par ch et Catégorie est nom"; a nested group in
    // parentheses. `valeurSeule`: a search of one active criterion is named by its value alone ("ch?t"),
    // as a typed headword would be. `abrege`: three criteria at most, then "…". Empty without criteria.
    static UniChaine PreteFormeAbregee(const CritereRechercheAvancee::Pointeur& criteres, bool valeurSeule,
                                       bool abrege);
    // One line per active criterion, "Mot : commence par ch", the lines after the first starting with
    // the group's "et" or "ou". Empty without criteria.
    static UniChaine PreteFormeLongue(const CritereRechercheAvancee::Pointeur& criteres);

private:
    FournisseurIndex monIndex;
    std::function<void()> monDepartEssai;
    std::atomic<bool> monEnExecution{false};
    std::atomic<bool> monArret{false};
    std::atomic<bool> monArretUtilisateur{false};
};
