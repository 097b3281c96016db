#pragma once

// PetitVecteur: a vector of pointers (or other trivially copyable values) for short lists that a
// program keeps by the ten thousand, most of them of none or one element (a token's rows and engine
// detections, a detection's filters). One element lives inside the object; more go to one heap block
// grown by doubling. 16 bytes, against 24 for a std::vector plus a heap block for its first element.
// Offers the part of std::vector's interface those lists use; iterators are plain pointers,
// invalidated as a std::vector's are.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

template <typename T>
class PetitVecteur {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(void*), "for pointers and small values");

public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = T*;
    using const_iterator = const T*;
    using reference = T&;
    using const_reference = const T&;

    PetitVecteur() noexcept : mesElements{} {}
    PetitVecteur(const PetitVecteur& autre) : PetitVecteur() { Assigne(autre.begin(), autre.size()); }
    PetitVecteur(PetitVecteur&& autre) noexcept
        : mesElements(autre.mesElements), maTaille(std::exchange(autre.maTaille, 0)),
          maCapacite(std::exchange(autre.maCapacite, 1)) {}
    // A copy of the vector's elements (its capacity is not kept).
    explicit PetitVecteur(const std::vector<T>& elements) : PetitVecteur() { Assigne(elements.data(), elements.size()); }
    PetitVecteur& operator=(const PetitVecteur& autre) {
        if (this != &autre)
            Assigne(autre.begin(), autre.size());
        return *this;
    }
    PetitVecteur& operator=(PetitVecteur&& autre) noexcept {
        if (this != &autre) {
            Libere();
            mesElements = autre.mesElements;
            maTaille = std::exchange(autre.maTaille, 0);
            maCapacite = std::exchange(autre.maCapacite, 1);
        }
        return *this;
    }
    PetitVecteur& operator=(const std::vector<T>& elements) {
        Assigne(elements.data(), elements.size());
        return *this;
    }
    PetitVecteur(std::initializer_list<T> elements) : PetitVecteur() { Assigne(elements.begin(), elements.size()); }
    PetitVecteur& operator=(std::initializer_list<T> elements) {
        Assigne(elements.begin(), elements.size());
        return *this;
    }
    ~PetitVecteur() { Libere(); }

    bool empty() const noexcept { return maTaille == 0; }
    size_type size() const noexcept { return maTaille; }
    size_type capacity() const noexcept { return maCapacite; }
    iterator begin() noexcept { return Donnees(); }
    iterator end() noexcept { return Donnees() + maTaille; }
    const_iterator begin() const noexcept { return Donnees(); }
    const_iterator end() const noexcept { return Donnees() + maTaille; }
    T* data() noexcept { return Donnees(); }
    const T* data() const noexcept { return Donnees(); }
    T& operator[](size_type i) noexcept { return Donnees()[i]; }
    const T& operator[](size_type i) const noexcept { return Donnees()[i]; }
    T& front() noexcept { return Donnees()[0]; }
    const T& front() const noexcept { return Donnees()[0]; }
    T& back() noexcept { return Donnees()[maTaille - 1]; }
    const T& back() const noexcept { return Donnees()[maTaille - 1]; }

    void push_back(const T& valeur) { insert(end(), valeur); }

    iterator insert(const_iterator position, const T& valeur) {
        const std::size_t index = static_cast<std::size_t>(position - begin());
        const T copie = valeur; // `valeur` may be one of the elements
        if (maTaille == maCapacite)
            Agrandis(maCapacite * 2);
        T* donnees = Donnees();
        std::memmove(donnees + index + 1, donnees + index, (maTaille - index) * sizeof(T));
        donnees[index] = copie;
        ++maTaille;
        return donnees + index;
    }

    iterator erase(const_iterator position) {
        const std::size_t index = static_cast<std::size_t>(position - begin());
        T* donnees = Donnees();
        std::memmove(donnees + index, donnees + index + 1, (maTaille - index - 1) * sizeof(T));
        --maTaille;
        return donnees + index;
    }

    // Keeps the capacity, as std::vector does.
    void clear() noexcept { maTaille = 0; }

    // Back to the smallest storage that holds the elements.
    void shrink_to_fit() {
        if (maCapacite == 1 || maTaille == maCapacite)
            return;
        if (maTaille <= 1) {
            T* bloc = mesElements.tas;
            if (maTaille == 1)
                mesElements.enLigne = bloc[0];
            delete[] bloc;
            maCapacite = 1;
        } else {
            Agrandis(maTaille);
        }
    }

    friend bool operator==(const PetitVecteur& a, const PetitVecteur& b) noexcept {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const PetitVecteur& a, const std::vector<T>& b) noexcept {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    T* Donnees() noexcept { return maCapacite > 1 ? mesElements.tas : &mesElements.enLigne; }
    const T* Donnees() const noexcept { return maCapacite > 1 ? mesElements.tas : &mesElements.enLigne; }

    // Into a block of `capacite` elements (more than 1, not fewer than the size).
    void Agrandis(std::uint32_t capacite) {
        T* bloc = new T[capacite];
        std::memcpy(bloc, Donnees(), maTaille * sizeof(T));
        if (maCapacite > 1)
            delete[] mesElements.tas;
        mesElements.tas = bloc;
        maCapacite = capacite;
    }

    void Assigne(const T* elements, std::size_t n) {
        if (n > maCapacite) {
            Libere();
            mesElements.tas = new T[n];
            maCapacite = static_cast<std::uint32_t>(n);
        }
        if (n != 0)
            std::memmove(Donnees(), elements, n * sizeof(T));
        maTaille = static_cast<std::uint32_t>(n);
    }

    void Libere() noexcept {
        if (maCapacite > 1)
            delete[] mesElements.tas;
        mesElements.tas = nullptr;
        maTaille = 0;
        maCapacite = 1;
    }

    union Elements {
        T enLigne;
        T* tas;
    } mesElements;
    std::uint32_t maTaille = 0;
    std::uint32_t maCapacite = 1;
};
