#pragma once

// The words of a sentence keyed by what they are: a word key (an identity of the engine and a value)
// and the occurrences of that key in the sentence. The sentence records build them with their
// analysis; the statistics and the repetition groups of the text read them.

#include "correcteur/controle/ReferenceJeton.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

class CleMot {
public:
    CleMot() = default;
    CleMot(std::uint32_t identite, std::int32_t valeur) : monIdentite(identite), maValeur(valeur) {}

    std::uint32_t DonneIdentite() const { return monIdentite; }
    std::int32_t DonneValeur() const { return maValeur; }

    // Identity first (unsigned), then value (signed).
    friend bool operator<(const CleMot& a, const CleMot& b) {
        return a.monIdentite != b.monIdentite ? a.monIdentite < b.monIdentite : a.maValeur < b.maValeur;
    }
    friend bool operator==(const CleMot& a, const CleMot& b) {
        return a.monIdentite == b.monIdentite && a.maValeur == b.maValeur;
    }
    friend bool operator!=(const CleMot& a, const CleMot& b) { return !(a == b); }

private:
    std::uint32_t monIdentite = 0;
    std::int32_t maValeur = 0;
};

// One occurrence of a key: a token of a sentence. The repetition groups keep one for every occurrence
// of the text, so it holds the sentence and the token only, not a whole reference, and the sentence's
// address is kept as bytes: 4-byte alignment packs an occurrence in 20 bytes, where an aligned pointer
// would pad it to 24.
class OccurrenceMot {
public:
    OccurrenceMot(Affichage* phrase, int jeton, std::array<std::uint8_t, 4> drapeaux, std::int32_t valeur)
        : monJeton(jeton), mesDrapeaux(drapeaux), maValeur(valeur) {
        std::memcpy(maPhrase, &phrase, sizeof phrase);
    }

    ReferenceJeton DonneReference() const { return ReferenceJeton(DonnePhrase(), monJeton); }
    Affichage* DonnePhrase() const {
        Affichage* phrase;
        std::memcpy(&phrase, maPhrase, sizeof phrase);
        return phrase;
    }
    int DonneJeton() const { return monJeton; }
    // The word object's four flags, in the engine's order.
    std::uint8_t DonneDrapeau(int i) const { return mesDrapeaux[static_cast<std::size_t>(i)]; }
    std::uint8_t DonneDrapeau2() const { return mesDrapeaux[1]; }
    const std::array<std::uint8_t, 4>& DonneDrapeaux() const { return mesDrapeaux; }
    // The word's identity count in the full form, the identity itself in the single form.
    std::int32_t DonneValeur() const { return maValeur; }

private:
    unsigned char maPhrase[sizeof(Affichage*)];
    std::int32_t monJeton;
    std::array<std::uint8_t, 4> mesDrapeaux;
    std::int32_t maValeur;
};
static_assert(sizeof(OccurrenceMot) == sizeof(Affichage*) + 12 && alignof(OccurrenceMot) == 4);

// Every key of a sentence with its occurrences, in token order. A book has one of these for each of
// its sentences, so they are stored in one block of the exact size: the keys in order, each with the
// end of its occurrences, then the occurrences of every key one after the other. The sentence is kept
// once; an occurrence keeps its token, flags and value, and is given back whole (`OccurrenceMot`).
// Read like a map from key to occurrences: iteration in key order gives (key, occurrences) pairs.
class DonneesMots {
    // Three 32-bit words: a key (identity, value, end of its occurrences) or an occurrence (token,
    // flags, value).
    struct Entree {
        std::uint32_t a = 0, b = 0, c = 0;
    };

public:
    // The occurrences of one key, in token order; an occurrence is made whole as it is read.
    class Occurrences {
    public:
        class const_iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = OccurrenceMot;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            using reference = OccurrenceMot;

