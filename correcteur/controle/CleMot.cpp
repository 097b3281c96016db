/*
 * Packs the keyed words of one sentence into a single array of three-word entries, the sorted keys
 * first and their occurrences behind them. Construis sorts the pairs and fills both parts in one
 * pass; lookups then run a binary search over the keys, and Paire turns a key's index into a range
 * of occurrences. Those ranges point into the array, so they must not outlive it.
 */
#include "correcteur/controle/CleMot.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <stdexcept>

namespace {

// Bytes are copied in memory order both ways, so the two overloads undo each other whatever the
// machine's byte order.
std::uint32_t Drapeaux(const std::array<std::uint8_t, 4>& d) {
    std::uint32_t x = 0;
    std::memcpy(&x, d.data(), sizeof x);
    return x;
}

std::array<std::uint8_t, 4> Drapeaux(std::uint32_t x) {
    std::array<std::uint8_t, 4> d{};
    std::memcpy(d.data(), &x, sizeof x);
    return d;
}

} // namespace

DonneesMots::DonneesMots(const DonneesMots& autre)
    : maPhrase(autre.maPhrase), monNombreCles(autre.monNombreCles) {
    if (monNombreCles == 0)
        return;
    // The last key's end is the number of occurrences: 2 keys ending at 2 and 3 need 2 + 3 = 5
    // entries.
    const std::size_t n = monNombreCles + autre.NombreOccurrences();
    mesEntrees = std::make_unique_for_overwrite<Entree[]>(n);
    std::copy_n(autre.mesEntrees.get(), n, mesEntrees.get());
}

DonneesMots& DonneesMots::operator=(const DonneesMots& autre) {
    // The copy is complete before the old block is released, so a failed allocation leaves this
    // object as it was.
    if (this != &autre)
        *this = DonneesMots(autre);
    return *this;
}

DonneesMots::DonneesMots(DonneesMots&& autre) noexcept
    : maPhrase(std::exchange(autre.maPhrase, nullptr)), mesEntrees(std::move(autre.mesEntrees)),
      monNombreCles(std::exchange(autre.monNombreCles, 0)) {}

DonneesMots& DonneesMots::operator=(DonneesMots&& autre) noexcept {
    if (this != &autre) {
        maPhrase = std::exchange(autre.maPhrase, nullptr);
        mesEntrees = std::move(autre.mesEntrees);
        // The count must fall to zero along with the block, since NombreOccurrences reads the last
        // key whenever it is not zero.
        monNombreCles = std::exchange(autre.monNombreCles, 0);
    }
    return *this;
}

void DonneesMots::clear() {
    maPhrase = nullptr;
    mesEntrees.reset();
    monNombreCles = 0;
}

OccurrenceMot DonneesMots::Occurrence(Affichage* phrase, const Entree& e) {
    return OccurrenceMot(phrase, static_cast<int>(e.a), Drapeaux(e.b), static_cast<std::int32_t>(e.c));
}

DonneesMots::Entree DonneesMots::EntreeOccurrence(const OccurrenceMot& o) {
    return {static_cast<std::uint32_t>(o.DonneJeton()), Drapeaux(o.DonneDrapeaux()),
            static_cast<std::uint32_t>(o.DonneValeur())};
}

DonneesMots DonneesMots::Construis(std::vector<std::pair<CleMot, OccurrenceMot>> occurrences) {
    DonneesMots d;
    if (occurrences.empty())
        return d;
    // By key; each key's occurrences stay in the order given.
    std::stable_sort(occurrences.begin(), occurrences.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::uint32_t cles = 1;
    for (std::size_t i = 1; i < occurrences.size(); ++i)
        if (occurrences[i].first != occurrences[i - 1].first)
            ++cles;
    d.maPhrase = occurrences.front().second.DonnePhrase();
    d.monNombreCles = cles;
    d.mesEntrees = std::make_unique<Entree[]>(cles + occurrences.size());
    Entree* cle = d.mesEntrees.get();
    Entree* occurrence = cle + cles;
    // A key's entry is rewritten for each of its occurrences, and the last write leaves its end.
    // Keys A, B, A sort to A, A, B: A's end goes 1 then 2, B's is 3.
    for (std::size_t i = 0; i < occurrences.size(); ++i) {
        const auto& [k, o] = occurrences[i];
        assert(o.DonnePhrase() == d.maPhrase);
        if (i > 0 && k != occurrences[i - 1].first)
            ++cle;
        *cle = {k.DonneIdentite(), static_cast<std::uint32_t>(k.DonneValeur()),
                static_cast<std::uint32_t>(i + 1)};
        *occurrence++ = EntreeOccurrence(o);
    }
    return d;
}

std::uint32_t DonneesMots::Place(const CleMot& cle) const {
    const Entree* debut = mesEntrees.get();
    return static_cast<std::uint32_t>(
        std::lower_bound(debut, debut + monNombreCles, cle,
                         [](const Entree& e, const CleMot& k) { return Cle(e) < k; }) -
        debut);
}

DonneesMots::const_iterator DonneesMots::find(const CleMot& cle) const {
    const std::uint32_t place = Place(cle);
    // Place gives monNombreCles when every key is smaller, so the bound is tested before the entry
    // is read.
    return place < monNombreCles && Cle(mesEntrees[place]) == cle ? const_iterator(this, place) : end();
}

DonneesMots::Occurrences DonneesMots::at(const CleMot& cle) const {
    const const_iterator it = find(cle);
    if (it == end())
        throw std::out_of_range("DonneesMots::at");
    return (*it).second;
}

DonneesMots::value_type DonneesMots::Paire(std::uint32_t cle) const {
    const Entree* occurrences = mesEntrees.get() + monNombreCles;
    // With ends 2 and 3, key 1 starts at occurrence 2 and holds just that one.
    const std::uint32_t debut = cle == 0 ? 0 : mesEntrees[cle - 1].c;
    return {Cle(mesEntrees[cle]),
            Occurrences(maPhrase, occurrences + debut, occurrences + mesEntrees[cle].c)};
}
