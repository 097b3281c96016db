#pragma once

// The body of a dictionary compressed by dictzip: a gzip file whose header's extra field ("RA")
// lists the compressed size of each chunk, every chunk flushed so that it inflates on its own. An
// article is read by inflating only the chunks it spans, from any thread (pread, no shared state).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lexivor {

// A dictionary file that cannot be read as its format says: the message names the file.
class ErreurFichierOuvrage : public std::runtime_error {
public:
    ErreurFichierOuvrage(const std::string& fichier, const std::string& raison);
    const std::string& Fichier() const { return monFichier; }

private:
    std::string monFichier;
};

class CorpsDictzip {
public:
    // Reads the header and the chunk table; throws ErreurFichierOuvrage when the file is missing,
    // truncated or not dictzip.
    explicit CorpsDictzip(std::string chemin);
    ~CorpsDictzip();
    CorpsDictzip(const CorpsDictzip&) = delete;
    CorpsDictzip& operator=(const CorpsDictzip&) = delete;

    // The uncompressed bytes [debut, debut + taille); throws ErreurFichierOuvrage past the end or
    // on a chunk that does not inflate.
    std::string Lis(std::uint64_t debut, std::uint32_t taille) const;

    // The uncompressed size (the gzip trailer's, checked against the chunk table).
    std::uint64_t Taille() const { return maTaille; }
    const std::string& Chemin() const { return monChemin; }

private:
    std::string Bloc(std::size_t index) const;

    std::string monChemin;
    int monFd = -1;
    std::uint32_t maLongueurBloc = 0;
    std::vector<std::uint64_t> mesDebuts;  // file offset of each chunk, plus the end of the last
    std::uint64_t maTaille = 0;
};

}  // namespace lexivor
