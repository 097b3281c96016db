// The identity of a detection: its order, its copy, and its record in the document state file, which
// a damaged file must never turn into a huge allocation or a read past the record.

#include "FrancaisEssai.h"

#include "correcteur/controle/IdentiteDetection.h"
#include "fondrel/Exceptions.h"
#include "fondrel/FluxSortie.h"
#include "fondrel/TamponMemoire.h"
#include "lexivor/Lexivor.h"
#include "lexivor/MotsMoteur.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using sdd::exceptions::ErreurDeserialisation;
using Octets = std::vector<std::uint8_t>;

// Reading a record asks whether its language is offered: French is loaded for these tests.
class IdentiteAvecFrancais : public AvecFrancaisCharge {};

// Leaving commun null keeps the common text absent, while "" makes it present and empty. The order
// and the record both tell these two states apart, so the helper must test the pointer and not the
// length.
IdentiteDetection Identite(std::int32_t langue, std::uint32_t bits, const char* commun = nullptr) {
    IdentiteDetection id;
    id.maLangue = langue;
    id.mesBitsVoulus = bits;
    if (commun)
        id.monTexteCommun = IdentiteDetection::CopieTexte(commun);
    return id;
}

// The result is a temporary, so the tests call Clone() on it to give each identity a word object
// of its own.
MotPourPrismeMots Mot(const char* lemme) {
    return MotPourPrismeMots(kFrancais, UniChaine(lemme), UniChaine(lemme), kClasseNom,
                             lexivor::DonneIdentiteMot(kFrancais, UniChaine(lemme)));
}

// -1: a before b; 1: b before a; 0: equal. Also checks that both directions agree.
int Ordre(const IdentiteDetection& a, const IdentiteDetection& b) {
    // Zero only means that neither side sorts before the other. Fields the comparison skips may
    // still differ, so this result does not prove the two identities hold the same values.
    const bool ab = a < b;
    const bool ba = b < a;
    EXPECT_FALSE(ab && ba);
    return ab ? -1 : ba ? 1 : 0;
}

// prepare receives two default identities and fills them in; attendu is the sign that Ordre must
// return for that pair.
struct CasOrdre {
    const char* nom;
    std::function<void(IdentiteDetection& a, IdentiteDetection& b)> prepare;
    int attendu;
};

