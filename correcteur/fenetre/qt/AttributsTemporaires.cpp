/*
 * Lays sets of drawing attributes over ranges of text positions and keeps them in step as the text
 * changes. Ajoute, Mets and Retire share one path, Applique: cut the runs at both ends of the
 * range, change the runs between, then merge neighbours that have become equal. TexteAChange
 * instead works on the run starts directly, shifting those after the edit. Both paths end in
 * CarteAttributs::Fusionne, which keeps the map short, while DonneA and DonnePlageLaPlusLongue
 * start from the first run after a position and step back from it.
 */
#include "correcteur/fenetre/qt/AttributsTemporaires.h"

#include <climits>
#include <iterator>

namespace {

// DonneA returns this by reference where no run covers the position, so it has to outlive the
// call.
const AttributsTemporaires kAucun;

} // namespace

void AttributsTemporaires::Fusionne(const AttributsTemporaires& a) {
    if (a.A(kObjetSouligne))
        souligne = a.souligne;
    if (a.A(kStyleSoulignement))
        styleSoulignement = a.styleSoulignement;
    if (a.A(kStyleSouligne))
        styleSouligne = a.styleSouligne;
    if (a.A(kCouleurSoulignement))
        couleurSoulignement = a.couleurSoulignement;
    if (a.A(kRuptureStyle))
        ruptureStyle = a.ruptureStyle;
    if (a.A(kRuptureCouleur))
        ruptureCouleur = a.ruptureCouleur;
    if (a.A(kFond))
        fond = a.fond;
    if (a.A(kObjetFiltre))
        filtre = a.filtre;
    if (a.A(kObjetPos))
        pos = a.pos;
    if (a.A(kCouleurSurligneSpecifiee))
        couleurSurligneSpecifiee = a.couleurSurligneSpecifiee;
    presents |= a.presents;
}

void AttributsTemporaires::Retire(unsigned cles) {
    // Values of absent keys go back to their defaults, so that equal sets compare equal.
    AttributsTemporaires defaut;
    // Limited to keys present here: with presents 0x42 and cles 0x40, Fusionne puts the default
    // fond back and the final mask leaves 0x2.
    defaut.presents = cles & presents;
    Fusionne(defaut);
    presents &= ~cles;
}

bool AttributsTemporaires::Egaux(const AttributsTemporaires& a, unsigned cles) const {
    // Past this test both sets hold the same keys among `cles`, so a value is compared only when
    // both really have it.
    if ((presents & cles) != (a.presents & cles))
        return false;
    const unsigned k = presents & cles;
    return (!(k & kObjetSouligne) || souligne == a.souligne) &&
           (!(k & kStyleSoulignement) || styleSoulignement == a.styleSoulignement) &&
           (!(k & kStyleSouligne) || styleSouligne == a.styleSouligne) &&
           (!(k & kCouleurSoulignement) || couleurSoulignement == a.couleurSoulignement) &&
           (!(k & kRuptureStyle) || ruptureStyle == a.ruptureStyle) &&
           (!(k & kRuptureCouleur) || ruptureCouleur == a.ruptureCouleur) &&
           (!(k & kFond) || fond == a.fond) && (!(k & kObjetFiltre) || filtre == a.filtre) &&
           (!(k & kObjetPos) || pos == a.pos) &&
           (!(k & kCouleurSurligneSpecifiee) || couleurSurligneSpecifiee == a.couleurSurligneSpecifiee);
}

CarteAttributs::Runs::iterator CarteAttributs::Coupe(int position) {
    auto apres = mesRuns.upper_bound(position);
    // No run starts at or before the position, so the new one starts empty.
    if (apres == mesRuns.begin())
        return mesRuns.emplace_hint(apres, position, AttributsTemporaires());
    auto run = std::prev(apres);
    if (run->first == position)
        return run;
    // The new run copies the set of the run it splits, so a cut by itself changes no attribute.
    return mesRuns.emplace_hint(apres, position, run->second);
}

void CarteAttributs::Fusionne(int debut, int fin) {
    auto it = mesRuns.lower_bound(debut);
    // Starts one run earlier, since the run at `debut` may now equal the one before it.
    if (it != mesRuns.begin())
        --it;
    // A first run without attributes marks nothing.
    if (it == mesRuns.begin())
        while (it != mesRuns.end() && it->second.EstVide())
            it = mesRuns.erase(it);
    if (it == mesRuns.end())
        return;
    auto precedent = it++;
    // Erasing a map entry leaves `precedent` valid, so a row of equal runs folds into the first of
    // them.
    while (it != mesRuns.end() && it->first <= fin) {
        if (it->second == precedent->second) {
            it = mesRuns.erase(it);
        } else {
            precedent = it++;
        }
    }
}

