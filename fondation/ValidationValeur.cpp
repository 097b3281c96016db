/*
 * Reads loosely typed dictionaries without raising, and computes what changed between two of them.
 * The getters go through Entree, then check the type of what it found before reading it. DonneDiff
 * and DonneDiffTableau rest on ValeursEgales; DonneDiff calls itself for nested dictionaries and
 * DonneDiffTableau for nested arrays. A null result means "no difference" at each level, and the
 * level above relies on it to leave an unchanged key out.
 */
#include "fondation/ValidationValeur.h"

#include <cmath>
#include <limits>

using sdd::Valeur;

namespace {

const Valeur* Entree(const Valeur& dictionnaire, const UniChaine& cle) {
    return dictionnaire.EstDictionnaire() ? dictionnaire.Cherche(cle) : nullptr;
}

bool EstNombre(const Valeur& v) {
    return v.EstBooleen() || v.EstEntier() || v.EstReel();
}

// Callers check EstNombre first; a text or an array must not come here.
double EnReel(const Valeur& v) {
    return v.EstBooleen() ? (v.DonneBooleen() ? 1.0 : 0.0) : v.DonneReel();
}

// The empty dictionary is static because a reference to it is returned and must outlive the call.
const Valeur::Dictionnaire& DictionnaireOuVide(const Valeur& v) {
    static const Valeur::Dictionnaire kVide;
    return v.EstDictionnaire() ? v.DonneDictionnaire() : kVide;
}

const Valeur::Tableau& TableauOuVide(const Valeur& v) {
    static const Valeur::Tableau kVide;
    return v.EstTableau() ? v.DonneTableau() : kVide;
}

Valeur Operation(const char* op, Valeur valeur) {
    Valeur::Dictionnaire d;
    d[UniChaine("op")] = Valeur(op);
    d[UniChaine("value")] = std::move(valeur);
    return Valeur(std::move(d));
}

} // namespace

const Valeur::Tableau* DonneTableauPourCle(const Valeur& dictionnaire, const UniChaine& cle) {
    const Valeur* v = Entree(dictionnaire, cle);
    return v && v->EstTableau() ? &v->DonneTableau() : nullptr;
}

const Valeur::Dictionnaire* DonneDictionnairePourCle(const Valeur& dictionnaire, const UniChaine& cle) {
    const Valeur* v = Entree(dictionnaire, cle);
    return v && v->EstDictionnaire() ? &v->DonneDictionnaire() : nullptr;
}

const UniChaine* DonneChainePourCle(const Valeur& dictionnaire, const UniChaine& cle) {
    const Valeur* v = Entree(dictionnaire, cle);
    return v && v->EstChaine() ? &v->DonneChaine() : nullptr;
}

bool DonneBooleenPourCle(const Valeur& dictionnaire, const UniChaine& cle) {
    const Valeur* v = Entree(dictionnaire, cle);
    if (!v || !EstNombre(*v))
        return false;
    if (v->EstEntier())
        return v->DonneEntier() != 0;
    // Booleans and reals come here. A NaN counts as true, since it differs from 0.0.
    return EnReel(*v) != 0.0;
}

