#pragma once

// Adaptateur1: binds a settings key to a field of the program, to read and write it as a property list.
//
// A tree of adapters names settings by their key path: a root without key (the whole store), then
// sections, then leaves bound to fields; each adapter owns its children. The value an adapter
// converts is its OWN value, already taken under its key by whoever holds it:
//   - NatifVersInterne(v) of a section reads each child from the entry of `v` under the child's key
//     (a child without key reads `v` itself); entries that are missing or of another type leave the
//     field as it was.
//   - InterneVersNatif() of a section builds the dictionary {child key: child value} (the entries of a
//     child without key are put in directly).
// So the store does: value = dictionary[adapter key] (or the whole dictionary for an empty key), then
// adapter.NatifVersInterne(value); and writes adapter.InterneVersNatif() under the adapter's key.
//
// Conversions: booleans read booleans and integers (≠ 0); integers read integers and booleans, and
// refuse a value outside the field's range (an unsigned 64-bit field takes the wrapped form that
// Valeur gives it); texts read texts; a list of texts reads an array and keeps its text elements;
// a vector of integers reads an array and keeps the integer elements within range.

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace sdd {
class Valeur;
}

class Adaptateur1 {
public:
    enum eType : int {
        kSection = 0,        // no field; children only
        kBooleen = 1,        // bool
        kEntier = 2,         // 32 or 64 bits, signed or not (DonneTaille: 4 or 8)
        kChaine = 4,         // UniChaine
        kListe = 5,          // std::vector<UniChaine>; one child describes the elements
        kVecteurEntiers = 9, // std::vector of 32-bit integers
    };

    // A section.
    explicit Adaptateur1(const UniChaine& cle);
    Adaptateur1(const UniChaine& cle, bool* champ);
    Adaptateur1(const UniChaine& cle, std::int32_t* champ);
    Adaptateur1(const UniChaine& cle, std::uint32_t* champ);
    Adaptateur1(const UniChaine& cle, std::int64_t* champ);
    Adaptateur1(const UniChaine& cle, std::uint64_t* champ);
    // A text; also the element of a list (empty key, null field).
    Adaptateur1(const UniChaine& cle, UniChaine* champ);
    // A list of texts; `element` (owned) describes the elements; a text element without key is made
    // when none is given.
    Adaptateur1(const UniChaine& cle, std::vector<UniChaine>* champ, Adaptateur1* element = nullptr);
    Adaptateur1(const UniChaine& cle, std::vector<std::int32_t>* champ);
    Adaptateur1(const UniChaine& cle, std::vector<std::uint32_t>* champ);
    Adaptateur1(const Adaptateur1&) = delete;
    Adaptateur1& operator=(const Adaptateur1&) = delete;
    ~Adaptateur1();

    // Appends a child and takes it over; returns it.
    Adaptateur1* AjouteEnfant(Adaptateur1* enfant);
    Adaptateur1* AjouteEnfant(std::unique_ptr<Adaptateur1> enfant);

    const UniChaine& DonneCle() const { return maCle; }
    eType DonneType() const { return monType; }
    // Width of an integer field in bytes (4 or 8); 0 for the other kinds.
    int DonneTaille() const { return maTaille; }
    int DonneNombreEnfants() const { return static_cast<int>(mesEnfants.size()); }
    // Null outside the children.
    Adaptateur1* DonneEnfant(int index) const;

    // Fills the bound fields from this adapter's value; true when at least one field took a value.
    bool NatifVersInterne(const sdd::Valeur& valeur);
    // This adapter's value built from the fields; null for a leaf without a field.
    sdd::Valeur InterneVersNatif() const;

private:
    using Champ = std::variant<std::monostate, bool*, std::int32_t*, std::uint32_t*, std::int64_t*,
                               std::uint64_t*, UniChaine*, std::vector<UniChaine>*,
                               std::vector<std::int32_t>*, std::vector<std::uint32_t>*>;
    Adaptateur1(const UniChaine& cle, eType type, int taille, Champ champ);
    bool ChampAbsent() const;

    UniChaine maCle;
    eType monType;
    int maTaille;
    Champ monChamp;
    std::vector<std::unique_ptr<Adaptateur1>> mesEnfants;
};
