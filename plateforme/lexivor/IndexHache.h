#pragma once

// A hash index over a sorted list of words kept elsewhere: the first of the run of a word is found
// in one or two probes, where a binary search over a dictionary takes some seventeen comparisons,
// each a miss in memory. A miss (most roots an analysis tries are not words) is mostly told by the
// hash alone, without reading any word.
//
// Each place holds the high half of the word's hash and the position of the first of its run plus
// one (0: empty); the low half chooses the first place tried. The table is filled to 60 % at most,
// whatever the number of words (no rounding to a power of two, which left the dictionaries' tables a
// third full): a miss still ends within a cache line or two. The list is given by its size and a
// function from a position to its word (equal words side by side). Immutable once built: concurrent
// readers need no lock.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace lexivor {

class IndexHache {
public:
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

    // Moved, never copied: the places may be its own.
    IndexHache() = default;
    IndexHache(const IndexHache&) = delete;
    IndexHache& operator=(const IndexHache&) = delete;
    IndexHache(IndexHache&&) = default;
    IndexHache& operator=(IndexHache&&) = default;

    template <class MotDe> void Construis(std::size_t nombre, MotDe&& motDe) {
        mesPlacesPropres.assign(std::max<std::size_t>(16, nombre + nombre * 2 / 3 + 1), 0);
        mesPlaces = mesPlacesPropres;
        for (std::size_t k = 0; k < nombre; ++k) {
            const std::string_view mot = motDe(k);
            if (k > 0 && motDe(k - 1) == mot)
                continue;
            const std::uint64_t hache = Hache(mot);
            std::size_t i = Premiere(hache);
            while (mesPlacesPropres[i] != 0)
                i = Suivante(i);
            mesPlacesPropres[i] = (hache & kHaut) | static_cast<std::uint64_t>(k + 1);
        }
    }

    // The position of the first of the word's run; kAbsent when the word is not in the list.
    template <class MotDe> std::size_t Trouve(std::string_view mot, MotDe&& motDe) const {
        if (mesPlaces.empty())
            return kAbsent;
        const std::uint64_t hache = Hache(mot);
        for (std::size_t i = Premiere(hache);; i = Suivante(i)) {
            const std::uint64_t place = mesPlaces[i];
            if (place == 0)
                return kAbsent;
            if ((place & kHaut) != (hache & kHaut))
                continue;
            const std::size_t k = static_cast<std::size_t>(place & ~kHaut) - 1;
            if (motDe(k) == mot)
                return k;
        }
    }

    // The table as built, for a file that keeps it; Adopte reads it back (from that file, mapped:
    // the places must outlive the index). False, and nothing adopted, when the places could send a
    // look-up astray: a position beyond `nombre`, or no empty place to end a miss.
    std::span<const std::uint64_t> DonnePlaces() const { return mesPlaces; }
    bool Adopte(std::span<const std::uint64_t> places, std::size_t nombre) {
        std::size_t vides = 0;
        for (const std::uint64_t place : places) {
            if (place == 0)
                ++vides;
            else if ((place & ~kHaut) > nombre)
                return false;
        }
        if (vides == 0)
            return false;
        mesPlacesPropres.clear();
        mesPlaces = places;
        return true;
    }

    std::size_t DonneMemoire() const { return mesPlacesPropres.capacity() * sizeof(std::uint64_t); }

private:
    static constexpr std::uint64_t kHaut = 0xFFFFFFFF00000000ull;
    static std::uint64_t Hache(std::string_view mot) { return std::hash<std::string_view>{}(mot); }
    // The low half of the hash scaled to the table (a multiplication, not a division).
    std::size_t Premiere(std::uint64_t hache) const {
        return static_cast<std::size_t>(((hache & 0xFFFFFFFFull) * mesPlaces.size()) >> 32);
    }
    std::size_t Suivante(std::size_t i) const { return i + 1 == mesPlaces.size() ? 0 : i + 1; }

    std::vector<std::uint64_t> mesPlacesPropres; // when built here
    std::span<const std::uint64_t> mesPlaces;     // those or a file's
};

} // namespace lexivor
