#pragma once

// sdd::ListeT: growable array of values with bounds-checked access.
//
// The storage is allocated by the first append (capacity 16 unless the owner asks for another) and
// grows by kFacteurCroissance, or by kIncrementCroissance while the capacity is 0 or less, so that
// appending is amortised constant time. Index errors raise sdd::exceptions::IndexHorsBorne and
// change nothing.

#include "fondation/AllocationTableau.h"
#include "fondrel/Exceptions.h"

#include <type_traits>
#include <utility>

namespace sdd {

template <class T, int kFacteurCroissance = 2, int kIncrementCroissance = 1, class TypeCompte = unsigned long>
class ListeT {
public:
    using TypeElement = T;

    // Walks the list from position 1; position p designates element p−1 (0 = before the first).
    class Iterateur {
    public:
        explicit Iterateur(ListeT& liste) : maListe(&liste) {}

        // Steps to the next element; false (and stays) past the end.
        bool Prochain() {
            if (maPosition <= maListe->monCompte)
                ++maPosition;
            return maPosition <= maListe->monCompte;
        }
        void Recommence() { maPosition = 0; }
        TypeCompte DonnePosition() const { return maPosition; }

        T& Courant() const {
            VerifiePosition();
            return maListe->mesElements[maPosition - 1];
        }
        // The current element's address; null before the first element and past the end.
        T* CourantOuNul() const {
            if (maPosition == 0 || maPosition > maListe->monCompte)
                return nullptr;
            return &maListe->mesElements[maPosition - 1];
        }
        // Removes the current element; the next Prochain() reaches the one that followed it.
        void RetireCourant() {
            VerifiePosition();
            maListe->RetireA(maPosition - 1);
            --maPosition;
        }

    private:
        void VerifiePosition() const {
            if (maPosition == 0 || maPosition > maListe->monCompte)
                exceptions::LanceIndexHorsBorne(static_cast<long>(maPosition) - 1, 0,
                                                static_cast<long>(maListe->monCompte));
        }

        ListeT* maListe;
        TypeCompte maPosition = 0;
    };

    explicit ListeT(long capacite = 16) : maCapacite(capacite) {}

    ListeT(const ListeT& autre) : monCompte(autre.monCompte), maCapacite(autre.maCapacite) {
        mesElements = detail::AlloueTableau<T>(maCapacite);
        try {
            for (TypeCompte i = 0; i < monCompte; ++i)
                mesElements[i] = autre.mesElements[i];
        } catch (...) {
            delete[] mesElements;
            throw;
        }
    }

    ListeT(ListeT&& autre) noexcept
        : mesElements(std::exchange(autre.mesElements, nullptr)),
          monCompte(std::exchange(autre.monCompte, 0)), maCapacite(autre.maCapacite) {}

    ListeT& operator=(const ListeT& autre) {
        if (this == &autre)
            return *this;
        T* copie = nullptr;
        if (autre.mesElements) {
            copie = detail::AlloueTableau<T>(autre.maCapacite);
            try {
                for (TypeCompte i = 0; i < autre.monCompte; ++i)
                    copie[i] = autre.mesElements[i];
            } catch (...) {
                delete[] copie;
                throw;
            }
        }
        delete[] mesElements;
        mesElements = copie;
        monCompte = autre.monCompte;
        maCapacite = autre.maCapacite;
        return *this;
    }

    ListeT& operator=(ListeT&& autre) noexcept {
        if (this != &autre) {
            delete[] mesElements;
            mesElements = std::exchange(autre.mesElements, nullptr);
            monCompte = std::exchange(autre.monCompte, 0);
            maCapacite = autre.maCapacite;
        }
        return *this;
    }

    // Frees the storage only: pointed-to elements stay the owner's business (DetruisElements).
    ~ListeT() { delete[] mesElements; }

    void Ajoute(const T& v) {
        if (!EstPlein()) {
            mesElements[monCompte++] = v;
            return;
        }
        T copie(v); // v may live in the storage that is about to move
        FaisPlace();
        mesElements[monCompte++] = std::move(copie);
    }

    void Ajoute(T&& v) {
        if (!EstPlein()) {
            mesElements[monCompte++] = std::move(v);
            return;
        }
        T valeur(std::move(v));
        FaisPlace();
        mesElements[monCompte++] = std::move(valeur);
    }

    T& Dernier() {
        if (monCompte == 0)
            exceptions::LanceIndexHorsBorne(0, 0, 0);
        return mesElements[monCompte - 1];
    }
    const T& Dernier() const { return const_cast<ListeT*>(this)->Dernier(); }

