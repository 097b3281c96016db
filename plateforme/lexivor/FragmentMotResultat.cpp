// The encoded fragment of a word result: today's form of letters, digits, '-' and '.' (the pages
// split their links at '|', ',' and '_'), and the older "MR1|…" form that saved states still hold.

#include "lexivor/InterfaceAnalex.h"

#include "fondrel/Exceptions.h"
#include "lexivor/EntreesLexique.h"

#include <limits>

using sdd::exceptions::ErreurDeserialisation;
using R = InterfaceAnalex_MotResultat;

namespace {

const std::u16string_view kEntete = u"MR2";
const std::u16string_view kEnteteAncien = u"MR1";
constexpr char16_t kPoint = u'.';
constexpr char16_t kTiret = u'-';
// Header, language, flags, entry number, category key, lemma, word, category.
constexpr std::size_t kNombreChamps = 8;

// Being noreturn, it lets the readers go on after a check without a return of their own; each
// refusal here carries the same exception type.
[[noreturn]] void LanceFragmentMotInvalide(const char* raison) {
    throw ErreurDeserialisation(UniChaine::DepuisUTF8(std::string("Fragment de mot invalide : ") + raison));
}

// ASCII only, whatever the locale: an accented letter is written as a code. Writer and reader
// share this test, so they agree on which characters stand bare.
bool EstAlphanumeriqueFragment(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// Each other UTF-16 unit becomes '-' and four hex digits: "été" gives "-00e9t-00e9". A '.' in the
// text becomes "-002e", so a field never holds the separator, and a character outside the basic
// plane takes two codes.
void AjouteTexteFragment(std::u16string& sortie, std::u16string_view texte) {
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    for (char16_t c : texte) {
        if (EstAlphanumeriqueFragment(c)) {
            sortie += c;
            continue;
        }
        sortie += kTiret;
        for (int decalage = 12; decalage >= 0; decalage -= 4)
            sortie += kHex[(c >> decalage) & 0xF];
    }
}

// Capital hex digits are refused, since the writer uses small ones and a text must have one form
// only.
int ValeurHexFragment(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

std::u16string LisTexteFragment(std::u16string_view champ) {
    std::u16string texte;
    for (std::size_t i = 0; i < champ.size(); ++i) {
        const char16_t c = champ[i];
        if (EstAlphanumeriqueFragment(c)) {
            texte += c;
            continue;
        }
        // All four digits must lie inside the field: "-00e9" passes with i = 0 and size 5, "-00e"
        // is refused before any digit is read.
        if (c != kTiret || i + 4 >= champ.size())
            LanceFragmentMotInvalide("caractère inattendu");
        unsigned valeur = 0;
        for (std::size_t k = 1; k <= 4; ++k) {
            const int v = ValeurHexFragment(champ[i + k]);
            if (v < 0)
                LanceFragmentMotInvalide("code hexadécimal attendu");
            valeur = valeur * 16 + static_cast<unsigned>(v);
        }
        // One form per text: a letter or digit written as a code is refused.
        if (EstAlphanumeriqueFragment(static_cast<char16_t>(valeur)))
            LanceFragmentMotInvalide("code superflu");
        texte += static_cast<char16_t>(valeur);
        // Moves to the last digit of the code; the loop's own increment then steps past it.
        i += 4;
    }
    return texte;
}

std::uint64_t LisNombreFragment(std::u16string_view texte, std::uint64_t maximum, int base = 10) {
    // Ten digits are enough for the largest 32-bit number in decimal, and even ten hex digits stay
    // below 2^40, so `n` cannot overflow before it is compared with `maximum`.
    if (texte.empty() || texte.size() > 10)
        LanceFragmentMotInvalide("nombre attendu");
    std::uint64_t n = 0;
    for (char16_t c : texte) {
        const int v = ValeurHexFragment(c);
        if (v < 0 || v >= base)
            LanceFragmentMotInvalide("nombre attendu");
        n = n * static_cast<unsigned>(base) + static_cast<std::uint64_t>(v);
    }
    if (n > maximum)
        LanceFragmentMotInvalide("nombre trop grand");
    return n;
}

// Older flags: 0x8 lower case, 0x10 prefix, 0x100/0x200/0x400 genders; the rest as today.
std::uint32_t DrapeauxDepuisAncienne(std::uint32_t ancien) {
    // The five old bits (0x700 + 0x18) are cleared first and then tested in `ancien`, not in `d`,
    // so a bit set for today's meaning is never taken for an old one.
    std::uint32_t d = ancien & ~0x718u;
    if (ancien & 0x8u)
        d |= R::kMotEnMinuscules;
    if (ancien & 0x10u)
        d |= R::kMotAvecPrefixe;
    if (ancien & 0x100u)
        d |= R::kMotMasculin;
    if (ancien & 0x200u)
        d |= R::kMotFeminin;
    if (ancien & 0x400u)
        d |= R::kMotEpicene;
    return d;
}

// "MR1|…": splits at unescaped separators, unescaping; refuses a dangling or unknown escape.
R DepuisAncienFragment(std::u16string_view fragment) {
    constexpr char16_t kSeparateur = u'|';
    constexpr char16_t kEchappement = u'\\';
    constexpr std::size_t kChampsAnciens = 7;
    // Starting with one empty field makes the last field need no closing step, and two separators
    // in a row give an empty field.
    std::vector<std::u16string> champs(1);
    for (std::size_t i = 0; i < fragment.size(); ++i) {
        const char16_t c = fragment[i];
        if (c == kEchappement) {
            if (i + 1 >= fragment.size())
                LanceFragmentMotInvalide("échappement en fin de texte");
            // Stepping over the escaped character here keeps the loop from seeing it as a
            // separator: "a\|b" stays one field, "a|b".
            const char16_t suivant = fragment[++i];
            if (suivant != kSeparateur && suivant != kEchappement)
                LanceFragmentMotInvalide("échappement inconnu");
            champs.back() += suivant;
        } else if (c == kSeparateur) {
            if (champs.size() == kChampsAnciens)
                LanceFragmentMotInvalide("champs en trop");
            champs.emplace_back();
        } else {
            champs.back() += c;
        }
    }
    if (champs.size() != kChampsAnciens)
        LanceFragmentMotInvalide("nombre de champs");
    // The caller tested only the first three characters, so a first field such as "MR1x" is
    // refused here.
    if (champs[0] != kEnteteAncien)
        LanceFragmentMotInvalide("en-tête inconnu");
    const auto langue = static_cast<int>(LisNombreFragment(champs[1], kAnglais));
    const auto drapeaux = DrapeauxDepuisAncienne(
        static_cast<std::uint32_t>(LisNombreFragment(champs[2], std::numeric_limits<std::uint32_t>::max())));
    // The bound keeps the conversion to a signed number from turning negative.
    const auto numero = static_cast<std::int32_t>(LisNombreFragment(champs[3], std::numeric_limits<std::int32_t>::max()));
    R resultat(static_cast<eLangue>(langue), UniChaine(champs[4]), UniChaine(champs[5]), UniChaine(champs[6]),
               numero, drapeaux);
    // The older form has no field for the category key, so it is worked out from the converted
    // flags, except for a word flagged unknown.
    if (!(drapeaux & R::kMotInconnu))
        resultat.MetsCleCategorie(UniChaine(std::u16string(lexivor::DonneCleCategorie(drapeaux))));
    return resultat;
}

} // namespace

// Language 1, flags 26, entry 57 and the word "été", with the other texts empty, give
// "MR2.1.1a.57...-00e9t-00e9." with its final point: an empty text still counts as a field. The
// order written here must stay that of the indices in DepuisFragment.
UniChaine InterfaceAnalex_MotResultat::DonneFragmentEncode() const {
    std::u16string sortie(kEntete);
    const auto ajouteNombre = [&](std::uint64_t n, int base) {
        static constexpr char16_t kChiffres[] = u"0123456789abcdef";
        std::u16string chiffres;
        // The body runs at least once, so zero is written "0"; the reader refuses an empty number.
        do {
            chiffres.insert(chiffres.begin(), kChiffres[n % static_cast<unsigned>(base)]);
            n /= static_cast<unsigned>(base);
        } while (n != 0);
        sortie += kPoint;
        sortie += chiffres;
    };
    ajouteNombre(static_cast<std::uint64_t>(maLangue), 10);
    ajouteNombre(mesDrapeaux, 16);
    ajouteNombre(static_cast<std::uint64_t>(monNumeroEntree), 10);
    for (const UniChaine* texte : {&maCleCategorie, &monLemme, &monMot, &maCategorie}) {
        sortie += kPoint;
        AjouteTexteFragment(sortie, texte->Vue());
    }
    return UniChaine(std::move(sortie));
}

InterfaceAnalex_MotResultat InterfaceAnalex_MotResultat::DepuisFragment(const UniChaine& fragment) {
    const std::u16string_view texte = fragment.Vue();
    // The older form must be set apart before the split, as it is divided at '|' and its texts may
    // hold unescaped points.
    if (texte.starts_with(kEnteteAncien))
        return DepuisAncienFragment(texte);
    std::vector<std::u16string_view> champs;
    std::size_t debut = 0;
    // Stops at a ninth field, which is enough to refuse the text without splitting the rest of a
    // long one. The views point into `fragment`, which outlives them.
    while (champs.size() <= kNombreChamps) {
        const std::size_t fin = texte.find(kPoint, debut);
        champs.push_back(texte.substr(debut, fin == std::u16string_view::npos ? std::u16string_view::npos : fin - debut));
        if (fin == std::u16string_view::npos)
            break;
        debut = fin + 1;
    }
    if (champs.size() != kNombreChamps)
        LanceFragmentMotInvalide("nombre de champs");
    if (champs[0] != kEntete)
        LanceFragmentMotInvalide("en-tête inconnu");
    const auto langue = static_cast<int>(LisNombreFragment(champs[1], kAnglais));
    // Numbers are written one way only: no leading zero.
    for (std::size_t i = 1; i <= 3; ++i)
        if (champs[i].size() > 1 && champs[i][0] == u'0')
            LanceFragmentMotInvalide("zéro en tête");
    if (champs[2].size() > 8)
        LanceFragmentMotInvalide("nombre trop grand");
    const auto drapeaux =
        static_cast<std::uint32_t>(LisNombreFragment(champs[2], std::numeric_limits<std::uint32_t>::max(), 16));
    const auto numero = static_cast<std::int32_t>(LisNombreFragment(champs[3], std::numeric_limits<std::int32_t>::max()));
    // The fragment puts the lemma before the word while the constructor takes the word first,
    // hence 6 before 5.
    R resultat(static_cast<eLangue>(langue), UniChaine(LisTexteFragment(champs[6])), UniChaine(LisTexteFragment(champs[5])),
               UniChaine(LisTexteFragment(champs[7])), numero, drapeaux);
    // Here the key is read back as it was written, not worked out from the flags as for the older
    // form.
    resultat.MetsCleCategorie(UniChaine(LisTexteFragment(champs[4])));
    return resultat;
}
