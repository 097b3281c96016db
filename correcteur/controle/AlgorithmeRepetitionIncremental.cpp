#include "correcteur/controle/AlgorithmeRepetitionIncremental.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Detection.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/PhraseMoteur.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <optional>

namespace {

constexpr int kSectionRepetitions = 12;

// The weight of a token in the distance: a word counts 1 (every token while the sentence cannot be
// shown yet).
int PoidsJeton(const Affichage& phrase, int jeton) {
    const AnalysePhrase* analyse = phrase.DonneAnalyse();
    return phrase.EstNonAffichable() || !analyse ? 1 : analyse->DonnePoidsJeton(jeton);
}

int ZonePhrase(const Affichage& phrase) {
    return phrase.DonnePhrase() ? phrase.DonnePhrase()->DonneIndexZone() : 0;
}

ReferenceJeton Reference(const OccurrenceMot& o) {
    return o.DonneReference();
}

// Before, by the order of the tokens.
bool Avant(const OccurrenceMot& o, const ReferenceJeton& r) {
    return o.DonneReference() < r;
}

// A mark no groups used before (0 is none's). Main thread.
std::uint32_t NouvelleMarque() {
    static std::uint32_t derniere = 0;
    if (++derniere == 0)
        ++derniere;
    return derniere;
}

} // namespace

AlgorithmeRepetitionIncremental::AlgorithmeRepetitionIncremental(CtrlCorrecteurImpl* proprietaire)
    : monProprietaire(proprietaire), maMarque(NouvelleMarque()) {}

AlgorithmeRepetitionIncremental::~AlgorithmeRepetitionIncremental() = default;

int AlgorithmeRepetitionIncremental::DonneDistance() {
    // The settings give a reach (1 the sentence … 5 the whole text); the groups count it in words.
    static constexpr int kMots[] = {0, 12, 30, 60, 120, 1 << 28};
    const int niveau = ReglagesLinguistiques::DonneValeurActive(clesLing::kDistanceRepetitions, 3);
    return kMots[std::clamp(niveau, 0, 5)];
}

bool AlgorithmeRepetitionIncremental::EstProche(const OccurrenceMot& p, const OccurrenceMot& q, int distance) {
    Affichage* P = p.DonneReference().DonnePhrase();
    Affichage* Q = q.DonneReference().DonnePhrase();
    if (!P || !Q)
        return false;
    int s = 0;
    bool barriere = false;
    if (P != Q || distance < P->DonneNombreMots()) {
        for (int t = p.DonneReference().DonneJeton(); s <= distance && P->JetonSuivant(t);) {
            if (P == Q && t >= q.DonneReference().DonneJeton())
                break;
            s += PoidsJeton(*P, t);
        }
        if (P != Q) {
            const bool f3 = p.DonneDrapeau(2) || q.DonneDrapeau(2);
            const bool f4 = p.DonneDrapeau(3) || q.DonneDrapeau(3);
            if ((P->DonneDrapeaux() & Affichage::kMarqueMoteur) || ZonePhrase(*P) != ZonePhrase(*Q)) {
                barriere = true;
            } else if (f3 || (f4 && (P->DonneDrapeaux() & Affichage::kFinParagraphe))) {
                barriere = true;
            } else {
                for (Affichage* r = P->DonnePhraseSuivante(); r && r != Q && s <= distance;
                     r = r->DonnePhraseSuivante()) {
                    s += r->DonneNombreMots();
                    const unsigned d = r->DonneDrapeaux();
                    if ((d & Affichage::kMarqueMoteur) ||
                        (f4 && (d & (Affichage::kDebutParagraphe | Affichage::kFinParagraphe)))) {
                        barriere = true;
                        break;
                    }
                }
                // The mark of the engine closes the zone after Q: it does not part Q from what comes before.
                const unsigned dq = Q->DonneDrapeaux();
                if (!barriere && f4 && (dq & Affichage::kDebutParagraphe)) {
                    barriere = true;
                } else if (!barriere) {
                    for (int t = -1; s <= distance && Q->JetonSuivant(t) && t < q.DonneReference().DonneJeton();)
                        s += PoidsJeton(*Q, t);
                }
            }
        }
    }
    // A word whose form marks a new start is not a repetition of the same word before it.
    const bool nouveauDepart = p.DonneValeur() == q.DonneValeur() && q.DonneDrapeau(0) && !p.DonneDrapeau(0);
    return !barriere && s <= distance && !nouveauDepart;
}

