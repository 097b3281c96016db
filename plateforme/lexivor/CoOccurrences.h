#pragma once

// The words that commonly occur with a word, derived from the dictionaries' own texts on the user's
// machine: French from the Littré's definitions and quotations, English from GCIDE's and from
// WordNet's glosses. Every sentence is tagged (Etiquetage), its nouns, adjectives and verbs taken as
// lemmas, and each pair of lemmas met in one sentence scored by log-likelihood; a headword keeps its
// best 200 companions, each with its strength and three example sentences. A companion whose own
// article says it is used « en mauvaise part » ("in a bad sense") has value bit 1, « en bonne part »
// ("in a good sense") bit 2; the degree bits stay 0 (no source gives them).
//
// The table is a file of the user's cache folder ("CoOccurrences/fr.cooc", "en.cooc"), never shipped,
// stamped with the source files and the dictionary that lemmatised them: a source that changes gets a
// new table; a damaged, truncated or stale file is never read, it is built again. Building takes the
// loaded language module (its word cache and tagger) and runs off the main thread
// (ServiceCoOccurrences); the file is mapped once built, and any thread may look it up.

#include "fondrel/FichierProjete.h"
#include "fondrel/Langue.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class InterfaceAnalex_MotResultat;

namespace lexivor {

class ModuleLangue;

// Value bits of a companion.
enum : std::uint8_t {
    kValeurNegative = 1,
    kValeurPositive = 2,
};

struct CoOccurrence {
    std::string mot;                     // the companion's lemma
    float force = 0;                     // log-likelihood of the pair
    std::uint8_t valeur = 0;             // kValeurNegative, kValeurPositive
    std::uint8_t degre = 0;              // always 0
    std::vector<std::string> exemples;   // up to three sentences holding both words
};

// Where a language's co-occurrences come from: the folders of the packages.
struct SourcesCoOccurrences {
    std::string littre;   // holds XMLittre.ifo (French)
    std::string gcide;    // holds gcide.index (English)
    std::string wordnet;  // holds data.noun … (English)

    // The data folders' ones (lexivor::DonneDossiersDonnees).
    static SourcesCoOccurrences DesDossiersDonnees();
    // The files a language's table is derived from (the stamp covers them and the dictionary).
    std::vector<std::string> Fichiers(eLangue langue) const;
};

// What the build went through, for the bench and the log.
struct BilanConstruction {
    std::size_t phrases = 0, mots = 0, lemmes = 0, vedettes = 0, cooccurrences = 0;
    double secondes = 0;
};

class TableCoOccurrences {
public:
    // The stamp of a language's sources: the source files and the .dic that lemmatises them.
    static std::uint64_t DonneSource(eLangue langue, const SourcesCoOccurrences& sources, const std::string& dic);
    // The table of `fichier` when it is whole and made from `source`; null otherwise (missing, damaged,
    // of another format or stale).
    static std::unique_ptr<TableCoOccurrences> Ouvre(const std::string& fichier, std::uint64_t source);
    // Builds the table of the language from its sources, through the language's loaded module (or
    // `module`, the one the caller stamped the sources with), and
    // writes it atomically into `fichier` (a damaged one there is set aside first). False with
    // `erreur` when a source cannot be read, the module is not loaded or `abandon` says so.
    static bool Construis(eLangue langue, const SourcesCoOccurrences& sources, const std::string& fichier,
                          std::uint64_t source, std::string& erreur, const std::function<bool()>& abandon = {},
                          BilanConstruction* bilan = nullptr, std::shared_ptr<const ModuleLangue> module = nullptr);
    // The file of a language's table in a cache folder.
    static std::string DonneFichier(const std::string& dossierCache, eLangue langue);

    // The companions of a lemma (any case), strongest first; none for a word the table lacks.
    std::vector<CoOccurrence> Cherche(std::string_view lemme) const;
    std::size_t NombreVedettes() const { return maNombreLemmes; }
    eLangue DonneLangue() const { return maLangue; }

private:
    TableCoOccurrences() = default;
    std::string_view Lemme(std::uint32_t i) const;

    sdd::FichierProjete monFichier;
    eLangue maLangue = kLangueIndefinie;
    std::uint32_t maNombreLemmes = 0, maNombreEntrees = 0, maNombrePhrases = 0;
    const char* mesLemmesDebuts = nullptr;   // u32 [n + 1]
    const char* mesLemmesTexte = nullptr;
    std::size_t maTailleLemmesTexte = 0;
    const char* mesValeurs = nullptr;        // u8 [n]
    const char* mesVedettesDebuts = nullptr; // u32 [n + 1]: each lemma's entries
    const char* mesEntrees = nullptr;
    const char* mesPhrasesDebuts = nullptr;  // u32 [p + 1]
    const char* mesPhrasesTexte = nullptr;
    std::size_t maTaillePhrasesTexte = 0;
};

// The co-occurrences of a word result, as a page asks for them.
struct CoOccurrencesMot {
    enum class eEtat {
        kPretes,        // the table answered (maybe nothing for this word)
        kEnPreparation, // the table is being built in the background
        kIndisponibles, // no source, or the language is not loaded: `erreur` says why
    };
    eEtat etat = eEtat::kIndisponibles;
    std::string source;  // "Littré (1863–1877)", "GCIDE (Webster 1913) et WordNet"
    std::string erreur;
    bool derivees = true;  // worked out on this machine from the source's texts, not written by it
    std::vector<CoOccurrence> cooccurrences;
    std::size_t Nombre() const { return cooccurrences.size(); }
};

// One table per language for the process: opened from the user's cache folder on first use, built
// on a background thread when it is missing or stale, reopened when the data folders change.
class ServiceCoOccurrences {
public:
    static ServiceCoOccurrences& Commun();

    // The co-occurrences of the word result's lemma (its word when it has none) in its language.
    CoOccurrencesMot Donne(const InterfaceAnalex_MotResultat& mot);
    CoOccurrencesMot Donne(eLangue langue, std::string_view lemme);
    // The table of a language when it is ready; starts its build otherwise (null meanwhile).
    std::shared_ptr<const TableCoOccurrences> Table(eLangue langue);
    // Waits for a build under way (tests, the bench); true when the table is ready.
    bool Attends(eLangue langue);
    // The cache folder (tests point it into the build folder; empty: the user's).
    void MetsDossierCache(std::string dossier);
    // The sources (tests use fixtures; empty: the data folders').
    void MetsSources(const SourcesCoOccurrences* sources);
    // Stops the builds under way and lets go of the tables: the next call opens them again, as a
    // new process would.
    void Oublie();
    ~ServiceCoOccurrences();

private:
    ServiceCoOccurrences() = default;
    struct Langue;
    Langue& Etat(eLangue langue);
    std::unique_ptr<Langue> mesLangues[2];
};

}  // namespace lexivor
