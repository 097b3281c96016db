#pragma once

// IdentiteDetection: what makes two cases the same detection. The sentence record fills one per
// category of a token; a detection row keeps it as its identity; it keys the groups of identical cases
// and their remembered states, and the document state file keeps it for the ignored detections.
//
// The wanted bits say which fields take part in the identity (0: no identity); the common text always
// does, the common number never (it is copied, neither compared nor saved).
//
// Record layout (multi-byte integers little-endian):
//   int32 version (2), int32 language, int32 wanted bits, int64 n, n × int32 row ids (ascending),
//   byte + C string token text, byte + C string replacement text, uint16 bracket class,
//   byte + word, byte + C string common text
// where each byte says whether what follows it is there (0: absent) and each C string is a VarElias
// length and its bytes.

#include "correcteur/controle/EnsembleEntiersTrie.h"
#include "fondrel/Langue.h"

#include <cstdint>
#include <memory>
#include <string_view>

class InterfaceAnalex;
class MotPourPrismeMots;

namespace sdd {
class FluxSortie;
class TamponMemoire;
} // namespace sdd

class IdentiteDetection {
public:
    // Wanted bits: the field each brings into the identity.
    enum : std::uint32_t {
        kVeutIdRangees = 0x01,
        kVeutMot = 0x02,
        kVeutTexteJeton = 0x04,
        kVeutTexteRemplacement = 0x08,
        kVeutClasseParenthese = 0x10,
    };
    static constexpr std::int32_t kVersion = 2;
    // Thrown (as an int) by Deserialise for a record of another version.
    static constexpr int kErreurVersion = -1;

    IdentiteDetection();
    // Deep copies: texts duplicated, the word cloned.
    IdentiteDetection(const IdentiteDetection& autre);
    IdentiteDetection& operator=(const IdentiteDetection& autre);
    IdentiteDetection(IdentiteDetection&&) noexcept;
    IdentiteDetection& operator=(IdentiteDetection&&) noexcept;
    ~IdentiteDetection();

    // Language, wanted bits, then the wanted fields and the common text. A text that the wanted bits
    // announce but that is absent (a damaged record) sorts before any present one.
    bool operator<(const IdentiteDetection& autre) const;

    void Serialise(sdd::FluxSortie& flux, const InterfaceAnalex* analyseur) const;
    // Reads one record from its own block. Throws kErreurVersion for another version, before anything
    // else is read; sdd::exceptions::ErreurDeserialisation for a damaged record (this record then
    // stays as it was). A language the program does not offer is no error: the record comes back
    // empty with language 0, the rest unread.
    void Deserialise(sdd::TamponMemoire& entree, const InterfaceAnalex* analyseur);

    // A C string owned by a record: a copy of `texte` with its terminator.
    static std::unique_ptr<char[]> CopieTexte(std::string_view texte);

    // Laid out without holes: every detection row holds one.
    std::int32_t maLangue = 0; // eLangue
    std::uint32_t mesBitsVoulus = 0;
    EnsembleEntiersTrie mesIdRangees;               // mostly none or one
    std::unique_ptr<char[]> monTexteJeton;          // UTF-8, or null
    std::unique_ptr<char[]> monTexteRemplacement;   // UTF-8, or null
    std::unique_ptr<MotPourPrismeMots> monMot;      // or null
    std::unique_ptr<char[]> monTexteCommun;         // UTF-8, or null
    std::int32_t monNumeroCommun = 0;
    std::uint16_t maClasseParenthese = 0;
};
