/*
 * Gives random access to the text of a dictzip file without inflating it from the start. The
 * constructor opens the file, reads the gzip header and turns the list of compressed chunk sizes
 * into file offsets, then checks the uncompressed size against them. Lis maps a byte range to
 * chunk numbers, has Bloc inflate each one, and joins the useful parts. After construction the
 * members no longer change and reads carry their own position, so concurrent calls do not disturb
 * each other. Every failure is thrown as ErreurFichierOuvrage.
 */
#include "lexivor/CorpsDictzip.h"

#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace lexivor {

ErreurFichierOuvrage::ErreurFichierOuvrage(const std::string& fichier, const std::string& raison)
    : std::runtime_error(fichier + " : " + raison), monFichier(fichier) {}

namespace {

// Gzip stores its numbers low byte first, whatever the machine: the bytes 0x34 0x12 give 0x1234.
std::uint32_t Mot16Dictzip(const unsigned char* p) { return p[0] | (p[1] << 8); }

// Reads exactly `taille` bytes or fails. pread may return fewer bytes than asked, so the loop
// moves the pointer and the position on and asks for the rest. An end of file before the last byte
// counts as a failure; a size of 0 succeeds without reading.
bool LisToutDictzip(int fd, std::uint64_t position, void* tampon, std::size_t taille) {
    auto* octets = static_cast<char*>(tampon);
    while (taille > 0) {
        const ssize_t lu = ::pread(fd, octets, taille, static_cast<off_t>(position));
        // A signal that interrupts the read is not an error: the same range is asked for again.
        if (lu < 0 && errno == EINTR)
            continue;
        if (lu <= 0)
            return false;
        octets += lu;
        position += static_cast<std::uint64_t>(lu);
        taille -= static_cast<std::size_t>(lu);
    }
    return true;
}

} // namespace

