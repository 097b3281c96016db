/*
 * Turns a page action into an address and back, through two layers of escaping. On the way out,
 * Construis joins name, fields and pairs, with EchappeChamp guarding the separators inside each
 * part, then DonneURL escapes the whole text again as UTF-8 bytes. On the way back DonneLienDeURL
 * must run before Lis: DonneURL writes the separator "_" as %5F, which Lis would refuse in a name.
 * LisNombre and LisEntier then read numbers from decoded fields.
 */
#include "lexivor/LiensPages.h"
#include "lexivor/OutilsTexte.h"

#include <string>

namespace lexivor::liens {

namespace {

constexpr std::u16string_view kSchemaLiens = u"quildico:";
constexpr std::u16string_view kSchemaWikipediaLiens = u"wikipedia:";
constexpr char kHexLiens[] = "0123456789ABCDEF";

// Each sign listed is below 0x80, so the two hex digits of EchappeChamp suffice. A separator added
// to the grammar must be added here too, or a field holding it would be cut in two.
bool EstReserveLiens(char16_t c) {
    return c == u'%' || c == u'_' || c == u'?' || c == u'&' || c == u'=' || c < 0x20 || c == 0x7F;
}

bool EstNomValideLiens(std::u16string_view nom) {
    if (nom.empty())
        return false;
    for (const char16_t c : nom) {
        const bool ok =
            (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-';
        if (!ok)
            return false;
    }
    return true;
}

// Gives at least one piece, so Lis may call front() unchecked. Empty pieces are kept: "a__b" gives
// "a", "" and "b". The pieces are views into `texte` and last no longer than its characters.
std::vector<std::u16string_view> CoupeLiens(std::u16string_view texte, char16_t separateur) {
    std::vector<std::u16string_view> morceaux;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t fin = texte.find(separateur, debut);
        morceaux.push_back(
            texte.substr(debut, fin == std::u16string_view::npos ? std::u16string_view::npos : fin - debut));
        if (fin == std::u16string_view::npos)
            return morceaux;
        debut = fin + 1;
    }
}

} // namespace

UniChaine EchappeChamp(const UniChaine& texte) {
    std::u16string sortie;
    sortie.reserve(static_cast<std::size_t>(texte.Longueur()));
    for (const char16_t c : texte.Vue()) {
        if (EstReserveLiens(c)) {
            sortie += u'%';
            sortie += static_cast<char16_t>(kHexLiens[(c >> 4) & 0xF]);
            sortie += static_cast<char16_t>(kHexLiens[c & 0xF]);
        } else {
            sortie += c;
        }
    }
    return UniChaine(std::move(sortie));
}

std::optional<UniChaine> DechiffreChamp(std::u16string_view champ, bool dansRequete) {
    std::u16string sortie;
    sortie.reserve(champ.size());
    for (std::size_t i = 0; i < champ.size(); ++i) {
        const char16_t c = champ[i];
        if (c != u'%') {
            // A bare separator means the text was not cut where its writer meant: the pair "a=b=c"
            // is cut at its first "=", and the value "b=c" is refused here.
            if ((c == u'_' && !dansRequete) || c == u'?' || c == u'&' || c == u'=')
                return std::nullopt;
            sortie += c;
            continue;
        }
        if (i + 2 >= champ.size())
            return std::nullopt;
        const int fort = detail::ValeurChiffreHexa(champ[i + 1]);
        const int faible = detail::ValeurChiffreHexa(champ[i + 2]);
        // Only ASCII signs are ever escaped inside a link.
        if (fort < 0 || faible < 0 || fort > 7)
            return std::nullopt;
        sortie += static_cast<char16_t>(fort * 16 + faible);
        i += 2;
    }
    return UniChaine(std::move(sortie));
}

std::optional<LienLu> Lis(const UniChaine& lien) {
    std::u16string_view texte = lien.Vue();
    if (texte.size() > static_cast<std::size_t>(kLongueurMaxLien))
        return std::nullopt;
    if (texte.starts_with(kSchemaLiens))
        texte.remove_prefix(kSchemaLiens.size());
    std::u16string_view tete = texte;
    std::u16string_view requete;
    bool aRequete = false;
    if (const std::size_t question = texte.find(u'?'); question != std::u16string_view::npos) {
        tete = texte.substr(0, question);
        requete = texte.substr(question + 1);
        aRequete = true;
    }
    const std::vector<std::u16string_view> morceaux = CoupeLiens(tete, u'_');
    if (!EstNomValideLiens(morceaux.front()))
        return std::nullopt;
    LienLu lu;
    lu.nom = UniChaine(morceaux.front());
    for (std::size_t i = 1; i < morceaux.size(); ++i) {
        // Cutting comes before decoding, so that an escaped "_" stays inside its field:
        // "mot_a%5Fb" has the single field "a_b".
        std::optional<UniChaine> champ = DechiffreChamp(morceaux[i]);
        if (!champ)
            return std::nullopt;
        lu.champs.push_back(std::move(*champ));
    }
    // A bare "?" at the end is accepted as no pairs, but an empty pair is not: "a=1&" leaves a
    // last piece without "=".
    if (aRequete && !requete.empty()) {
        for (const std::u16string_view paire : CoupeLiens(requete, u'&')) {
            const std::size_t egal = paire.find(u'=');
            if (egal == std::u16string_view::npos)
                return std::nullopt;
            std::optional<UniChaine> cle = DechiffreChamp(paire.substr(0, egal), true);
            std::optional<UniChaine> valeur = DechiffreChamp(paire.substr(egal + 1), true);
            if (!cle || !valeur || cle->EstVide())
                return std::nullopt;
            lu.paires.emplace_back(std::move(*cle), std::move(*valeur));
        }
    }
    return lu;
}

UniChaine Construis(const UniChaine& nom, const std::vector<UniChaine>& champs, const Paires& paires) {
    // The name goes in unescaped, so the caller must give one that EstNomValideLiens accepts, or
    // Lis will not read the result.
    UniChaine lien = nom;
    for (const UniChaine& champ : champs) {
        lien += u'_';
        lien += EchappeChamp(champ);
    }
    for (std::size_t i = 0; i < paires.size(); ++i) {
        lien += i == 0 ? u'?' : u'&';
        lien += EchappeChamp(paires[i].first);
        lien += u'=';
        lien += EchappeChamp(paires[i].second);
    }
    return lien;
}

UniChaine DonneURL(const UniChaine& lien) {
    // An encyclopaedia link keeps its own scheme: the view opens it as such.
    const bool wikipedia = lien.Vue().starts_with(kSchemaWikipediaLiens);
    const std::u16string_view schema = wikipedia ? kSchemaWikipediaLiens : kSchemaLiens;
    std::string url(schema.begin(), schema.end());
    const UniChaine corps = wikipedia ? UniChaine(lien.Vue().substr(schema.size())) : lien;
    // The escapes of the link text are escaped in turn: "%5F" becomes "%255F", while "é" becomes
    // "%C3%A9". The bytes are taken as unsigned so that o >> 4 stays between 0 and 15 as an index.
    for (const unsigned char o : corps.EnUTF8()) {
        const bool libre = (o >= 'a' && o <= 'z') || (o >= 'A' && o <= 'Z') || (o >= '0' && o <= '9') ||
                           o == '-' || o == '.' || o == '~';
        if (libre) {
            url += static_cast<char>(o);
        } else {
            url += '%';
            url += kHexLiens[o >> 4];
            url += kHexLiens[o & 0xF];
        }
    }
    return UniChaine::DepuisUTF8(url);
}

std::optional<UniChaine> DonneLienDeURL(const UniChaine& url) {
    std::u16string_view texte = url.Vue();
    const bool wikipedia = texte.starts_with(kSchemaWikipediaLiens);
    // One byte of link text takes up to three characters in the address, hence the threefold
    // limit; Lis applies its own afterwards.
    if ((!wikipedia && !texte.starts_with(kSchemaLiens)) ||
        texte.size() > static_cast<std::size_t>(3 * kLongueurMaxLien))
        return std::nullopt;
    texte.remove_prefix(wikipedia ? kSchemaWikipediaLiens.size() : kSchemaLiens.size());
    const std::string utf8 = UniChaine(texte).EnUTF8();
    std::string octets = wikipedia ? std::string("wikipedia:") : std::string();
    octets.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '%') {
            octets += utf8[i];
            continue;
        }
        if (i + 2 >= utf8.size())
            return std::nullopt;
        const int fort = detail::ValeurChiffreHexa(static_cast<unsigned char>(utf8[i + 1]));
        const int faible = detail::ValeurChiffreHexa(static_cast<unsigned char>(utf8[i + 2]));
        if (fort < 0 || faible < 0)
            return std::nullopt;
        octets += static_cast<char>(fort * 16 + faible);
        i += 2;
    }
    return UniChaine::DepuisUTF8(octets);
}