            const_iterator() = default;
            const_iterator(Affichage* phrase, const Entree* e) : maPhrase(phrase), monEntree(e) {}
            OccurrenceMot operator*() const { return DonneesMots::Occurrence(maPhrase, *monEntree); }
            const_iterator& operator++() {
                ++monEntree;
                return *this;
            }
            const_iterator operator++(int) {
                const_iterator avant = *this;
                ++monEntree;
                return avant;
            }
            friend bool operator==(const const_iterator& a, const const_iterator& b) {
                return a.monEntree == b.monEntree;
            }

        private:
            Affichage* maPhrase = nullptr;
            const Entree* monEntree = nullptr;
        };

        Occurrences() = default;
        Occurrences(Affichage* phrase, const Entree* debut, const Entree* fin)
            : maPhrase(phrase), monDebut(debut), maFin(fin) {}

        bool empty() const { return monDebut == maFin; }
        std::size_t size() const { return static_cast<std::size_t>(maFin - monDebut); }
        OccurrenceMot operator[](std::size_t i) const {
            return DonneesMots::Occurrence(maPhrase, monDebut[i]);
        }
        OccurrenceMot front() const { return (*this)[0]; }
        OccurrenceMot back() const { return (*this)[size() - 1]; }
        const_iterator begin() const { return {maPhrase, monDebut}; }
        const_iterator end() const { return {maPhrase, maFin}; }

    private:
        Affichage* maPhrase = nullptr;
        const Entree* monDebut = nullptr;
        const Entree* maFin = nullptr;
    };

    using value_type = std::pair<CleMot, Occurrences>;

    // Over the keys, in order.
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = DonneesMots::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = value_type;
        // `it->second` reads the pair made for it.
        struct pointer {
            value_type paire;
            const value_type* operator->() const { return &paire; }
        };

        const_iterator() = default;
        const_iterator(const DonneesMots* donnees, std::uint32_t cle) : mesDonnees(donnees), maCle(cle) {}
        value_type operator*() const { return mesDonnees->Paire(maCle); }
        pointer operator->() const { return {**this}; }
        const_iterator& operator++() {
            ++maCle;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator avant = *this;
            ++maCle;
            return avant;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.mesDonnees == b.mesDonnees && a.maCle == b.maCle;
        }

    private:
        const DonneesMots* mesDonnees = nullptr;
        std::uint32_t maCle = 0;
    };
    using iterator = const_iterator;

    DonneesMots() = default;
    DonneesMots(const DonneesMots& autre);
    DonneesMots& operator=(const DonneesMots& autre);
    DonneesMots(DonneesMots&& autre) noexcept;
    DonneesMots& operator=(DonneesMots&& autre) noexcept;
    ~DonneesMots() = default;

    // At once, from the (key, occurrence) pairs of one sentence in token order: how the analysis
    // builds them.
    static DonneesMots Construis(std::vector<std::pair<CleMot, OccurrenceMot>> occurrences);

    // The number of keys.
    std::size_t size() const { return monNombreCles; }
    bool empty() const { return monNombreCles == 0; }
    void clear();
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, monNombreCles}; }
    const_iterator find(const CleMot& cle) const;
    std::size_t count(const CleMot& cle) const { return find(cle) != end() ? 1 : 0; }
    // Throws std::out_of_range when the key is missing.
    Occurrences at(const CleMot& cle) const;
    // The sentence of the occurrences (null while there is none).
    Affichage* DonnePhrase() const { return maPhrase; }

private:
    static OccurrenceMot Occurrence(Affichage* phrase, const Entree& e);
    static Entree EntreeOccurrence(const OccurrenceMot& o);
    static CleMot Cle(const Entree& e) { return CleMot(e.a, static_cast<std::int32_t>(e.b)); }
    value_type Paire(std::uint32_t cle) const;
    std::uint32_t NombreOccurrences() const { return monNombreCles ? mesEntrees[monNombreCles - 1].c : 0; }
    // The index of the first key not before `cle`.
    std::uint32_t Place(const CleMot& cle) const;

    Affichage* maPhrase = nullptr;
    // The keys (monNombreCles of them), then the occurrences.
    std::unique_ptr<Entree[]> mesEntrees;
    std::uint32_t monNombreCles = 0;
};
