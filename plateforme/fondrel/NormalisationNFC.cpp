/*
 * Composes a text with ICU and records which input offset each output unit comes from. Text that
 * is already composed is copied as it stands; otherwise NormaliseNFC keeps the composed prefix and
 * normalises the rest chunk by chunk, so that each output chunk can be tied to its source.
 * DonneNFC takes the same path and drops the map.
 */
#include "fondrel/NormalisationNFC.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <string>

namespace {

// A text that ICU cannot check counts as composed: it is taken as it stands.
bool EstNFC(const icu::Normalizer2* nfc, UErrorCode erreur, const icu::UnicodeString& source) {
    // The order matters: nfc may be null when `erreur` already holds a failure, so it is tested
    // before the call.
    return U_FAILURE(erreur) || nfc->isNormalized(source, erreur) || U_FAILURE(erreur);
}

} // namespace

bool EstNFC(const UniChaine& texte) {
    UErrorCode erreur = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(erreur);
    // This string is a read-only alias of the text's buffer, not a copy; false says that no
    // terminating null is promised.
    const icu::UnicodeString source(false, reinterpret_cast<const UChar*>(texte.Donnees()),
                                    static_cast<std::int32_t>(texte.Longueur()));
    return EstNFC(nfc, erreur, source);
}

void NormaliseNFC(const UniChaine& texte, UniChaine& sortie, std::vector<std::int32_t>& carte) {
    carte.clear();
    UErrorCode erreur = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(erreur);
    const auto n = static_cast<std::int32_t>(texte.Longueur());
    const icu::UnicodeString source(false, reinterpret_cast<const UChar*>(texte.Donnees()), n);
    if (EstNFC(nfc, erreur, source)) {
        sortie = texte;
        return;
    }
    erreur = U_ZERO_ERROR;
    const std::int32_t pret = nfc->spanQuickCheckYes(source, erreur);
    // The prefix maps to itself. If the span check fails it is empty, and the loop below handles
    // the whole text.
    std::u16string resultat(texte.Vue().substr(0, static_cast<std::size_t>(U_SUCCESS(erreur) ? pret : 0)));
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(resultat.size()); ++k)
        carte.push_back(k);
    std::int32_t p = static_cast<std::int32_t>(resultat.size());
    while (p < n) {
        // A chunk from one boundary to the next.
        std::int32_t q = p;
        UChar32 c;
        U16_NEXT(source.getBuffer(), q, n, c);
        while (q < n) {
            std::int32_t r = q;
            U16_NEXT(source.getBuffer(), r, n, c);
            // Text on either side of such a boundary normalises independently, so the joined
            // chunks equal the normalised whole.
            if (nfc->hasBoundaryBefore(c))
                break;
            q = r;
        }
        icu::UnicodeString morceau;
        erreur = U_ZERO_ERROR;
        nfc->normalize(source.tempSubStringBetween(p, q), morceau, erreur);
        if (U_FAILURE(erreur))
            morceau = source.tempSubStringBetween(p, q);
        for (std::int32_t i = 0; i < morceau.length(); ++i) {
            resultat += static_cast<char16_t>(morceau.charAt(i));
            // The clamp serves chunks that grow: U+0958 becomes two units, mapped to p and to p +
            // 1, which is q.
            carte.push_back(p + std::min(i, q - p));
        }
        p = q;
    }
    // The end entry: "ae" followed by a combining acute gives two units and the map 0, 1, 3.
    carte.push_back(n);
    sortie = UniChaine(std::move(resultat));
}

UniChaine DonneNFC(const UniChaine& texte) {
    UniChaine sortie;
    std::vector<std::int32_t> carte;
    NormaliseNFC(texte, sortie, carte);
    return sortie;
}
