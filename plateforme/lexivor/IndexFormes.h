#pragma once

// Every form a Hunspell dictionary accepts (its roots expanded by their affix rules), indexed for
// near-miss look-ups: spelling proposals in microseconds instead of Nuspell's scan of the whole
// word list. A word finds the forms one or two slips away through symmetric deletion: each form
// is filed under itself and under each of its one-letter deletions, a word asks under itself and
// its one- and two-letter deletions, all after folding case, accents and cedillas (an accent
// forgotten is no slip at all here; the ranking weighs it). Forms that sound like the word (the
// ranking's sound-alike key, ClePhonetique) are found under that key as well.
//
// The index is built once per dictionary version and kept in the user's cache folder
// ("Formes/"), stamped with the dictionary files' sizes and dates: a changed dictionary gets a new
// index. The file is mapped, not copied, and checked against its own sizes before any read: a
// damaged or truncated file is set aside (".endommage") and built again. Immutable once made:
// concurrent readers need no lock.
//
// The same file serves the word lists (Liste): every form in the alphabetical order of its folded
// spelling, of its reversed folded spelling and of its anagram key (its folded letters sorted), so
// that exact, begins-with, ends-with and anagram queries are binary searches and contains-queries a
// bounded scan. An English index also lists WordNet's lemmas that the dictionary lacks ("ice cream",
// "aardwolf"): filed for the lists only, never proposed as spellings, and the index is stamped with
// WordNet's files too.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lexivor {

class FichierCache;

class IndexFormes {
public:
    struct Candidat {
        std::u16string_view forme; // as the dictionary writes it (in the index's memory)
        int ecart = 0;             // edits between the folded word and the folded form (0–2; 3: farther)
        bool memeSon = false;      // the same sound-alike key as the word
        bool connu = false;        // correct without asking the dictionary (a personal word)
    };

    // Longest word looked up (UTF-16 units): beyond, no proposal is looked for.
    static constexpr std::size_t kLongueurMax = 48;

    // The word lists' queries, on folded spellings (ReplieForme).
    enum class eListe : std::uint8_t {
        kExacte,      // the text itself, in any case and with or without accents
        kCommencePar, // forms that begin with the text
        kContient,    // forms that contain it (a scan, bounded by the limits)
        kFinitPar,    // forms that end with it
        kAnagramme,   // forms with the same letters (blanks, hyphens, apostrophes and dots left out)
        // The near anagrams, by kind (InterfaceAnalex::DonneTypeRechercheAnagrammes 1–4), the nearest
        // first (fewest letters taken out or put in), alphabetical within each step:
        kAnagrammePartielle,       // some of the letters (at least two kept)
        kAnagrammeLettresAjoutees, // all of them and one or two more
        kAnagrammeAjoutsRetraits,  // one taken out and two put in, or two out and one in
        kAnagrammeSubstitutions,   // as many letters, one of them another
    };
    struct LimitesListe {
        std::size_t maximum = 1000;            // forms at most
        std::chrono::microseconds duree{200000}; // time at most (0: none)
        // Set by another thread to stop the list (cut short), polled as often as the clock; null: none.
        const std::atomic<bool>* arret = nullptr;
    };
    struct FormeListee {
        std::u16string_view forme; // as the dictionary (or WordNet) writes it, in the index's memory
        bool lemmeWordNet = false; // one of WordNet's lemmas that the dictionary lacks
    };
    struct ReponseListe {
        std::vector<FormeListee> formes; // in the alphabetical order of the folded forms
        bool complete = true;            // false when a limit cut the list short
    };

    // The bytes of an index of `formes` (UTF-8, any order, repeats allowed) for `langue`, stamped
    // with `source`; `lemmes` (WordNet's, "_" already made blanks) join the lists when their folded
    // spelling is none of the forms'. `abandon`, asked between the steps, stops it (empty then).
    static std::string Construis(std::vector<std::string> formes, eLangue langue, std::uint64_t source,
                                 std::vector<std::string> lemmes = {}, const std::function<bool()>& abandon = {});
    // An index over `octets` (which must outlive it and start on a 4-byte boundary); null when they
    // are not a whole index of `source` (0: any) — truncated, damaged, another version.
    static std::unique_ptr<IndexFormes> Lis(std::string_view octets, std::uint64_t source);
    // The index of a file, mapped (its pages read as they are used: PrepareRecherches maps them
    // all); null when missing, unreadable or not a whole index of `source`.
    static std::unique_ptr<IndexFormes> Ouvre(const UniChemin& fichier, std::uint64_t source);

    // The stamp of a dictionary's files: their names, sizes and modification times; with WordNet's
    // files (WordNet::DonneSource) when its lemmas join the index.
    static std::uint64_t DonneSource(const UniChemin& aff, const UniChemin& dic,
                                     const UniChemin& dossierLemmes = {});
    // The WordNet folder whose lemmas join the index of a language: WordNet::TrouveDossier() for
    // English, none for French.
    static UniChemin DonneDossierLemmes(eLangue langue);
    // Where the index of `dic` is kept under `dossierCache`.
    static UniChemin DonneFichier(const UniChemin& dossierCache, const UniChemin& dic);
    // The index of a dictionary, from `dossierCache` (the user's cache folder when empty): opened
    // when there and current, else built from the files and written there (a damaged file is set
    // aside first). Once per process and dictionary: later calls share it. Null when the files
    // cannot be read (the proposals then fall back on Nuspell).
    // `abandon`, asked now and then while building, stops the build (null then): a process that
    // ends does not wait for an index it will not use. `dossierLemmes`: the WordNet folder whose
    // lemmas join the lists (unset: DonneDossierLemmes(langue); empty: none). A WordNet that cannot
    // be read adds nothing (its files stay in the stamp: mended, they give a new index).
    static std::shared_ptr<const IndexFormes> Pour(const UniChemin& aff, const UniChemin& dic, eLangue langue,
                                                   const UniChemin& dossierCache = {},
                                                   const std::function<bool()>& abandon = {},
                                                   const std::optional<UniChemin>& dossierLemmes = std::nullopt);
    // Forgets the indexes kept by Pour (a test that changes a dictionary's files).
    static void Oublie();

