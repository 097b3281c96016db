/*
 * Owns a chain of heap nodes: AjouteFin links a copy of a value after the tail in constant time,
 * the iterators walk from the head, and Vide frees the chain. Copies are rebuilt node by node
 * through AjouteFin, while moves take over the pointers and leave the source empty. Head and tail
 * are null exactly when the count is 0; Vide restores that state, which the assignments rely on
 * before they refill the list.
 */
#pragma once

// sdd::ListeC: singly linked list of values (head, tail, count), appended at the tail.

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

namespace sdd {

template <class T> class ListeC {
public:
    struct Noeud {
        T maValeur;
        Noeud* monSuivant = nullptr;
    };

    // One template serves both iterators; kConst only changes what dereferencing yields. An
    // iterator is a bare node pointer, so it stays valid when values are appended and dangles
    // after Vide.
    template <bool kConst> class IterateurT {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<kConst, const T*, T*>;
        using reference = std::conditional_t<kConst, const T&, T&>;

        IterateurT() = default;
        explicit IterateurT(Noeud* noeud) : monNoeud(noeud) {}
        reference operator*() const { return monNoeud->maValeur; }
        pointer operator->() const { return &monNoeud->maValeur; }
        IterateurT& operator++() {
            monNoeud = monNoeud->monSuivant;
            return *this;
        }
        IterateurT operator++(int) {
            IterateurT avant = *this;
            ++*this;
            return avant;
        }
        friend bool operator==(const IterateurT& a, const IterateurT& b) { return a.monNoeud == b.monNoeud; }

    private:
        Noeud* monNoeud = nullptr;
    };
    using iterator = IterateurT<false>;
    using const_iterator = IterateurT<true>;

    ListeC() = default;
    ListeC(const ListeC& autre) {
        // The destructor does not run for an object whose constructor throws, so the nodes already
        // copied have to be freed here.
        try {
            for (const T& v : autre)
                AjouteFin(v);
        } catch (...) {
            Vide();
            throw;
        }
    }
    ListeC(ListeC&& autre) noexcept
        : maTete(std::exchange(autre.maTete, nullptr)), maQueue(std::exchange(autre.maQueue, nullptr)),
          monCompte(std::exchange(autre.monCompte, 0)) {}

    ListeC& operator=(const ListeC& autre) {
        // Without this test, Vide would free the very nodes about to be copied.
        if (this == &autre)
            return *this;
        Vide();
        for (const T& v : autre)
            AjouteFin(v);
        return *this;
    }
    ListeC& operator=(ListeC&& autre) noexcept {
        if (this != &autre) {
            Vide();
            maTete = std::exchange(autre.maTete, nullptr);
            maQueue = std::exchange(autre.maQueue, nullptr);
            monCompte = std::exchange(autre.monCompte, 0);
        }
        return *this;
    }
    ~ListeC() { Vide(); }

    void AjouteFin(const T& v) {
        // The node is complete before any link changes, so a throw from the allocation or from T's
        // copy leaves the list as it was.
        Noeud* noeud = new Noeud{v, nullptr};
        if (maQueue)
            maQueue->monSuivant = noeud;
        else
            maTete = noeud;
        maQueue = noeud;
        ++monCompte;
    }

    void Vide() {
        while (maTete) {
            // The successor is read before the node that holds it is deleted.
            Noeud* suivant = maTete->monSuivant;
            delete maTete;
            maTete = suivant;
        }
        // A tail left pointing at a freed node would make the next AjouteFin write into it.
        maQueue = nullptr;
        monCompte = 0;
    }

    bool Possede(const T& v) const {
        for (const T& element : *this)
            if (element == v)
                return true;
        return false;
    }

    unsigned long Taille() const { return monCompte; }
    bool EstVide() const { return monCompte == 0; }
    const Noeud* DonneTete() const { return maTete; }
    const Noeud* DonneQueue() const { return maQueue; }

    iterator begin() { return iterator(maTete); }
    // The end is a null node, so begin() equals end() on an empty list.
    iterator end() { return iterator(); }
    const_iterator begin() const { return const_iterator(maTete); }
    const_iterator end() const { return const_iterator(); }

    friend bool operator==(const ListeC& a, const ListeC& b) {
        if (a.monCompte != b.monCompte)
            return false;
        // The counts are equal here, so n is not null for any element of b.
        const Noeud* n = a.maTete;
        for (const T& v : b) {
            if (!(n->maValeur == v))
                return false;
            n = n->monSuivant;
        }
        return true;
    }

private:
    Noeud* maTete = nullptr;
    Noeud* maQueue = nullptr;
    unsigned long monCompte = 0;
};

} // namespace sdd
