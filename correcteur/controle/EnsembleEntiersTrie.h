#pragma once

// EnsembleEntiersTrie: a set of 32-bit integers kept sorted ascending, for the few row ids a detection
// identity holds (most hold none or one). Up to two live inside the object; more go to one heap block
// whose capacity follows from the size (the next power of two, at least 4), so the object takes 16
// bytes where a std::set takes 48 plus a node per id. Iterates in ascending order, without
// duplicates, like std::set; insertion and removal move the following ids, which is fine for the
// handful an identity holds.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>

class EnsembleEntiersTrie {
public:
    using value_type = std::int32_t;
    using size_type = std::size_t;
    using const_iterator = const std::int32_t*;
    using iterator = const_iterator;

    EnsembleEntiersTrie() noexcept : mesEntiers{} {}
    EnsembleEntiersTrie(std::initializer_list<std::int32_t> entiers) : EnsembleEntiersTrie() {
        for (std::int32_t e : entiers)
            insert(e);
    }
    EnsembleEntiersTrie(const EnsembleEntiersTrie& autre) : EnsembleEntiersTrie() { CopieDe(autre); }
    EnsembleEntiersTrie(EnsembleEntiersTrie&& autre) noexcept
        : mesEntiers(autre.mesEntiers), maTaille(std::exchange(autre.maTaille, 0)) {}
    EnsembleEntiersTrie& operator=(const EnsembleEntiersTrie& autre) {
        if (this != &autre) {
            clear();
            CopieDe(autre);
        }
        return *this;
    }
    EnsembleEntiersTrie& operator=(EnsembleEntiersTrie&& autre) noexcept {
        if (this != &autre) {
            clear();
            mesEntiers = autre.mesEntiers;
            maTaille = std::exchange(autre.maTaille, 0);
        }
        return *this;
    }
    EnsembleEntiersTrie& operator=(std::initializer_list<std::int32_t> entiers) {
        clear();
        for (std::int32_t e : entiers)
            insert(e);
        return *this;
    }
    ~EnsembleEntiersTrie() { clear(); }

    bool empty() const noexcept { return maTaille == 0; }
    size_type size() const noexcept { return maTaille; }
    const_iterator begin() const noexcept { return Donnees(); }
    const_iterator end() const noexcept { return Donnees() + maTaille; }

    const_iterator find(std::int32_t entier) const noexcept {
        const const_iterator it = std::lower_bound(begin(), end(), entier);
        return it != end() && *it == entier ? it : end();
    }
    size_type count(std::int32_t entier) const noexcept { return find(entier) != end() ? 1 : 0; }
    bool contains(std::int32_t entier) const noexcept { return find(entier) != end(); }

    // The id's place, and whether it was added (false: it was there).
    std::pair<const_iterator, bool> insert(std::int32_t entier) {
        const std::size_t position = static_cast<std::size_t>(std::lower_bound(begin(), end(), entier) - begin());
        if (position < maTaille && Donnees()[position] == entier)
            return {begin() + position, false};
        const std::int32_t* anciens = Donnees();
        if (maTaille == kEnLigne || (maTaille > kEnLigne && maTaille == Capacite(maTaille))) {
            // Full: into a block twice as large (the ids inline go to the heap), the new one in place.
            auto* bloc = new std::int32_t[Capacite(maTaille + 1)];
            std::memcpy(bloc, anciens, position * sizeof(std::int32_t));
            bloc[position] = entier;
            std::memcpy(bloc + position + 1, anciens + position, (maTaille - position) * sizeof(std::int32_t));
            if (maTaille > kEnLigne)
                delete[] mesEntiers.tas;
            mesEntiers.tas = bloc;
        } else {
            std::int32_t* donnees = Donnees();
            std::memmove(donnees + position + 1, donnees + position, (maTaille - position) * sizeof(std::int32_t));
            donnees[position] = entier;
        }
        ++maTaille;
        return {begin() + position, true};
    }

    // 1 when the id was there, 0 otherwise.
    size_type erase(std::int32_t entier) {
        const const_iterator it = find(entier);
        if (it == end())
            return 0;
        const std::size_t position = static_cast<std::size_t>(it - begin());
        std::int32_t* donnees = Donnees();
        std::memmove(donnees + position, donnees + position + 1, (maTaille - position - 1) * sizeof(std::int32_t));
        --maTaille;
        if (maTaille == kEnLigne) {
            // Back inside the object.
            std::int32_t* bloc = mesEntiers.tas;
            std::memcpy(mesEntiers.enLigne, bloc, kEnLigne * sizeof(std::int32_t));
            delete[] bloc;
        }
        return 1;
    }

    void clear() noexcept {
        if (maTaille > kEnLigne)
            delete[] mesEntiers.tas;
        mesEntiers.tas = nullptr;
        maTaille = 0;
    }

    friend bool operator==(const EnsembleEntiersTrie& a, const EnsembleEntiersTrie& b) noexcept {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    // Lexicographic, as for std::set.
    friend bool operator<(const EnsembleEntiersTrie& a, const EnsembleEntiersTrie& b) noexcept {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static constexpr std::uint32_t kEnLigne = 2;

    // The heap block's capacity for `taille` ids (more than kEnLigne).
    static std::uint32_t Capacite(std::uint32_t taille) noexcept {
        return std::max<std::uint32_t>(4, std::bit_ceil(taille));
    }

    std::int32_t* Donnees() noexcept { return maTaille > kEnLigne ? mesEntiers.tas : mesEntiers.enLigne; }
    const std::int32_t* Donnees() const noexcept { return maTaille > kEnLigne ? mesEntiers.tas : mesEntiers.enLigne; }

    void CopieDe(const EnsembleEntiersTrie& autre) {
        if (autre.maTaille > kEnLigne) {
            mesEntiers.tas = new std::int32_t[Capacite(autre.maTaille)];
            std::memcpy(mesEntiers.tas, autre.mesEntiers.tas, autre.maTaille * sizeof(std::int32_t));
        } else {
            mesEntiers = autre.mesEntiers;
        }
        maTaille = autre.maTaille;
    }

    union Entiers {
        std::int32_t enLigne[kEnLigne];
        std::int32_t* tas;
    } mesEntiers;
    std::uint32_t maTaille = 0;
};
