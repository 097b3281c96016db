#include "correcteur/controle/GroupeRepetition.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/Detection.h"

GroupeRepetition GroupeRepetition::Union(const GroupeRepetition& a, const GroupeRepetition& b) {
    GroupeRepetition u = a;
    u.mesJetons.insert(b.mesJetons.begin(), b.mesJetons.end());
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

UnionGroupeRepetition::UnionGroupeRepetition(const GroupeRepetition& groupe, Jetons& libres, Phrases* touchees)
    : maRangee(std::make_unique<DetectionMultipleIgnoreIndividuellement>()) {
    Ajoute(groupe, libres, touchees);
}

UnionGroupeRepetition::~UnionGroupeRepetition() = default;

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

void UnionGroupeRepetition::Ajoute(const GroupeRepetition& groupe, Jetons& libres, Phrases* touchees) {
    Detache(libres, touchees);
    mesGroupes.insert(groupe);
    mesJetons.insert(groupe.DonneJetons().begin(), groupe.DonneJetons().end());
    Attache(libres, touchees);
}

void UnionGroupeRepetition::Copie(UnionGroupeRepetition& autre, Jetons& libres, Phrases* touchees) {
    if (&autre == this)
        return;
    autre.Detache(libres, touchees);
    Detache(libres, touchees);
    mesGroupes.insert(autre.mesGroupes.begin(), autre.mesGroupes.end());
    mesJetons.insert(autre.mesJetons.begin(), autre.mesJetons.end());
    autre.mesGroupes.clear();
    autre.mesJetons.clear();
    Attache(libres, touchees);
}

void UnionGroupeRepetition::RetireGroupe(const GroupeRepetition& groupe, Jetons& libres, Phrases* touchees) {
    Detache(libres, touchees);
    mesGroupes.erase(groupe);
    mesJetons.clear();
    for (const GroupeRepetition& g : mesGroupes)
        mesJetons.insert(g.DonneJetons().begin(), g.DonneJetons().end());
    Attache(libres, touchees);
}

void UnionGroupeRepetition::Vide(Phrases* touchees) {
    Jetons libres;
    Detache(libres, touchees);
    mesGroupes.clear();
    mesJetons.clear();
}

bool UnionGroupeRepetition::Contient(const ReferenceJeton& r) const {
    for (const GroupeRepetition& g : mesGroupes)
        if (g.Contient(r))
            return true;
    return false;
}

bool UnionGroupeRepetition::EstIgnoree() const {
    return maRangee->EstIgnore();
}
