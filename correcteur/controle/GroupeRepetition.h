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

class Affichage;
class DetectionMultipleIgnoreIndividuellement;

class GroupeRepetition {
public:
    using Jetons = std::set<ReferenceJeton>;

    GroupeRepetition() = default;
    explicit GroupeRepetition(const CleMot& cle) : maCle(cle) {}

    const CleMot& DonneCle() const { return maCle; }
    const Jetons& DonneJetons() const { return mesJetons; }
    void Ajoute(const ReferenceJeton& jeton) { mesJetons.insert(jeton); }
    void Vide() { mesJetons.clear(); }
    bool EstVide() const { return mesJetons.empty(); }
    std::size_t DonneTaille() const { return mesJetons.size(); }
    // Only for a group that is not empty.
    const ReferenceJeton& DonnePremier() const { return *mesJetons.begin(); }
    const ReferenceJeton& DonneDernier() const { return *mesJetons.rbegin(); }

    bool Contient(const ReferenceJeton& r) const { return mesJetons.count(r) != 0; }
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
    CleMot maCle;
    Jetons mesJetons;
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

    // Each change unmarks every token of the union, then marks its tokens again (the first one as the
    // first of the group), so that the entries always span what the union holds.
    void Ajoute(const GroupeRepetition& groupe, Jetons& libres, Phrases* touchees);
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

    std::unique_ptr<DetectionMultipleIgnoreIndividuellement> maRangee;
    Groupes mesGroupes;
    Jetons mesJetons;
};