// In several cases a field that must not decide is set to point the other way, such as common
// texts "z" and "a" where a must come first. A comparison that looked at fields in the wrong order
// would then flip the sign instead of passing by luck.
TEST(IdentiteDetectionOrdre, TableDesCas) {
    const CasOrdre cas[] = {
        {"seul le numéro commun diffère : égaux",
         [](auto& a, auto& b) {
             a = Identite(1, 0x1F, "x");
             b = a;
             a.monNumeroCommun = 1;
             b.monNumeroCommun = 9;
         },
         0},
        {"langue d'abord, en entiers signés",
         [](auto& a, auto& b) {
             // The larger bits and the later text are both on a, so only the language can give -1.
             // Read as unsigned, -1 would become the largest value and sort last.
             a = Identite(-1, 0x1F, "z");
             b = Identite(1, 0, "a");
         },
         -1},
        {"puis les bits voulus, non signés",
         [](auto& a, auto& b) {
             a = Identite(1, 0x04);
             // As a signed number 0x80000000 is negative and would sort before 0x04, which would
             // turn the result round.
             b = Identite(1, 0x80000000u);
         },
         -1},
        {"bits 0 : textes de jeton, rangées et classes ignorés",
         [](auto& a, auto& b) {
             // The common texts match on purpose: every remaining difference sits in a field whose
             // bit is not set.
             a = Identite(1, 0, "c");
             b = Identite(1, 0, "c");
             a.monTexteJeton = IdentiteDetection::CopieTexte("a");
             b.monTexteJeton = IdentiteDetection::CopieTexte("b");
             a.mesIdRangees = {5};
             b.mesIdRangees = {1};
             a.maClasseParenthese = 9;
         },
         0},
        {"bits 0 : le texte commun compte", [](auto& a, auto& b) {
             a = Identite(1, 0, "b");
             b = Identite(1, 0, "a");
         },
         1},
        {"texte commun absent avant présent", [](auto& a, auto& b) {
             a = Identite(1, 0);
             // The empty string here is a text that is present, so a null pointer must sort before
             // it rather than equal it.
             b = Identite(1, 0, "");
         },
         -1},
        {"mot voulu : sans mot avant avec",
         [](auto& a, auto& b) {
             // Going by common text alone, "z" against "a" would give 1; the missing word has to
             // be noticed first.
             a = Identite(1, 0x02, "z");
             b = Identite(1, 0x02, "a");
             b.monMot = Mot("chat").Clone();
         },
         -1},
        {"mot voulu : deux sans mot sont égaux quoi qu'il reste",
         [](auto& a, auto& b) {
             // Bits 0x03 ask for both the word and the row ids. With no word on either side the
             // comparison stops there, so neither the differing row ids nor the differing common
             // texts break the tie.
             a = Identite(1, 0x03, "z");
             b = Identite(1, 0x03, "a");
             a.mesIdRangees = {1};
         },
         0},
        {"mot voulu : l'ordre des mots décide",
         [](auto& a, auto& b) {
             a = Identite(1, 0x02, "z");
             b = Identite(1, 0x02, "a");
             a.monMot = Mot("arbre").Clone();
             b.monMot = Mot("chat").Clone();
         },
         -1},
        {"mots égaux : la suite décide",
         [](auto& a, auto& b) {
             a = Identite(1, 0x02, "z");
             b = Identite(1, 0x02, "a");
             // The two clones are separate objects, so the tie must come from comparing their
             // contents, not their addresses. Only then do the common texts decide, "z" after "a".
             a.monMot = Mot("chat").Clone();
             b.monMot = Mot("chat").Clone();
         },
         1},
        {"classe de parenthèse",
         [](auto& a, auto& b) {
             a = Identite(1, 0x10, "z");
             b = Identite(1, 0x10, "a");
             a.maClasseParenthese = 3;
             // 171 does not fit a signed byte, where it would turn negative and sort before 3.
             b.maClasseParenthese = 171;
         },
         -1},
        {"textes de jeton par octets",
         [](auto& a, auto& b) {
             a = Identite(1, 0x04);
             b = Identite(1, 0x04);
             // In UTF-8 the first byte of "été" is 0xC3, above the 0x65 of "e", so a comes second.
             // Comparing plain signed chars would reverse this.
             a.monTexteJeton = IdentiteDetection::CopieTexte("été");
             b.monTexteJeton = IdentiteDetection::CopieTexte("etre");
         },
         1},
        {"textes de remplacement",
         [](auto& a, auto& b) {
             a = Identite(1, 0x08);
             b = Identite(1, 0x08);
             a.monTexteRemplacement = IdentiteDetection::CopieTexte("a");
             b.monTexteRemplacement = IdentiteDetection::CopieTexte("b");
         },
         -1},
        {"texte de jeton annoncé mais absent : avant le présent",
         [](auto& a, auto& b) {
             // Bits 0x0C select the token and replacement texts. The token text is looked at
             // first: absent on a and empty on b, it gives -1 before "zzz" can put a last.
             a = Identite(1, 0x0C);
             b = Identite(1, 0x0C);
             b.monTexteJeton = IdentiteDetection::CopieTexte("");
             a.monTexteRemplacement = IdentiteDetection::CopieTexte("zzz");
         },
         -1},
        {"deux textes annoncés absents : la suite décide",
         [](auto& a, auto& b) {
             // Unlike two missing words, two missing texts do not end the comparison: it moves on
             // to the common texts, "b" after "a".
             a = Identite(1, 0x0C, "b");
             b = Identite(1, 0x0C, "a");
         },
         1},
        {"rangées dans l'ordre lexicographique",
         [](auto& a, auto& b) {
             a = Identite(1, 0x01);
             b = Identite(1, 0x01);
             // The second ids decide, 2 before 3, even though this set is the longer one.
             a.mesIdRangees = {1, 2, 9};
             b.mesIdRangees = {1, 3};
         },
         -1},
        {"préfixe des rangées avant", [](auto& a, auto& b) {
             a = Identite(1, 0x01);
             b = Identite(1, 0x01);
             a.mesIdRangees = {1, 2};
             b.mesIdRangees = {1};
         },
         1},
    };
    for (const CasOrdre& c : cas) {
        SCOPED_TRACE(c.nom);
        // A fresh pair for each case keeps fields set by one case from leaking into the next.
        IdentiteDetection a, b;
        c.prepare(a, b);
        EXPECT_EQ(Ordre(a, b), c.attendu);
    }
}