AlgorithmeRepetitionIncremental::Iterateur AlgorithmeRepetitionIncremental::Trouve(const Occurrences& o,
                                                                                   const ReferenceJeton& r) const {
    const Iterateur it = std::lower_bound(o.begin(), o.end(), r, Avant);
    return it != o.end() && !(r < Reference(*it)) ? it : o.end();
}

// Two words on one token may share a key: the first counts.
const AlgorithmeRepetitionIncremental::Occurrences&
AlgorithmeRepetitionIncremental::Ordonne(const DonneesMots::Occurrences& occurrencesPhrase) {
    const OrdreOccurrences ordre;
    mesOrdonnees.assign(occurrencesPhrase.begin(), occurrencesPhrase.end());
    std::stable_sort(mesOrdonnees.begin(), mesOrdonnees.end(), ordre);
    mesOrdonnees.erase(std::unique(mesOrdonnees.begin(), mesOrdonnees.end(),
                                   [&](const OccurrenceMot& a, const OccurrenceMot& b) {
                                       return !ordre(a, b) && !ordre(b, a);
                                   }),
                       mesOrdonnees.end());
    return mesOrdonnees;
}

void AlgorithmeRepetitionIncremental::Insere(Occurrences& o,
                                             const DonneesMots::Occurrences& occurrencesPhrase) {
    if (occurrencesPhrase.empty())
        return;
    const OrdreOccurrences ordre;
    const Occurrences& nouvelles = Ordonne(occurrencesPhrase);
    // A key's occurrences grow by a quarter at a time rather than double: less room left unused over
    // a book, still a constant cost for each occurrence.
    if (o.capacity() - o.size() < nouvelles.size())
        o.reserve(o.size() + std::max(nouvelles.size(), o.size() / 4));
    // The sentence's tokens follow each other in the text: they go in at once where the first one
    // belongs, at the end mostly (sentences mostly join in the order of the text).
    const auto place = o.empty() || ordre(o.back(), nouvelles.front())
                           ? o.end()
                           : std::lower_bound(o.begin(), o.end(), nouvelles.front(), ordre);
    if (place == o.end() || ordre(nouvelles.back(), *place)) {
        o.insert(place, nouvelles.begin(), nouvelles.end());
        return;
    }
    // Others lie among them: one at a time, an occurrence there already staying as it is.
    for (const OccurrenceMot& n : nouvelles)
        if (const auto it = std::lower_bound(o.begin(), o.end(), n, ordre); it == o.end() || ordre(n, *it))
            o.insert(it, n);
}

void AlgorithmeRepetitionIncremental::Enleve(Occurrences& o,
                                             const DonneesMots::Occurrences& occurrencesPhrase) {
    if (occurrencesPhrase.empty() || o.empty())
        return;
    const OrdreOccurrences ordre;
    const Occurrences& parties = Ordonne(occurrencesPhrase);
    const auto a = std::lower_bound(o.begin(), o.end(), parties.front(), ordre);
    const auto b = std::upper_bound(a, o.end(), parties.back(), ordre);
    o.erase(std::remove_if(a, b,
                           [&](const OccurrenceMot& x) {
                               return std::binary_search(parties.begin(), parties.end(), x, ordre);
                           }),
            b);
}

GroupeRepetition AlgorithmeRepetitionIncremental::FormeChaine(const CleMot& k, const Occurrences& o, Iterateur a,
                                                              Iterateur e) const {
    GroupeRepetition c(k);
    if (a == o.end() || a == e)
        return c;
    Iterateur debut = a;
    for (Iterateur n = std::next(a); n != e; ++n) {
        if (!EstAncre(*n))
            continue;
        Iterateur proche = n;
        for (Iterateur t = debut; t != n; ++t)
            if (EstProche(*t, *n, maDistance)) {
                proche = t;
                break;
            }
        if (proche != n) {
            // The close occurrence opens the chain; a chain going on has it already.
            for (Iterateur t = c.EstVide() ? proche : std::next(proche);; ++t) {
                c.Ajoute(Reference(*t));
                if (t == n)
                    break;
            }
            debut = n;
        } else if (c.EstVide()) {
            debut = n;
        } else {
            break;
        }
    }
    return c;
}

