/*
 * Converts colours and fonts between their settings text and their structures. Each number is
 * parsed with from_chars, which must stop exactly at the end of its piece, so trailing junk gets
 * the whole text refused. Both from_chars and to_chars ignore the locale, which keeps the decimal
 * mark a point and leaves the comma free as separator.
 */
#include "application/TexteCouleurPolice.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

std::string_view SansBlancs(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::optional<std::uint8_t> LisComposante(std::string_view s) {
    s = SansBlancs(s);
    unsigned valeur = 0;
    auto [fin, erreur] = std::from_chars(s.data(), s.data() + s.size(), valeur);
    // An unsigned from_chars takes no sign, so "-1" fails, as do "12x" (it stops early) and "256"
    // (out of range).
    if (s.empty() || erreur != std::errc() || fin != s.data() + s.size() || valeur > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(valeur);
}

} // namespace

std::optional<CouleurRVB> LisTexteCouleur(std::string_view texte) {
    texte = SansBlancs(texte);
    if (texte.size() == 7 && texte[0] == '#') {
        std::uint8_t octets[3];
        for (int i = 0; i < 3; ++i) {
            const char* debut = texte.data() + 1 + 2 * i;
            unsigned valeur = 0;
            auto [fin, erreur] = std::from_chars(debut, debut + 2, valeur, 16);
            // For "#1G0000" the first pair stops after "1", so fin falls short and the colour is
            // refused.
            if (erreur != std::errc() || fin != debut + 2)
                return std::nullopt;
            octets[i] = static_cast<std::uint8_t>(valeur);
        }
        return CouleurRVB{octets[0], octets[1], octets[2]};
    }
    if (texte.size() > 5 && texte.substr(0, 4) == "rgb(" && texte.back() == ')') {
        std::string_view corps = texte.substr(4, texte.size() - 5);
        std::optional<std::uint8_t> composantes[3];
        for (int i = 0; i < 3; ++i) {
            // The third component takes all that remains: "rgb(1,2,3,4)" leaves "3,4", which
            // LisComposante refuses at the comma.
            std::size_t virgule = i < 2 ? corps.find(',') : corps.size();
            if (virgule == std::string_view::npos)
                return std::nullopt;
            composantes[i] = LisComposante(corps.substr(0, virgule));
            if (!composantes[i])
                return std::nullopt;
            corps = i < 2 ? corps.substr(virgule + 1) : std::string_view();
        }
        return CouleurRVB{*composantes[0], *composantes[1], *composantes[2]};
    }
    return std::nullopt;
}

std::string EcrisTexteCouleur(const CouleurRVB& couleur) {
    // Seven characters and the final zero.
    char texte[8];
    std::snprintf(texte, sizeof texte, "#%02X%02X%02X", couleur.rouge, couleur.vert, couleur.bleu);
    return texte;
}

std::optional<DescriptionPolice> LisTextePolice(std::string_view texte) {
    std::size_t virgule = texte.rfind(',');
    if (virgule == std::string_view::npos)
        return std::nullopt;
    std::string_view famille = SansBlancs(texte.substr(0, virgule));
    std::string_view taille = SansBlancs(texte.substr(virgule + 1));
    double valeur = 0;
    auto [fin, erreur] = std::from_chars(taille.data(), taille.data() + taille.size(), valeur);
    // from_chars accepts "inf" and "nan"; NaN passes both bound comparisons, so isfinite has to
    // catch it.
    if (famille.empty() || taille.empty() || erreur != std::errc() || fin != taille.data() + taille.size() ||
        !std::isfinite(valeur) || valeur < 0 || valeur > 1000)
        return std::nullopt;
    return DescriptionPolice{UniChaine::DepuisUTF8(famille), valeur};
}

std::string EcrisTextePolice(const DescriptionPolice& police) {
    char taille[32];
    auto [fin, erreur] = std::to_chars(taille, taille + sizeof taille, police.taille);
    std::string texte = police.famille.EnUTF8();
    texte += ',';
    // If to_chars fails, nothing is appended after the comma, and LisTextePolice would refuse the
    // result.
    texte.append(taille, erreur == std::errc() ? fin : taille);
    return texte;
}