TEST(IdentiteDetectionCopie, CopieProfonde) {
    IdentiteDetection a = Identite(2, 0x1F, "commun");
    a.mesIdRangees = {4, 2};
    a.monTexteJeton = IdentiteDetection::CopieTexte("jeton");
    a.monMot = Mot("chat").Clone();
    a.monNumeroCommun = 7;
    IdentiteDetection b(a);
    EXPECT_EQ(Ordre(a, b), 0);
    // Equal order alone would also hold if the copy shared its pointers, so the addresses are
    // compared as well.
    EXPECT_NE(b.monTexteJeton.get(), a.monTexteJeton.get());
    EXPECT_NE(b.monMot.get(), a.monMot.get());
    EXPECT_EQ(b.monNumeroCommun, 7);
    EXPECT_EQ(b.monTexteRemplacement, nullptr);
    // Writing into the source after the copy shows that the two buffers are independent.
    a.monTexteJeton[0] = 'J';
    EXPECT_STREQ(b.monTexteJeton.get(), "jeton");

    IdentiteDetection& meme = b;
    // Going through the reference makes this a self-assignment. An operator that released its own
    // texts before copying them would lose "commun" here.
    b = meme;
    EXPECT_STREQ(b.monTexteCommun.get(), "commun");
    // The ids were given as {4, 2}; the set keeps them sorted, so the order of insertion has no
    // effect on equality.
    EXPECT_EQ(b.mesIdRangees, (EnsembleEntiersTrie{2, 4}));
}

// ---- Records

Octets OctetsDe(const sdd::FluxSortie& flux) {
    const auto vue = flux.DonneTampon().Vue();
    return Octets(vue.begin(), vue.end());
}

// The width written is that of T, in the byte order of the machine. Callers name T for literals
// because a plain 2 would otherwise pick its own type, and the record mixes 2, 4 and 8 byte
// fields.
template <class T> void Ajoute(Octets& octets, T valeur) {
    std::uint8_t brut[sizeof(T)];
    std::memcpy(brut, &valeur, sizeof(T));
    octets.insert(octets.end(), brut, brut + sizeof(T));
}

void AjouteTexte(Octets& octets, const std::string& texte) {
    octets.push_back(1);
    // The length counts bytes, not characters: "été" takes 5 bytes in UTF-8 and gives 0x85. Beyond
    // 127 the size would run into the 0x80 flag and the byte would be wrong.
    octets.push_back(static_cast<std::uint8_t>(0x80 | texte.size())); // short texts only
    octets.insert(octets.end(), texte.begin(), texte.end());
}

sdd::TamponMemoire TamponDe(const Octets& octets) {
    return sdd::TamponMemoire(octets.data(), octets.size());
}

// The expected bytes are laid out by hand, so a mistake made alike in writing and in reading
// cannot cancel itself out as it would in a plain round trip.
TEST_F(IdentiteAvecFrancais, EnregistrementEcritEtRelu) {
    IdentiteDetection id = Identite(kFrancais, 0x1F, "commun");
    id.mesIdRangees = {7, -1, 3};
    id.monTexteJeton = IdentiteDetection::CopieTexte(""); // present and empty
    id.monTexteRemplacement = IdentiteDetection::CopieTexte("été");
    id.maClasseParenthese = 171;
    id.monMot = Mot("chat").Clone();
    id.monNumeroCommun = 12; // never written

    sdd::FluxSortie flux;
    id.Serialise(flux, nullptr);

    Octets attendu;
    Ajoute<std::int32_t>(attendu, 2);
    Ajoute<std::int32_t>(attendu, kFrancais);
    Ajoute<std::int32_t>(attendu, 0x1F);
    Ajoute<std::int64_t>(attendu, 3);
    // The ids were set as 7, -1, 3 but are written in ascending signed order, so equal sets give
    // equal records.
    for (std::int32_t rangee : {-1, 3, 7})
        Ajoute(attendu, rangee);
    attendu.insert(attendu.end(), {0x01, 0x80}); // the empty token text
    AjouteTexte(attendu, "été");
    Ajoute<std::uint16_t>(attendu, 171);
    attendu.push_back(1);
    // The word's own bytes come from its own Serialise. This test fixes only where they stand,
    // after a presence byte of 1 and before the common text.
    sdd::FluxSortie fluxMot;
    id.monMot->Serialise(fluxMot, nullptr);
    const Octets mot = OctetsDe(fluxMot);
    attendu.insert(attendu.end(), mot.begin(), mot.end());
    AjouteTexte(attendu, "commun");
    EXPECT_EQ(OctetsDe(flux), attendu);

    auto entree = TamponDe(attendu);
    IdentiteDetection relu;
    relu.Deserialise(entree, nullptr);
    EXPECT_TRUE(entree.EstALaFin());
    // The order ignores the common number, so 12 on one side and 0 on the other still compare
    // equal; that number is checked separately below.
    EXPECT_EQ(Ordre(relu, id), 0);
    ASSERT_NE(relu.monTexteJeton, nullptr);
    EXPECT_STREQ(relu.monTexteJeton.get(), "");
    EXPECT_EQ(relu.monNumeroCommun, 0);
    sdd::FluxSortie reecrit;
    relu.Serialise(reecrit, nullptr);
    EXPECT_EQ(OctetsDe(reecrit), attendu);

    // Absent fields are one zero byte each.
    sdd::FluxSortie vide;
    IdentiteDetection().Serialise(vide, nullptr);
    // In order: version, language, bits, the count of row ids, token text, replacement text,
    // parenthesis class, word and common text, 26 bytes in all.
    EXPECT_EQ(OctetsDe(vide).size(), 4u + 4 + 4 + 8 + 1 + 1 + 2 + 1 + 1);
}