void AlgorithmeRepetitionIncremental::EtendArriere(GroupeRepetition& c, const Occurrences& o, Iterateur y) const {
    if (c.EstVide() || y == o.end())
        return;
    Iterateur premier = Trouve(o, c.DonnePremier());
    if (premier == o.end())
        return;
    Iterateur ancre = premier;
    while (ancre != o.end() && !EstAncre(*ancre))
        ++ancre;
    if (ancre == o.end())
        return;
    const ReferenceJeton limite = Reference(*y);
    for (Iterateur t = premier; t != o.begin();) {
        --t;
        if (Reference(*t) < limite || !EstProche(*t, *ancre, maDistance))
            break;
        c.Ajoute(Reference(*t));
        if (EstAncre(*t))
            ancre = t;
    }
}

void AlgorithmeRepetitionIncremental::ChainesSuivantes(const CleMot& k, const Occurrences& o, GroupeRepetition& c,
                                                       const ReferenceJeton& fin, Iterateur x, Phrases& touchees,
                                                       std::optional<GroupeRepetition>* installe) {
    while (!c.EstVide() && c.DonneDernier() < fin) {
        Iterateur apres = Trouve(o, c.DonneDernier());
        if (apres == o.end())
            break;
        GroupeRepetition suivante = FormeChaine(k, o, std::next(apres), x);
        if (suivante.EstVide() || static_cast<long>(suivante.DonneTaille()) < k.DonneValeur())
            break;
        if (installe && *installe && c.PartageJetons(**installe))
            installe->reset();
        Installe(c, touchees);
        c = std::move(suivante);
    }
}

void AlgorithmeRepetitionIncremental::Installe(const GroupeRepetition& g, Phrases& touchees) {
    if (g.EstVide() || static_cast<long>(g.DonneTaille()) < g.DonneCle().DonneValeur() || EstInstalle(g))
        return;
    std::shared_ptr<UnionGroupeRepetition> u;
    for (const ReferenceJeton& r : g.DonneJetons()) {
        const auto it = mesUnions.find(r);
        if (it == mesUnions.end())
            continue;
        if (!u) {
            u = it->second;
        } else if (it->second != u) {
            const std::shared_ptr<UnionGroupeRepetition> autre = it->second;
            const GroupeRepetition::Jetons jetons = autre->DonneJetons();
            u->Copie(*autre, mesLibres, &touchees);
            for (const ReferenceJeton& j : jetons)
                mesUnions[j] = u;
        }
    }
    if (!u) {
        u = std::make_shared<UnionGroupeRepetition>(g, mesLibres, &touchees);
        if (monProprietaire)
            if (ElementLDDParent* parent = monProprietaire->DonneParentDetection(
                    Prisme::FiltreStyleResRepetitions(), kSectionRepetitions, u->DonneRangee()->DonneLangue()))
                parent->AjouteEnfant(u->DonneRangee());
    } else {
        u->Ajoute(g, mesLibres, &touchees);
    }
    // The union's other tokens point to it already (those of a union merged into it were moved above).
    for (const ReferenceJeton& r : g.DonneJetons())
        mesUnions[r] = u;
    mesGroupes[g.DonneCle()].insert(g);
}

bool AlgorithmeRepetitionIncremental::EstInstalle(const GroupeRepetition& g) const {
    const auto groupes = mesGroupes.find(g.DonneCle());
    if (groupes == mesGroupes.end())
        return false;
    const auto it = groupes->second.find(g);
    return it != groupes->second.end() && (it->PartageJetons(g) || it->DonneJetons() == g.DonneJetons());
}