CorpsDictzip::CorpsDictzip(std::string chemin) : monChemin(std::move(chemin)) {
    monFd = ::open(monChemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (monFd < 0)
        throw ErreurFichierOuvrage(monChemin, std::strerror(errno));
    // The destructor does not run for an object whose constructor throws, so whatever fails from
    // here on has to close the descriptor in the handler below before the exception goes on.
    try {
        struct stat etat {};
        if (::fstat(monFd, &etat) != 0)
            throw ErreurFichierOuvrage(monChemin, std::strerror(errno));
        const auto tailleFichier = static_cast<std::uint64_t>(etat.st_size);
        // Ten bytes of fixed gzip header, then the two-byte length of the extra field, which is
        // present only when flag bit 4 is set.
        unsigned char entete[12];
        if (tailleFichier < 18 + 8 || !LisToutDictzip(monFd, 0, entete, sizeof entete))
            throw ErreurFichierOuvrage(monChemin, "fichier tronqué (en-tête gzip incomplet)");
        if (entete[0] != 0x1f || entete[1] != 0x8b || entete[2] != 8)
            throw ErreurFichierOuvrage(monChemin, "ce n'est pas un fichier gzip");
        const unsigned drapeaux = entete[3];
        if (!(drapeaux & 4))
            throw ErreurFichierOuvrage(monChemin, "pas de table de blocs dictzip (champ extra absent)");
        const std::uint32_t longueurExtra = Mot16Dictzip(entete + 10);
        std::vector<unsigned char> extra(longueurExtra);
        // The length is checked against the file before the read, in 64 bits so that the sum
        // cannot wrap.
        if (12 + static_cast<std::uint64_t>(longueurExtra) > tailleFichier ||
            !LisToutDictzip(monFd, 12, extra.data(), extra.size()))
            throw ErreurFichierOuvrage(monChemin, "fichier tronqué (champ extra incomplet)");
        std::vector<std::uint32_t> tailles;
        bool trouve = false;
        // The extra field is a run of subfields: two identifying letters, a two-byte length, then
        // the data. The loop condition guarantees the four leading bytes, and the test inside
        // guarantees the data, before either is read. Subfields other than "RA" are stepped over.
        for (std::size_t i = 0; i + 4 <= extra.size();) {
            const std::uint32_t longueur = Mot16Dictzip(&extra[i + 2]);
            if (i + 4 + longueur > extra.size())
                throw ErreurFichierOuvrage(monChemin, "champ extra gzip incohérent");
            if (extra[i] == 'R' && extra[i + 1] == 'A') {
                const unsigned char* ra = &extra[i + 4];
                if (longueur < 6 || Mot16Dictzip(ra) != 1)
                    throw ErreurFichierOuvrage(monChemin, "table de blocs dictzip d'une version inconnue");
                // The uncompressed size of every chunk but the last, which may be shorter.
                maLongueurBloc = Mot16Dictzip(ra + 2);
                const std::uint32_t nombre = Mot16Dictzip(ra + 4);
                // Six bytes come before the sizes, and each size takes two: 3 chunks need a
                // subfield of at least 12 bytes. A zero chunk length is refused because Lis
                // divides by it.
                if (6 + 2 * static_cast<std::uint64_t>(nombre) > longueur || maLongueurBloc == 0)
                    throw ErreurFichierOuvrage(monChemin, "table de blocs dictzip incohérente");
                for (std::uint32_t b = 0; b < nombre; ++b)
                    tailles.push_back(Mot16Dictzip(ra + 6 + 2 * b));
                trouve = true;
            }
            i += 4 + longueur;
        }
        if (!trouve)
            throw ErreurFichierOuvrage(monChemin, "pas de table de blocs dictzip");
        // The extra field ends here: 12 bytes of header plus its own length.
        std::uint64_t position = 12 + longueurExtra;
        // The optional name, comment and header CRC come before the first chunk.
        for (const unsigned bit : {8u, 16u}) {
            if (!(drapeaux & bit))
                continue;
            // Each of these texts ends with a zero byte and has no stored length, so it is read
            // byte by byte; starting from 1 lets the loop begin.
            char c = 1;
            while (c != 0) {
                if (!LisToutDictzip(monFd, position++, &c, 1))
                    throw ErreurFichierOuvrage(monChemin, "fichier tronqué (en-tête gzip incomplet)");
            }
        }
        if (drapeaux & 2)
            position += 2;
        // Running sum of the compressed sizes. With data starting at 100 and sizes 40 and 30, the
        // offsets are 100, 140 and 170; the last one lets Bloc find the end of the final chunk
        // like any other.
        for (const std::uint32_t taille : tailles) {
            mesDebuts.push_back(position);
            position += taille;
        }
        mesDebuts.push_back(position);
        // Eight bytes of trailer, the CRC and the size, must still follow the last chunk.
        if (position + 8 > tailleFichier)
            throw ErreurFichierOuvrage(monChemin, "fichier tronqué (" + std::to_string(tailleFichier) +
                                                      " octets, la table de blocs en annonce " +
                                                      std::to_string(position + 8) + ")");
        unsigned char fin[4];
        if (!LisToutDictzip(monFd, tailleFichier - 4, fin, 4))
            throw ErreurFichierOuvrage(monChemin, "fichier illisible");
        maTaille = fin[0] | (fin[1] << 8) | (fin[2] << 16) | (static_cast<std::uint32_t>(fin[3]) << 24);
        // ISIZE is the size modulo 2^32: bring it within the last chunk's range.
        const std::uint64_t plafond = static_cast<std::uint64_t>(maLongueurBloc) * tailles.size();
        // The last chunk holds at least one byte, so the total lies above `plancher` and at most
        // at `plafond`. For 3 chunks of 1000 the bounds are 2000 and 3000.
        const std::uint64_t plancher = tailles.empty() ? 0 : plafond - maLongueurBloc;
        // A text of 5,000,000,000 bytes is stored as 705,032,704; adding 2^32 once brings it back.
        // The last condition stops the loop before it passes `plafond`.
        while (maTaille <= plancher && !tailles.empty() && maTaille + (1ull << 32) <= plafond)
            maTaille += 1ull << 32;
        if (maTaille > plafond || (tailles.empty() ? maTaille != 0 : maTaille <= plancher))
            throw ErreurFichierOuvrage(monChemin, "la taille décompressée ne s'accorde pas avec la table de blocs");
    } catch (...) {
        ::close(monFd);
        throw;
    }
}

CorpsDictzip::~CorpsDictzip() {
    if (monFd >= 0)
        ::close(monFd);
}

// Inflates one chunk whole. `index` must be below the number of chunks, which Lis ensures by
// checking its range against maTaille first.
std::string CorpsDictzip::Bloc(std::size_t index) const {
    const std::uint64_t debut = mesDebuts[index];
    std::string compresse(mesDebuts[index + 1] - debut, '\0');
    if (!LisToutDictzip(monFd, debut, compresse.data(), compresse.size()))
        throw ErreurFichierOuvrage(monChemin, "bloc " + std::to_string(index) + " illisible");
    // mesDebuts has one entry more than there are chunks, so `index + 2 < size` means "not the
    // last". With chunks of 1000 and a total of 2500, chunk 2 is expected to give 2500 - 2000 =
    // 500 bytes.
    const std::uint64_t attendu =
        index + 2 < mesDebuts.size() ? maLongueurBloc : maTaille - static_cast<std::uint64_t>(maLongueurBloc) * index;
    std::string sortie(attendu, '\0');
    z_stream flux{};
    // Negative window bits ask zlib for raw deflate data: a chunk has no gzip or zlib header of
    // its own.
    if (inflateInit2(&flux, -15) != Z_OK)
        throw ErreurFichierOuvrage(monChemin, "zlib indisponible");
    flux.next_in = reinterpret_cast<Bytef*>(compresse.data());
    flux.avail_in = static_cast<uInt>(compresse.size());
    flux.next_out = reinterpret_cast<Bytef*>(sortie.data());
    flux.avail_out = static_cast<uInt>(sortie.size());
    const int code = inflate(&flux, Z_SYNC_FLUSH);
    const std::uint64_t produit = flux.total_out;
    inflateEnd(&flux);
    // The code alone does not decide: a flushed chunk can stop with Z_OK, the final one with
    // Z_STREAM_END, and Z_BUF_ERROR only says that no more progress was possible. The number of
    // bytes produced must match in each case.
    if ((code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR) || produit != attendu)
        throw ErreurFichierOuvrage(monChemin, "bloc " + std::to_string(index) + " endommagé (zlib : " +
                                                  (code == Z_DATA_ERROR ? "données invalides" : std::to_string(code)) +
                                                  ")");
    return sortie;
}

std::string CorpsDictzip::Lis(std::uint64_t debut, std::uint32_t taille) const {
    // Written as a subtraction so that a huge `debut` cannot make the sum wrap; the first test
    // keeps the subtraction from going below zero.
    if (debut > maTaille || taille > maTaille - debut)
        throw ErreurFichierOuvrage(monChemin, "article hors du fichier (position " + std::to_string(debut) +
                                                  ", taille " + std::to_string(taille) + ")");
    std::string resultat;
    resultat.reserve(taille);
    // Nothing to read, and the `- 1` below needs at least one byte to name the last chunk.
    if (taille == 0)
        return resultat;
    // With chunks of 1000, reading 1000 bytes from 2500 touches chunks 2 and 3: bytes 500 to 999
    // of the first, then 0 to 499 of the second.
    const std::size_t premier = debut / maLongueurBloc, dernier = (debut + taille - 1) / maLongueurBloc;
    for (std::size_t b = premier; b <= dernier; ++b) {
        const std::string bloc = Bloc(b);
        const std::uint64_t origine = static_cast<std::uint64_t>(b) * maLongueurBloc;
        // `de` and `a` are offsets inside the chunk, `a` excluded. Only the first chunk can start
        // past 0, and only the last can stop before its end.
        const std::uint64_t de = std::max(debut, origine) - origine;
        const std::uint64_t a = std::min<std::uint64_t>(debut + taille, origine + bloc.size()) - origine;
        resultat.append(bloc, de, a - de);
    }
    return resultat;
}

}  // namespace lexivor
