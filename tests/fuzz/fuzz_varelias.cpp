// The state files' low-level codes: VarElias integers, strings and byte blocks, and the compressed
// texts, read in turn from the same bytes until they run out.

#include "Mutateur.h"

#include "fondrel/ChaineN.h"
#include "fondrel/Exceptions.h"
#include "fondrel/TamponMemoire.h"
#include "fondrel/UniChaine.h"
#include "fondrel/VarElias.h"

#include <gtest/gtest.h>

namespace {

// Each decoded integer picks the code read after it, so one input chains the readers from wherever
// the previous one stopped. ErreurDeserialisation is the one refusal taken as normal and gives
// false; another exception leaves the function uncaught.
bool LisCodesVarElias(std::string_view octets) {
    sdd::TamponMemoire entree = sdd::TamponMemoire::DepuisOctets(octets);
    try {
        while (!entree.EstALaFin()) {
            std::uint64_t valeur = 0;
            LisVarElias(entree, valeur);
            // The remainder chooses the reader: 7 % 5 = 2 reads a byte block. Remainder 4 reads
            // nothing more, so the next turn starts on another integer.
            switch (valeur % 5) {
                case 0: {
                    UniChaine chaine;
                    LisUniChaine(entree, chaine);
                    break;
                }
                case 1: {
                    std::unique_ptr<char[]> chaine;
                    LisChaineC(entree, chaine);
                    break;
                }
                case 2: {
                    sdd::TamponMemoire bloc;
                    LisTamponMemoire(entree, bloc);
                    // A block read from the bytes must hold exactly its contents, with no spare
                    // capacity.
                    EXPECT_EQ(bloc.Taille(), bloc.Capacite());
                    break;
                }
                case 3: {
                    sdd::ChaineN texte;
                    entree.DecompresseChaineN(texte);
                    break;
                }
                default:
                    break;
            }
        }
    } catch (const sdd::exceptions::ErreurDeserialisation&) {
        return false;
    }
    return true;
}

}  // namespace

TEST(Fuzz, VarElias) {
    fuzz::Parcours("varelias", 20000, LisCodesVarElias);
}
