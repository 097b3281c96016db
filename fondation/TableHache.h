#pragma once

// sdd::TableHache: open-addressing hash table.
//
// Capacities are primes (by EstPremier); probing is double hashing, the step taken from sixteen
// small primes, so a probe visits every slot before coming back. Removed slots stay as tombstones
// (probes pass over them, insertion reuses them) until the table is rebuilt. The slot array is
// allocated on first use; before that the capacity is the requested one.
//
// Keys that are pointers to sdd::ClefPolymorphe objects are owned: the table stores a clone of the
// key it is given and deletes its clones when a slot is replaced, emptied or freed.

#include "fondation/AllocationTableau.h"
#include "fondrel/FonctionsComparaison.h"
#include "lexivor/Prisme.h"

#include <cstdint>
#include <type_traits>
#include <utility>

namespace sdd {

// An even number (2 included) is not prime; 1 counts as prime.
bool EstPremier(unsigned long n);

template <class K, class V> struct _typElementTableHache {
    K maClef{};
    V maValeur{};
    unsigned char monEtat = 0; // 0 empty, 2 occupied, bit 0 removed
};

template <class K, class V, class Hache = FonctionDeHache<K>, class Egal = FonctionEgalite<K>,
          class Element = _typElementTableHache<K, V>>
class TableHache {
public:
    static constexpr unsigned char kVide = 0;
    static constexpr unsigned char kRetire = 1;
    static constexpr unsigned char kOccupe = 2;

    // Slots in order; position counted from 1 (0 = before the first slot).
    template <bool kConst> class IterateurT {
    public:
        using Table = std::conditional_t<kConst, const TableHache, TableHache>;
        using Valeur_ = std::conditional_t<kConst, const V, V>;

        explicit IterateurT(Table& table) : maTable(&table) {}

        // Next occupied slot; false (and stays past the end) when none is left or there is no array.
        bool Prochain() {
            const Element* emplacements = maTable->mesEmplacements;
            if (!emplacements)
                return false;
            for (unsigned long i = maPosition; i < maTable->maCapacite; ++i) {
                if (emplacements[i].monEtat == kOccupe) {
                    maPosition = i + 1;
                    return true;
                }
            }
            maPosition = maTable->maCapacite + 1;
            return false;
        }
        const K& Clef() const { return maTable->mesEmplacements[maPosition - 1].maClef; }
        Valeur_& Valeur() const { return maTable->mesEmplacements[maPosition - 1].maValeur; }
        unsigned long DonnePosition() const { return maPosition; }

    private:
        Table* maTable;
        unsigned long maPosition = 0;
    };
    using Iterateur = IterateurT<false>;
    using IterateurConst = IterateurT<true>;

    // A maximum load outside ]0, 1[ would let the table fill up: 0.8 is used instead.
    explicit TableHache(unsigned long capacite = 113, float chargeMax = 0.8f)
        : maCapacite(capacite), maChargeMax(chargeMax > 0.0f && chargeMax < 1.0f ? chargeMax : 0.8f) {}

    TableHache(const TableHache& autre)
        : maCapacite(autre.maCapacite), monNbOccupes(autre.monNbOccupes), monNbRetires(autre.monNbRetires),
          maChargeMax(autre.maChargeMax), mesEmplacements(autre.CopieEmplacements()) {}

    TableHache(TableHache&& autre) noexcept
        : maCapacite(autre.maCapacite), monNbOccupes(std::exchange(autre.monNbOccupes, 0)),
          monNbRetires(std::exchange(autre.monNbRetires, 0)), maChargeMax(autre.maChargeMax),
          mesEmplacements(std::exchange(autre.mesEmplacements, nullptr)) {}

    TableHache& operator=(const TableHache& autre) {
        if (this != &autre) {
            TableHache copie(autre);
            *this = std::move(copie);
        }
        return *this;
    }

    TableHache& operator=(TableHache&& autre) noexcept {
        if (this != &autre) {
            LibereEmplacements();
            maCapacite = autre.maCapacite;
            monNbOccupes = std::exchange(autre.monNbOccupes, 0);
            monNbRetires = std::exchange(autre.monNbRetires, 0);
            maChargeMax = autre.maChargeMax;
            mesEmplacements = std::exchange(autre.mesEmplacements, nullptr);
        }
        return *this;
    }

    ~TableHache() { LibereEmplacements(); }