TEST_F(IdentiteAvecFrancais, VersionTroisRefuseeAvantToutAutreLecture) {
    Octets octets;
    Ajoute<std::int32_t>(octets, 3);
    Ajoute<std::int32_t>(octets, kFrancais);
    Ajoute<std::int32_t>(octets, 0);
    auto entree = TamponDe(octets);
    IdentiteDetection id;
    try {
        // An unknown version is reported by throwing a plain int, which a handler for
        // std::exception does not catch. Callers need a separate handler for it.
        id.Deserialise(entree, nullptr);
        FAIL() << "aucune exception";
    } catch (int code) {
        EXPECT_EQ(code, -1);
    }
    // Four bytes is the version alone: the language behind it has not been touched.
    EXPECT_EQ(entree.Position(), 4u);
}

TEST_F(IdentiteAvecFrancais, LangueNonOfferteRendUnEnregistrementDeLangueZero) {
    for (std::int32_t langue : {std::int32_t{kAnglais}, 0, 77, -3}) {
        SCOPED_TRACE(langue);
        Octets octets;
        Ajoute<std::int32_t>(octets, 2);
        Ajoute<std::int32_t>(octets, langue);
        octets.insert(octets.end(), 40, 0xEE); // never read
        auto entree = TamponDe(octets);
        IdentiteDetection id;
        id.Deserialise(entree, nullptr);
        EXPECT_EQ(id.maLangue, 0);
        // Reading stops right after version and language, 4 + 4 bytes. It does not skip the rest
        // of the record, so the caller cannot expect the position to be at the next one.
        EXPECT_EQ(entree.Position(), 8u);
    }
}

// A damaged count of row ids is refused before anything is allocated, and the record stays as it was.
TEST_F(IdentiteAvecFrancais, NombreDeRangeesBorneParLeBloc) {
    struct Cas {
        std::int64_t nombre;
        int rangeesPresentes;
        bool refuse;
    };
    // INT64_MAX is there because multiplying it by the 4 bytes of an id overflows, so a bound
    // checked on the product could let it through. The case 3 over 2 present ids tests the exact
    // edge.
    const Cas cas[] = {
        {std::int64_t{1} << 40, 0, true},
        {INT64_MAX, 2, true},
        {-1, 0, true},
        {3, 2, true},  // one more than the block holds
        {2, 2, false}, // the rest of the record then follows
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nombre);
        Octets octets;
        Ajoute<std::int32_t>(octets, 2);
        Ajoute<std::int32_t>(octets, kFrancais);
        Ajoute<std::int32_t>(octets, 1);
        Ajoute<std::int64_t>(octets, c.nombre);
        for (int i = 0; i < c.rangeesPresentes; ++i)
            Ajoute<std::int32_t>(octets, i);
        // Six zero bytes complete a minimal record: absent token text, absent replacement text,
        // two bytes of class, no word, no common text.
        if (!c.refuse)
            octets.insert(octets.end(), {0, 0, 0, 0, 0, 0});
        auto entree = TamponDe(octets);
        // These starting values differ from those in the record, whose bits are 1, so a refused
        // read that had already stored something would show.
        IdentiteDetection id = Identite(kFrancais, 0x04, "avant");
        if (c.refuse) {
            EXPECT_THROW(id.Deserialise(entree, nullptr), ErreurDeserialisation);
            EXPECT_STREQ(id.monTexteCommun.get(), "avant");
            EXPECT_EQ(id.mesBitsVoulus, 0x04u);
        } else {
            id.Deserialise(entree, nullptr);
            EXPECT_EQ(id.mesIdRangees, (EnsembleEntiersTrie{0, 1}));
            EXPECT_TRUE(entree.EstALaFin());
        }
    }
}

