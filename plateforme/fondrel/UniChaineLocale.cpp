#include "fondrel/Traduction.h"
#include "fondrel/UniChaine.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace {

// One collator per thread, language and case rule: ICU's are cheap to keep and costly to make, and
// a collator is not meant to be shared between threads while it compares.
const icu::Collator* DonneCollateur(bool sansCasse) {
    thread_local std::map<int, std::array<std::unique_ptr<icu::Collator>, 2>> collateurs;
    const eLangue langue = Traductions::DonneLanguePourApplicationCourante();
    std::unique_ptr<icu::Collator>& collateur = collateurs[langue][sansCasse ? 1 : 0];
    if (!collateur) {
        UErrorCode erreur = U_ZERO_ERROR;
        collateur.reset(icu::Collator::createInstance(icu::Locale(langue == kAnglais ? "en" : "fr"), erreur));
        if (U_FAILURE(erreur) || !collateur) {
            collateur.reset();
            return nullptr;
        }
        if (sansCasse) {
            collateur->setStrength(icu::Collator::SECONDARY);
        } else {
            collateur->setStrength(icu::Collator::TERTIARY);
            // "Abricot" before "abricot", as the lists always showed them.
            collateur->setAttribute(UCOL_CASE_FIRST, UCOL_UPPER_FIRST, erreur);
        }
    }
    return collateur.get();
}

icu::UnicodeString VueICU(const UniChaine& texte) {
    return icu::UnicodeString(false, reinterpret_cast<const UChar*>(texte.Donnees()),
                              static_cast<int32_t>(texte.Longueur()));
}

// Without ICU's data the insensitive forms still give a stable order.
unsigned MalgrayRepli(bool sansCasse) {
    return UniChaine::kMalgrayAccents | UniChaine::kMalgrayLigatures | (sansCasse ? UniChaine::kMalgrayCasse : 0u);
}

} // namespace

int UniChaine::CompareLocale(const UniChaine& autre, bool sansCasse) const {
    const icu::Collator* collateur = DonneCollateur(sansCasse);
    if (!collateur) {
        const int resultat = Compare(autre, MalgrayRepli(sansCasse));
        return resultat < 0 ? -1 : (resultat > 0 ? 1 : 0);
    }
    UErrorCode erreur = U_ZERO_ERROR;
    const UCollationResult resultat = collateur->compare(VueICU(*this), VueICU(autre), erreur);
    return resultat == UCOL_LESS ? -1 : (resultat == UCOL_GREATER ? 1 : 0);
}

std::u16string UniChaine::DonneClefLocale(bool sansCasse) const {
    const icu::Collator* collateur = DonneCollateur(sansCasse);
    if (!collateur)
        return Normalise(MalgrayRepli(sansCasse)).mesUnites;
    const icu::UnicodeString source = VueICU(*this);
    std::array<uint8_t, 256> pile;
    int32_t taille = collateur->getSortKey(source, pile.data(), static_cast<int32_t>(pile.size()));
    std::vector<uint8_t> tas;
    const uint8_t* octets = pile.data();
    if (taille > static_cast<int32_t>(pile.size())) {
        tas.resize(static_cast<std::size_t>(taille));
        taille = collateur->getSortKey(source, tas.data(), taille);
        octets = tas.data();
    }
    // The key ends with its only zero byte: dropped, and an odd last byte padded with zero, so that
    // units compare as the bytes did and a key that is a prefix of another still comes first.
    if (taille > 0 && octets[taille - 1] == 0)
        --taille;
    std::u16string clef;
    clef.reserve(static_cast<std::size_t>(taille + 1) / 2);
    for (int32_t i = 0; i < taille; i += 2) {
        const unsigned haut = octets[i];
        const unsigned bas = i + 1 < taille ? octets[i + 1] : 0u;
        clef.push_back(static_cast<char16_t>((haut << 8) | bas));
    }
    return clef;
}
