/*
 * Turns an IdArticle into text and back; Deserialise refuses whatever is not two plain numbers
 * around a "_".
 */
#include "lexivor/IdArticle.h"

#include <string>

UniChaine IdArticle::Serialise() const {
    return UniChaine::DepuisUTF8(std::to_string(DonneLangue()) + "_" + std::to_string(DonneNumero()));
}

IdArticle IdArticle::Deserialise(const UniChaine& texte) {
    const std::u16string_view vue = texte.Vue();
    const std::size_t separateur = vue.find(u'_');
    if (separateur == std::u16string_view::npos)
        return {};
    // Each half a decimal number that fits in 32 bits, without sign or blank.
    const auto nombre = [](std::u16string_view chiffres, std::uint32_t& valeur) {
        // Ten digits are enough for 4294967295, the 32-bit maximum, and cannot overflow v;
        // 4294967296 passes here and fails the check after the loop.
        if (chiffres.empty() || chiffres.size() > 10)
            return false;
        std::uint64_t v = 0;
        for (const char16_t c : chiffres) {
            if (c < u'0' || c > u'9')
                return false;
            v = v * 10 + static_cast<std::uint64_t>(c - u'0');
        }
        if (v > 0xFFFFFFFFu)
            return false;
        valeur = static_cast<std::uint32_t>(v);
        return true;
    };
    std::uint32_t langue = 0, numero = 0;
    // The cut is at the first "_", so a second one, as in "1_42_7", falls in the number's half and
    // is refused as no digit.
    if (!nombre(vue.substr(0, separateur), langue) || !nombre(vue.substr(separateur + 1), numero))
        return {};
    return IdArticle(langue, numero);
}
