/*
 * Compresses the text chunk by chunk through one zlib stream, then assembles the file around the
 * results. The table in the header needs every compressed size, so the header is built after the
 * chunks. longueurBloc must be above zero, and each compressed chunk must fit in 16 bits.
 */
#pragma once

// Writes a dictzip body of our own (for the tests and the fuzz seeds): gzip with the "RA" chunk
// table, each chunk a raw deflate stream flushed so that it inflates alone.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace essai_dictzip {

inline std::string Dictzip(std::string_view texte, std::uint16_t longueurBloc = 4096) {
    std::vector<std::string> blocs;
    z_stream flux{};
    // Negative window bits give raw deflate, as the gzip header and trailer are written by hand
    // below.
    deflateInit2(&flux, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    for (std::size_t debut = 0; debut < texte.size(); debut += longueurBloc) {
        const std::string_view morceau = texte.substr(debut, longueurBloc);
        std::string sortie(deflateBound(&flux, morceau.size()) + 64, '\0');
        flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(morceau.data()));
        flux.avail_in = static_cast<uInt>(morceau.size());
        flux.next_out = reinterpret_cast<Bytef*>(sortie.data());
        flux.avail_out = static_cast<uInt>(sortie.size());
        // A full flush forgets the history, and Z_FINISH closes the stream. With 10000 bytes, the
        // chunks at 0 and 4096 are flushed and the one at 8192 finishes.
        deflate(&flux, debut + longueurBloc >= texte.size() ? Z_FINISH : Z_FULL_FLUSH);
        sortie.resize(sortie.size() - flux.avail_out);
        blocs.push_back(std::move(sortie));
    }
    deflateEnd(&flux);
    auto mot16 = [](std::string& s, std::uint32_t v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>((v >> 8) & 0xFF);
    };
    std::string ra;
    mot16(ra, 1);
    mot16(ra, longueurBloc);
    mot16(ra, static_cast<std::uint32_t>(blocs.size()));
    for (const std::string& b : blocs)
        mot16(ra, static_cast<std::uint32_t>(b.size()));
    // The explicit length keeps the zero bytes, where a plain C string would end.
    std::string fichier("\x1f\x8b\x08\x04\0\0\0\0\x02\x03", 10);
    // The 4 counts "RA" and its own length field.
    mot16(fichier, static_cast<std::uint32_t>(ra.size() + 4));
    fichier += "RA";
    mot16(fichier, static_cast<std::uint32_t>(ra.size()));
    fichier += ra;
    for (const std::string& b : blocs)
        fichier += b;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(texte.data()), static_cast<uInt>(texte.size()));
    for (int k = 0; k < 4; ++k)
        fichier += static_cast<char>((crc >> (8 * k)) & 0xFF);
    for (int k = 0; k < 4; ++k)
        fichier += static_cast<char>((texte.size() >> (8 * k)) & 0xFF);
    return fichier;
}

}  // namespace essai_dictzip
