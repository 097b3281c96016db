// Compressed texts of the state files: zlib's deflate over the text's bytes.

#include "fondrel/ChaineN.h"
#include "fondrel/Exceptions.h"
#include "fondrel/FluxSortie.h"
#include "fondrel/TamponMemoire.h"
#include "fondrel/VarElias.h"

#include <zlib.h>

#include <cstdint>
#include <string>

namespace sdd {

namespace {

// Deflate never shrinks data by more than about 1032 to 1: a text announced larger than that for its
// compressed bytes cannot come out of them, and is refused before it is allocated.
constexpr std::uint64_t kRapportMaximal = 1032;
// Slack for very small inputs: 10 compressed bytes may announce at most 10 * 1032 + 64 = 10384
// bytes of text.
constexpr std::uint64_t kMargeRapport = 64;

[[noreturn]] void Refuse(const std::string& pourquoi) {
    throw exceptions::ErreurDeserialisation(UniChaine::DepuisUTF8("texte compressé : " + pourquoi));
}

} // namespace

void TamponMemoire::CompresseChaineN(FluxSortie& flux, const ChaineN& texte) {
    const std::string& octets = texte.Octets();
    // compressBound gives the worst-case size, so compress2 cannot run out of room. taille goes in
    // as the capacity and comes back as the size really used, which the resize below applies.
    uLongf taille = compressBound(static_cast<uLong>(octets.size()));
    std::string compresse(taille, '\0');
    const int code = compress2(reinterpret_cast<Bytef*>(compresse.data()), &taille,
                               reinterpret_cast<const Bytef*>(octets.data()),
                               static_cast<uLong>(octets.size()), Z_DEFAULT_COMPRESSION);
    if (code != Z_OK)
        throw exceptions::ExceptionModuleQuillane(
            UniChaine::DepuisUTF8("compression impossible (zlib " + std::to_string(code) + ")"));
    compresse.resize(taille);
    // DecompresseChaineN reads in this same order: text size, compressed size, then the bytes. The
    // encoding is not written; the reader labels the text UTF-8.
    EcrisVarElias(flux, octets.size());
    EcrisVarElias(flux, compresse.size());
    flux.Ecris(compresse);
}

// Either succeeds or leaves things as they were: the read position goes back to its start on any
// exception, and texte is assigned only after every check has passed.
void TamponMemoire::DecompresseChaineN(ChaineN& texte) {
    const std::size_t depart = maPosition;
    try {
        std::uint64_t taille = 0, tailleCompressee = 0;
        LisVarElias(*this, taille);
        LisVarElias(*this, tailleCompressee);
        // Must precede the ratio test: once tailleCompressee is bounded by the bytes really
        // present, its product with kRapportMaximal cannot wrap around.
        if (tailleCompressee > Restant())
            Refuse(std::to_string(tailleCompressee) + " octets annoncés, il en reste " +
                   std::to_string(Restant()));
        if (taille > tailleCompressee * kRapportMaximal + kMargeRapport)
            Refuse(std::to_string(taille) + " octets ne peuvent sortir de " +
                   std::to_string(tailleCompressee));
        const std::string_view source = LisVue(static_cast<std::size_t>(tailleCompressee));
        std::string octets(static_cast<std::size_t>(taille), '\0');
        uLongf obtenus = static_cast<uLongf>(taille);
        const int code =
            uncompress(reinterpret_cast<Bytef*>(octets.data()), &obtenus,
                       reinterpret_cast<const Bytef*>(source.data()), static_cast<uLong>(source.size()));
        // A stream that ends early still returns Z_OK, so the size obtained must also equal the
        // size announced.
        if (code != Z_OK || obtenus != taille)
            Refuse("forme compressée endommagée");
        texte = ChaineN(std::move(octets), UniChaine::kUTF8);
    } catch (...) {
        maPosition = depart;
        throw;
    }
}

} // namespace sdd