    ~IndexFormes();
    IndexFormes(const IndexFormes&) = delete;
    IndexFormes& operator=(const IndexFormes&) = delete;

    // The form is in the dictionary exactly as written.
    bool Contient(std::u16string_view forme) const;
    // Forms near `mot`, nearest first, at most `maximum`; bounded work whatever the word. The
    // dictionary's forms only (never WordNet's lemmas).
    std::vector<Candidat> Cherche(std::u16string_view mot, std::size_t maximum) const;
    // Maps every page of the file now: the proposals then meet no page fault (once; any thread).
    void PrepareRecherches() const;

    // A word list: the forms that answer `texte` for the query, within the limits.
    ReponseListe Liste(eListe requete, std::u16string_view texte, const LimitesListe& limites) const;
    ReponseListe Liste(eListe requete, std::u16string_view texte) const { return Liste(requete, texte, LimitesListe{}); }
    // The forms (WordNet's lemmas too) that sound like `mot`: its sound-alike key (ClePhonetique) is
    // theirs. In the index's order; a handful of forms, found through the key's table.
    ReponseListe ListeMemeSon(std::u16string_view mot) const;

    // The n-th form (0 ≤ n < DonneNombreFormes(), WordNet's lemmas last), in the index's memory: what
    // a search that no list query narrows walks.
    std::u16string_view DonneForme(std::size_t n) const { return Forme(static_cast<std::uint32_t>(n)); }
    // Forms and WordNet lemmas together.
    std::size_t DonneNombreFormes() const { return monNombreFormes; }
    std::size_t DonneNombreLemmes() const { return monNombreLemmes; }
    eLangue DonneLangue() const { return maLangue; }
    // The file was mapped (not read into memory).
    bool EstProjete() const;

private:
    IndexFormes() = default;
    // Pour's work: the index from the cache folder, else built and kept there.
    static std::shared_ptr<const IndexFormes> Obtiens(const UniChemin& aff, const UniChemin& dic, eLangue langue,
                                                      const UniChemin& dossierCache,
                                                      const std::function<bool()>& abandon,
                                                      const UniChemin& dossierLemmes);
    std::u16string_view Forme(std::uint32_t numero) const;
    template <class F> void PourCle(std::uint32_t hache, bool son, F&& f) const;
    // The forms whose anagram key is `cle` with exactly `retraits` letters taken out and `ajouts` put
    // in; `f` (form number) returns false to stop. False when stopped.
    template <class F> bool PourAnagrammesVoisines(std::u16string_view cle, int retraits, int ajouts, F&& f) const;
    ReponseListe ListeAnagrammesVoisines(eListe requete, std::u16string_view texte, const LimitesListe& limites) const;

    std::shared_ptr<const FichierCache> monFichier; // null when reading borrowed bytes
    std::uint64_t monIdentite = 0;             // one per index made in the process (caches of its keys)
    eLangue maLangue = kFrancais;
    std::uint32_t monNombreFormes = 0;
    std::uint32_t monNombreLemmes = 0; // the last forms: WordNet's, for the lists only
    std::uint32_t maTailleTexte = 0;
    std::uint32_t monNombreCles = 0;
    std::uint32_t monNombreSons = 0;
    std::uint32_t mesBits = 0;
    const std::uint32_t* mesDebuts = nullptr; // [formes + 1], in UTF-16 units
    const char16_t* monTexte = nullptr;
    const std::uint32_t* mesSons = nullptr;    // [formes]: the hash of each form's sound-alike key
    const std::uint32_t* mesCles = nullptr;    // [cles * 2]: hash, form; sorted
    const std::uint32_t* monRepCles = nullptr; // [2^bits + 1]: where each hash prefix starts
    const std::uint32_t* mesClesSon = nullptr; // [sons * 2]
    const std::uint32_t* monRepSons = nullptr;
    const std::uint32_t* monOrdre = nullptr;          // [formes]: by folded form, then form
    const std::uint32_t* monOrdreFin = nullptr;       // [formes]: by reversed folded form
    const std::uint32_t* monOrdreAnagramme = nullptr; // [formes]: by anagram key, then folded form
};

// The anagram key of a word: its folded letters (ReplieForme) without blanks, hyphens, apostrophes
// and dots, sorted.
std::u16string CleAnagramme(std::u16string_view mot);

// Edits between two words once folded (ReplieForme), counted up to `plafond` + 1.
int EcartReplie(std::u16string_view a, std::u16string_view b, int plafond);

// A word folded as the index files it: lower case, without accent or cedilla, typographic
// apostrophes made plain.
std::u16string ReplieForme(std::u16string_view mot);

} // namespace lexivor
