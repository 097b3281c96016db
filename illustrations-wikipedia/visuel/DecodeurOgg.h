#pragma once

// Decoding of the labels' Ogg Vorbis pronunciations straight from their memory buffer with vorbisfile.
// The buffers are untrusted: reads stay inside them, seeks outside them are refused, and a buffer that
// is not Ogg is reported by Ouvre. The decoder reads through its own position, so the shared buffer
// (which the picture data keeps for other readers) is never moved.

#include "fondrel/TamponMemoire.h"

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace ogg_memoire {

// What the four callbacks read from: a buffer and a position in it.
struct Source {
    const sdd::TamponMemoire* tampon = nullptr;
    std::size_t position = 0;
};

// Up to `nombre` bytes at the position (vorbisfile always asks for bytes); the number read.
std::size_t Lis(void* destination, std::size_t taille, std::size_t nombre, void* source);
// SEEK_SET, SEEK_CUR, SEEK_END; -1 for another origin or a position before 0 or past the end.
int Cherche(void* source, ogg_int64_t decalage, int origine);
// The buffer belongs to the player's owner.
int Ferme(void* source);
long Dit(void* source);

} // namespace ogg_memoire

class DecodeurOgg {
public:
    enum class Etat { Continue, Fin, Erreur };

    DecodeurOgg() = default;
    ~DecodeurOgg();
    DecodeurOgg(const DecodeurOgg&) = delete;
    DecodeurOgg& operator=(const DecodeurOgg&) = delete;

    // From the start of the buffer; false when it does not hold an Ogg Vorbis stream.
    bool Ouvre(const sdd::TamponMemoire& tampon);
    void Ferme();
    bool EstOuvert() const { return monOuvert; }

    int Canaux() const { return mesCanaux; }
    long Frequence() const { return maFrequence; }
    // Seconds, over every link; 0 when unknown.
    double DureeTotale();

    // `trames` interleaved frames of Canaux() floats. After the end of the stream or an error the rest
    // is silence and `etat` says which; returns the frames that came from the stream.
    std::size_t Remplis(float* destination, std::size_t trames, Etat& etat);

private:
    OggVorbis_File monFichier{};
    ogg_memoire::Source maSource;
    bool monOuvert = false;
    int mesCanaux = 0;
    long maFrequence = 0;
};

// A whole stream decoded, interleaved; nothing when the buffer is not an Ogg Vorbis stream or its
// decoding fails.
struct SonDecode {
    int canaux = 0;
    long frequence = 0;
    std::vector<float> echantillons;
};
std::optional<SonDecode> DecodeEnMemoire(const sdd::TamponMemoire& tampon);
