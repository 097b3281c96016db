/*
 * Copies of a group share one token set until one of them changes, and unions keep the sentences'
 * repetition entries in step with the tokens they hold. Tokens come in through PrendGroupe, whose
 * new ones MarqueNouveaux marks, and leave through OublieJetons once no group holds them. Merging
 * unmarks both unions, moves the content, then marks everything again. The caller's `libres` is
 * only erased from, and a null `touchees` collects no sentences.
 */
#include "correcteur/controle/GroupeRepetition.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/Detection.h"

#include <optional>

const GroupeRepetition::Jetons& GroupeRepetition::JetonsVides() {
    static const Jetons vides;
    return vides;
}

// Afterwards this group is the sole holder of its set: if two copies share 3 tokens and one takes
// a fourth, the other still has 3. A reference kept across a later copy of the group would write
// into both.
GroupeRepetition::Jetons& GroupeRepetition::Modifiables() {
    if (!mesJetons)
        mesJetons = std::make_shared<Jetons>();
    else if (mesJetons.use_count() > 1)
        mesJetons = std::make_shared<Jetons>(*mesJetons);
    return *mesJetons;
}

GroupeRepetition GroupeRepetition::Union(const GroupeRepetition& a, const GroupeRepetition& b) {
    GroupeRepetition u = a;
    // The insertion goes into a duplicate of the set shared with `a`, so neither argument changes.
    // An empty `b` may have no set to dereference; the result then keeps sharing the tokens of
    // `a`.
    if (!b.EstVide())
        u.Modifiables().insert(b.mesJetons->begin(), b.mesJetons->end());
    return u;
}

bool operator<(const GroupeRepetition& a, const GroupeRepetition& b) {
    if (a.maCle != b.maCle)
        return a.maCle < b.maCle;
    if (a.EstVide() || b.EstVide())
        return false;
    if (a.DonnePremier() != b.DonnePremier())
        return a.DonnePremier() < b.DonnePremier();
    if (a.DonneDernier() != b.DonneDernier())
        return a.DonneDernier() < b.DonneDernier();
    return a.DonneTaille() < b.DonneTaille();
}

bool GroupesSeCroisent(const GroupeRepetition::Jetons& a, const GroupeRepetition::Jetons& b) {
    // Both sets are ordered: one walk finds a common token.
    auto i = a.begin();
    auto j = b.begin();
    // With {2, 5, 9} and {3, 5}, 2 is passed, then 3, then 5 meets 5 and the answer is true. An
    // empty set gives false.
    while (i != a.end() && j != b.end()) {
        if (*i < *j)
            ++i;
        else if (*j < *i)
            ++j;
        else
            return true;
    }
    return false;
}

// The row must exist before Ajoute, which hands its pointer to the sentences with each entry.
UnionGroupeRepetition::UnionGroupeRepetition(const GroupeRepetition& groupe, Jetons& libres, Phrases* touchees)
    : maRangee(std::make_unique<DetectionMultipleIgnoreIndividuellement>()) {
    Ajoute(groupe, libres, touchees);
}

UnionGroupeRepetition::~UnionGroupeRepetition() = default;

// Only the marks go: mesJetons and mesGroupes stay as they are, for the caller to clear or merge.
void UnionGroupeRepetition::Detache(Jetons& libres, Phrases* touchees) {
    for (const ReferenceJeton& r : mesJetons) {
        libres.erase(r);
        if (Affichage* phrase = r.DonnePhrase()) {
            phrase->RetireRepetition(r.DonneJeton());
            if (touchees)
                touchees->insert(phrase);
        }
    }
}

void UnionGroupeRepetition::Attache(Jetons& libres, Phrases* touchees) {
    bool premier = true;
    for (const ReferenceJeton& r : mesJetons) {
        libres.erase(r);
        Affichage* phrase = r.DonnePhrase();
        // A record that is going keeps no new entry.
        if (phrase && !(phrase->DonneDrapeaux() & Affichage::kMourante)) {
            phrase->AjouteRepetition(r.DonneJeton(), maRangee.get(), premier);
            if (touchees)
                touchees->insert(phrase);
        }
        premier = false;
    }
}

// Runs once mesJetons already holds the new tokens, so begin() is the first token after the
// change. When {5, 8} takes 3, `ancienPremier` is 5: it is unmarked and marked again as not first,
// then 3 is marked as first.
void UnionGroupeRepetition::MarqueNouveaux(const std::vector<ReferenceJeton>& nouveaux,
                                           const ReferenceJeton* ancienPremier, Jetons& libres,
                                           Phrases* touchees) {
    if (mesJetons.empty())
        return;
    const ReferenceJeton& premier = *mesJetons.begin();
    const auto marque = [&](const ReferenceJeton& r) {
        libres.erase(r);
        Affichage* phrase = r.DonnePhrase();
        // A record that is going keeps no new entry.
        if (phrase && !(phrase->DonneDrapeaux() & Affichage::kMourante)) {
            phrase->AjouteRepetition(r.DonneJeton(), maRangee.get(), r == premier);
            if (touchees)
                touchees->insert(phrase);
        }
    };
    if (ancienPremier && *ancienPremier != premier) {
        // The former first token is one of the others now: its entry is made again as such.
        if (Affichage* phrase = ancienPremier->DonnePhrase()) {
            phrase->RetireRepetition(ancienPremier->DonneJeton());
            if (touchees)
                touchees->insert(phrase);
        }
        marque(*ancienPremier);
    }
    for (const ReferenceJeton& r : nouveaux)
        marque(r);
}

