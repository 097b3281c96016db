/*
 * Writes and reads unsigned integers as codes of 1 to 8 bytes, and strings and blocks as such a
 * code for the length followed by the raw bytes. Block writers share EcrisBloc and block readers
 * share LisBloc, so a length is checked against the remaining bytes before any copy. The stream
 * holds no mark of what comes next: items must be read in the order and by the kind they were
 * written.
 */
#include "fondrel/VarElias.h"

#include "fondrel/Exceptions.h"
#include "fondrel/FluxSortie.h"
#include "fondrel/TamponMemoire.h"
#include "fondrel/UniChaine.h"

#include <bit>
#include <cstring>
#include <string>

namespace {

using sdd::exceptions::ErreurDeserialisation;

// A length read from the stream must fit in what remains: checked before anything is allocated.
std::size_t LisLongueur(sdd::TamponMemoire& entree, const char* quoi) {
    std::uint64_t longueur = 0;
    LisVarElias(entree, longueur);
    // Compared while still 64 bits wide, so the conversion below cannot cut off a large length.
    if (longueur > entree.Restant())
        throw ErreurDeserialisation(
            UniChaine::DepuisUTF8(std::string(quoi) + " de " + std::to_string(longueur) +
                                  " octets annoncé, il n'en reste que " + std::to_string(entree.Restant())));
    return static_cast<std::size_t>(longueur);
}

// Every string and block is its length, then its bytes.
void EcrisBloc(sdd::FluxSortie& flux, const void* octets, std::size_t taille) {
    EcrisVarElias(flux, taille);
    flux.Ecris(octets, taille);
}

// The view refers to the buffer's own bytes, so callers must use it before that block is replaced.
std::string_view LisBloc(sdd::TamponMemoire& entree, const char* quoi) {
    return entree.LisVue(LisLongueur(entree, quoi));
}

} // namespace

// Picks the first length whose limit lies above the value: 127 takes 1 byte, 128 takes 2, 0x4080
// takes 3.
int DonneTailleVarElias(std::uint64_t valeur) {
    for (int n = 1; n <= 8; ++n)
        if (valeur < kDecalagesVarElias[n])
            return n;
    return 0;
}

void EcrisVarElias(sdd::FluxSortie& flux, std::uint64_t valeur) {
    const int n = DonneTailleVarElias(valeur);
    if (n == 0)
        throw sdd::exceptions::ExceptionModuleQuillane("VarElias : valeur trop grande",
                                                       UniChaine::DepuisUTF8(std::to_string(valeur)));
    const std::uint64_t stocke = valeur - kDecalagesVarElias[n - 1];
    std::uint8_t octets[8];
    // The stored part fits in 7n bits, so it never touches the marker bit. For 300, n is 2 and the
    // stored part 300 - 128 = 172, which gives the bytes 0x40 0xAC.
    octets[0] = static_cast<std::uint8_t>((1u << (8 - n)) | (stocke >> (8 * (n - 1))));
    for (int j = 1; j < n; ++j)
        octets[j] = static_cast<std::uint8_t>(stocke >> (8 * (n - 1 - j)));
    flux.Ecris(octets, static_cast<std::size_t>(n));
}

void EcrisUniChaine(sdd::FluxSortie& flux, const UniChaine& chaine) {
    const std::string utf8 = chaine.EnUTF8();
    EcrisBloc(flux, utf8.data(), utf8.size());
}

void EcrisChaineC(sdd::FluxSortie& flux, const char* chaine) {
    sdd::exceptions::VerifiePointeur(chaine, "EcrisChaineC");
    EcrisBloc(flux, chaine, std::strlen(chaine));
}

void EcrisTamponMemoire(sdd::FluxSortie& flux, const sdd::TamponMemoire& tampon) {
    EcrisBloc(flux, tampon.Donnees(), tampon.Taille());
}

void LisVarElias(sdd::TamponMemoire& entree, std::uint64_t& valeur) {
    const std::uint8_t premier = entree.LisOctet();
    if (premier == 0)
        throw ErreurDeserialisation("VarElias : valeur 0");
    // The zero byte is refused above, so n stays within 1 to 8. For 0x40 0xAC, n is 2, the mask
    // 0x3F leaves 0, the next byte makes 172, and adding 128 back gives 300.
    const int n = std::countl_zero(premier) + 1;
    std::uint64_t stocke = premier & ((1u << (8 - n)) - 1u);
    if (n > 1) {
        std::uint8_t suite[7];
        entree.Lis(suite, static_cast<std::size_t>(n - 1)); // raises when the code is cut short
        for (int j = 0; j < n - 1; ++j)
            stocke = (stocke << 8) | suite[j];
    }
    valeur = stocke + kDecalagesVarElias[n - 1];
}

void LisUniChaine(sdd::TamponMemoire& entree, UniChaine& chaine) {
    chaine = UniChaine::DepuisUTF8(LisBloc(entree, "texte"));
}

void LisChaineC(sdd::TamponMemoire& entree, std::unique_ptr<char[]>& chaine) {
    const std::string_view octets = LisBloc(entree, "texte");
    auto copie = std::make_unique<char[]>(octets.size() + 1); // zero-filled: the terminator is there
    std::memcpy(copie.get(), octets.data(), octets.size());
    // The caller's array is replaced only here, so a failed read leaves it as it was.
    chaine = std::move(copie);
}

void LisTamponMemoire(sdd::TamponMemoire& entree, sdd::TamponMemoire& tampon) {
    const std::string_view octets = LisBloc(entree, "bloc");
    // The new block is filled before the old one is freed, so `tampon` may be `entree` itself.
    tampon.MetsDonnees(octets.data(), octets.size());
}