GroupeRepetition AlgorithmeRepetitionIncremental::Etends(GroupeRepetition installe, const GroupeRepetition& ajouts,
                                                         Phrases& touchees) {
    const std::shared_ptr<UnionGroupeRepetition> u = DonneUnion(installe.DonnePremier());
    auto& groupes = mesGroupes[installe.DonneCle()];
    auto noeud = groupes.extract(installe);
    if (!u || noeud.empty()) {
        // Not installed as it should be: the general way.
        if (!noeud.empty())
            groupes.insert(std::move(noeud));
        GroupeRepetition g = GroupeRepetition::Union(installe, ajouts);
        Retire(installe, touchees);
        Installe(g, touchees);
        return g;
    }
    // Once the union and the caller let their copies go, the tokens grow in place instead of being
    // copied: a chain can span the whole text.
    u->LacheGroupe(installe);
    installe = GroupeRepetition();
    GroupeRepetition g = std::move(noeud.value());
    std::vector<ReferenceJeton> nouveaux;
    for (const ReferenceJeton& r : ajouts.DonneJetons())
        if (!g.Contient(r))
            nouveaux.push_back(r);
    // A new token may belong to another union: that union joins this one.
    for (const ReferenceJeton& r : nouveaux) {
        const auto it = mesUnions.find(r);
        if (it == mesUnions.end() || it->second == u)
            continue;
        const std::shared_ptr<UnionGroupeRepetition> autre = it->second;
        const GroupeRepetition::Jetons jetons = autre->DonneJetons();
        u->Copie(*autre, mesLibres, &touchees);
        for (const ReferenceJeton& j : jetons)
            mesUnions[j] = u;
    }
    for (const ReferenceJeton& r : nouveaux)
        g.Ajoute(r);
    u->PrendGroupe(g, nouveaux, mesLibres, &touchees);
    for (const ReferenceJeton& r : nouveaux)
        mesUnions[r] = u;
    groupes.insert(g);
    return g;
}

void AlgorithmeRepetitionIncremental::Retire(const GroupeRepetition& g, Phrases& touchees) {
    if (g.EstVide())
        return;
    std::shared_ptr<UnionGroupeRepetition> u;
    if (const auto it = mesUnions.find(g.DonnePremier()); it != mesUnions.end())
        u = it->second;
    if (u)
        u->RetireGroupe(g, mesLibres, &touchees);
    for (const ReferenceJeton& r : g.DonneJetons()) {
        const auto it = mesUnions.find(r);
        if (it != mesUnions.end() && (!u || it->second == u) && !(u && u->Contient(r)))
            mesUnions.erase(it);
    }
    const auto groupes = mesGroupes.find(g.DonneCle());
    if (groupes != mesGroupes.end())
        groupes->second.erase(g);
}

