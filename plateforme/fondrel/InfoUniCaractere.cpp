#include "fondrel/InfoUniCaractere.h"

#include "fondrel/UniChaine.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <memory>

namespace {

char16_t LettreBase(const icu::Normalizer2* nfd, char16_t c) {
    if (!nfd || U16_IS_SURROGATE(c))
        return c;
    icu::UnicodeString decomposition;
    if (!nfd->getDecomposition(c, decomposition) || decomposition.isEmpty())
        return c;
    const UChar32 premier = decomposition.char32At(0);
    if (premier > 0xFFFF)
        return c;
    // Only a letter followed by marks is "the letter with diacritics"; Hangul syllables decompose
    // into jamo, which are letters, and keep themselves.
    for (int32_t i = U16_LENGTH(premier); i < decomposition.length();) {
        const UChar32 suite = decomposition.char32At(i);
        if ((U_GET_GC_MASK(suite) & U_GC_M_MASK) == 0)
            return c;
        i += U16_LENGTH(suite);
    }
    return static_cast<char16_t>(premier);
}

std::uint16_t Classes(char16_t c) {
    if (U16_IS_SURROGATE(c))
        return 0;
    const UChar32 cp = c;
    const std::uint32_t gc = U_GET_GC_MASK(cp);
    std::uint16_t classes = 0;
    const bool blanc = u_isUWhiteSpace(cp);
    if (blanc)
        classes |= kClasseBlanc;
    if (gc & U_GC_ZS_MASK)
        classes |= kClasseEspace;
    // Digits continue a word like letters do ("2024", "1er").
    if (gc & (U_GC_L_MASK | U_GC_M_MASK | U_GC_ND_MASK))
        classes |= kClasseLettre;
    if (gc & U_GC_ND_MASK)
        classes |= kClasseChiffre;
    if (gc & (U_GC_MN_MASK | U_GC_ME_MASK))
        classes |= kClasseDiacritique;
    const bool apostrophe = c == 0x0027 || c == 0x2019 || c == 0x02BC || c == 0xFF07;
    // The hyphen and the non-breaking hyphen join compound words (arc-en-ciel); an apostrophe is
    // inside a word or ends an elision, which the word-bound rules decide.
    const bool traitDUnion = c == u'-' || c == 0x2011;
    if ((blanc || (gc & (U_GC_P_MASK | U_GC_S_MASK | U_GC_Z_MASK | U_GC_CC_MASK)) || c == 0x200B) &&
        !apostrophe && !traitDUnion)
        classes |= kClasseSeparateur;
    const bool sautDeLigne = c == u'\n' || c == 0x0B || c == 0x0C || c == u'\r' || c == 0x85 ||
                             (gc & (U_GC_ZL_MASK | U_GC_ZP_MASK));
    if (sautDeLigne || u_hasBinaryProperty(cp, UCHAR_S_TERM) || c == 0x2026)
        classes |= kClasseCoupure;
    if (apostrophe)
        classes |= kClasseApostrophe;
    if (u_hasBinaryProperty(cp, UCHAR_DASH))
        classes |= kClasseTiret;
    return classes;
}

} // namespace

namespace sdd::detail {

const InfoUniCaractere* ConstruitTableInfoUniCaractere() {
    // Called once, from the function-local static of the accessor.
    auto table = std::make_unique<InfoUniCaractere[]>(0x10000);
    UErrorCode erreur = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(erreur);
    if (U_FAILURE(erreur))
        nfd = nullptr;
    for (std::uint32_t i = 0; i < 0x10000; ++i) {
        const auto c = static_cast<char16_t>(i);
        table[i] = InfoUniCaractere{LettreBase(nfd, c), Classes(c)};
    }
    return table.release(); // lives as long as the process
}

} // namespace sdd::detail

namespace {

bool EstCarNonEditable(char16_t c) {
    if (c == u'\t' || EstSautDeLigne(c))
        return false;
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0xFFFC;
}

} // namespace

bool ChaineContientCarNonEditable(const UniChaine& texte, long debut, long longueur) {
    for (long i = debut; i < debut + longueur; ++i)
        if (EstCarNonEditable(texte[i]))
            return true;
    return false;
}