    // The key's value, a default one (0, null, empty) being inserted when the key is absent.
    V& operator[](const K& clef) {
        if (!mesEmplacements)
            Alloue();
        bool trouve;
        unsigned long index = Sonde(mesEmplacements, maCapacite, clef, trouve);
        if (!trouve)
            index = Insere(index, clef, V());
        return mesEmplacements[index].maValeur;
    }

    // The key's slot when `trouve`; else the slot where it would go. Allocates the array if needed.
    unsigned long TrouveEmplacement(const K& clef, bool& trouve) {
        if (!mesEmplacements)
            Alloue();
        return Sonde(mesEmplacements, maCapacite, clef, trouve);
    }

    // Stores key and value at `index` (from TrouveEmplacement); may grow or rebuild the table
    // first, and then returns the key's new slot.
    unsigned long Insere(unsigned long index, const K& clef, const V& valeur) {
        bool trouve;
        if (!mesEmplacements) {
            Alloue();
            index = Sonde(mesEmplacements, maCapacite, clef, trouve);
        }
        if (static_cast<double>(monNbOccupes + monNbRetires) > Seuil(maCapacite)) {
            AgrandisOuReconstruis();
            index = Sonde(mesEmplacements, maCapacite, clef, trouve);
        }
        Element& e = mesEmplacements[index];
        e.maValeur = valeur;
        MetsClef(e, clef);
        if (e.monEtat != kOccupe)
            ++monNbOccupes;
        if (e.monEtat & kRetire)
            --monNbRetires;
        e.monEtat = kOccupe;
        return index;
    }

    V* Trouve(const K& clef) {
        if (!mesEmplacements)
            return nullptr;
        bool trouve;
        unsigned long index = Sonde(mesEmplacements, maCapacite, clef, trouve);
        return trouve ? &mesEmplacements[index].maValeur : nullptr;
    }
    const V* Trouve(const K& clef) const { return const_cast<TableHache*>(this)->Trouve(clef); }
    bool Possede(const K& clef) const { return Trouve(clef) != nullptr; }

    // Leaves a tombstone in the key's slot; false when the key is absent.
    bool Retire(const K& clef) {
        if (!mesEmplacements)
            return false;
        bool trouve;
        Element& e = mesEmplacements[Sonde(mesEmplacements, maCapacite, clef, trouve)];
        if (!trouve)
            return false;
        LibereClef(e);
        e.maValeur = V();
        e.monEtat = kRetire;
        --monNbOccupes;
        ++monNbRetires;
        return true;
    }

    // Empties every slot; the capacity and the array stay.
    void Vide() {
        if (mesEmplacements)
            for (unsigned long i = 0; i < maCapacite; ++i) {
                LibereClef(mesEmplacements[i]);
                mesEmplacements[i] = Element();
            }
        monNbOccupes = monNbRetires = 0;
    }

    // Destroys every slot and frees the array; the next access allocates again.
    void LibereEmplacements() {
        if (mesEmplacements)
            for (unsigned long i = 0; i < maCapacite; ++i)
                LibereClef(mesEmplacements[i]);
        delete[] mesEmplacements;
        mesEmplacements = nullptr;
        monNbOccupes = monNbRetires = 0;
    }
    // Same as LibereEmplacements: pointer values are not deleted, their owner does that.
    void LibereValeurs() { LibereEmplacements(); }

    unsigned long Taille() const { return static_cast<unsigned long>(monNbOccupes); }
    bool EstVide() const { return monNbOccupes == 0; }
    unsigned long DonneCapacite() const { return maCapacite; }
    long DonneNbRetires() const { return monNbRetires; }
    float DonneChargeMax() const { return maChargeMax; }
    bool PossedeEmplacements() const { return mesEmplacements != nullptr; }

    // The probe step for a hash: one of sixteen small primes, never the capacity itself.
    static unsigned long DonnePas(std::uint64_t hache, unsigned long capacite) {
        static constexpr unsigned long kPas[16] = {3,  5,  7,  11, 13, 17, 19, 23,
                                                   29, 31, 37, 41, 43, 47, 53, 59};
        unsigned long pas = kPas[hache % 16];
        if (pas == capacite)
            pas = kPas[(hache + 1) % 16];
        return pas;
    }

private:
    static constexpr bool kClefPossedee = kEstClefPossedee<K>;
    static constexpr unsigned long kCapaciteMax = PTRDIFF_MAX / sizeof(Element);

    double Seuil(unsigned long capacite) const {
        return static_cast<double>(capacite) * static_cast<double>(maChargeMax);
    }