void AlgorithmeRepetitionIncremental::AjoutePhrase(Affichage* phrase, Phrases* touchees) {
    if (!phrase || ContientPhrase(phrase))
        return;
    phrase->EntreDansRepetitions(maMarque);
    const DonneesMots& donnees = phrase->DonneDonneesMots();
    Phrases locales;
    Phrases& t = touchees ? *touchees : locales;
    maDistance = DonneDistance();
    for (const auto& [k, occurrencesPhrase] : donnees) {
        if (occurrencesPhrase.empty())
            continue;
        Occurrences& o = mesOccurrences[k];
        Insere(o, occurrencesPhrase);
        ReferenceJeton premiere = occurrencesPhrase.front().DonneReference();
        ReferenceJeton derniere = premiere;
        for (const OccurrenceMot& occurrence : occurrencesPhrase) {
            premiere = std::min(premiere, occurrence.DonneReference());
            derniere = std::max(derniere, occurrence.DonneReference());
        }
        const Iterateur f = Trouve(o, premiere);
        const Iterateur l = Trouve(o, derniere);
        const Iterateur x = std::next(l);
        // The group just before the sentence's first occurrence, and the first one from its last (most
        // keys have none: no probe is made for them).
        std::optional<GroupeRepetition> precedent, suivant;
        if (const auto trouves = mesGroupes.find(k); trouves != mesGroupes.end() && !trouves->second.empty()) {
            const Groupes& groupes = trouves->second;
            GroupeRepetition sondeF(k), sondeL(k);
            sondeF.Ajoute(premiere);
            sondeL.Ajoute(derniere);
            if (auto it = groupes.lower_bound(sondeF); it != groupes.begin())
                precedent = *std::prev(it);
            if (auto it = groupes.lower_bound(sondeL); it != groupes.end())
                suivant = *it;
        }

        // The sentence comes back inside a group (its reading changed): when its occurrences chain with
        // the group's on both sides, the group takes them where it stands.
        if (precedent && derniere < precedent->DonneDernier() && f != o.begin() && x != o.end() &&
            precedent->Contient(Reference(*std::prev(f))) && precedent->Contient(Reference(*x))) {
            const Iterateur avant = std::prev(f);
            const GroupeRepetition pont = FormeChaine(k, o, avant, std::next(x));
            if (pont.Contient(Reference(*avant)) && pont.Contient(Reference(*x)) &&
                static_cast<long>(pont.DonneTaille()) == std::distance(avant, std::next(x))) {
                GroupeRepetition ancien = std::move(*precedent);
                precedent.reset();
                Etends(std::move(ancien), pont, t);
                continue;
            }
        }
        GroupeRepetition c = FormeChaine(k, o, f, x);
        const std::size_t tailleFormee = c.DonneTaille();
        // Set while `c` is the group before, grown and installed already.
        std::optional<GroupeRepetition> installe;
        if (c.EstVide() && EstAncre(*f))
            c.Ajoute(premiere);
        if (!c.EstVide()) {
            if (c.PremierEst(premiere)) {
                if (!precedent)
                    EtendArriere(c, o, o.begin());
                else if (precedent->DonneDernier() < premiere)
                    EtendArriere(c, o, std::next(Trouve(o, precedent->DonneDernier())));
            }
            if (precedent && f != o.begin() && precedent->DonneDernier() == Reference(*std::prev(f))) {
                const Iterateur dernierP = std::prev(f);
                const Iterateur premierC = Trouve(o, c.DonnePremier());
                if (premierC != o.end() && EstProche(*dernierP, *premierC, maDistance)) {
                    // The group before grows by the sentence's chain where it stands.
                    GroupeRepetition ancien = std::move(*precedent);
                    precedent.reset();
                    c = Etends(std::move(ancien), c, t);
                    installe = c;
                }
            }
        }
        if (tailleFormee >= 2)
            ChainesSuivantes(k, o, c, derniere, x, t, &installe);
        const bool suivantEnX = suivant && x != o.end() && suivant->PremierEst(Reference(*x));
        if (x != o.end() && EstAncre(*x) && !suivantEnX) {
            if (c.DonneTaille() >= 2) {
                const Iterateur dernierC = Trouve(o, c.DonneDernier());
                if (dernierC != o.end() && EstProche(*dernierC, *x, maDistance))
                    for (Iterateur i = std::next(dernierC);; ++i) {
                        c.Ajoute(Reference(*i));
                        if (i == x)
                            break;
                    }
            } else {
                c = GroupeRepetition(k);
                c.Ajoute(Reference(*x));
                EtendArriere(c, o, f);
                if (c.DonneTaille() < 2)
                    c.Vide();
            }
        }
        if (suivantEnX) {
            GroupeRepetition etendu = *suivant;
            EtendArriere(etendu, o, std::next(f));
            if (etendu.DonneTaille() > suivant->DonneTaille()) {
                Retire(*suivant, t);
                Installe(etendu, t);
                if (!c.EstVide() && c.DonnePremier() == etendu.DonnePremier())
                    c.Vide();
            }
        }
        if (!installe) {
            Installe(c, t);
        } else if (!c.PartageJetons(*installe)) {
            // `c` changed after the group before grew into it: the grown form gives way.
            Retire(*installe, t);
            Installe(c, t);
        }
        if (const auto git = mesGroupes.find(k); git != mesGroupes.end() && git->second.empty())
            mesGroupes.erase(git);
    }
    if (!touchees)
        RafraichisPhrases(locales);
}

bool AlgorithmeRepetitionIncremental::ContientPhrase(const Affichage* phrase) const {
    return phrase && phrase->DonneMarqueRepetitions() == maMarque;
}