template <typename Action>
void CarteAttributs::Applique(int debut, int fin, Action action) {
    if (fin <= debut)
        return;
    auto it = Coupe(debut);
    // Both cuts come before the action, so the run at `fin` keeps the old set. With one run 0:X
    // and the range [3, 7), the map becomes 0:X, 3:X, 7:X, and only the run at 3 is changed.
    const auto arret = Coupe(fin);
    for (; it != arret; ++it)
        action(it->second);
    Fusionne(debut, fin);
}

void CarteAttributs::Ajoute(int debut, int fin, const AttributsTemporaires& attributs) {
    Applique(debut, fin, [&](AttributsTemporaires& a) { a.Fusionne(attributs); });
}

void CarteAttributs::Mets(int debut, int fin, const AttributsTemporaires& attributs) {
    Applique(debut, fin, [&](AttributsTemporaires& a) { a = attributs; });
}

void CarteAttributs::Retire(int debut, int fin, unsigned cles) {
    if (mesRuns.empty())
        return;
    Applique(debut, fin, [&](AttributsTemporaires& a) { a.Retire(cles); });
}

// The reference may point into the map, so it must not be kept across a change of the runs.
const AttributsTemporaires& CarteAttributs::DonneA(int position, Plage* effective) const {
    auto apres = mesRuns.upper_bound(position);
    const int fin = apres == mesRuns.end() ? INT_MAX : apres->first;
    if (apres == mesRuns.begin()) {
        if (effective)
            *effective = {0, fin};
        return kAucun;
    }
    auto run = std::prev(apres);
    if (effective)
        *effective = {run->first, fin};
    return run->second;
}

CarteAttributs::Plage CarteAttributs::DonnePlageLaPlusLongue(int position, unsigned cles, Plage limite) const {
    const AttributsTemporaires& ici = DonneA(position);
    const auto apres = mesRuns.upper_bound(position);
    int debut = 0;
    int fin = apres == mesRuns.end() ? INT_MAX : apres->first;
    if (apres != mesRuns.begin()) {
        auto run = std::prev(apres);
        debut = run->first;
        // Walks back over runs that agree on `cles`. With runs 2:{A}, 5:{A,B}, 9:{} and the same
        // A, asking for A at 6 within [0, 20) gives [2, 9).
        while (debut > limite.debut) {
            if (run == mesRuns.begin()) {
                // Before the first run nothing is set.
                if (!(ici.presents & cles))
                    debut = 0;
                break;
            }
            const auto avant = std::prev(run);
            if (!avant->second.Egaux(ici, cles))
                break;
            run = avant;
            debut = run->first;
        }
    }
    for (auto it = apres; it != mesRuns.end() && fin < limite.fin; ++it) {
        if (!it->second.Egaux(ici, cles))
            break;
        const auto suivant = std::next(it);
        fin = suivant == mesRuns.end() ? INT_MAX : suivant->first;
    }
    return {std::max(debut, limite.debut), std::min(fin, limite.fin)};
}

void CarteAttributs::TexteAChange(int position, int retires, int ajoutes) {
    if (mesRuns.empty() || (retires == 0 && ajoutes == 0))
        return;
    // Typed strictly inside a run, the new text joins it; at a run's edge it joins none.
    Plage effective;
    // Copied, as is `suite`, because the runs they come from may be dropped below.
    const AttributsTemporaires insere = [&] {
        const AttributsTemporaires& a = DonneA(position, &effective);
        return effective.debut < position ? a : AttributsTemporaires();
    }();
    // What follows the removed text keeps its attributes.
    const AttributsTemporaires suite = DonneA(position + retires);
    const int decalage = ajoutes - retires;
    auto it = mesRuns.lower_bound(position);
    Runs deplaces;
    // Runs up to the end of the removed text are dropped, `suite` standing in for the last of
    // them. Later ones wait in a separate map, so that a shifted run is not met again by this
    // loop.
    while (it != mesRuns.end()) {
        auto noeud = mesRuns.extract(it++);
        if (noeud.key() <= position + retires)
            continue;
        noeud.key() += decalage;
        deplaces.insert(deplaces.end(), std::move(noeud));
    }
    if (ajoutes > 0)
        mesRuns.insert_or_assign(position, insere);
    // Replacing 1 character by 3 at 4 in runs 2:X, 8:{} moves 8 to 10 and adds 4:X and 7:X, which
    // Fusionne folds back into 2:X, 10:{}.
    mesRuns.insert_or_assign(position + ajoutes, suite);
    mesRuns.merge(deplaces);
    Fusionne(position, position + ajoutes + 1);
}
