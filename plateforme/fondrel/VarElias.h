#pragma once

// VarElias: the variable-length code of unsigned integers in the corrector's state files, and the
// strings and byte blocks written as a VarElias length followed by their bytes.
//
// A value takes 1 to 8 bytes, most significant first. The first byte holds n − 1 zero bits, a one
// bit, then the high bits of (value − kDecalagesVarElias[n − 1]); the other bytes hold the rest.
// A first byte of 0 never occurs.
//
// Readers trust nothing in the buffer: a code, a length or a block that goes past its end raises
// sdd::exceptions::ErreurDeserialisation before anything is allocated or copied.

#include <cstdint>
#include <memory>

class UniChaine;

namespace sdd {
class FluxSortie;
class TamponMemoire;
} // namespace sdd

// Offset of each code length: a code of n bytes stores value − kDecalagesVarElias[n − 1].
inline constexpr std::uint64_t kDecalagesVarElias[9] = {
    0x0, 0x80, 0x4080, 0x204080, 0x10204080, 0x810204080, 0x40810204080, 0x2040810204080, 0x102040810204080,
};
// The first value that has no code.
inline constexpr std::uint64_t kLimiteVarElias = kDecalagesVarElias[8];

// Number of bytes of the code of `valeur` (1 to 8); 0 when it cannot be written.
int DonneTailleVarElias(std::uint64_t valeur);

// Raise sdd::exceptions::ExceptionModuleQuillane when `valeur` ≥ kLimiteVarElias (nothing written).
void EcrisVarElias(sdd::FluxSortie& flux, std::uint64_t valeur);
void EcrisUniChaine(sdd::FluxSortie& flux, const UniChaine& chaine);
// The bytes of a C string without its terminator; a null string raises PointeurInvalide.
void EcrisChaineC(sdd::FluxSortie& flux, const char* chaine);
// The buffer's used size, then its bytes.
void EcrisTamponMemoire(sdd::FluxSortie& flux, const sdd::TamponMemoire& tampon);

// Read at `entree`'s position and advance it.
void LisVarElias(sdd::TamponMemoire& entree, std::uint64_t& valeur);
// Malformed UTF-8 becomes U+FFFD, as everywhere in the program.
void LisUniChaine(sdd::TamponMemoire& entree, UniChaine& chaine);
// A new array of the read bytes and a terminator (a length of 0 gives "").
void LisChaineC(sdd::TamponMemoire& entree, std::unique_ptr<char[]>& chaine);
// `tampon` gets a new block of exactly the read bytes: size and capacity = length, position 0.
void LisTamponMemoire(sdd::TamponMemoire& entree, sdd::TamponMemoire& tampon);
