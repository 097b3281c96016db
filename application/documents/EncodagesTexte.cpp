/*
 * Chooses the encoding of a text file and converts between its bytes and UTF-16 through ICU. The
 * kEncodages table ties each encoding to its ICU name, its tag and its display name, and the other
 * functions look it up there. A tag read from the file's extended attribute can be parsed by
 * LisEtiquetteEncodage and handed to ChoisisEncodageLecture, which otherwise judges by the bytes;
 * DecodeTexte then takes its answer. On the way out, EncodeTexte makes the bytes and
 * EcrisAttributEncodage records the tag, in the form the parser reads back.
 */
#include "application/documents/EncodagesTexte.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <sys/xattr.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <memory>

namespace {

struct DescriptionEncodage {
    EncodageTexte encodage;
    const char* nomICU;
    const char* nomEtiquette;
    // The number written after ';' in the tag. Zero is a real value here, that of Mac Roman, and
    // does not mean "none".
    long numeroCF;
    const char* nomLisible;
};

// The array size must follow the number of rows: an entry left without a row would have null
// names, which LisEtiquetteEncodage compares. The first row is also the one Decris falls back on.
constexpr std::array<DescriptionEncodage, 8> kEncodages{{
    {EncodageTexte::UTF8, "UTF-8", "utf-8", 0x08000100, "Unicode (UTF-8)"},
    {EncodageTexte::MacRoman, "macintosh", "macintosh", 0, "Occidental (Mac OS Roman)"},
    {EncodageTexte::Latin1, "ISO-8859-1", "iso-8859-1", 0x0201, "Occidental (ISO Latin 1)"},
    {EncodageTexte::Latin9, "ISO-8859-15", "iso-8859-15", 0x020F, "Occidental (ISO Latin 9)"},
    {EncodageTexte::WindowsLatin1, "windows-1252", "windows-1252", 0x0500, "Occidental (Windows Latin 1)"},
    {EncodageTexte::DOSLatin1, "ibm-850", "ibm850", 0x0410, "Occidental (DOS Latin 1)"},
    {EncodageTexte::UTF16LE, "UTF-16LE", "utf-16le", 0x14000100, "Unicode (UTF-16LE)"},
    {EncodageTexte::UTF16BE, "UTF-16BE", "utf-16be", 0x10000100, "Unicode (UTF-16BE)"},
}};

const DescriptionEncodage& Decris(EncodageTexte e) {
    for (const auto& d : kEncodages)
        if (d.encodage == e)
            return d;
    return kEncodages[0];
}

struct FermeConvertisseur {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Convertisseur = std::unique_ptr<UConverter, FermeConvertisseur>;

// Gives an empty pointer when ICU cannot open the converter, so callers test it before use.
Convertisseur Ouvre(EncodageTexte e) {
    UErrorCode erreur = U_ZERO_ERROR;
    Convertisseur c(ucnv_open(Decris(e).nomICU, &erreur));
    if (U_FAILURE(erreur))
        return nullptr;
    return c;
}

std::string EnMinuscules(std::string_view s) {
    std::string r(s);
    // std::tolower is undefined for negative values, which a plain char above 0x7F may be; hence
    // the passage through unsigned char.
    for (char& c : r)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// The UTF-8 mark is deliberately not among these: it is recognised and removed on reading, but
// EncodeTexte, which writes what this gives, puts none before UTF-8.
std::string_view DonneMarque(EncodageTexte e) {
    switch (e) {
    case EncodageTexte::UTF16LE:
        return "\xFF\xFE";
    case EncodageTexte::UTF16BE:
        return "\xFE\xFF";
    default:
        return {};
    }
}

// UTF-16 that lost its tag and has no mark: in the first 2,048 bytes, zero bytes fill the high side
// of at least one code unit in four and hardly ever the other side (texts of the 8-bit encodings hold
// no zero byte at all).
std::optional<EncodageTexte> DonneUTF16SansMarque(std::string_view octets) {
    // Clearing the low bit keeps the length even, so that only whole code units are counted: 7
    // bytes are examined as 6.
    const std::size_t n = std::min<std::size_t>(octets.size(), 2048) & ~std::size_t(1);
    std::size_t zerosPairs = 0, zerosImpairs = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (octets[i] == '\0')
            ++(i % 2 ? zerosImpairs : zerosPairs);
    const std::size_t unites = n / 2;
    if (unites == 0)
        return std::nullopt;
    // In little-endian order the high byte sits at the odd offsets. "abcd" is 4 units with 4 odd
    // zeros and no even one: 16 >= 4 and 0 <= 4, so UTF-16LE. A block of nothing but zeros has as
    // many on both sides and fits neither test.
    if (zerosImpairs * 4 >= unites && zerosPairs * 10 <= zerosImpairs)
        return EncodageTexte::UTF16LE;
    if (zerosPairs * 4 >= unites && zerosImpairs * 10 <= zerosPairs)
        return EncodageTexte::UTF16BE;
    return std::nullopt;
}

bool AUnOctetNonASCII(std::string_view octets) {
    return std::any_of(octets.begin(), octets.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

} // namespace

// Decodes each sequence by hand, keeping in min the smallest code that needs that length. C3 A9
// starts with v = 3 and ends with 0xE9, at least 0x80, and is accepted; C0 80 gives 0, below 0x80,
// and is refused as overlong. Empty text is valid.
bool EstUTF8Valide(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int suite;
        char32_t min;
        char32_t v;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            suite = 1, min = 0x80, v = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            suite = 2, min = 0x800, v = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            suite = 3, min = 0x10000, v = c & 0x07;
        } else {
            return false;
        }
        // The last byte of the sequence is at i + suite and must lie inside the text; a sequence
        // cut off at the end makes the whole text invalid.
        if (i + static_cast<std::size_t>(suite) >= s.size())
            return false;
        for (int k = 1; k <= suite; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            v = (v << 6) | (d & 0x3F);
        }
        // Besides overlong forms, this refuses codes past the end of Unicode and the surrogates,
        // which UTF-8 may not carry.
        if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(suite) + 1;
    }
    return true;
}

std::optional<EncodageTexte> DonneEncodageDeclare(std::string_view octets) {
    // The first 2,047 bytes, up to the first zero byte.
    std::string_view debut = octets.substr(0, 2047);
    if (const auto zero = debut.find('\0'); zero != std::string_view::npos)
        debut = debut.substr(0, zero);
    const long n = static_cast<long>(debut.size());
    long nbMac = 0, nbLatin = 0;
    for (char c : debut) {
        nbMac += static_cast<unsigned char>(c) == 0x8E;
        nbLatin += static_cast<unsigned char>(c) == 0xE9;
    }
    // 0x8E is "é" in Mac Roman and 0xE9 is "é" in Latin 1. The commoner one wins if it exceeds one
    // byte in a hundred: 2 in 150 is enough (200 > 150), 1 in 100 is not. On a tie the names below
    // decide.
    if (nbMac > nbLatin && 100 * nbMac > n)
        return EncodageTexte::MacRoman;
    if (nbLatin > nbMac && 100 * nbLatin > n)
        return EncodageTexte::Latin1;

    // The names are sought anywhere in the beginning, not only in a declaration, and the first
    // group that matches wins: a text mentioning both utf-8 and latin1 is taken as UTF-8.
    const std::string bas = EnMinuscules(debut);
    const auto contient = [&](std::initializer_list<const char*> noms) {
        return std::any_of(noms.begin(), noms.end(),
                           [&](const char* m) { return bas.find(m) != std::string::npos; });
    };
    if (contient({"utf8", "utf-8"}))
        return EncodageTexte::UTF8;
    if (contient({"applemac", "macroman"}))
        return EncodageTexte::MacRoman;
    // "iso-8859-15" holds "iso-8859-1": the longer name is tried first.
    if (contient({"latin9", "iso-8859-15"}))
        return EncodageTexte::Latin9;
    if (contient({"latin1", "iso-8859-1"}))
        return EncodageTexte::Latin1;
    if (contient({"windows-1252", "cp1252", "ansinew"}))
        return EncodageTexte::WindowsLatin1;
    if (contient({"cp850"}))
        return EncodageTexte::DOSLatin1;
    return std::nullopt;
}

// Goes from the firmest clue to the weakest: the tag, a byte order mark, the pattern of zero
// bytes, valid UTF-8 beyond ASCII, the encoding the text names, then a default. Changing the order
// changes how existing files are read.
EncodageTexte ChoisisEncodageLecture(std::string_view octets, std::optional<EncodageTexte> etiquette) {
    const bool marqueLE = octets.starts_with(DonneMarque(EncodageTexte::UTF16LE));
    const bool marqueBE = octets.starts_with(DonneMarque(EncodageTexte::UTF16BE));
    if (etiquette) {
        // The tag says UTF-16; the mark, written with the bytes, knows their order.
        if (*etiquette == EncodageTexte::UTF16LE && marqueBE)
            return EncodageTexte::UTF16BE;
        if (*etiquette == EncodageTexte::UTF16BE && marqueLE)
            return EncodageTexte::UTF16LE;
        return *etiquette;
    }
    if (octets.starts_with("\xEF\xBB\xBF"))
        return EncodageTexte::UTF8;
    if (marqueLE)
        return EncodageTexte::UTF16LE;
    if (marqueBE)
        return EncodageTexte::UTF16BE;
    // This has to come before the UTF-8 test: ASCII letters in UTF-16 are letters and zero bytes,
    // which also pass as valid UTF-8.
    if (const auto utf16 = DonneUTF16SansMarque(octets))
        return *utf16;
    const bool utf8 = EstUTF8Valide(octets);
    // Pure ASCII is valid UTF-8 too but proves nothing, so it goes on to the declaration, which
    // may name the encoding to keep for the file.
    if (utf8 && AUnOctetNonASCII(octets))
        return EncodageTexte::UTF8;
    if (const auto declare = DonneEncodageDeclare(octets))
        return *declare;
    return utf8 ? EncodageTexte::UTF8 : EncodageTexte::WindowsLatin1;
}

// An empty result stands both for a text with nothing after its mark and for a conversion that
// failed.
std::u16string DecodeTexte(std::string_view octets, EncodageTexte encodage) {
    const auto retire = [&](std::string_view bom) {
        if (octets.starts_with(bom))
            octets.remove_prefix(bom.size());
    };
    if (encodage == EncodageTexte::UTF8)
        retire("\xEF\xBB\xBF");
    else
        retire(DonneMarque(encodage));
    if (octets.empty())
        return {};
    Convertisseur c = Ouvre(encodage);
    if (!c)
        return {};
    // None of these encodings gives more UTF-16 units than it has bytes, so this size is enough;
    // the extra unit leaves room for the terminating zero ICU adds. The resize below cuts the text
    // to its real length.
    std::u16string texte(octets.size() + 1, u'\0');
    UErrorCode erreur = U_ZERO_ERROR;
    const int32_t n =
        ucnv_toUChars(c.get(), reinterpret_cast<UChar*>(texte.data()), static_cast<int32_t>(texte.size()),
                      octets.data(), static_cast<int32_t>(octets.size()), &erreur);
    if (U_FAILURE(erreur))
        return {};
    texte.resize(static_cast<std::size_t>(n));
    return texte;
}

std::optional<std::string> EncodeTexte(std::u16string_view texte, EncodageTexte encodage) {
    // ICU's converters of one byte order write no mark: it is ours to write.
    std::string marque(DonneMarque(encodage));
    // An empty UTF-16 text still gets its mark, which lets ChoisisEncodageLecture recognise the
    // encoding again without a tag.
    if (texte.empty())
        return marque;
    Convertisseur c = Ouvre(encodage);
    if (!c)
        return std::nullopt;
    UErrorCode erreur = U_ZERO_ERROR;
    // A character the encoding lacks stops the conversion instead of becoming a substitute.
    ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &erreur);
    // One UTF-16 unit takes at most 3 bytes in UTF-8 and 2 in UTF-16, so 4 a unit leaves room to
    // spare.
    std::string octets(texte.size() * 4 + 4, '\0');
    const int32_t n = ucnv_fromUChars(c.get(), octets.data(), static_cast<int32_t>(octets.size()),
                                      reinterpret_cast<const UChar*>(texte.data()),
                                      static_cast<int32_t>(texte.size()), &erreur);
    // ICU functions do nothing when the status they receive is already a failure, so this one test
    // also covers the setting of the callback.
    if (U_FAILURE(erreur))
        return std::nullopt;
    octets.resize(static_cast<std::size_t>(n));
    return marque + octets;
}

// Decodes one byte by table. The table of an encoding is built on its first use and kept in
// mesTables, so later calls cost only a lookup.
char16_t DecodeurOctets::Decode(unsigned char octet, EncodageTexte encodage) {
    auto it = mesTables.find(encodage);
    if (it == mesTables.end()) {
        std::array<char16_t, 256> table;
        // Bytes that convert to nothing keep U+FFFD, the replacement character; so does the whole
        // table if the converter cannot be opened.
        table.fill(0xFFFD);
        if (Convertisseur c = Ouvre(encodage))
            for (int o = 0; o < 256; ++o) {
                const char octetSeul = static_cast<char>(o);
                UChar u[4];
                UErrorCode erreur = U_ZERO_ERROR;
                const int32_t n = ucnv_toUChars(c.get(), u, 4, &octetSeul, 1, &erreur);
                if (U_SUCCESS(erreur) && n > 0)
                    table[static_cast<std::size_t>(o)] = static_cast<char16_t>(u[0]);
            }
        it = mesTables.emplace(encodage, table).first;
    }
    return it->second[octet];
}

// Reads a tag of the form "name;number". A known number wins over the name, so "x;134217984" is
// UTF-8; the name serves when the number is absent, malformed or unknown.
std::optional<EncodageTexte> LisEtiquetteEncodage(std::string_view etiquette) {
    std::string_view nom = etiquette;
    std::string_view numero;
    if (const auto pv = etiquette.find(';'); pv != std::string_view::npos) {
        nom = etiquette.substr(0, pv);
        numero = etiquette.substr(pv + 1);
    }
    while (!numero.empty() && (numero.back() == '\0' || numero.back() == ' ' || numero.back() == '\n'))
        numero.remove_suffix(1);
    if (!numero.empty()) {
        long valeur = 0;
        const auto [fin, erreur] = std::from_chars(numero.data(), numero.data() + numero.size(), valeur);
        // The digits must run to the end of the tag: "1280x" is not taken for 1280.
        if (erreur == std::errc() && fin == numero.data() + numero.size())
            for (const auto& d : kEncodages)
                if (d.numeroCF == valeur)
                    return d.encodage;
    }
    const std::string bas = EnMinuscules(nom);
    // Other spellings accepted on reading only. "utf-16" gives no byte order and is taken as
    // big-endian, which ChoisisEncodageLecture turns round if the bytes carry the little-endian
    // mark.
    const struct {
        const char* nom;
        EncodageTexte encodage;
    } alias[] = {{"utf8", EncodageTexte::UTF8},         {"mac", EncodageTexte::MacRoman},
                 {"macroman", EncodageTexte::MacRoman}, {"latin1", EncodageTexte::Latin1},
                 {"latin9", EncodageTexte::Latin9},     {"cp1252", EncodageTexte::WindowsLatin1},
                 {"cp850", EncodageTexte::DOSLatin1},   {"ibm-850", EncodageTexte::DOSLatin1},
                 {"utf-16", EncodageTexte::UTF16BE}};
    for (const auto& d : kEncodages)
        if (bas == d.nomEtiquette)
            return d.encodage;
    for (const auto& a : alias)
        if (bas == a.nom)
            return a.encodage;
    return std::nullopt;
}

// The number is written in decimal, as the parser expects: Windows Latin 1, 0x0500, gives
// "windows-1252;1280".
std::string FormeEtiquetteEncodage(EncodageTexte encodage) {
    const auto& d = Decris(encodage);
    return std::string(d.nomEtiquette) + ";" + std::to_string(d.numeroCF);
}

const char* DonneNomEncodage(EncodageTexte encodage) {
    return Decris(encodage).nomLisible;
}

std::optional<std::string> LisAttributEncodage(const std::string& cheminNatif) {
    char valeur[256];
    const ssize_t n = getxattr(cheminNatif.c_str(), kAttributEncodage, valeur, sizeof valeur);
    // No attribute, a file system without them and a value longer than the buffer all end here
    // alike. The value has no terminating zero, so the string is built from the length returned.
    if (n < 0)
        return std::nullopt;
    return std::string(valeur, static_cast<std::size_t>(n));
}

// Works on an open descriptor and gives 0 or the errno of the failure instead of raising. The
// flags of 0 create the attribute or replace the one already there.
int EcrisAttributEncodage(int descripteur, EncodageTexte encodage) {
    const std::string etiquette = FormeEtiquetteEncodage(encodage);
    return fsetxattr(descripteur, kAttributEncodage, etiquette.data(), etiquette.size(), 0) == 0 ? 0 : errno;
}