    T& operator[](TypeCompte i) {
        VerifieIndex(i);
        return mesElements[i];
    }
    const T& operator[](TypeCompte i) const {
        VerifieIndex(i);
        return mesElements[i];
    }

    void RetireA(TypeCompte i) {
        VerifieIndex(i);
        for (TypeCompte j = i + 1; j < monCompte; ++j)
            mesElements[j - 1] = std::move(mesElements[j]);
        mesElements[--monCompte] = T();
    }

    // Removes every element equal to v, keeping the others in order; returns how many went.
    TypeCompte RetireTous(const T& v) {
        const T valeur(v); // v may be one of the elements
        TypeCompte garde = 0;
        for (TypeCompte i = 0; i < monCompte; ++i) {
            if (mesElements[i] == valeur)
                continue;
            if (garde != i)
                mesElements[garde] = std::move(mesElements[i]);
            ++garde;
        }
        const TypeCompte retires = monCompte - garde;
        for (TypeCompte i = garde; i < monCompte; ++i)
            mesElements[i] = T();
        monCompte = garde;
        return retires;
    }

    // Fresh storage of `capacite` elements; the elements go.
    void Alloue(long capacite) {
        T* nouveaux = detail::AlloueTableau<T>(capacite);
        delete[] mesElements;
        mesElements = nouveaux;
        maCapacite = capacite;
        monCompte = 0;
    }

    void Agrandis() {
        long capacite;
        if (maCapacite <= 0)
            capacite = maCapacite + kIncrementCroissance;
        else if (maCapacite > PTRDIFF_MAX / kFacteurCroissance)
            exceptions::LanceEchecAllocation(SIZE_MAX);
        else
            capacite = maCapacite * kFacteurCroissance;
        Realloue(capacite, monCompte);
        maCapacite = capacite;
    }

    // Storage of exactly the count.
    void Ajuste() {
        if (mesElements)
            Realloue(static_cast<long>(monCompte), monCompte);
        maCapacite = static_cast<long>(monCompte);
    }

    // Storage for n elements and n elements: the added ones are zero, the ones past n go.
    void MetsTaille(TypeCompte n) {
        Realloue(static_cast<long long>(n), n < monCompte ? n : monCompte);
        maCapacite = static_cast<long>(n);
        monCompte = n;
    }

    // Deletes every element (a pointer list deletes the pointed objects) and empties the list.
    void DetruisElements() {
        for (TypeCompte i = 0; i < monCompte; ++i) {
            if constexpr (std::is_pointer_v<T> && !std::is_void_v<std::remove_pointer_t<T>>)
                delete mesElements[i];
            mesElements[i] = T();
        }
        monCompte = 0;
    }

    // Empties the list without deleting anything it points to; the storage stays.
    void Vide() {
        for (TypeCompte i = 0; i < monCompte; ++i)
            mesElements[i] = T();
        monCompte = 0;
    }

    TypeCompte Taille() const { return monCompte; }
    bool EstVide() const { return monCompte == 0; }
    long Capacite() const { return maCapacite; }
    bool PossedeStockage() const { return mesElements != nullptr; }

    T* begin() { return mesElements; }
    T* end() { return mesElements + monCompte; }
    const T* begin() const { return mesElements; }
    const T* end() const { return mesElements + monCompte; }

private:
    void FaisPlace() {
        if (!mesElements) // a negative capacity grows from 0 like an empty one
            mesElements = detail::AlloueTableau<T>(maCapacite > 0 ? maCapacite : 0);
        while (EstPlein())
            Agrandis();
    }

    bool EstPlein() const {
        return !mesElements || maCapacite <= 0 || monCompte >= static_cast<TypeCompte>(maCapacite);
    }

    void VerifieIndex(TypeCompte i) const {
        if (i >= monCompte)
            exceptions::LanceIndexHorsBorne(static_cast<long>(i), 0, static_cast<long>(monCompte) - 1);
    }

    // New storage of `capacite` elements holding the first `gardes` ones.
    void Realloue(long long capacite, TypeCompte gardes) {
        T* nouveaux = detail::AlloueTableau<T>(capacite);
        try {
            for (TypeCompte i = 0; i < gardes; ++i) {
                if constexpr (std::is_nothrow_move_assignable_v<T>)
                    nouveaux[i] = std::move(mesElements[i]);
                else
                    nouveaux[i] = mesElements[i];
            }
        } catch (...) {
            delete[] nouveaux;
            throw;
        }
        delete[] mesElements;
        mesElements = nouveaux;
    }

    T* mesElements = nullptr; // from array new; absent until the first append
    TypeCompte monCompte = 0;
    long maCapacite;
};

} // namespace sdd