std::optional<std::uint32_t> LisNombre(const UniChaine& champ) {
    const std::u16string_view texte = champ.Vue();
    // Ten digits at most cannot overflow 64 bits, so the later test is exact: "4294967295" is
    // read, "4294967296" is not. Leading zeros count among the ten.
    if (texte.empty() || texte.size() > 10)
        return std::nullopt;
    std::uint64_t n = 0;
    for (const char16_t c : texte) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(c - u'0');
    }
    if (n > 0xFFFFFFFFu)
        return std::nullopt;
    return static_cast<std::uint32_t>(n);
}

std::optional<std::int32_t> LisEntier(const UniChaine& champ) {
    // One sign at most is taken off, so "--5" fails in LisNombre, as does "-" alone, which leaves
    // an empty text.
    const bool negatif = champ.Longueur() > 0 && champ[0] == u'-';
    const std::optional<std::uint32_t> n = LisNombre(negatif ? champ.SousChaine(1) : champ);
    // The negative range reaches one further: "-2147483648" passes and "2147483648" does not. The
    // negation goes through 64 bits because 2147483648 does not fit a signed 32-bit number.
    if (!n || *n > (negatif ? 0x80000000u : 0x7FFFFFFFu))
        return std::nullopt;
    return negatif ? static_cast<std::int32_t>(-static_cast<std::int64_t>(*n))
                   : static_cast<std::int32_t>(*n);
}

} // namespace lexivor::liens