namespace {

// The groups of key `cle` whose span holds `r`, in their order. A key's chains of occurrences follow
// each other, sharing at most an end token, and never nest: sorted by their first tokens they are sorted
// by their last ones too, so only those just before the first group that starts after `r` can hold it,
// and a book's groups of a frequent word are not all visited for each sentence that leaves.
std::vector<GroupeRepetition> Couvrants(const CleMot& cle, const AlgorithmeRepetitionIncremental::Groupes& groupes,
                                        const ReferenceJeton& r) {
    GroupeRepetition sonde(cle);
    sonde.Ajoute(r);
    sonde.Ajoute(ReferenceJeton::HorsTexte(1));
    std::vector<GroupeRepetition> couvrants;
    for (auto it = groupes.upper_bound(sonde); it != groupes.begin();) {
        --it;
        if (it->EstVide())
            continue;
        if (it->DonneDernier() < r)
            break;
        couvrants.push_back(*it);
    }
    std::reverse(couvrants.begin(), couvrants.end());
#ifndef NDEBUG
    // A group missed here would keep the tokens of a sentence that goes.
    std::vector<GroupeRepetition> parcourus;
    for (const GroupeRepetition& g : groupes)
        if (g.Couvre(r))
            parcourus.push_back(g);
    assert(parcourus.size() == couvrants.size());
    for (std::size_t i = 0; i < parcourus.size(); ++i)
        assert(parcourus[i].PartageJetons(couvrants[i]));
#endif
    return couvrants;
}

} // namespace

void AlgorithmeRepetitionIncremental::RetirePhrase(Affichage* phrase, bool marque) {
    if (!ContientPhrase(phrase))
        return;
    DonneesMots donnees = phrase->QuitteRepetitions();
    // The sentence's words go back to it however this ends.
    struct Rends {
        Affichage* phrase;
        DonneesMots& donnees;
        ~Rends() { phrase->RendsDonneesMots(std::move(donnees)); }
    } rends{phrase, donnees};
    if (mesOccurrences.empty() && mesGroupes.empty())
        return;
    maDistance = DonneDistance();
    Phrases touchees;
    for (const auto& [k, occurrencesPhrase] : donnees) {
        const auto oit = mesOccurrences.find(k);
        if (oit == mesOccurrences.end())
            continue;
        Occurrences& o = oit->second;
        Enleve(o, occurrencesPhrase);
        // The groups over the sentence go; what is left of each on either side is formed again.
        std::vector<PlageJetons> plages;
        if (const auto git = mesGroupes.find(k); git != mesGroupes.end()) {
            for (const OccurrenceMot& occurrence : occurrencesPhrase) {
                std::vector<GroupeRepetition> couvrants = Couvrants(k, git->second, occurrence.DonneReference());
                for (GroupeRepetition& g : couvrants) {
                    if (Retrecis(g, phrase, occurrencesPhrase, o, touchees))
                        continue;
                    std::vector<ReferenceJeton> restants;
                    for (const ReferenceJeton& r : g.DonneJetons())
                        if (r.DonnePhrase() != phrase)
                            restants.push_back(r);
                    if (restants.size() >= 2)
                        plages.emplace_back(restants.front(), restants.back());
                    Retire(g, touchees);
                }
            }
        }
        for (const PlageJetons& plage : plages) {
            const Iterateur a = Trouve(o, plage.first);
            const Iterateur b = Trouve(o, plage.second);
            if (a == o.end() || b == o.end())
                continue;
            const Iterateur x = std::next(b);
            GroupeRepetition c = FormeChaine(k, o, a, x);
            if (c.DonneTaille() >= 2)
                ChainesSuivantes(k, o, c, plage.second, x, touchees);
            Installe(c, touchees);
        }
        if (o.empty())
            mesOccurrences.erase(oit);
        if (const auto git = mesGroupes.find(k); git != mesGroupes.end() && git->second.empty())
            mesGroupes.erase(git);
    }
    if (marque)
        for (Affichage* t : touchees)
            if (t != phrase && !(t->DonneDrapeaux() & Affichage::kMourante))
                t->MarqueEnAttente();
}

