/*
 * Checks a variable-length integer code and the strings and memory blocks that use it as their
 * length prefix. Small helpers turn a value into bytes and bytes into a readable buffer, so most
 * tests compare exact bytes and then read them back. The refusal tests cover values out of range,
 * cut codes and lengths larger than what remains, and several also check that the target is
 * untouched. A fuzz test at the end reads random and damaged streams and accepts no other
 * exception than the deserialisation error.
 */
#include "fondrel/VarElias.h"

#include "fondrel/Exceptions.h"
#include "fondrel/FluxSortie.h"
#include "fondrel/TamponMemoire.h"
#include "fondrel/UniChaine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using sdd::exceptions::ErreurDeserialisation;
using OctetsCode = std::vector<std::uint8_t>;

OctetsCode OctetsDe(const sdd::FluxSortie& flux) {
    // The bytes are copied out of the view, so the result stays valid after the stream is
    // destroyed, as CodeDe requires with its local stream.
    const auto vue = flux.DonneTampon().Vue();
    return OctetsCode(vue.begin(), vue.end());
}

OctetsCode CodeDe(std::uint64_t valeur) {
    sdd::FluxSortie flux;
    EcrisVarElias(flux, valeur);
    return OctetsDe(flux);
}

sdd::TamponMemoire TamponDe(const OctetsCode& octets) {
    return sdd::TamponMemoire(octets.data(), octets.size());
}

// Besides returning the value, this checks that the reader consumed the whole code, so a reader
// that stops too early fails even when the value is right.
std::uint64_t Relis(const OctetsCode& octets) {
    auto entree = TamponDe(octets);
    std::uint64_t valeur = 0;
    LisVarElias(entree, valeur);
    EXPECT_TRUE(entree.EstALaFin());
    return valeur;
}

struct CasCode {
    std::uint64_t valeur;
    OctetsCode code;
};