std::int64_t DonneEntierPourCle(const Valeur& dictionnaire, const UniChaine& cle) {
    const Valeur* v = Entree(dictionnaire, cle);
    if (!v || !EstNombre(*v))
        return 0;
    if (v->EstEntier())
        return v->DonneEntier();
    // Integers have already returned, so their full 64 bits never pass through a double.
    const double x = EnReel(*v);
    if (std::isnan(x))
        return 0;
    // Beyond the range the conversion would be undefined: saturate.
    if (x >= 9223372036854775807.0)
        return std::numeric_limits<std::int64_t>::max();
    // The upper literal rounds to 2^63, one past the largest integer, hence >= rather than >. The
    // lower bound, -2^63, is exactly representable.
    if (x <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    // Truncates toward zero: 2.7 gives 2 and -2.7 gives -2.
    return static_cast<std::int64_t>(x);
}

void MetsBooleenPourCle(Valeur& dictionnaire, const UniChaine& cle, bool valeur) {
    dictionnaire[cle] = Valeur(valeur);
}

void MetsEntierPourCle(Valeur& dictionnaire, const UniChaine& cle, std::int64_t valeur) {
    dictionnaire[cle] = Valeur(valeur);
}

bool ValeursEgales(const Valeur& a, const Valeur& b) {
    // Numbers are handled before the type check, which would otherwise make 1 and 1.0 differ.
    if (EstNombre(a) && EstNombre(b)) {
        // Two integers compare as integers: as doubles, 9007199254740992 and 9007199254740993
        // would come out equal.
        if (a.EstEntier() && b.EstEntier())
            return a.DonneEntier() == b.DonneEntier();
        return EnReel(a) == EnReel(b);
    }
    if (a.DonneType() != b.DonneType())
        return false;
    if (a.EstTableau()) {
        const Valeur::Tableau& ta = a.DonneTableau();
        const Valeur::Tableau& tb = b.DonneTableau();
        if (ta.size() != tb.size())
            return false;
        for (std::size_t i = 0; i < ta.size(); ++i)
            if (!ValeursEgales(ta[i], tb[i]))
                return false;
        return true;
    }
    if (a.EstDictionnaire()) {
        const Valeur::Dictionnaire& da = a.DonneDictionnaire();
        const Valeur::Dictionnaire& db = b.DonneDictionnaire();
        if (da.size() != db.size())
            return false;
        // Walks both in step, which needs equal keys to come in the same order on each side; the
        // size check above keeps ib from running past its end.
        for (auto ia = da.begin(), ib = db.begin(); ia != da.end(); ++ia, ++ib)
            if (!(ia->first == ib->first) || !ValeursEgales(ia->second, ib->second))
                return false;
        return true;
    }
    return a == b;
}

Valeur DonneDiff(const Valeur& nouveau, const Valeur& ancien) {
    const Valeur::Dictionnaire& recent = DictionnaireOuVide(nouveau);
    const Valeur::Dictionnaire& avant = DictionnaireOuVide(ancien);
    Valeur::Dictionnaire diff;
    for (const auto& [cle, r] : recent) {
        auto it = avant.find(cle);
        if (it == avant.end()) {
            diff[cle] = Operation("a", r);
            continue;
        }
        const Valeur& o = it->second;
        if (r.EstDictionnaire() && o.EstDictionnaire()) {
            // A null sub-difference means the two dictionaries are equal, so the key is not
            // recorded.
            Valeur sous = DonneDiff(r, o);
            if (!sous.EstNul())
                diff[cle] = Operation("u", std::move(sous));
        } else if (r.EstTableau() && o.EstTableau()) {
            Valeur sous = DonneDiffTableau(r, o);
            if (!sous.EstNul())
                diff[cle] = Operation("u", std::move(sous));
        } else if (!ValeursEgales(r, o)) {
            diff[cle] = Operation("u", r);
        }
    }
    // The first loop sees just the keys of the new state; this one finds those that vanished.
    for (const auto& [cle, o] : avant)
        if (!recent.contains(cle))
            diff[cle] = Operation("d", o);
    return diff.empty() ? Valeur() : Valeur(std::move(diff));
}

Valeur DonneDiffTableau(const Valeur& nouveau, const Valeur& ancien) {
    const Valeur::Tableau& recent = TableauOuVide(nouveau);
    const Valeur::Tableau& avant = TableauOuVide(ancien);
    Valeur::Tableau ajoutes, retires;
    std::size_t j = 0, i = 0;
    // One pass over both arrays, i in the old and j in the new, looking ahead in the old one. New
    // [b, c] against old [a, b]: b is found at index 1, so a is removed; c is then left over and
    // added, giving [[c], [a]]. A moved element appears on both sides: [b, a] against [a, b] gives
    // [[a], [a]].
    while (j < recent.size() && i < avant.size()) {
        const Valeur& s = recent[j];
        if (ValeursEgales(s, avant[i])) {
            ++i;
            ++j;
            continue;
        }
        std::size_t k = i + 1;
        while (k < avant.size() && !ValeursEgales(avant[k], s))
            ++k;
        if (k < avant.size()) {
            // What stood in the old order before s is gone.
            retires.insert(retires.end(), avant.begin() + static_cast<long>(i),
                           avant.begin() + static_cast<long>(k));
            i = k + 1;
        } else {
            // Absent from the rest of the old order: s is new, and i stays put for the next
            // element.
            ajoutes.push_back(s);
        }
        ++j;
    }
    // The loop ends when one array is exhausted, so at most one of these two tails has elements.
    ajoutes.insert(ajoutes.end(), recent.begin() + static_cast<long>(j), recent.end());
    retires.insert(retires.end(), avant.begin() + static_cast<long>(i), avant.end());
    if (ajoutes.empty() && retires.empty())
        return Valeur();
    return Valeur(Valeur::Tableau{Valeur(std::move(ajoutes)), Valeur(std::move(retires))});
}
