#pragma once

// The statistics of a corrected text: sStats, the record of the whole text (the controller's) or of one
// sentence (counted by the sentence record), and the records that the statistics panels receive.
//
// The text's record is the sum of its sentences': a sentence is counted once when it is shown, and a
// change of a sentence is counted as the difference between its counts after and before
// (CtrlCorrecteurImpl::AjouteDifferenceStatistiques). Main thread only.
//
// The pure computations of the panels (performance, content, amounts, levels) are free functions
// here, so that they do not need a controller; the controller's providers feed them its record.

#include "fondation/TableHache.h"
#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/InfoLangueIndex.h"
#include "lexivor/MotsMoteur.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class InterfaceAnalex_MotResultat;
class Prisme;

struct sStats {
    using TableFiltres = sdd::TableHache<const Prisme*, std::uint32_t>;
    using TableMots = sdd::TableHache<sMotPourPrismeMots, std::uint32_t>;
    using TableOrigines = sdd::TableHache<diacro::InfoLangueIndex, std::uint32_t>;
    static constexpr unsigned long kCapacite = 113;
    static constexpr float kChargeMax = 0.8f;

    // Sentences that start a paragraph, words, characters that are not spaces, sentence lengths with
    // their separators.
    std::int32_t nbParagraphes = 0;
    std::int32_t nbMots = 0;
    std::int32_t nbCarSansEspaces = 0;
    std::int32_t nbCarAvecEspaces = 0;
    // Tokens counted as errors; active cases (underlines with a style, in state 0) of the language,
    // of the typography, and of either (the dominant underline and the span underline).
    std::int32_t nbErreurs = 0;
    std::int32_t nbCasLangue = 0;
    std::int32_t nbCasTypographie = 0;
    std::int32_t nbCasLangueOuTypographie = 0;

    // By error or alert class: active, corrected and ignored detections.
    TableFiltres actifsParClasse{kCapacite, kChargeMax};
    TableFiltres corrigesParClasse{kCapacite, kChargeMax};
    TableFiltres ignoresParClasse{kCapacite, kChargeMax};
    // The cases of every prism, counted for the prism and each of its ancestors.
    TableFiltres casParPrisme{kCapacite, kChargeMax};
    // The occurrences of each word of the words prism.
    TableMots motsParMot{kCapacite, kChargeMax};
    // The word origins, one table per language of the text (by eLangue); see CleOrigine.
    std::array<TableOrigines, 3> originesParLangue{TableOrigines(kCapacite, kChargeMax),
                                                   TableOrigines(kCapacite, kChargeMax),
                                                   TableOrigines(kCapacite, kChargeMax)};

    // The last four counters and the four filter tables.
    void VideDetections();
    // Everything.
    void Vide();

    // One more case of `prisme` and of each of its ancestors (nothing for null).
    void CompteCasPrisme(const Prisme* prisme);
    // A table's count of a key; 0 when absent.
    template <class Table, class Clef> static std::uint32_t Lis(const Table& table, const Clef& clef) {
        const std::uint32_t* n = table.Trouve(clef);
        return n ? *n : 0;
    }

    // The key of an origin table: the language of the text, and the origin language (low 16 bits of
    // the index) with its group (the next 8 bits).
    static diacro::InfoLangueIndex CleOrigine(eLangue langue, std::uint16_t langueOrigine, std::uint8_t groupe) {
        return diacro::InfoLangueIndex(langue, static_cast<std::int32_t>(langueOrigine | (groupe << 16)));
    }
    static std::uint16_t DonneLangueOrigine(const diacro::InfoLangueIndex& cle) {
        return static_cast<std::uint16_t>(cle.DonneIndex() & 0xFFFF);
    }
    static std::uint8_t DonneGroupeOrigine(const diacro::InfoLangueIndex& cle) {
        return static_cast<std::uint8_t>((cle.DonneIndex() >> 16) & 0xFF);
    }
};

// Errors against words and sentences: the four texts, the score (0 to 1) and the level (1 to 5).
struct StatsPerformances {
    UniChaine texteErreursMots;
    UniChaine texteErreursCentMots;
    UniChaine texteErreursPhrases;
    UniChaine texteErreursParPhrase;
    double score = 1.0;
    std::int32_t niveau = 5;
};