void UnionGroupeRepetition::Ajoute(const GroupeRepetition& groupe, Jetons& libres, Phrases* touchees) {
    PrendGroupe(groupe, std::vector<ReferenceJeton>(groupe.DonneJetons().begin(), groupe.DonneJetons().end()), libres,
                touchees);
}

void UnionGroupeRepetition::PrendGroupe(const GroupeRepetition& nouveau, const std::vector<ReferenceJeton>& ajouts,
                                        Jetons& libres, Phrases* touchees) {
    const std::optional<ReferenceJeton> ancienPremier =
        mesJetons.empty() ? std::nullopt : std::optional<ReferenceJeton>(*mesJetons.begin());
    mesGroupes.insert(nouveau);
    std::vector<ReferenceJeton> nouveaux;
    // A token that another group already brought is not marked twice: {4, 7} taking {7, 9} marks
    // only 9.
    for (const ReferenceJeton& r : ajouts)
        if (mesJetons.insert(r).second)
            nouveaux.push_back(r);
    MarqueNouveaux(nouveaux, ancienPremier ? &*ancienPremier : nullptr, libres, touchees);
}

void UnionGroupeRepetition::Copie(UnionGroupeRepetition& autre, Jetons& libres, Phrases* touchees) {
    if (&autre == this)
        return;
    // RetireRepetition is given the token but not the row, so both unions are unmarked before
    // Attache writes the new entries, not after.
    autre.Detache(libres, touchees);
    Detache(libres, touchees);
    mesGroupes.insert(autre.mesGroupes.begin(), autre.mesGroupes.end());
    mesJetons.insert(autre.mesJetons.begin(), autre.mesJetons.end());
    autre.mesGroupes.clear();
    autre.mesJetons.clear();
    Attache(libres, touchees);
}

// The group goes first, since OublieJetons keeps the tokens that a remaining group holds. With {2,
// 5} and {5, 9}, removing {2, 5} drops 2, keeps 5 and marks 5 as the first.
void UnionGroupeRepetition::RetireGroupe(const GroupeRepetition& groupe, Jetons& libres, Phrases* touchees) {
    mesGroupes.erase(groupe);
    OublieJetons(std::vector<ReferenceJeton>(groupe.DonneJetons().begin(), groupe.DonneJetons().end()), libres,
                 touchees);
}

void UnionGroupeRepetition::OublieJetons(const std::vector<ReferenceJeton>& retires, Jetons& libres,
                                         Phrases* touchees) {
    if (mesJetons.empty())
        return;
    // Held by value, because the loop may erase this very element.
    const ReferenceJeton ancienPremier = *mesJetons.begin();
    for (const ReferenceJeton& r : retires) {
        if (!mesJetons.count(r) || Contient(r))
            continue;
        mesJetons.erase(r);
        libres.erase(r);
        if (Affichage* phrase = r.DonnePhrase()) {
            phrase->RetireRepetition(r.DonneJeton());
            if (touchees)
                touchees->insert(phrase);
        }
    }
    if (mesJetons.empty() || *mesJetons.begin() == ancienPremier)
        return;
    // The new first token's entry is made again as the first of the group.
    const ReferenceJeton& premier = *mesJetons.begin();
    if (Affichage* phrase = premier.DonnePhrase()) {
        phrase->RetireRepetition(premier.DonneJeton());
        if (!(phrase->DonneDrapeaux() & Affichage::kMourante))
            phrase->AjouteRepetition(premier.DonneJeton(), maRangee.get(), true);
        if (touchees)
            touchees->insert(phrase);
    }
}

void UnionGroupeRepetition::Vide(Phrases* touchees) {
    // A throwaway set: emptying the union leaves the caller's free tokens untouched.
    Jetons libres;
    Detache(libres, touchees);
    mesGroupes.clear();
    mesJetons.clear();
}

// Asks the groups and not mesJetons, which still holds the tokens of a group let go until
// OublieJetons runs.
bool UnionGroupeRepetition::Contient(const ReferenceJeton& r) const {
    for (const GroupeRepetition& g : mesGroupes)
        if (g.Contient(r))
            return true;
    return false;
}

bool UnionGroupeRepetition::EstIgnoree() const {
    return maRangee->EstIgnore();
}
