#pragma once

// The word cache of a language: what Nuspell and the morphology index say of each word met, so
// that a word repeated in a text (or in another document) is checked once. One cache per loaded
// language module, shared by every engine; safe from any thread. When two threads ask for the same
// new word at once, one checks it and the other waits for its answer.
//
// Spelling proposals are slow to make (Nuspell's suggest may take long on some words): they are
// made in the background, by low-priority threads, when asked for, and kept with the word. A
// request never blocks longer than the time it is given.
//
// Keys are the words as written (typographic apostrophes count as plain ones).

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/Etiquetage.h"
#include "lexivor/Graphie.h"
#include "lexivor/IndexFormes.h"
#include "lexivor/LexiqueAnglais.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace lexivor {

class ModuleLangue;

struct EntreeMot {
    bool correct = false;             // the dictionary accepts it (a hyphenated word: each part)
    int classe = 0;                   // eClasseMot
    std::uint32_t identite = 0;       // of its first reading
    std::uint32_t drapeauxAnalex = 0; // InterfaceAnalex_MotResultat flags
    std::int32_t numeroEntree = 0;
    int nombreLectures = 0; // readings the morphology index gives
    UniChaine lemme;
    std::u16string cleLemme;              // the lemma as the style lists compare it (detail::CleMot)
    UniChaine categorie;                  // French category text of the first reading
    std::vector<std::uint32_t> identites; // every reading
    std::vector<Lecture> lectures;        // every reading, for tagging (from the morphology)
    // French, when the morphology gives several analyses: the analysis each reading comes from (beside
    // `lectures`), and each analysis's category text and lemma, for the analysis the tagger chose
    // (AnalysePhrase::ChoisisAnalyse); empty for a word of one analysis.
    std::vector<std::uint8_t> analyseDesLectures;
    struct Analyse {
        UniChaine categorie;
        UniChaine lemme;
    };
    std::vector<Analyse> analyses;
    std::uint64_t etiquettes = 0;         // English: its tags in the lexicon (LexiqueAnglais)
    // English: the lexicon's counts of its lower-case form (the tagger asks them of every token).
    std::span<const LexiqueAnglais::Compte> comptes;
    // English: the tagger's candidates, worked out once: each tag of `comptes` among `etiquettes`,
    // with the lexicon's emission of its count (LexiqueAnglais::Emission).
    std::vector<std::pair<ePenn, float>> candidats;
    // A refused word spelt as another variety of the language writes it: that variety and the form
    // of the chosen one (Graphie::VarieteDe); 0 and empty otherwise.
    int variete = 0;
    UniChaine equivalent;
    // Its form is one of the variant sets' (JeuDeVariantes): found once here rather than for every
    // occurrence of the word.
    bool variantes = false;
};

class CacheMots {
public:
    // The cache of the language's loaded module (a new one when the module was reloaded); null
    // when the language is not loaded. Words are judged by the module's main dictionary, for English
    // by the spelling of a variety and for French by the spelling of reference (Graphie): one cache
    // per variety and Oxford choice, and per spelling of reference.
    static std::shared_ptr<CacheMots> Pour(eLangue langue);
    static std::shared_ptr<CacheMots> Pour(eLangue langue, int variete, bool oxford,
                                           int rectifications = Graphie::kLesDeux,
                                           bool majusculesAccentuees = true);
    // Drops the calling thread's own copies of the caches' answers (a few hundred kilobytes a
    // language): a worker with nothing left to analyse need not keep them until the next edit.
    static void OublieMemoFil();

    explicit CacheMots(std::shared_ptr<const ModuleLangue> module);
    CacheMots(std::shared_ptr<const ModuleLangue> module, int variete, bool oxford,
              int rectifications = Graphie::kLesDeux, bool majusculesAccentuees = true);
    ~CacheMots();
    CacheMots(const CacheMots&) = delete;
    CacheMots& operator=(const CacheMots&) = delete;

    eLangue DonneLangue() const;
    const ModuleLangue& DonneModule() const { return *monModule; }
    const Graphie& DonneGraphie() const { return maGraphie; }

    std::shared_ptr<const EntreeMot> Cherche(std::u16string_view mot);
    // Words checked with Nuspell so far (each new word once).
    std::uint64_t DonneNombreVerifications() const;
    std::size_t DonneTaille() const;

    // Proposals already made for a word (false: not yet, or never asked).
    bool DonneSuggestions(std::u16string_view mot, std::vector<UniChaine>& suggestions) const;
    // Asks for them in the background (nothing when known or already asked).
    void DemandeSuggestions(std::u16string_view mot);
    // Asks for them before every word still waiting (the word is shown to the user now).
    void DemandeSuggestionsUrgentes(std::u16string_view mot);
    // Proposals made or asked for (none is made for a word nobody asked about).
    bool EstDemandee(std::u16string_view mot) const;
    // Asks and waits at most `delai`; false when they did not come in time.
    bool AttendsSuggestions(std::u16string_view mot, std::chrono::milliseconds delai,
                            std::vector<UniChaine>& suggestions);
    // The same for a word the user is typing: asked before every word still waiting, and the wait
    // given up as soon as `arret` (may be null) is set.
    bool AttendsSuggestionsUrgentes(std::u16string_view mot, std::chrono::milliseconds delai,
                                    std::vector<UniChaine>& suggestions, const std::atomic<bool>* arret);
    // While it lives, `rappel` is called on the background thread each time the proposals of a word
    // (of any cache) are kept; it must be quick and must not wait for the proposals. Once destroyed,
    // the call is never made again.
    class Abonnement {
    public:
        explicit Abonnement(std::function<void()> rappel);
        ~Abonnement();
        Abonnement(const Abonnement&) = delete;
        Abonnement& operator=(const Abonnement&) = delete;

    private:
        std::uint64_t monNumero;
    };
    // For tests: while held, the background threads make no proposal (a slow suggester on demand);
    // what was asked meanwhile is made once released.
    static void RetiensSuggestions(bool retenues);
    // Makes the proposals now, on the calling thread (what the background threads run): from the
    // index of the dictionary's forms; Nuspell's suggester only for a word the index cannot
    // answer, within a budget of time.
    std::vector<UniChaine> Propose(std::u16string_view mot) const;
    // The index of forms of this spelling's dictionary (built or mapped on the first call); null
    // when it cannot be had.
    const IndexFormes* DonneIndexFormes() const;

private:
    struct Donnees;
    friend struct ServiceSuggestions;
    void FaisSuggestions(const std::u16string& mot);
    EntreeMot Verifie(std::u16string_view mot) const;

    std::shared_ptr<const ModuleLangue> monModule;
    Graphie maGraphie;
    std::unique_ptr<Donnees> mesDonnees;
};

// Proposals kept per word at most.
inline constexpr std::size_t kNombreMaxSuggestions = 5;

} // namespace lexivor