    static unsigned long Sonde(const Element* emplacements, unsigned long capacite, const K& clef,
                               bool& trouve) {
        const std::uint64_t h = Hache{}(clef);
        const unsigned long debut = static_cast<unsigned long>(h % capacite);
        const unsigned long pas = DonnePas(h, capacite);
        bool retirePasse = false;
        unsigned long retire = 0;
        unsigned long i = debut;
        for (;;) {
            const Element& e = emplacements[i];
            if (e.monEtat == kOccupe && Egal{}(e.maClef, clef)) {
                trouve = true;
                return i;
            }
            if (e.monEtat == kVide)
                break;
            if (e.monEtat & kRetire) {
                retire = i;
                retirePasse = true;
            }
            i = static_cast<unsigned long>((i + pas) % capacite);
            if (i == debut)
                break;
        }
        trouve = false;
        return retirePasse ? retire : i;
    }

    // First allocation: the smallest odd prime at or above the requested capacity.
    void Alloue() {
        if (maCapacite > kCapaciteMax)
            exceptions::LanceEchecAllocation(SIZE_MAX);
        unsigned long capacite = maCapacite % 2 == 0 ? maCapacite + 1 : maCapacite;
        while (!EstPremier(capacite))
            capacite += 2;
        mesEmplacements = detail::AlloueTableau<Element>(static_cast<long long>(capacite));
        maCapacite = capacite;
        monNbOccupes = monNbRetires = 0;
    }

    void AgrandisOuReconstruis() {
        unsigned long capacite = maCapacite;
        if (static_cast<double>(monNbOccupes) > Seuil(maCapacite)) {
            if (maCapacite > kCapaciteMax / 2)
                exceptions::LanceEchecAllocation(SIZE_MAX);
            capacite = 2 * maCapacite + 1;
            while (!EstPremier(capacite))
                capacite += 2;
        }
        Reconstruis(capacite);
    }

    // A fresh array; the occupied slots are reinserted in slot order, the tombstones go.
    void Reconstruis(unsigned long capacite) {
        if (static_cast<double>(monNbOccupes) > Seuil(capacite) + 1)
            capacite = static_cast<unsigned long>(static_cast<double>(monNbOccupes) / maChargeMax);
        Element* neufs = detail::AlloueTableau<Element>(static_cast<long long>(capacite));
        long occupes = 0;
        for (unsigned long i = 0; i < maCapacite; ++i) {
            Element& ancien = mesEmplacements[i];
            if (ancien.monEtat != kOccupe)
                continue;
            bool trouve;
            Element& e = neufs[Sonde(neufs, capacite, ancien.maClef, trouve)];
            e.maClef = std::move(ancien.maClef); // an owned key object changes array, not owner
            e.maValeur = std::move(ancien.maValeur);
            e.monEtat = kOccupe;
            ++occupes;
        }
        delete[] mesEmplacements;
        mesEmplacements = neufs;
        maCapacite = capacite;
        monNbOccupes = occupes;
        monNbRetires = 0;
    }

    static void MetsClef(Element& e, const K& clef) {
        if constexpr (kClefPossedee) {
            K clone = clef ? static_cast<K>(clef->Clone()) : nullptr;
            delete e.maClef;
            e.maClef = clone;
        } else {
            e.maClef = clef;
        }
    }

    static void LibereClef(Element& e) {
        if constexpr (kClefPossedee) {
            delete e.maClef;
            e.maClef = nullptr;
        }
    }

    Element* CopieEmplacements() const {
        if (!mesEmplacements)
            return nullptr;
        Element* copie = detail::AlloueTableau<Element>(static_cast<long long>(maCapacite));
        try {
            for (unsigned long i = 0; i < maCapacite; ++i) {
                copie[i].maValeur = mesEmplacements[i].maValeur;
                copie[i].monEtat = mesEmplacements[i].monEtat;
                MetsClef(copie[i], mesEmplacements[i].maClef);
            }
        } catch (...) {
            for (unsigned long i = 0; i < maCapacite; ++i)
                LibereClef(copie[i]);
            delete[] copie;
            throw;
        }
        return copie;
    }

    unsigned long maCapacite; // before the first allocation: the requested capacity
    long monNbOccupes = 0;
    long monNbRetires = 0; // tombstones
    float maChargeMax;
    Element* mesEmplacements = nullptr;
};

extern template class TableHache<unsigned short, UniChaine>;
extern template class TableHache<const void*, int>;
extern template class TableHache<ClefPolymorphe*, int>;
extern template class TableHache<ClefPolymorphe*, void*>;
// Counts by filter (prisms of the corrector's statistics).
extern template class TableHache<const Prisme*, std::uint32_t>;

} // namespace sdd