TEST_F(IdentiteAvecFrancais, TexteAnnonceTropLongRefuse) {
    Octets octets;
    Ajoute<std::int32_t>(octets, 2);
    Ajoute<std::int32_t>(octets, kFrancais);
    Ajoute<std::int32_t>(octets, 4);
    // With no row ids the token text comes next, so its length is the first thing that can be
    // refused.
    Ajoute<std::int64_t>(octets, 0);
    octets.insert(octets.end(), {0x01, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 'a'}); // a length far past the block
    auto entree = TamponDe(octets);
    IdentiteDetection id;
    EXPECT_THROW(id.Deserialise(entree, nullptr), ErreurDeserialisation);
}

// Random blocks, valid records cut anywhere or with one byte changed: only the two documented
// failures come out, and nothing is read past the block.
TEST_F(IdentiteAvecFrancais, BlocsAleatoiresEtTronques) {
    // The fixed seed gives the same blocks on each run, so a failing one can be reproduced.
    std::mt19937_64 aleas(20250301);
    // Each optional field is filled so that cuts and changed bytes can land in any part of the
    // record.
    IdentiteDetection modele = Identite(kFrancais, 0x1F, "texte commun");
    modele.mesIdRangees = {1, 5, 900};
    modele.monTexteJeton = IdentiteDetection::CopieTexte("jeton");
    modele.monTexteRemplacement = IdentiteDetection::CopieTexte("remplacement");
    modele.monMot = Mot("maison").Clone();
    sdd::FluxSortie flux;
    modele.Serialise(flux, nullptr);
    const Octets valide = OctetsDe(flux);

    Octets entete;
    Ajoute<std::int32_t>(entete, 2);
    Ajoute<std::int32_t>(entete, kFrancais);

    int relus = 0;
    for (int essai = 0; essai < 20000; ++essai) {
        Octets octets;
        switch (essai % 3) {
        case 0: // a valid header, then noise
            // Keeping the version and language valid lets the noise reach the bits, the count and
            // the texts instead of being turned away at once.
            octets = entete;
            for (int i = static_cast<int>(aleas() % 60); i > 0; --i)
                octets.push_back(static_cast<std::uint8_t>(aleas()));
            break;
        case 1: // cut short
            // The remainder is always below the full size, so the block ranges from empty to one
            // byte short and is never the whole record.
            octets.assign(valide.begin(), valide.begin() + static_cast<long>(aleas() % valide.size()));
            break;
        default: // one byte changed past the header
            octets = valide;
            // The index starts at 8 to spare the version and language. The int thrown for a bad
            // version has no handler below and would end the test.
            octets[8 + aleas() % (octets.size() - 8)] = static_cast<std::uint8_t>(aleas());
            break;
        }
        auto entree = TamponDe(octets);
        IdentiteDetection id;
        try {
            id.Deserialise(entree, nullptr);
            ++relus;
            IdentiteDetection copie(id);
            // A damaged record may still be readable with odd values; what comes out must then be
            // an identity that can be copied and compared.
            EXPECT_EQ(Ordre(copie, id), 0);
        } catch (const ErreurDeserialisation&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << "exception inattendue : " << e.what();
        }
        // Checked after failures too, since a refused read must not leave the position beyond the
        // block either.
        EXPECT_LE(entree.Position(), entree.Taille());
    }
    // If each block were refused, the copy check above would never run and the test would pass
    // without having tested it.
    EXPECT_GT(relus, 0);
}

} // namespace
