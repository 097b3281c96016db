#include "correcteur/controle/RegroupementPhrasesIncremental.h"

#include "correcteur/controle/ReferenceJetonICL.h"

#include <boost/icl/interval_set.hpp>

#include <optional>


namespace {

using Intervalle = boost::icl::closed_interval<ReferenceJeton>;

PlageJetons EnPlage(const Intervalle& i) {
    return {boost::icl::lower(i), boost::icl::upper(i)};
}

// A range with a missing end, or ending before it starts, holds nothing.
bool EstVide(const PlageJetons& p) {
    return p.first.EstNulle() || p.second.EstNulle() || p.second < p.first;
}

ReferenceJeton Avant(ReferenceJeton r) {
    return --r;
}

ReferenceJeton Apres(ReferenceJeton r) {
    return ++r;
}

} // namespace

struct RegroupementPhrasesIncremental::Ensemble {
    boost::icl::interval_set<ReferenceJeton, std::less, Intervalle> groupes;

    // A sentence's first and last tokens, the tokens just outside them, the passages that hold those,
    // and whether the one before ends there and the one after starts there.
    struct Voisins {
        ReferenceJeton a, b, precedent, suivant;
        std::optional<PlageJetons> s, p;
        bool finitAvant, commenceApres;
    };
    Voisins Voisinage(Affichage* phrase) const {
        Voisins v;
        v.a = ReferenceJeton::DebutPhrase(phrase);
        v.b = ReferenceJeton::FinPhrase(phrase);
        v.precedent = Avant(v.a);
        v.suivant = Apres(v.b);
        v.s = Groupe(v.precedent);
        v.p = Groupe(v.suivant);
        v.finitAvant = v.s && v.s->second == v.precedent;
        v.commenceApres = v.p && v.p->first == v.suivant;
        return v;
    }

    // The passage holding a token.
    std::optional<PlageJetons> Groupe(const ReferenceJeton& r) const {
        if (r.EstNulle())
            return std::nullopt;
        const auto it = groupes.find(r);
        if (it == groupes.end())
            return std::nullopt;
        return EnPlage(*it);
    }
    void Ajoute(const PlageJetons& p) {
        if (!EstVide(p))
            groupes += Intervalle(p.first, p.second);
    }
    void Retire(const PlageJetons& p) {
        if (!EstVide(p))
            groupes -= Intervalle(p.first, p.second);
    }
    // The passages that share a token with a range, in order.
    std::vector<PlageJetons> Chevauchant(const PlageJetons& p) const {
        std::vector<PlageJetons> trouves;
        if (EstVide(p))
            return trouves;
        for (const auto& i : groupes)
            if (!(boost::icl::upper(i) < p.first) && !(p.second < boost::icl::lower(i)))
                trouves.push_back(EnPlage(i));
        return trouves;
    }
};

RegroupementPhrasesIncremental::RegroupementPhrasesIncremental(CtrlCorrecteur* proprietaire, Predicat predicat,
                                                               Decoupeur decoupeur)
    : monProprietaire(proprietaire), mesGroupes(std::make_unique<Ensemble>()), monPredicat(std::move(predicat)),
      monDecoupeur(std::move(decoupeur)) {}

RegroupementPhrasesIncremental::~RegroupementPhrasesIncremental() = default;

void RegroupementPhrasesIncremental::MetsRappels(Rappel nouveauGroupe, Rappel groupeDetruit) {
    monNouveauGroupe = std::move(nouveauGroupe);
    monGroupeDetruit = std::move(groupeDetruit);
}

void RegroupementPhrasesIncremental::Cree(const PlageJetons& plage) const {
    if (monNouveauGroupe)
        monNouveauGroupe(plage);
}

void RegroupementPhrasesIncremental::Detruis(const PlageJetons& plage) const {
    if (monGroupeDetruit)
        monGroupeDetruit(plage);
}

