#pragma once

// Groups of repeated words. A GroupeRepetition is a set of tokens of one word key that occur too close
// to each other; groups that share tokens (the same word seen from two occurrences, or two words on
// the same tokens) are shown together as one UnionGroupeRepetition, which owns the one row of the
// list of detections they make and marks its tokens in their sentences (their repetition entries).

#include "correcteur/controle/CleMot.h"
#include "correcteur/controle/ReferenceJeton.h"

#include <cstddef>
#include <memory>
#include <set>
#include <vector>

class Affichage;
class DetectionMultipleIgnoreIndividuellement;

class GroupeRepetition {
public:
    using Jetons = std::set<ReferenceJeton>;

    GroupeRepetition() = default;
    explicit GroupeRepetition(const CleMot& cle) : maCle(cle) {}

    const CleMot& DonneCle() const { return maCle; }
    const Jetons& DonneJetons() const { return mesJetons ? *mesJetons : JetonsVides(); }
    void Ajoute(const ReferenceJeton& jeton) { Modifiables().insert(jeton); }
    void Retire(const ReferenceJeton& jeton) {
        if (Contient(jeton))
            Modifiables().erase(jeton);
    }
    void Vide() { mesJetons.reset(); }
    bool EstVide() const { return !mesJetons || mesJetons->empty(); }
    std::size_t DonneTaille() const { return mesJetons ? mesJetons->size() : 0; }
    // Only for a group that is not empty.
    const ReferenceJeton& DonnePremier() const { return *mesJetons->begin(); }
    const ReferenceJeton& DonneDernier() const { return *mesJetons->rbegin(); }
    // Copies share their tokens until one of them changes: true while they still do (then they hold
    // the same tokens).
    bool PartageJetons(const GroupeRepetition& autre) const { return mesJetons == autre.mesJetons; }

    bool Contient(const ReferenceJeton& r) const { return mesJetons && mesJetons->count(r) != 0; }
    // The token lies between the group's first and last tokens, both included.
    bool Couvre(const ReferenceJeton& r) const { return !EstVide() && DonnePremier() <= r && r <= DonneDernier(); }
    bool CommenceApres(const ReferenceJeton& r) const { return !EstVide() && DonnePremier() < r; }
    bool CommenceAvant(const ReferenceJeton& r) const { return !EstVide() && r < DonnePremier(); }
    bool FinitAvant(const ReferenceJeton& r) const { return !EstVide() && DonneDernier() < r; }
    bool PremierEst(const ReferenceJeton& r) const { return !EstVide() && DonnePremier() == r; }

    // A copy of `a` with every token of `b` it lacks.
    static GroupeRepetition Union(const GroupeRepetition& a, const GroupeRepetition& b);

    // By key, then first token, then last token, then the smaller group first. An empty group is
    // neither before nor after a group of its key.
    friend bool operator<(const GroupeRepetition& a, const GroupeRepetition& b);

private:
    static const Jetons& JetonsVides();
    // The tokens, for a change: a copy of them first while another group shares them. A chain can
    // span a whole book and groups are copied at every step of the repetition algorithm, so copies
    // must not copy the tokens.
    Jetons& Modifiables();

    CleMot maCle;
    std::shared_ptr<Jetons> mesJetons;
};

// The two sets share a token.
bool GroupesSeCroisent(const GroupeRepetition::Jetons& a, const GroupeRepetition::Jetons& b);

class UnionGroupeRepetition {
public:
    using Jetons = GroupeRepetition::Jetons;
    using Groupes = std::set<GroupeRepetition>;
    // The sentences whose repetition entries changed, to be refreshed by the caller.
    using Phrases = std::set<Affichage*>;

    // Makes its row (a group of cases ignored one by one, state 0), then takes the group.
    // `libres`: the tokens the caller holds as free; every token the union marks or unmarks leaves it.
    UnionGroupeRepetition(const GroupeRepetition& groupe, Jetons& libres, Phrases* touchees);
    // The row goes with the union (out of the list of detections).
    ~UnionGroupeRepetition();
    UnionGroupeRepetition(const UnionGroupeRepetition&) = delete;
    UnionGroupeRepetition& operator=(const UnionGroupeRepetition&) = delete;

    // The entries always span what the union holds, its first token marked as the first of the group.
    // Adding marks only the tokens the union did not hold (and the former first again when it is no
    // longer first), so that a long chain growing by one sentence touches that sentence only.
    void Ajoute(const GroupeRepetition& groupe, Jetons& libres, Phrases* touchees);
    // A group grows in two steps: the union lets its former form go (its tokens stay marked), then
    // takes the new form, which holds them plus `ajouts`; only those are marked.
    void LacheGroupe(const GroupeRepetition& ancien) { mesGroupes.erase(ancien); }
    void PrendGroupe(const GroupeRepetition& nouveau, const std::vector<ReferenceJeton>& ajouts, Jetons& libres,
                     Phrases* touchees);
    // The tokens of `retires` that no group holds any longer leave the union and are unmarked (the
    // union's first token, when it goes, hands its mark to the next).
    void OublieJetons(const std::vector<ReferenceJeton>& retires, Jetons& libres, Phrases* touchees);
    // Takes every group of `autre`, which is left empty (its tokens unmarked first, so that they end
    // marked for this union only).
    void Copie(UnionGroupeRepetition& autre, Jetons& libres, Phrases* touchees);
    void RetireGroupe(const GroupeRepetition& groupe, Jetons& libres, Phrases* touchees);
    void Vide(Phrases* touchees);

    // Some group holds the token.
    bool Contient(const ReferenceJeton& r) const;
    bool EstVide() const { return mesGroupes.empty() && mesJetons.empty(); }
    bool EstIgnoree() const;
    const Jetons& DonneJetons() const { return mesJetons; }
    const Groupes& DonneGroupes() const { return mesGroupes; }
    DetectionMultipleIgnoreIndividuellement* DonneRangee() const { return maRangee.get(); }

private:
    void Detache(Jetons& libres, Phrases* touchees);
    void Attache(Jetons& libres, Phrases* touchees);
    // Marks `nouveaux`, tokens just taken; `anciensPremier`: the first token before, if any.
    void MarqueNouveaux(const std::vector<ReferenceJeton>& nouveaux, const ReferenceJeton* ancienPremier,
                        Jetons& libres, Phrases* touchees);

    std::unique_ptr<DetectionMultipleIgnoreIndividuellement> maRangee;
    Groupes mesGroupes;
    Jetons mesJetons;
};
