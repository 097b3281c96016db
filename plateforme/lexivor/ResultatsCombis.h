#pragma once

// ResultatsCombis: the co-occurrences of one word as the co-occurrences page shows them, from the
// tables derived on this machine (CoOccurrences.h): one sense group (the tables know no senses), a
// subgroup per category of the companions (nouns, verbs, adjectives, others), and in each its
// entries with their text, strength, degree bits (always 0) and value bits (kValeurNegative,
// kValeurPositive, where the source marks them). An entry whose word is no longer in the dictionary
// (the table is older than it) keeps its text but has no word result: the page shows it as text.
//
// The analyser makes it (InterfaceAnalex::DonneResultatsCombis); read-only afterwards.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/InterfaceAnalex.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One co-occurrence: a companion of the word.
class EntreeCombi {
public:
    EntreeCombi(UniChaine texte, float force, unsigned degre, unsigned valeur,
                std::optional<InterfaceAnalex_MotResultat> mot, std::vector<std::string> exemples);

    // The text shown beside the word: the companion.
    UniChaine DonneTexte(const InterfaceAnalex_MotResultat& mot) const;
    const UniChaine& DonneTexteSimple() const { return monTexte; }
    float DonneForce() const { return maForce; }
    // The companion's word result; null when its word no longer resolves.
    const InterfaceAnalex_MotResultat* DonneMotResultat() const { return monMot ? &*monMot : nullptr; }
    unsigned DonneDegre() const { return monDegre; }
    unsigned DonneValeur() const { return maValeur; }
    // Negative, zero or positive: weaker, equal or stronger than `autre`.
    int CompareOrdre(const EntreeCombi& autre) const;
    // Negative, zero or positive by the text prepared for a word (PrepareTexte), case and accents
    // ignored first.
    int CompareTexte(const EntreeCombi& autre) const;
    void PrepareTexte(const InterfaceAnalex_MotResultat& mot) const;
    const std::vector<std::string>& DonneExemples() const { return mesExemples; }
    // The finer co-occurrences that this one groups (a companion and its fixed phrases), in the
    // source's order; none for most entries.
    const std::vector<EntreeCombi>& DonneSousEntrees() const { return mesSousEntrees; }
    void AjouteSousEntree(EntreeCombi sousEntree) { mesSousEntrees.push_back(std::move(sousEntree)); }
    // The entry's number in its results, from 1 in the order of the results (entries, each followed
    // by its sub-entries): what a navigation state keeps to find the entry again. 0 until the results
    // number it.
    std::int32_t DonneNumero() const { return monNumero; }
    // Numbers the entry `precedent` + 1 and its sub-entries next; answers the last number given.
    std::int32_t Numerote(std::int32_t precedent);

private:
    UniChaine monTexte;
    float maForce = 0;
    unsigned monDegre = 0;
    unsigned maValeur = 0;
    std::optional<InterfaceAnalex_MotResultat> monMot;
    std::vector<std::string> mesExemples;
    std::vector<EntreeCombi> mesSousEntrees;
    std::int32_t monNumero = 0;
    mutable UniChaine monTextePrepare;
    mutable bool monTextePrepareFait = false;
};

class ResultatsCombis {
public:
    using Entree = EntreeCombi;

    struct SousGroupe {
        UniChaine categorie; // "Noms", "Verbes" …
        std::vector<Entree> entrees;
    };
    struct Groupe {
        UniChaine titre; // the word and the source
        std::vector<SousGroupe> sousGroupes;
    };

    // Numbers the entries and sub-entries from 1, in order.
    ResultatsCombis(eLangue langue, UniChaine mot, UniChaine source, std::vector<Groupe> groupes);

    float DonneForceMax() const { return maForceMax; }
    const std::vector<Groupe>& DonneGroupes() const { return mesGroupes; }
    std::size_t DonneNombre() const;
    const UniChaine& DonneSource() const { return maSource; }
    eLangue DonneLangue() const { return maLangue; }

private:
    eLangue maLangue;
    UniChaine monMot;
    UniChaine maSource;
    std::vector<Groupe> mesGroupes;
    float maForceMax = 0;
};

namespace lexivor {
class ModuleLangue;
// The reading of a lemma straight from the language's index (no spell-check): what the pages that
// list many lemmas (co-occurrences, lexical field) resolve their words with. None when the
// dictionary does not have it, or without a module.
std::optional<InterfaceAnalex_MotResultat> LectureLemme(eLangue langue, const ModuleLangue* module,
                                                        const std::string& lemme);
// The part-of-speech group of a reading, in page order: 0 nouns, 1 adjectives, 2 verbs, 3 adverbs,
// 4 others (also without a reading); and its name ("Noms" … "Autres"), empty outside 0 to 4.
inline constexpr int kNombreRangsNature = 5;
int DonneRangNature(const InterfaceAnalex_MotResultat* mot);
UniChaine DonneNomRangNature(int rang);
} // namespace lexivor

// The sentences of the source that hold a word and one of its companions.
class ExemplesCombi {
public:
    explicit ExemplesCombi(std::vector<std::string> phrases) : mesPhrases(std::move(phrases)) {}
    // One sentence a paragraph, escaped for the page.
    UniChaine DonneTexte() const;
    std::size_t DonneNombre() const { return mesPhrases.size(); }

private:
    std::vector<std::string> mesPhrases;
};
