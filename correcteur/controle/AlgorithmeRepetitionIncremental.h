#pragma once

// AlgorithmeRepetitionIncremental: the words repeated too close to each other over the whole text,
// kept up to date as sentences are shown, change their reading or go away. The occurrences of each
// word key form chains of close occurrences; a chain with at least as many occurrences as its key asks
// is installed as a group, and groups sharing tokens are shown as one union (one row of the list of
// detections, in the repetitions section). Main thread only.
//
// Closeness is counted in words, up to the repetition distance of the active linguistic settings; the
// end of a zone, and a paragraph break for words that stay in their paragraph, separate occurrences.

#include "correcteur/controle/CleMot.h"
#include "correcteur/controle/GroupeRepetition.h"
#include "correcteur/controle/ReferenceJeton.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

class Affichage;
class CtrlCorrecteurImpl;

class AlgorithmeRepetitionIncremental {
public:
    struct OrdreOccurrences {
        bool operator()(const OccurrenceMot& a, const OccurrenceMot& b) const {
            return a.DonneReference() < b.DonneReference();
        }
    };
    // The occurrences of one key over the text, in the order of their tokens. A flat vector: the text
    // has one for each word it shows. The operations change a key's occurrences first and walk them
    // after, so the iterators they hold stay valid.
    using Occurrences = std::vector<OccurrenceMot>;
    using Groupes = std::set<GroupeRepetition>;
    using Phrases = UnionGroupeRepetition::Phrases;
    // Keyed by word: each sentence looks up every key it holds; nothing walks them in key order.
    struct HacheCle {
        std::size_t operator()(const CleMot& k) const noexcept {
            const std::uint64_t v = (std::uint64_t{k.DonneIdentite()} << 32) | static_cast<std::uint32_t>(k.DonneValeur());
            return static_cast<std::size_t>((v * 0x9E3779B97F4A7C15ull) >> 16);
        }
    };
    using TableOccurrences = std::unordered_map<CleMot, Occurrences, HacheCle>;
    using TableGroupes = std::unordered_map<CleMot, Groupes, HacheCle>;

    // `proprietaire`: the controller whose list shows the rows and whose view shows the highlights
    // (null: rows outside any list, no highlight).
    explicit AlgorithmeRepetitionIncremental(CtrlCorrecteurImpl* proprietaire);
    ~AlgorithmeRepetitionIncremental();
    AlgorithmeRepetitionIncremental(const AlgorithmeRepetitionIncremental&) = delete;
    AlgorithmeRepetitionIncremental& operator=(const AlgorithmeRepetitionIncremental&) = delete;

    // The sentence's words join the groups (once: a sentence added already is left alone). Without
    // `touchees` the sentences whose entries changed are refreshed at the end; with it they are noted
    // there for the caller.
    void AjoutePhrase(Affichage* phrase, Phrases* touchees = nullptr);
    // The sentence's words leave the groups, as the sentence gave them when it was added; the groups
    // left on either side are formed again. `marque`: the sentences touched are to be shown again by
    // the display pass.
    void RetirePhrase(Affichage* phrase, bool marque);
    // Forgets everything without touching rows or entries: the sentences go with them.
    void Vide();
    // Everything again over `phrases` (their word data computed again), after a change of settings.
    void Reconstruis(const std::vector<Affichage*>& phrases);
    // The highlights and rows of the sentences follow their entries.
    void RafraichisPhrases(const Phrases& phrases);

    // p before q, both of one key, are close within `distance` words.
    static bool EstProche(const OccurrenceMot& p, const OccurrenceMot& q, int distance);
    // The repetition distance of the active linguistic settings.
    static int DonneDistance();

    // Whether the groups hold the record's words (asked of a living record: the answer is its mark).
    bool ContientPhrase(const Affichage* phrase) const;
    const TableGroupes& DonneGroupes() const { return mesGroupes; }
    const TableOccurrences& DonneOccurrences() const { return mesOccurrences; }
    // The union that holds a token; null when none.
    std::shared_ptr<UnionGroupeRepetition> DonneUnion(const ReferenceJeton& r) const;
    // The distinct unions, in the order of their first tokens.
    std::vector<std::shared_ptr<UnionGroupeRepetition>> DonneUnions() const;

private:
    using Iterateur = Occurrences::const_iterator;

    static bool EstAncre(const OccurrenceMot& o) { return o.DonneDrapeau2() != 0; }
    // The chain of close occurrences of `k` from `a` up to `e` (excluded).
    GroupeRepetition FormeChaine(const CleMot& k, const Occurrences& o, Iterateur a, Iterateur e) const;
    // The chain grows backwards, down to `y` included, while its occurrences stay close.
    void EtendArriere(GroupeRepetition& c, const Occurrences& o, Iterateur y) const;
    // The chains after `c` up to `x` (excluded), while `c` ends before `fin`: each complete one is
    // installed; the one left is returned in `c`.
    // `installe`: the group before, grown into `c` and installed; forgotten once `c` is installed here.
    void ChainesSuivantes(const CleMot& k, const Occurrences& o, GroupeRepetition& c, const ReferenceJeton& fin,
                          Iterateur x, Phrases& touchees, std::optional<GroupeRepetition>* installe = nullptr);
    // Installing a group installed already changes nothing.
    void Installe(const GroupeRepetition& g, Phrases& touchees);
    bool EstInstalle(const GroupeRepetition& g) const;
    // `installe` (installed) takes the tokens of `ajouts` in place: its union marks the new tokens only.
    // The caller gives up its copy of `installe`. Returns the grown group.
    GroupeRepetition Etends(GroupeRepetition installe, const GroupeRepetition& ajouts, Phrases& touchees);
    // When `phrase`'s occurrences (gone from `o` already) lie inside `g` and the group stays whole
    // without them, `g` loses them in place (emptied: the caller's copy is given up) and true is
    // returned; otherwise nothing changes.
    bool Retrecis(GroupeRepetition& g, const Affichage* phrase,
                  const DonneesMots::Occurrences& occurrencesPhrase, const Occurrences& o, Phrases& touchees);
    void Retire(const GroupeRepetition& g, Phrases& touchees);
    Iterateur Trouve(const Occurrences& o, const ReferenceJeton& r) const;
    // The sentence's occurrences of a key join those of the text, once each.
    void Insere(Occurrences& o, const DonneesMots::Occurrences& occurrencesPhrase);
    // The sentence's occurrences of a key leave those of the text.
    void Enleve(Occurrences& o, const DonneesMots::Occurrences& occurrencesPhrase);
    // The sentence's occurrences of a key in the order of the tokens, each token once, in `mesOrdonnees`.
    const Occurrences& Ordonne(const DonneesMots::Occurrences& occurrencesPhrase);

    CtrlCorrecteurImpl* monProprietaire;
    TableOccurrences mesOccurrences;
    TableGroupes mesGroupes;
    // Reused by each key of each sentence.
    Occurrences mesOrdonnees;
    std::map<ReferenceJeton, std::shared_ptr<UnionGroupeRepetition>> mesUnions;
    // The sentences added carry this mark, and keep the words they brought for leaving with them
    // (whatever their word data became meanwhile): no table of a book's sentences here. Forgetting
    // everything takes a new mark.
    std::uint32_t maMarque;
    // The distance read at the start of the operation running.
    int maDistance = 0;
    // Tokens the unions give up; kept for their bookkeeping only.
    GroupeRepetition::Jetons mesLibres;
};