void RegroupementPhrasesIncremental::AjoutePhrase(Affichage* phrase) {
    if (!phrase || !monDecoupeur)
        return;
    Ensemble& e = *mesGroupes;
    const auto [a, b, precedent, suivant, s, p, finitAvant, commenceApres] = e.Voisinage(phrase);

    std::vector<PlageJetons> plages = monDecoupeur(phrase);
    if (plages.empty())
        return;
    // Whether each range belongs to a passage is asked of the sentence's own ranges, before they
    // stretch over their neighbours' passages.
    std::vector<bool> retenues;
    retenues.reserve(plages.size());
    for (const PlageJetons& r : plages)
        retenues.push_back(monPredicat && monPredicat(r));
    const bool premiere = retenues.front();
    const bool derniere = retenues.back();
    const bool memeGroupe = s && p && *s == *p;

    if (plages.size() == 1 && premiere) {
        if (finitAvant && commenceApres) {
            // The sentence links the passage before it to the one after it.
            Detruis(*s);
            Detruis(*p);
            const PlageJetons tout{s->first, p->second};
            Cree(tout);
            e.Ajoute(tout);
            return;
        }
        if (memeGroupe)
            return;
    }
    if (finitAvant && premiere) {
        Detruis(*s);
        plages.front().first = s->first;
    }
    if (commenceApres && derniere) {
        Detruis(*p);
        plages.back().second = p->second;
    }
    if (memeGroupe && !premiere && !derniere) {
        // The passage that ran across the sentence is cut in two.
        Detruis(*s);
        Cree({s->first, precedent});
        Cree({suivant, s->second});
        e.Retire({a, b});
    }
    for (std::size_t i = 0; i < plages.size(); ++i) {
        const PlageJetons& r = plages[i];
        if (retenues[i]) {
            Cree(r);
            e.Ajoute(r);
            continue;
        }
        if (const std::optional<PlageJetons> v = e.Groupe(r.first)) {
            Detruis(*v);
            if (v->first < r.first)
                Cree({v->first, Avant(r.first)});
            if (r.second < v->second)
                Cree({Apres(r.second), v->second});
        }
        e.Retire(r);
    }
}

void RegroupementPhrasesIncremental::RetirePhrase(Affichage* phrase) {
    if (!phrase)
        return;
    Ensemble& e = *mesGroupes;
    const auto [a, b, precedent, suivant, s, p, finitAvant, commenceApres] = e.Voisinage(phrase);
    if (!(a <= b))
        return;
    const std::vector<PlageJetons> touches = e.Chevauchant({a, b});

    if (touches.empty()) {
        if (finitAvant && commenceApres) {
            // Without the sentence the passages on both sides touch: they become one.
            Detruis(*s);
            Detruis(*p);
            Cree({s->first, p->second});
            e.Ajoute({precedent, suivant});
        }
    } else if (touches.size() == 1 && !precedent.EstNulle() && !suivant.EstNulle() &&
               touches.front().first < precedent && suivant < touches.front().second) {
        // A passage that reaches beyond the sentence on both sides stays as it is.
        return;
    } else {
        for (const PlageJetons& g : touches)
            Detruis(g);
        const bool debutEstS = s && touches.front() == *s;
        const bool finEstP = p && touches.back() == *p;
        if (debutEstS && finEstP) {
            const PlageJetons tout{touches.front().first, touches.back().second};
            e.Ajoute(tout);
            Cree(tout);
        } else if (debutEstS) {
            Cree({s->first, precedent});
        } else if (finEstP) {
            Cree({suivant, p->second});
        } else if (finitAvant && commenceApres) {
            Detruis(*s);
            Detruis(*p);
            const PlageJetons tout{s->first, p->second};
            Cree(tout);
            e.Ajoute(tout);
        }
    }
    // What is left of the passages must not begin or end in the sentence that goes.
    for (const PlageJetons& g : e.Chevauchant({a, b}))
        if ((a <= g.first && g.first <= b) || (a <= g.second && g.second <= b)) {
            e.Retire({a, b});
            break;
        }
}

void RegroupementPhrasesIncremental::Vide() {
    for (const auto& i : mesGroupes->groupes)
        Detruis(EnPlage(i));
    mesGroupes->groupes.clear();
}

std::vector<PlageJetons> RegroupementPhrasesIncremental::DonneGroupes() const {
    std::vector<PlageJetons> groupes;
    for (const auto& i : mesGroupes->groupes)
        groupes.push_back(EnPlage(i));
    return groupes;
}
