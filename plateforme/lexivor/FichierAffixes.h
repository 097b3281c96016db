#pragma once

// Reader of a Hunspell affix file (.aff), for two purposes:
//  - checking the file before the speller gets it: Nuspell takes a truncated or garbled file
//    without a word, so every counted table (PFX, SFX, REP, MAP, AF, AM, ICONV, …) must hold the
//    lines its header announces, every affix line must be well formed and, under SET UTF-8,
//    the whole file must be valid UTF-8;
//  - the affix rules and flags that the morphology index needs to analyse inflected forms.
// Faults raise sdd::exceptions::ErreurDeserialisation naming the line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexivor {

// A flag of the dictionary, whatever its written form (byte, two bytes, number, character).
using Drapeau = char16_t;

class ConditionAffixe {
public:
    // "." (anything), a character, "[abc]", "[^abc]"; an empty text means no condition.
    // ErreurDeserialisation on an unclosed or empty bracket.
    static ConditionAffixe Lis(std::string_view utf8);

    // The last (suffixes) or first (prefixes) characters of the root satisfy the condition.
    bool VerifieFin(std::string_view racine) const;
    bool VerifieDebut(std::string_view racine) const;

private:
    // The elements one after the other, each a byte of its kind then its characters in UTF-8: one
    // character as it is, a bracket's after their length in two bytes. A dictionary has thousands of
    // conditions, most a few characters long: they fit in the string's own room.
    enum eElement : char { kTous, kUnDe, kAucunDe, kCaractere };
    // Whether `c` satisfies the element at `position`, which moves past it.
    static bool Accepte(std::string_view motif, std::size_t& position, char32_t c);
    std::string monMotif;
    std::uint16_t monNombre = 0; // of elements
};

struct RegleAffixe {
    Drapeau drapeau = 0;
    bool estSuffixe = true;
    bool croise = false;        // combines with an affix of the other kind
    std::string retire;         // removed from the root (UTF-8)
    std::string ajoute;         // added to it (UTF-8)
    std::vector<Drapeau> suite; // continuation flags, sorted
    ConditionAffixe condition;
    std::string morphologie; // fields such as "po:ipre is:3sg"
};

class FichierAffixes {
public:
    enum class eTypeDrapeaux { kOctet, kLong, kNombre, kUTF8 };

    // Checks and reads the whole file.
    static FichierAffixes Lis(std::string_view octets);

    // Encoding named by SET (ISO8859-1 when absent), as written.
    const std::string& DonneEncodage() const { return monEncodage; }
    bool EstUTF8() const { return monEstUTF8; }
    // Texts of the rules were converted to UTF-8 (UTF-8 or ISO-8859-1 files); with other
    // encodings the rules are not kept and no morphology is derived.
    bool AReglesExploitables() const { return mesReglesExploitables; }
    eTypeDrapeaux DonneTypeDrapeaux() const { return monTypeDrapeaux; }

    // A flag field of the dictionary or of a rule, raw bytes, aliases (AF) resolved; sorted.
    // ErreurDeserialisation when malformed.
    std::vector<Drapeau> DecodeDrapeaux(std::string_view texte) const;
    // The morphology alias (AM) numbered by `texte`, or null when `texte` is not one.
    const std::string* DonneAliasMorphologie(std::string_view texte) const;
    // Converts a text of the dictionary to UTF-8 (identity for UTF-8 files).
    std::string VersUTF8(std::string_view octets) const;

    const std::vector<RegleAffixe>& DonnePrefixes() const { return mesPrefixes; }
    const std::vector<RegleAffixe>& DonneSuffixes() const { return mesSuffixes; }
    // Flags that keep a root from standing alone (NEEDAFFIX, FORBIDDENWORD, ONLYINCOMPOUND); 0 when absent.
    Drapeau DonneDrapeauBesoinAffixe() const { return monBesoinAffixe; }
    Drapeau DonneDrapeauInterdit() const { return monInterdit; }
    Drapeau DonneDrapeauSeulEnCompose() const { return monSeulEnCompose; }

private:
    std::vector<Drapeau> DecodeDrapeauxBruts(std::string_view texte) const;
    Drapeau DecodeDrapeauUnique(std::string_view texte, std::size_t ligne) const;

    std::string monEncodage = "ISO8859-1";
    bool monEstUTF8 = false;
    bool mesReglesExploitables = true;
    eTypeDrapeaux monTypeDrapeaux = eTypeDrapeaux::kOctet;
    std::vector<std::vector<Drapeau>> mesAliasDrapeaux;
    std::vector<std::string> mesAliasMorphologie;
    std::vector<RegleAffixe> mesPrefixes;
    std::vector<RegleAffixe> mesSuffixes;
    Drapeau monBesoinAffixe = 0;
    Drapeau monInterdit = 0;
    Drapeau monSeulEnCompose = 0;
};

} // namespace lexivor