// The content of the text: numbers formatted, the words that follow them, and the numbers.
struct sStatsContenu {
    UniChaine chNbParags, chNbPhrases, chNbMots, chNbCarSansEsp, chNbCarac;
    UniChaine chNbPhrParParag, chNbMotsParPhr, chNbCarParMot;
    UniChaine texteNbParag, texteNbPhrases, texteNbMots, texteNbCarSansEsp, texteNbCarac;
    UniChaine textePhrParParag, texteMotsParPhr, texteCarParMot;
    std::int32_t nbParags = 0, nbPhrases = 0, nbMots = 0, nbCarSansEsp = 0, nbCarac = 0;
};

// One row of a distribution of error or alert classes.
struct sStatsInfoErreur {
    UniChaine nom;
    UniChaine description;
    std::int32_t alertesActives = 0;
    std::int32_t alertesIgnorees = 0;
    std::int32_t erreursActives = 0;
    std::int32_t erreursCorrigees = 0;
    std::int32_t erreursIgnorees = 0;
    const Prisme* classe = nullptr;
};

struct StatsCategorie {
    std::int32_t nombre = 0;
    UniChaine libelle;
    const Prisme* prisme = nullptr;
    UniChaine texteNombre;
    UniChaine textePourcentage;
};

struct StatsCategories {
    // Of the counted rows only.
    std::int32_t total = 0;
    std::int32_t nombreComptees = 0;
    std::vector<StatsCategorie> rangees;
    std::int32_t nombreRangees = 0;
};

struct StatsEtymologie {
    struct Langue {
        UniChaine nom;
        std::int32_t nombre = 0;
    };
    // By origin group, every origin counted; by origin language, those of the group asked for.
    std::map<std::uint8_t, std::int32_t> totauxParGroupe;
    std::map<std::uint16_t, Langue> langues;
};

// A word of the text with its count and its dictionary result (the controller's cache keeps the result).
struct MotRecurrent {
    const InterfaceAnalex_MotResultat* resultat = nullptr;
    std::int32_t nombre = 0;
    std::unique_ptr<MotPourPrismeMots> mot;
};

// The engine's dictionary results of the words of the words prism, kept once asked (a word without
// result too, so that it is not asked again); owned.
class CacheResultatsMots {
public:
    CacheResultatsMots() = default;
    ~CacheResultatsMots();
    CacheResultatsMots(const CacheResultatsMots&) = delete;
    CacheResultatsMots& operator=(const CacheResultatsMots&) = delete;

    // `trouve`: the word was asked already (its result may be null).
    const InterfaceAnalex_MotResultat* Trouve(const sMotPourPrismeMots& mot, bool& trouve) const;
    const InterfaceAnalex_MotResultat* Mets(const sMotPourPrismeMots& mot,
                                            std::unique_ptr<InterfaceAnalex_MotResultat> resultat);
    // Deletes every result.
    void Vide();
    unsigned long Taille() const { return maTable.Taille(); }

private:
    sdd::TableHache<sMotPourPrismeMots, InterfaceAnalex_MotResultat*> maTable{sStats::kCapacite, sStats::kChargeMax};
};

namespace statistiques {

// E errors, W words, P sentences.
void CalculePerformances(std::int32_t erreurs, std::int32_t mots, std::int32_t phrases, StatsPerformances& sortie);
// G paragraphs, P sentences, W words, C characters without spaces, A characters with spaces.
void CalculeContenu(std::int32_t paragraphes, std::int32_t phrases, std::int32_t mots, std::int32_t carSansEspaces,
                    std::int32_t carAvecEspaces, sStatsContenu& sortie);
// The translated name and definition of a level (1 to 5); empty for any other value.
UniChaine DonneNomNiveau(int niveau);
UniChaine DonneDefinitionNiveau(int niveau);
// An amount with its currency: a symbol (shorter than 2 characters) and a code are translated apart,
// so that a language may place them differently.
UniChaine DonneChaineMontant(const UniChaine& montant, const UniChaine& devise);
// The translation context DonneChaineMontant uses for that currency.
const char* DonneContexteMontant(const UniChaine& devise);
// A share as a percentage with one decimal: 0 when the denominator is not positive, at most 100 %.
UniChaine DonnePourcentage(double nombre, double denominateur);

} // namespace statistiques
