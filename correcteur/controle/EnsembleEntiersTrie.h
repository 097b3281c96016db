#pragma once

// EnsembleEntiersTrie: a set of 32-bit integers kept sorted ascending, for the few row ids a detection
// identity holds (most hold none or one). A sorted PetitVecteur: one id lives inside the object, more
// go to one heap block, so the object takes 16 bytes where a std::set takes 48 plus a node per id.
// Iterates in ascending order, without duplicates, like std::set; insertion and removal move the
// following ids, which is fine for the handful an identity holds.

#include "fondrel/PetitVecteur.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

class EnsembleEntiersTrie {
public:
    using value_type = std::int32_t;
    using size_type = std::size_t;
    using const_iterator = const std::int32_t*;
    using iterator = const_iterator;

    EnsembleEntiersTrie() noexcept = default;
    EnsembleEntiersTrie(std::initializer_list<std::int32_t> entiers) { *this = entiers; }
    EnsembleEntiersTrie& operator=(std::initializer_list<std::int32_t> entiers) {
        clear();
        for (std::int32_t e : entiers)
            insert(e);
        return *this;
    }

    bool empty() const noexcept { return mesEntiers.empty(); }
    size_type size() const noexcept { return mesEntiers.size(); }
    const_iterator begin() const noexcept { return mesEntiers.begin(); }
    const_iterator end() const noexcept { return mesEntiers.end(); }

    const_iterator find(std::int32_t entier) const noexcept {
        const const_iterator it = std::lower_bound(begin(), end(), entier);
        return it != end() && *it == entier ? it : end();
    }
    size_type count(std::int32_t entier) const noexcept { return find(entier) != end() ? 1 : 0; }
    bool contains(std::int32_t entier) const noexcept { return find(entier) != end(); }

    // The id's place, and whether it was added (false: it was there).
    std::pair<const_iterator, bool> insert(std::int32_t entier) {
        const const_iterator place = std::lower_bound(begin(), end(), entier);
        if (place != end() && *place == entier)
            return {place, false};
        return {mesEntiers.insert(place, entier), true};
    }

    // 1 when the id was there, 0 otherwise.
    size_type erase(std::int32_t entier) {
        const const_iterator it = find(entier);
        if (it == end())
            return 0;
        mesEntiers.erase(it);
        if (mesEntiers.size() <= 1)
            mesEntiers.shrink_to_fit(); // back inside the object
        return 1;
    }

    // Gives the heap block back, as a std::set gives its nodes.
    void clear() noexcept { mesEntiers = PetitVecteur<std::int32_t>(); }

    friend bool operator==(const EnsembleEntiersTrie& a, const EnsembleEntiersTrie& b) noexcept {
        return a.mesEntiers == b.mesEntiers;
    }
    // Lexicographic, as for std::set.
    friend bool operator<(const EnsembleEntiersTrie& a, const EnsembleEntiersTrie& b) noexcept {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    PetitVecteur<std::int32_t> mesEntiers;
};
static_assert(sizeof(EnsembleEntiersTrie) == 16);