bool AlgorithmeRepetitionIncremental::Retrecis(GroupeRepetition& g, const Affichage* phrase,
                                               const DonneesMots::Occurrences& occurrencesPhrase,
                                               const Occurrences& o, Phrases& touchees) {
    if (g.DonnePremier().DonnePhrase() == phrase || g.DonneDernier().DonnePhrase() == phrase)
        return false;
    std::vector<ReferenceJeton> retires;
    for (const OccurrenceMot& occurrence : occurrencesPhrase)
        if (g.Contient(occurrence.DonneReference()))
            retires.push_back(occurrence.DonneReference());
    if (retires.empty())
        return false;
    // The sentence's occurrences follow each other in `o`: once they are gone, the group stays whole
    // when the occurrences on either side of the gap are anchors of the group and still close.
    const Iterateur apres = std::lower_bound(o.begin(), o.end(), retires.front(), Avant);
    if (apres == o.end() || apres == o.begin())
        return false;
    const Iterateur avant = std::prev(apres);
    if (!EstAncre(*avant) || !EstAncre(*apres) || !g.Contient(Reference(*avant)) ||
        !g.Contient(Reference(*apres)) || !EstProche(*avant, *apres, maDistance))
        return false;
    const std::shared_ptr<UnionGroupeRepetition> u = DonneUnion(g.DonnePremier());
    auto& groupes = mesGroupes[g.DonneCle()];
    auto noeud = groupes.extract(g);
    if (!u || noeud.empty()) {
        if (!noeud.empty())
            groupes.insert(std::move(noeud));
        return false;
    }
    // As when it grows: once the union and the caller let their copies go, the tokens shrink in place.
    u->LacheGroupe(g);
    g = GroupeRepetition();
    GroupeRepetition reste = std::move(noeud.value());
    for (const ReferenceJeton& r : retires)
        reste.Retire(r);
    u->PrendGroupe(reste, {}, mesLibres, &touchees);
    u->OublieJetons(retires, mesLibres, &touchees);
    for (const ReferenceJeton& r : retires)
        if (const auto it = mesUnions.find(r); it != mesUnions.end() && it->second == u && !u->Contient(r))
            mesUnions.erase(it);
    groupes.insert(std::move(reste));
    return true;
}

void AlgorithmeRepetitionIncremental::Vide() {
    mesUnions.clear();
    mesGroupes.clear();
    mesOccurrences.clear();
    mesLibres.clear();
    maMarque = NouvelleMarque();
}

void AlgorithmeRepetitionIncremental::Reconstruis(const std::vector<Affichage*>& phrases) {
    if (monProprietaire)
        monProprietaire->MontreDansListe(nullptr, false);
    Phrases touchees;
    for (const auto& [k, groupes] : std::map<CleMot, Groupes>(mesGroupes.begin(), mesGroupes.end()))
        for (const GroupeRepetition& g : groupes)
            Retire(g, touchees);
    // Out at once, so that their new word data keeps nothing aside.
    for (Affichage* phrase : phrases)
        if (ContientPhrase(phrase))
            phrase->RendsDonneesMots(phrase->QuitteRepetitions());
    Vide();
    for (Affichage* phrase : phrases) {
        phrase->CalculeDonneesMots();
        AjoutePhrase(phrase, &touchees);
    }
    RafraichisPhrases(touchees);
}

void AlgorithmeRepetitionIncremental::RafraichisPhrases(const Phrases& phrases) {
    for (Affichage* phrase : phrases) {
        // A record that goes, or that the display has not shown yet, gets its turn with the display.
        if ((phrase->DonneDrapeaux() & Affichage::kMourante) || !phrase->EstAffichee() || phrase->EstNonAffichable())
            continue;
        if (monProprietaire)
            monProprietaire->RetireSurlignesPhrase(phrase);
        phrase->RafraichisDetections();
        phrase->ApplisPrisme(2, nullptr, false, false);
    }
}

std::shared_ptr<UnionGroupeRepetition> AlgorithmeRepetitionIncremental::DonneUnion(const ReferenceJeton& r) const {
    const auto it = mesUnions.find(r);
    return it == mesUnions.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<UnionGroupeRepetition>> AlgorithmeRepetitionIncremental::DonneUnions() const {
    std::vector<std::shared_ptr<UnionGroupeRepetition>> unions;
    for (const auto& [r, u] : mesUnions)
        if (std::find(unions.begin(), unions.end(), u) == unions.end())
            unions.push_back(u);
    return unions;
}