TEST(VarElias, EcritLesCodesAttendus) {
    // The position of the first set bit gives the length, and each length starts where the shorter
    // one ends. For 0x407F, two bytes: 0x407F - 0x80 = 0x3FFF, and the marker 0x4000 makes 0x7FFF.
    // The next offset is 0x4080, which leaves 0 behind a three-byte marker: 20 00 00.
    const CasCode cas[] = {
        {0, {0x80}},
        {0x7F, {0xFF}},
        {0x80, {0x40, 0x00}},
        {0x407F, {0x7F, 0xFF}},
        {0x4080, {0x20, 0x00, 0x00}},
        {kLimiteVarElias - 1, {0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.valeur);
        EXPECT_EQ(CodeDe(c.valeur), c.code);
        EXPECT_EQ(Relis(c.code), c.valeur);
    }
}

// Both sides of every change of code length.
TEST(VarElias, AllerRetourAuxLimitesDeLongueur) {
    for (int k = 1; k <= 8; ++k) {
        // Entry k of the table is the first value that needs k + 1 bytes, so the value just below
        // it still fits in k.
        const std::uint64_t valeurs[] = {kDecalagesVarElias[k] - 1, kDecalagesVarElias[k]};
        const int tailles[] = {k, k + 1};
        for (int i = 0; i < 2; ++i) {
            // At k = 8 the second value would need nine bytes, and no such code exists; just the
            // value below the limit is tested there.
            if (tailles[i] > 8)
                continue;
            SCOPED_TRACE(valeurs[i]);
            const OctetsCode code = CodeDe(valeurs[i]);
            EXPECT_EQ(static_cast<int>(code.size()), tailles[i]);
            EXPECT_EQ(Relis(code), valeurs[i]);
        }
    }
}

TEST(VarElias, ValeurTropGrandeRefuseeSansRienEcrire) {
    for (std::uint64_t valeur : {kLimiteVarElias, kLimiteVarElias + 1, UINT64_MAX}) {
        sdd::FluxSortie flux;
        EXPECT_THROW(EcrisVarElias(flux, valeur), sdd::exceptions::Exception);
        // The range check has to come before the first byte is written, otherwise a refused value
        // would leave half a code in the stream.
        EXPECT_EQ(flux.Taille(), 0u);
    }
}

TEST(VarElias, PremierOctetNulRefuse) {
    // A zero first byte has no marker bit, so it gives no length; the 0x80 after it, a valid code
    // by itself, must not be read in its place.
    auto entree = TamponDe({0x00, 0x80});
    std::uint64_t valeur = 0;
    try {
        LisVarElias(entree, valeur);
        FAIL() << "aucune exception";
    } catch (const ErreurDeserialisation& e) {
        EXPECT_EQ(e.DonneExplication(), UniChaine("VarElias : valeur 0"));
    }
}

TEST(VarElias, CodeCoupeRefuse) {
    // This value takes six bytes, so the loop tries the prefixes of 0 to 5 bytes, including an
    // empty buffer.
    const OctetsCode code = CodeDe(kDecalagesVarElias[5]);
    for (std::size_t taille = 0; taille < code.size(); ++taille) {
        auto entree = TamponDe(OctetsCode(code.begin(), code.begin() + static_cast<long>(taille)));
        std::uint64_t valeur = 0;
        EXPECT_THROW(LisVarElias(entree, valeur), ErreurDeserialisation) << taille;
    }
}

struct CasChaine {
    const char* utf8;
    OctetsCode code;
};

TEST(VarEliasChaine, EcritLaLongueurPuisLesOctetsUTF8) {
    // The prefix counts UTF-8 bytes, not characters: "été" has three characters but five bytes,
    // hence 0x85.
    const CasChaine cas[] = {
        {"", {0x80}},
        {"abc", {0x83, 0x61, 0x62, 0x63}},
        {"été", {0x85, 0xC3, 0xA9, 0x74, 0xC3, 0xA9}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.utf8);
        sdd::FluxSortie flux;
        EcrisUniChaine(flux, UniChaine(c.utf8));
        EXPECT_EQ(OctetsDe(flux), c.code);
        auto entree = TamponDe(c.code);
        // Starting from a non-empty string shows that reading replaces the content and does not
        // append to it.
        UniChaine relue("reste");
        LisUniChaine(entree, relue);
        EXPECT_EQ(relue, UniChaine(c.utf8));
        EXPECT_TRUE(entree.EstALaFin());
    }
}

TEST(VarEliasChaine, AllerRetourDUneSuite) {
    // 200 characters of two bytes make 400 bytes, more than the 127 that a one-byte length can
    // express, so this string exercises a two-byte prefix.
    const UniChaine longue(std::u16string(200, u'é'));
    sdd::FluxSortie flux;
    EcrisUniChaine(flux, UniChaine("l’été"));
    EcrisVarElias(flux, 0x4080);
    EcrisUniChaine(flux, longue);
    // Reading goes through a new buffer whose position starts at the first byte, and the calls
    // must follow the order of writing because nothing in the stream says what type comes next.
    auto entree = sdd::TamponMemoire(flux.DonneTampon().Donnees(), flux.Taille());
    UniChaine a, b;
    std::uint64_t v = 0;
    LisUniChaine(entree, a);
    LisVarElias(entree, v);
    LisUniChaine(entree, b);
    EXPECT_EQ(a, UniChaine("l’été"));
    EXPECT_EQ(v, 0x4080u);
    EXPECT_EQ(b, longue);
    EXPECT_TRUE(entree.EstALaFin());
}

// The byte form writes exactly what the text form writes for the same UTF-8 bytes.
TEST(VarEliasChaineC, MemesOctetsQueLaFormeTexteEtTerminateurALaRelecture) {
    for (const auto& c : {CasChaine{"", {0x80}}, CasChaine{"abc", {0x83, 0x61, 0x62, 0x63}},
                          CasChaine{"été", {0x85, 0xC3, 0xA9, 0x74, 0xC3, 0xA9}}}) {
        SCOPED_TRACE(c.utf8);
        sdd::FluxSortie flux;
        EcrisChaineC(flux, c.utf8);
        EXPECT_EQ(OctetsDe(flux), c.code);
        auto entree = TamponDe(c.code);
        std::unique_ptr<char[]> relue;
        LisChaineC(entree, relue);
        // Even an empty string yields an allocated array. The terminator is not in the stream, so
        // the reader has to add it before the comparison below can work.
        ASSERT_NE(relue, nullptr);
        EXPECT_STREQ(relue.get(), c.utf8);
        EXPECT_TRUE(entree.EstALaFin());
    }
}

TEST(VarEliasChaineC, ChaineNulleOuTropLongueRefusee) {
    sdd::FluxSortie flux;
    EXPECT_THROW(EcrisChaineC(flux, nullptr), sdd::exceptions::PointeurInvalide);
    EXPECT_EQ(flux.Taille(), 0u);

    // The first case announces 2^50 bytes with two present; the second announces four with three
    // present.
    OctetsCode octets = CodeDe(std::uint64_t{1} << 50);
    octets.insert(octets.end(), {'a', 'b'});
    for (const OctetsCode& cas : {octets, OctetsCode{0x84, 'a', 'b', 'c'}}) {
        auto entree = TamponDe(cas);
        auto chaine = std::make_unique<char[]>(1);
        // Comparing addresses shows that the caller's array was not replaced, which comparing
        // contents alone would not prove.
        const char* avant = chaine.get();
        EXPECT_THROW(LisChaineC(entree, chaine), ErreurDeserialisation);
        EXPECT_EQ(chaine.get(), avant); // left as it was
    }
}

TEST(VarEliasTampon, AllerRetourEtNouveauBlocExact) {
    const OctetsCode contenu = {0x00, 0x01, 0xFF, 0x80, 0x7F};
    sdd::FluxSortie flux;
    EcrisTamponMemoire(flux, TamponDe(contenu));
    EcrisTamponMemoire(flux, sdd::TamponMemoire());
    // The first block is 0x85 and five bytes; the empty one is its length alone, 0x80.
    const OctetsCode attendu = {0x85, 0x00, 0x01, 0xFF, 0x80, 0x7F, 0x80};
    EXPECT_EQ(OctetsDe(flux), attendu);

    auto entree = TamponDe(attendu);
    sdd::TamponMemoire cible;
    // Old content, a larger capacity and a moved position are set up on purpose: the read must
    // discard all three and leave a block of exactly five bytes at position 0.
    cible.AjouteFin(std::string(500, 'x'));
    cible.MetsPosition(3);
    LisTamponMemoire(entree, cible);
    EXPECT_EQ(OctetsCode(cible.Vue().begin(), cible.Vue().end()), contenu);
    EXPECT_EQ(cible.Capacite(), contenu.size());
    EXPECT_EQ(cible.Position(), 0u);
    // One length byte and five content bytes were consumed, so the second block is next.
    EXPECT_EQ(entree.Position(), 6u);

    LisTamponMemoire(entree, cible);
    EXPECT_EQ(cible.Taille(), 0u);
    EXPECT_TRUE(entree.EstALaFin());
}

// A length far beyond the buffer is refused before anything is allocated (a 2^50-byte allocation
// would fail with another exception, or abort under the address sanitiser).
TEST(VarEliasLongueur, LongueurEnormeRefuseeSansAllocation) {
    const OctetsCode annonce = CodeDe(std::uint64_t{1} << 50);
    OctetsCode octets = annonce;
    octets.insert(octets.end(), {'a', 'b', 'c'});

    auto entreeChaine = TamponDe(octets);
    UniChaine chaine("intacte");
    EXPECT_THROW(LisUniChaine(entreeChaine, chaine), ErreurDeserialisation);
    EXPECT_EQ(chaine, UniChaine("intacte"));

    auto entreeBloc = TamponDe(octets);
    auto cible = TamponDe({1, 2});
    EXPECT_THROW(LisTamponMemoire(entreeBloc, cible), ErreurDeserialisation);
    EXPECT_EQ(cible.Taille(), 2u);
}

TEST(VarEliasLongueur, UnOctetDeTropRefuse) {
    // The smallest possible excess, four announced against three left, catches an off-by-one in
    // the length check.
    const OctetsCode octets = {0x84, 'a', 'b', 'c'};
    auto entree = TamponDe(octets);
    UniChaine chaine;
    EXPECT_THROW(LisUniChaine(entree, chaine), ErreurDeserialisation);
    auto entreeBloc = TamponDe(octets);
    sdd::TamponMemoire bloc;
    EXPECT_THROW(LisTamponMemoire(entreeBloc, bloc), ErreurDeserialisation);
}

// Reads the mixed sequence that Ecrit writes; only ErreurDeserialisation may come out.
enum eLecture { kLectureEntier, kLectureChaine, kLectureBloc };

// Cycles through integer, string and block, beginning with the given kind. The shortest code takes
// one byte, so each successful read moves forward and the loop ends at the end of the buffer or
// with an exception.
void LisTout(sdd::TamponMemoire& entree, eLecture premiere) {
    int lecture = premiere;
    while (!entree.EstALaFin()) {
        switch (lecture++ % 3) {
        case kLectureEntier: {
            std::uint64_t v;
            LisVarElias(entree, v);
            break;
        }
        case kLectureChaine: {
            UniChaine s;
            LisUniChaine(entree, s);
            break;
        }
        default: {
            sdd::TamponMemoire t;
            LisTamponMemoire(entree, t);
            break;
        }
        }
    }
}

// Damaged data may happen to decode, so both a normal end and the deserialisation error pass.
// Another exception, or a position beyond the end, is a failure.
void VerifieLectureSure(const OctetsCode& octets, eLecture premiere) {
    auto entree = TamponDe(octets);
    try {
        LisTout(entree, premiere);
    } catch (const ErreurDeserialisation&) {
    } catch (const std::exception& e) {
        ADD_FAILURE() << "exception inattendue : " << e.what();
    }
    EXPECT_LE(entree.Position(), entree.Taille());
}

TEST(VarEliasFuzz, DonneesAleatoiresEtTronqueesDonnentErreurDeserialisation) {
    // The fixed seed gives the same sequence on each run, so a failing trial can be reproduced.
    std::mt19937_64 aleas(20240611);
    sdd::FluxSortie valide;
    for (int i = 0; i < 40; ++i) {
        // The remainder is taken before the shift, which keeps the value below the limit; shifting
        // by 0 to 56 bits then spreads the values over the different code lengths.
        EcrisVarElias(valide, aleas() % kLimiteVarElias >> (aleas() % 57));
        EcrisUniChaine(valide, UniChaine(std::u16string(aleas() % 300, u'à')));
        EcrisTamponMemoire(valide, sdd::TamponMemoire::DepuisOctets(std::string(aleas() % 70, 'z')));
    }
    const OctetsCode modele = OctetsDe(valide);
    {
        // The untouched stream must read without error, otherwise the cut copies below would prove
        // nothing about valid data that was damaged.
        auto entree = TamponDe(modele);
        EXPECT_NO_THROW(LisTout(entree, kLectureEntier));
    }

    constexpr int kEssais = 20000;
    for (int essai = 0; essai < kEssais; ++essai) {
        OctetsCode octets;
        if (essai % 2 == 0) {
            octets.resize(aleas() % 40);
            for (auto& o : octets)
                o = static_cast<std::uint8_t>(aleas());
        } else {
            // A valid stream cut anywhere, sometimes with one byte changed.
            octets.assign(modele.begin(), modele.begin() + static_cast<long>(aleas() % modele.size()));
            if (!octets.empty() && essai % 4 == 1)
                octets[aleas() % octets.size()] = static_cast<std::uint8_t>(aleas());
        }
        // Starting with another kind than the one written makes valid bytes be read under the
        // wrong type.
        VerifieLectureSure(octets, static_cast<eLecture>(essai % 3));
    }
}

} // namespace
