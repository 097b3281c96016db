#pragma once

// sdd::TamponMemoire: an owned block of bytes with a read position.
// Reads never go past the end: a read that wants more than what remains raises
// ErreurDeserialisation and leaves the position and the destination untouched.

#include <cstddef>
#include <cstdint>
#include <string_view>

class UniChemin;

namespace sdd {

class ChaineN;
class FluxSortie;

class TamponMemoire {
public:
    TamponMemoire() = default;
    // A copy of `taille` bytes.
    TamponMemoire(const void* octets, std::size_t taille);
    // The whole file; ErreurFichier when it cannot be read.
    explicit TamponMemoire(const UniChemin& chemin);
    // The rest of an open file (the descriptor stays open), `chemin` naming it in errors. A file
    // claiming more than `tailleMaximale` bytes is refused before anything is read, one growing past
    // it while read as soon as it does: ErreurFichier with EFBIG.
    static TamponMemoire DepuisDescripteur(int descripteur, const UniChemin& chemin,
                                           std::size_t tailleMaximale);
    static TamponMemoire DepuisOctets(std::string_view octets);

    TamponMemoire(const TamponMemoire& autre);
    TamponMemoire& operator=(const TamponMemoire& autre);
    TamponMemoire(TamponMemoire&& autre) noexcept;
    TamponMemoire& operator=(TamponMemoire&& autre) noexcept;
    ~TamponMemoire();

    std::size_t Taille() const { return maTaille; }
    std::size_t Capacite() const { return maCapacite; }
    bool EstVide() const { return maTaille == 0; }
    const std::uint8_t* Donnees() const { return monBloc; }
    std::string_view Vue() const { return {reinterpret_cast<const char*>(monBloc), maTaille}; }
    // Bounds-checked: raises IndexHorsBorne.
    std::uint8_t DonneOctet(std::size_t index) const;

    // ---- Reading
    std::size_t Position() const { return maPosition; }
    // Anywhere from 0 to Taille() (the end); beyond raises ErreurDeserialisation.
    void MetsPosition(std::size_t position);
    std::size_t Restant() const { return maTaille - maPosition; }
    bool EstALaFin() const { return maPosition == maTaille; }
    void Lis(void* destination, std::size_t n);
    std::uint8_t LisOctet();
    // The next n bytes without a copy; valid until the block next changes.
    std::string_view LisVue(std::size_t n);

    // ---- Building
    void AjouteFin(const void* octets, std::size_t n);
    void AjouteFin(std::string_view octets) { AjouteFin(octets.data(), octets.size()); }
    // Replaces the contents by a new block of exactly n bytes (capacity n, position 0).
    void MetsDonnees(const void* octets, std::size_t n);
    void Reserve(std::size_t capacite);
    // Size and position 0; the block is kept for reuse.
    void Vide() { maTaille = maPosition = 0; }

    // ---- Compressed texts (zlib): VarElias byte count of the text, VarElias byte count of the
    // compressed form, then the compressed bytes.
    static void CompresseChaineN(FluxSortie& flux, const ChaineN& texte);
    // Reads one at the position (the text keeps its bytes' encoding as UTF-8). Counts that the bytes
    // left cannot hold, or a damaged compressed form, raise ErreurDeserialisation before any large
    // allocation; the position then stays where it was.
    void DecompresseChaineN(ChaineN& texte);

private:
    void LisDescripteur(int descripteur, const UniChemin& chemin, std::size_t tailleMaximale);
    void VerifieRestant(std::size_t n) const;
    void Realloue(std::size_t capacite);
    void Libere() noexcept;

    std::uint8_t* monBloc = nullptr; // malloc'ed, so that growth can realloc
    std::size_t maTaille = 0;
    std::size_t maCapacite = 0;
    std::size_t maPosition = 0;
};

} // namespace sdd
