#pragma once

// sdd::Valeur: a property-list value, the form in which settings are stored and exchanged.
//
//   null | boolean | 64-bit integer | real | text (UniChaine) | bytes | array | dictionary
//
// Dictionaries are ordered by key (UTF-16 units), so that every textual form is deterministic.
// Types are never converted silently: 1 (integer) and 1.0 (real) are different values, and the
// checked accessors raise ErreurTypeValeur on a value of another type.
//
// JSON form: bytes are written as the one-member object {"$octets": "<base64>"}, so a dictionary
// holding only the key "$octets" with a text reads back as bytes. Reading rejects, with the line and
// column in an ErreurDeserialisation: malformed text, trailing data, duplicate keys, comments,
// integers outside the 64-bit signed range, and nesting deeper than kProfondeurMax.
// Non-finite reals (NaN, infinities) have no JSON form and are written as null.

#include "fondrel/Exceptions.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace sdd {

namespace exceptions {
// A value was read as a type it does not have.
class ErreurTypeValeur : public ErreurDeserialisation {
public:
    using ErreurDeserialisation::ErreurDeserialisation;
};

// Malformed text (JSON, XML), with the place of the fault: line and column from 1, the column
// counted in bytes; 0 when the reader could not tell.
class ErreurSyntaxe : public ErreurDeserialisation {
public:
    ErreurSyntaxe(const char* format, int ligne, int colonne, const std::string& detail);
    int DonneLigne() const { return maLigne; }
    int DonneColonne() const { return maColonne; }

private:
    int maLigne, maColonne;
};
} // namespace exceptions

class Valeur {
public:
    enum eType : int {
        kNul = 0,
        kBooleen,
        kEntier,
        kReel,
        kChaine,
        kOctets,
        kTableau,
        kDictionnaire,
    };

    using Octets = std::vector<std::uint8_t>;
    using Tableau = std::vector<Valeur>;
    using Dictionnaire = std::map<UniChaine, Valeur>;

    // Nesting accepted by the readers (JSON, XML).
    static constexpr int kProfondeurMax = 200;

    Valeur() = default;
    Valeur(std::nullptr_t) {}
    Valeur(bool b) : maDonnee(b) {}
    // Every integer type; unsigned 64-bit values above the signed range wrap (and wrap back when read
    // into an unsigned 64-bit field).
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char16_t>) Valeur(T n)
        : maDonnee(static_cast<std::int64_t>(n)) {}
    Valeur(double x) : maDonnee(x) {}
    Valeur(UniChaine s) : maDonnee(std::move(s)) {}
    // UTF-8 text (without this, a literal would become a boolean).
    Valeur(const char* utf8) : maDonnee(UniChaine::DepuisUTF8(utf8)) {}
    Valeur(Octets o) : maDonnee(std::move(o)) {}
    Valeur(Tableau t) : maDonnee(std::move(t)) {}
    Valeur(Dictionnaire d) : maDonnee(std::move(d)) {}

    static Valeur NouveauTableau() { return Valeur(Tableau()); }
    static Valeur NouveauDictionnaire() { return Valeur(Dictionnaire()); }
    static Valeur DepuisOctets(std::string_view octets) {
        return Valeur(Octets(octets.begin(), octets.end()));
    }

    eType DonneType() const { return static_cast<eType>(maDonnee.index()); }
    bool EstNul() const { return DonneType() == kNul; }
    bool EstBooleen() const { return DonneType() == kBooleen; }
    bool EstEntier() const { return DonneType() == kEntier; }
    bool EstReel() const { return DonneType() == kReel; }
    bool EstChaine() const { return DonneType() == kChaine; }
    bool EstOctets() const { return DonneType() == kOctets; }
    bool EstTableau() const { return DonneType() == kTableau; }
    bool EstDictionnaire() const { return DonneType() == kDictionnaire; }

    // Checked accessors: ErreurTypeValeur when the value has another type.
    bool DonneBooleen() const;
    std::int64_t DonneEntier() const;
    // A real, or an integer converted.
    double DonneReel() const;
    const UniChaine& DonneChaine() const;
    const Octets& DonneOctets() const;
    const Tableau& DonneTableau() const;
    Tableau& DonneTableau();
    const Dictionnaire& DonneDictionnaire() const;
    Dictionnaire& DonneDictionnaire();

    // Elements of an array or dictionary, bytes of a byte string; 0 otherwise.
    std::size_t Taille() const;

    // ---- Dictionaries
    // The entry, or null when this is not a dictionary or has no such key.
    const Valeur* Cherche(const UniChaine& cle) const;
    Valeur* Cherche(const UniChaine& cle);
    // Lookup by a dotted key path ("a.b.c": key "c" of the dictionary under "b" under "a"); null
    // when a component is missing or a value on the way is not a dictionary. "" is this value.
    const Valeur* Chemin(std::string_view cheminUTF8) const;
    Valeur* Chemin(std::string_view cheminUTF8);
    // Stores at a dotted key path, creating the dictionaries on the way; a null value on the way
    // becomes a dictionary, another non-dictionary is replaced by one (the last write wins).
    void MetsAuChemin(std::string_view cheminUTF8, Valeur valeur);
    // The entry (created null when missing). A null value first becomes a dictionary;
    // ErreurTypeValeur on another type.
    Valeur& operator[](const UniChaine& cle);
    bool Retire(const UniChaine& cle);

    // A copy of this dictionary completed by `autre` (dictionaryByMergingWith:): this value's entries
    // win; where both hold a dictionary under the same key, the two are merged the same way, at every
    // depth, so that a default nested deep inside is still added. When either side is not a
    // dictionary the result is a copy of this value.
    Valeur FusionneAvec(const Valeur& autre) const;

    // ---- Arrays
    // Appends; a null value first becomes an array; ErreurTypeValeur on another type.
    void Ajoute(Valeur element);
    // Bounds-checked: IndexHorsBorne.
    const Valeur& DonneElement(std::size_t index) const;

    // ---- Text forms
    std::string EnJSON(bool indente = true) const;
    // ErreurDeserialisation (with line and column) on malformed text.
    static Valeur DepuisJSON(std::string_view texte);

    friend bool operator==(const Valeur& a, const Valeur& b) { return a.maDonnee == b.maDonnee; }

private:
    // Same order as eType.
    std::variant<std::monostate, bool, std::int64_t, double, UniChaine, Octets, Tableau, Dictionnaire>
        maDonnee;
};

// Compact JSON (for diagnostics and test messages).
std::ostream& operator<<(std::ostream& flux, const Valeur& valeur);

const char* NomType(Valeur::eType type);

} // namespace sdd
