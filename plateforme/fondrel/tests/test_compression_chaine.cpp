// Compressed texts: read back whole, and a damaged or truncated form is refused without moving the
// read position.

#include "fondrel/ChaineN.h"
#include "fondrel/Exceptions.h"
#include "fondrel/FluxSortie.h"
#include "fondrel/TamponMemoire.h"
#include "fondrel/VarElias.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes one text in compressed form and returns the stream's buffer, ready to be read from its
// start.
sdd::TamponMemoire Compresse(const std::string& texte) {
    sdd::FluxSortie flux;
    sdd::TamponMemoire::CompresseChaineN(flux, sdd::ChaineN(texte, UniChaine::kUTF8));
    return flux.DonneTampon();
}

TEST(CompressionChaine, AllerRetour) {
    std::string long_;
    for (int i = 0; i < 2000; ++i)
        long_ += "Une phrase répétée. ";
    for (const std::string& texte : {std::string(), std::string("été"), long_}) {
        sdd::TamponMemoire tampon = Compresse(texte);
        if (texte.size() > 1000) {
            // The long text is 2000 copies of a 23-byte phrase, 46000 bytes, so its compressed
            // form must stay under 4600.
            EXPECT_LT(tampon.Taille(), texte.size() / 10);
        }
        // Starts non-empty, so that the empty text also proves the target was replaced.
        sdd::ChaineN lu("x");
        tampon.DecompresseChaineN(lu);
        EXPECT_EQ(lu.Octets(), texte);
        // Reading must consume the whole form, or whatever follows it in a buffer would be
        // misread.
        EXPECT_TRUE(tampon.EstALaFin());
    }
}

TEST(CompressionChaine, FormesEndommageesRefusees) {
    const sdd::TamponMemoire bon = Compresse("Le texte d'un document corrigé, deux fois. Le texte.");
    const std::string octets(bon.Vue());
    std::vector<std::string> cas;
    // Every proper prefix is tried, from no byte at all to all but the last.
    for (std::size_t n = 0; n < octets.size(); ++n)
        cas.push_back(octets.substr(0, n)); // truncated
    std::string abime = octets;
    abime[abime.size() / 2 + 2] ^= 0x5A; // damaged deflate stream
    cas.push_back(abime);
    // A huge text announced for a few compressed bytes: refused before it is allocated.
    sdd::FluxSortie enorme;
    // The sizes come before the data: 2^40 bytes of text announced, then 4 compressed bytes, then
    // those bytes.
    EcrisVarElias(enorme, 1ull << 40);
    EcrisVarElias(enorme, 4);
    enorme.Ecris("abcd", 4);
    cas.push_back(enorme.DonneOctets());
    for (const std::string& c : cas) {
        sdd::TamponMemoire tampon = sdd::TamponMemoire::DepuisOctets(c);
        sdd::ChaineN lu("garde");
        EXPECT_THROW(tampon.DecompresseChaineN(lu), sdd::exceptions::ErreurDeserialisation) << c.size();
        EXPECT_EQ(tampon.Position(), 0u);
        // The target keeps its earlier text, so a caller can go on using it after the exception.
        EXPECT_EQ(lu.Octets(), "garde");
    }
}

} // namespace
