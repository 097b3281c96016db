/*
 * Checks what is known of a single UTF-16 unit: the class bits and base letter held in
 * gInfoUniCaractere, and the helpers that answer from a character alone. Two table-driven tests
 * compare chosen characters with what is expected of them, printing the code in hexadecimal on
 * failure since several are invisible or look alike. A third has eight threads read the same
 * entry.
 */
#include "fondrel/InfoUniCaractere.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(InfoUniCaractere, ClassesDesCaracteresDelicats) {
    struct Cas {
        char16_t c;
        // Bits that must be set, then bits that must not be; a class named in neither mask is left
        // unchecked. The tab must be blank and separator yet not kClasseEspace, while the lone
        // surrogate 0xD83D has 0xFFFF as second mask, so no class at all.
        std::uint16_t presentes, absentes;
    } const cas[] = {
        {u'\'', kClasseApostrophe, kClasseLettre | kClasseEspace | kClasseSeparateur},
        {u'’', kClasseApostrophe, kClasseLettre | kClasseEspace | kClasseSeparateur},
        {u'ʼ', kClasseApostrophe | kClasseLettre, kClasseSeparateur},
        {u'‘', kClasseSeparateur, kClasseApostrophe},
        {u'\u00A0', kClasseEspace | kClasseBlanc | kClasseSeparateur, kClasseCoupure},
        {u'\u202F', kClasseEspace | kClasseBlanc | kClasseSeparateur, kClasseCoupure},
        {u'\u2009', kClasseEspace | kClasseBlanc | kClasseSeparateur, 0},
        {u' ', kClasseEspace | kClasseBlanc | kClasseSeparateur, kClasseLettre | kClasseCoupure},
        {u'-', 0, kClasseEspace | kClasseBlanc | kClasseLettre | kClasseSeparateur | kClasseCoupure},
        {u'\u2011', 0, kClasseEspace | kClasseBlanc | kClasseSeparateur},
        {u'–', kClasseSeparateur, kClasseLettre},
        {u'\t', kClasseBlanc | kClasseSeparateur, kClasseEspace | kClasseCoupure},
        {u'\n', kClasseBlanc | kClasseSeparateur | kClasseCoupure, kClasseEspace},
        {u'\u2029', kClasseBlanc | kClasseCoupure, kClasseEspace},
        {u'.', kClasseSeparateur | kClasseCoupure, 0},
        {u'?', kClasseSeparateur | kClasseCoupure, 0},
        {u'…', kClasseSeparateur | kClasseCoupure, 0},
        {u',', kClasseSeparateur, kClasseCoupure},
        {u'é', kClasseLettre, kClasseSeparateur | kClasseDiacritique},
        {u'\u0301', kClasseLettre | kClasseDiacritique, kClasseSeparateur},
        {u'7', kClasseLettre, kClasseSeparateur},
        {u'\u00AD', 0, kClasseSeparateur}, // soft hyphen stays inside the word
        {u'€', kClasseSeparateur, kClasseLettre},
        {0xD83D, 0, 0xFFFF},
    };
    for (const Cas& c : cas) {
        const InfoUniCaractere& info = gInfoUniCaractere[c.c];
        EXPECT_EQ(info.classes & c.presentes, c.presentes) << std::hex << int(c.c);
        EXPECT_EQ(info.classes & c.absentes, 0) << std::hex << int(c.c);
    }
    EXPECT_TRUE(EstEspace(u'\u202F'));
    EXPECT_FALSE(EstEspace(u'-'));
    EXPECT_TRUE(EstApostrophe(u'’'));
    EXPECT_TRUE(EstLettre(u'œ'));
}

TEST(InfoUniCaractere, LettreDeBase) {
    struct Cas {
        char16_t c, base;
    } const cas[] = {{u'é', u'e'}, {u'Ç', u'C'}, {u'ù', u'u'}, {u'Ÿ', u'Y'}, {u'ǘ', u'u'},
                     {u'Å', u'A'}, {u'œ', u'œ'}, {u'ø', u'ø'}, {u'a', u'a'}, {u'가', u'가'},
                     {u'ά', u'α'}, {u'\u0301', u'\u0301'}};
    // Characters with no accent to drop must come back unchanged, among them œ, ø and a combining
    // accent standing alone; ǘ loses both its marks and gives u.
    for (const Cas& c : cas)
        EXPECT_EQ(DonneLettreBase(c.c), c.base) << std::hex << int(c.c);
}

TEST(InfoUniCaractere, PremiereLectureConcurrente) {
    std::vector<std::thread> fils;
    std::vector<char16_t> bases(8);
    // Each thread writes its own slot of a vector sized beforehand, so the writes need no lock and
    // only the table is shared.
    for (std::size_t i = 0; i < bases.size(); ++i)
        fils.emplace_back([&bases, i] { bases[i] = gInfoUniCaractere[u'É'].base; });
    for (std::thread& f : fils)
        f.join();
    for (char16_t b : bases)
        EXPECT_EQ(b, u'E');
}

} // namespace
