/*
 * Turns the bytes of an affix file into sorted flags, alias tables and prefix and suffix rules,
 * and stops with an error at the first malformed line. A first pass settles the encoding and the
 * flag format, because the second pass needs both to decode any field. The second pass follows one
 * open table at a time, counting down the lines its header announced. Rule conditions are compiled
 * once into a compact byte pattern, which is then matched against roots one code point at a time.
 * Flags are decoded from the raw bytes, while texts go through the UTF-8 conversion first.
 */
#include "lexivor/FichierAffixes.h"

#include "fondrel/Exceptions.h"
#include "lexivor/OutilsTexte.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <unicode/ucnv.h>

using sdd::exceptions::ErreurDeserialisation;

namespace lexivor {

namespace {

// Tables whose header gives the number of lines that follow.
constexpr std::array<std::string_view, 10> kTablesComptees = {
    "REP", "MAP", "PHONE", "BREAK", "ICONV", "OCONV", "COMPOUNDRULE", "CHECKCOMPOUNDPATTERN", "AF", "AM"};

// The match is exact, case included. PFX and SFX are not in the list because their header also
// carries a flag and Y or N, so they are read on their own path.
bool EstTableComptee(std::string_view mot) {
    return std::find(kTablesComptees.begin(), kTablesComptees.end(), mot) != kTablesComptees.end();
}

bool EstEncodageConnu(const std::string& encodage) {
    // ICU reports through this variable and does nothing if it already holds a failure, so it must
    // start at U_ZERO_ERROR. Warnings still count as success.
    UErrorCode erreur = U_ZERO_ERROR;
    UConverter* convertisseur = ucnv_open(encodage.c_str(), &erreur);
    if (convertisseur)
        ucnv_close(convertisseur);
    return U_SUCCESS(erreur) && convertisseur;
}

// Ignores case, '-' and '_', so "utf-8", "UTF8" and "Utf_8" all compare as "UTF8".
bool EstUTF8Nomme(std::string_view encodage) {
    std::string e;
    for (char c : encodage)
        if (c != '-' && c != '_')
            e += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return e == "UTF8";
}

// Same folding as for UTF-8: "ISO8859-1" and "iso-8859-1" both become "ISO88591". "ISO8859-15"
// becomes "ISO885915" and does not match.
bool EstLatin1Nomme(std::string_view encodage) {
    std::string e;
    for (char c : encodage)
        if (c != '-' && c != '_')
            e += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return e == "ISO88591" || e == "LATIN1";
}

// Brackets of a condition, byte by byte: closed, not nested, not empty.
bool CrochetsEquilibres(std::string_view condition) {
    bool ouvert = false;
    std::size_t contenu = 0;
    for (char c : condition) {
        if (c == '[') {
            if (ouvert)
                return false;
            ouvert = true;
            contenu = 0;
        } else if (c == ']') {
            if (!ouvert || contenu == 0)
                return false;
            ouvert = false;
        } else if (ouvert && !(c == '^' && contenu == 0)) {
            // A '^' right after the bracket opens is not content, so "[^]" reaches the closing
            // bracket with a count of zero and is refused.
            ++contenu;
        }
    }
    return !ouvert;
}

// Splits "texte/drapeaux" at the first '/' not escaped by a backslash.
void SepareDrapeaux(std::string_view champ, std::string_view& texte, std::string_view& drapeaux) {
    for (std::size_t i = 0; i < champ.size(); ++i) {
        if (champ[i] == '\\') {
            // Steps over the escaped character too, so its '/' cannot split the field. `a\/b/XY`
            // gives the text `a\/b`, backslash kept, and the flags "XY".
            ++i;
            continue;
        }
        if (champ[i] == '/') {
            texte = champ.substr(0, i);
            drapeaux = champ.substr(i + 1);
            return;
        }
    }
    texte = champ;
    drapeaux = {};
}

} // namespace

// ---- ConditionAffixe ---------------------------------------------------------------------------

bool ConditionAffixe::Accepte(std::string_view motif, std::size_t& position, char32_t c) {
    // Each call consumes exactly one element of the pattern and judges one character; callers rely
    // on this to advance pattern and root in step.
    const auto genre = static_cast<eElement>(motif[position++]);
    switch (genre) {
    case kTous:
        return true;
    case kCaractere:
        return detail::LisCodePoint(motif, position) == c;
    case kUnDe:
    case kAucunDe:
        break;
    }
    // The length counts bytes, low byte first: 0x2C then 0x01 is 44 + 256 = 300. The casts to
    // unsigned char keep bytes above 0x7F from being sign-extended.
    const std::size_t longueur = static_cast<unsigned char>(motif[position]) |
                                 static_cast<std::size_t>(static_cast<unsigned char>(motif[position + 1])) << 8;
    position += 2;
    const std::size_t fin = position + longueur;
    bool present = false;
    for (std::size_t i = position; i < fin && !present;)
        present = detail::LisCodePoint(motif, i) == c;
    // The search stops at the first match, so the position is set from the length; otherwise the
    // next element would be read from the middle of this one.
    position = fin;
    return genre == kAucunDe ? !present : present;
}

// Compiles the text into the pattern that Accepte reads. "[^ay]" becomes five bytes: kAucunDe, 2,
// 0, 'a', 'y'. The input must already be UTF-8, which is why FichierAffixes converts it first.
ConditionAffixe ConditionAffixe::Lis(std::string_view utf8) {
    ConditionAffixe condition;
    // A lone "." leaves zero elements, so every root passes, even an empty one. ".." on the other
    // hand makes two kTous elements and demands at least two characters.
    if (utf8 == ".")
        return condition;
    const auto malFormee = [&] {
        return ErreurDeserialisation(UniChaine::DepuisUTF8("condition d’affixe mal formée : " + std::string(utf8)));
    };
    std::string& motif = condition.monMotif;
    std::size_t i = 0;
    while (i < utf8.size()) {
        // The count is 16 bits wide; without this stop it would wrap to zero and the condition
        // would accept everything.
        if (condition.monNombre == UINT16_MAX)
            throw malFormee();
        ++condition.monNombre;
        const std::size_t debut = i;
        const char32_t c = detail::LisCodePoint(utf8, i);
        if (c == '.') {
            motif += static_cast<char>(kTous);
        } else if (c == '[') {
            eElement genre = kUnDe;
            // Only a '^' directly after '[' negates. Anywhere else in the brackets it is one of
            // the characters, and outside brackets it stands for itself.
            if (i < utf8.size() && utf8[i] == '^') {
                genre = kAucunDe;
                ++i;
            }
            const std::size_t premier = i;
            bool ferme = false;
            std::size_t finCaracteres = i;
            while (i < utf8.size()) {
                // Remembers where the character about to be read begins, so that on ']' the set
                // ends just before the bracket.
                finCaracteres = i;
                if (detail::LisCodePoint(utf8, i) == ']') {
                    ferme = true;
                    break;
                }
            }
            // Measured in bytes, since it must fit the two length bytes of the pattern: "[éa]" has
            // a length of 3.
            const std::size_t longueur = finCaracteres - premier;
            if (!ferme || longueur == 0 || longueur > UINT16_MAX)
                throw malFormee();
            motif += static_cast<char>(genre);
            motif += static_cast<char>(longueur & 0xFF);
            motif += static_cast<char>(longueur >> 8);
            motif.append(utf8.substr(premier, longueur));
        } else if (c == ']') {
            throw malFormee();
        } else {
            motif += static_cast<char>(kCaractere);
            motif.append(utf8.substr(debut, i - debut));
        }
    }
    motif.shrink_to_fit();
    return condition;
}

// Walks back one character per element, then matches forwards from there. For "[^aeiou]y" and
// "happy" it steps back to "py": 'p' is outside the set and 'y' is equal, so the root passes.
bool ConditionAffixe::VerifieFin(std::string_view racine) const {
    // The last characters of the root, as many as there are elements, match them in order.
    std::size_t debut = racine.size();
    for (std::uint16_t k = 0; k < monNombre; ++k) {
        // A root with fewer characters than the condition has elements cannot satisfy it.
        if (debut == 0)
            return false;
        detail::LisCodePointAvant(racine, debut);
    }
    std::size_t position = 0;
    for (std::uint16_t k = 0; k < monNombre; ++k)
        if (!Accepte(monMotif, position, detail::LisCodePoint(racine, debut)))
            return false;
    return true;
}

// Needs no walk back: elements and characters both start at the front, and a root that runs out
// early is refused on the way.
bool ConditionAffixe::VerifieDebut(std::string_view racine) const {
    std::size_t lu = 0;
    std::size_t position = 0;
    for (std::uint16_t k = 0; k < monNombre; ++k) {
        if (lu >= racine.size())
            return false;
        if (!Accepte(monMotif, position, detail::LisCodePoint(racine, lu)))
            return false;
    }
    return true;
}

// ---- FichierAffixes ----------------------------------------------------------------------------

std::vector<Drapeau> FichierAffixes::DecodeDrapeauxBruts(std::string_view texte) const {
    std::vector<Drapeau> drapeaux;
    switch (monTypeDrapeaux) {
    case eTypeDrapeaux::kOctet:
        for (char c : texte)
            drapeaux.push_back(static_cast<unsigned char>(c));
        break;
    case eTypeDrapeaux::kLong:
        if (texte.size() % 2 != 0)
            throw ErreurDeserialisation(
                UniChaine::DepuisUTF8("drapeaux longs de longueur impaire : " + std::string(texte)));
        // The first byte is the high one: "Aa" gives 0x41 << 8 | 0x61 = 0x4161.
        for (std::size_t i = 0; i < texte.size(); i += 2)
            drapeaux.push_back(static_cast<Drapeau>((static_cast<unsigned char>(texte[i]) << 8) |
                                                    static_cast<unsigned char>(texte[i + 1])));
        break;
    case eTypeDrapeaux::kNombre: {
        std::size_t debut = 0;
        // "12,7" yields 12, then 7, and ends with the start at 5, past the size of 4. The "<="
        // gives a trailing comma one more round on an empty number instead of passing it over
        // silently. An empty text gives no flags.
        while (debut <= texte.size() && !texte.empty()) {
            std::size_t fin = texte.find(',', debut);
            if (fin == std::string_view::npos)
                fin = texte.size();
            std::uint64_t n = 0;
            // Zero is refused because a flag of 0 means "absent" in the accessors; 65535 is the
            // largest value a Drapeau holds.
            if (!detail::LisEntier(texte.substr(debut, fin - debut), n, 65535) || n == 0)
                throw ErreurDeserialisation(
                    UniChaine::DepuisUTF8("drapeau numérique invalide : " + std::string(texte)));
            drapeaux.push_back(static_cast<Drapeau>(n));
            debut = fin + 1;
        }
        break;
    }
    case eTypeDrapeaux::kUTF8: {
        if (!detail::EstUTF8Valide(texte))
            throw ErreurDeserialisation(UniChaine::DepuisUTF8("drapeaux UTF-8 invalides"));
        std::size_t i = 0;
        while (i < texte.size()) {
            const char32_t c = detail::LisCodePoint(texte, i);
            // A Drapeau is 16 bits, so a higher code point would be cut down to some other flag.
            if (c > 0xFFFF)
                throw ErreurDeserialisation(UniChaine::DepuisUTF8("drapeau hors du plan de base"));
            drapeaux.push_back(static_cast<Drapeau>(c));
        }
        break;
    }
    }
    return drapeaux;
}

std::vector<Drapeau> FichierAffixes::DecodeDrapeaux(std::string_view texte) const {
    std::vector<Drapeau> drapeaux;
    std::uint64_t alias = 0;
    // Once an AF table exists, a field that reads as a number is an alias and not flags, even with
    // numeric flags. During Lis only the AF lines already read can be resolved.
    if (!mesAliasDrapeaux.empty() && detail::LisEntier(texte, alias)) {
        if (alias == 0 || alias > mesAliasDrapeaux.size())
            throw ErreurDeserialisation(
                UniChaine::DepuisUTF8("alias de drapeaux inconnu : " + std::string(texte)));
        // Aliases are numbered from 1 in the order of their AF lines, and each list was sorted and
        // stripped of duplicates when stored.
        return mesAliasDrapeaux[alias - 1];
    }
    drapeaux = DecodeDrapeauxBruts(texte);
    std::sort(drapeaux.begin(), drapeaux.end());
    drapeaux.erase(std::unique(drapeaux.begin(), drapeaux.end()), drapeaux.end());
    return drapeaux;
}

// For fields that must name one flag: with one-byte flags "AB" decodes to two and is refused.
// Decoding errors are raised again with the line number, which the raw decoder does not know.
Drapeau FichierAffixes::DecodeDrapeauUnique(std::string_view texte, std::size_t ligne) const {
    std::vector<Drapeau> drapeaux;
    try {
        drapeaux = DecodeDrapeauxBruts(texte);
    } catch (const ErreurDeserialisation& e) {
        detail::LanceErreurLigne("Fichier d’affixes", ligne, e.DonneExplication().EnUTF8());
    }
    if (drapeaux.size() != 1)
        detail::LanceErreurLigne("Fichier d’affixes", ligne, "drapeau attendu : " + std::string(texte));
    return drapeaux.front();
}

// Unlike a flag alias, a number out of range is no error: the caller gets null and keeps the text
// as written. The pointer leads into the alias vector, so it must not be held while AM lines are
// still being added.
const std::string* FichierAffixes::DonneAliasMorphologie(std::string_view texte) const {
    std::uint64_t alias = 0;
    if (mesAliasMorphologie.empty() || !detail::LisEntier(texte, alias) || alias == 0 ||
        alias > mesAliasMorphologie.size())
        return nullptr;
    return &mesAliasMorphologie[alias - 1];
}

std::string FichierAffixes::VersUTF8(std::string_view octets) const {
    // Encodings other than UTF-8 and Latin-1 also come back byte for byte, so the result is UTF-8
    // only when the rules are usable.
    if (monEstUTF8 || !mesReglesExploitables)
        return std::string(octets);
    return detail::Latin1VersUTF8(octets);
}

FichierAffixes FichierAffixes::Lis(std::string_view octets) {
    FichierAffixes affixes;
    const std::string_view texte = detail::SansBOM(octets);
    if (detail::SansBlancs(texte).empty())
        throw ErreurDeserialisation(UniChaine::DepuisUTF8("Fichier d’affixes vide"));

    // SET and FLAG decide how everything else reads, wherever they stand.
    {
        detail::LecteurLignes lignes(texte);
        std::string_view ligne;
        while (lignes.Prochaine(ligne)) {
            const auto champs = detail::DecoupeChamps(ligne);
            if (champs.empty() || (champs[0] != "SET" && champs[0] != "FLAG"))
                continue;
            if (champs.size() < 2)
                detail::LanceErreurLigne("Fichier d’affixes", lignes.DonneNumero(), std::string(champs[0]) + " sans valeur");
            if (champs[0] == "SET") {
                // Nuspell does not survive an encoding that ICU cannot open.
                affixes.monEncodage = std::string(champs[1]);
                if (!EstEncodageConnu(affixes.monEncodage))
                    detail::LanceErreurLigne("Fichier d’affixes", lignes.DonneNumero(), "encodage inconnu : " + affixes.monEncodage);
            } else {
                if (champs[1] == "long")
                    affixes.monTypeDrapeaux = eTypeDrapeaux::kLong;
                else if (champs[1] == "num")
                    affixes.monTypeDrapeaux = eTypeDrapeaux::kNombre;
                else if (champs[1] == "UTF-8")
                    affixes.monTypeDrapeaux = eTypeDrapeaux::kUTF8;
                else
                    detail::LanceErreurLigne("Fichier d’affixes", lignes.DonneNumero(), "type de drapeaux inconnu");
            }
        }
    }
    // Must come after the first pass and before any call to VersUTF8, which depends on both
    // values. Without a SET line the default "ISO8859-1" applies and the rules are usable.
    affixes.monEstUTF8 = EstUTF8Nomme(affixes.monEncodage);
    affixes.mesReglesExploitables = affixes.monEstUTF8 || EstLatin1Nomme(affixes.monEncodage);

    // The table being read: its keyword, for affixes its flag, and the lines still expected.
    std::string_view motTable;
    std::string_view drapeauTable;
    bool croiseTable = false;
    std::size_t restant = 0;
    std::size_t ligneTable = 0;

    detail::LecteurLignes lignes(texte);
    std::string_view ligne;
    while (lignes.Prochaine(ligne)) {
        const std::size_t numero = lignes.DonneNumero();
        const auto champs = detail::DecoupeChamps(ligne);
        // Blank and comment lines are passed over before the table check, so they neither
        // interrupt a table nor count among its lines.
        if (champs.empty() || champs[0].front() == '#')
            continue;
        if (affixes.monEstUTF8 && !detail::EstUTF8Valide(ligne))
            detail::LanceErreurLigne("Fichier d’affixes", numero, "texte UTF-8 invalide");
        const std::string_view mot = champs[0];
        const bool estAffixe = mot == "PFX" || mot == "SFX";

        // While lines are still due, only the same keyword, and for affixes the same flag, may
        // follow. If "SFX A Y 3" is followed by two lines for A and then one for B, one is missing
        // and the error names the table's own line.
        if (restant > 0 &&
            (mot != motTable || (estAffixe && (champs.size() < 2 || champs[1] != drapeauTable))))
            detail::LanceErreurLigne("Fichier d’affixes", numero, "la table " + std::string(motTable) + " de la ligne " +
                                    std::to_string(ligneTable) + " est incomplète (" +
                                    std::to_string(restant) + " lignes manquantes)");

        if (estAffixe) {
            std::uint64_t compte = 0;
            // A header is recognised only when no line is due. Inside an open table, "SFX A Y 3"
            // is thus a rule that removes "Y" and adds "3".
            const bool estEntete = restant == 0 && champs.size() >= 4 &&
                                   (champs[2] == "Y" || champs[2] == "N") &&
                                   detail::LisEntier(champs[3], compte, 1000000);
            if (estEntete) {
                // Called only for its check: a malformed flag is reported at the header, even when
                // the table announces zero lines.
                affixes.DecodeDrapeauUnique(champs[1], numero);
                motTable = mot;
                drapeauTable = champs[1];
                croiseTable = champs[2] == "Y";
                restant = static_cast<std::size_t>(compte);
                ligneTable = numero;
                continue;
            }
            // Catches what the check above lets through when no line is due: a rule with no header
            // before it, or with another flag than the last table's.
            if (mot != motTable || champs.size() < 2 || champs[1] != drapeauTable)
                detail::LanceErreurLigne("Fichier d’affixes", numero, "ligne d’affixe hors de sa table");
            if (champs.size() < 4)
                detail::LanceErreurLigne("Fichier d’affixes", numero, "ligne d’affixe incomplète");
            RegleAffixe regle;
            regle.drapeau = affixes.DecodeDrapeauUnique(champs[1], numero);
            regle.estSuffixe = mot == "SFX";
            regle.croise = croiseTable;
            // "0" is the written form of an empty text, here and in the added part below.
            if (champs[2] != "0")
                regle.retire = affixes.VersUTF8(champs[2]);
            std::string_view ajoute, suite;
            // Split before conversion, as the flags must be decoded from the file's own bytes
            // while the affix text goes to UTF-8.
            SepareDrapeaux(champs[3], ajoute, suite);
            if (ajoute != "0")
                regle.ajoute = affixes.VersUTF8(ajoute);
            try {
                if (!suite.empty())
                    regle.suite = affixes.DecodeDrapeaux(suite);
                // The condition may be left out; "." then accepts any root.
                const std::string_view condition = champs.size() > 4 ? champs[4] : std::string_view(".");
                if (affixes.mesReglesExploitables)
                    regle.condition = ConditionAffixe::Lis(affixes.VersUTF8(condition));
                else if (!CrochetsEquilibres(condition)) // other 8-bit encodings: bytes only
                    detail::LanceErreurLigne("Fichier d’affixes", numero, "condition d’affixe mal formée");
            } catch (const ErreurDeserialisation& e) {
                detail::LanceErreurLigne("Fichier d’affixes", numero, e.DonneExplication().EnUTF8());
            }
            for (std::size_t i = 5; i < champs.size(); ++i) {
                if (champs[i].front() == '#')
                    break;
                // Only the first morphology field can be an alias. Its text was converted when the
                // AM line was read, so it is appended as it is; converting Latin-1 twice would
                // garble accents.
                const std::string* alias = i == 5 ? affixes.DonneAliasMorphologie(champs[i]) : nullptr;
                if (!regle.morphologie.empty())
                    regle.morphologie += ' ';
                regle.morphologie += alias ? *alias : affixes.VersUTF8(champs[i]);
            }
            // With other encodings the line has been checked like the rest, but the rule is
            // dropped.
            if (affixes.mesReglesExploitables)
                (regle.estSuffixe ? affixes.mesSuffixes : affixes.mesPrefixes).push_back(std::move(regle));
            // Zero here means a line beyond the announced count; the unsigned counter would wrap
            // if it were decremented.
            if (restant > 0)
                --restant;
            continue;
        }

        if (EstTableComptee(mot)) {
            std::uint64_t compte = 0;
            // With lines still due, a keyword and a number is an entry, not a header: "AF 12"
            // inside an AF table defines flag 12 when flags are numeric.
            if (restant == 0 && champs.size() == 2 && detail::LisEntier(champs[1], compte, 1000000)) {
                motTable = mot;
                drapeauTable = {};
                restant = static_cast<std::size_t>(compte);
                ligneTable = numero;
                continue;
            }
            if (champs.size() < 2)
                detail::LanceErreurLigne("Fichier d’affixes", numero, "ligne " + std::string(mot) + " incomplète");
            if (mot == "AF") {
                try {
                    // An AF line defines flags, so it skips alias resolution. Through
                    // DecodeDrapeaux, a numeric second entry would be looked up as an alias, the
                    // table no longer being empty.
                    auto drapeaux = affixes.DecodeDrapeauxBruts(champs[1]);
                    std::sort(drapeaux.begin(), drapeaux.end());
                    drapeaux.erase(std::unique(drapeaux.begin(), drapeaux.end()), drapeaux.end());
                    affixes.mesAliasDrapeaux.push_back(std::move(drapeaux));
                } catch (const ErreurDeserialisation& e) {
                    detail::LanceErreurLigne("Fichier d’affixes", numero, e.DonneExplication().EnUTF8());
                }
            } else if (mot == "AM") {
                std::string morphologie;
                for (std::size_t i = 1; i < champs.size(); ++i) {
                    if (!morphologie.empty())
                        morphologie += ' ';
                    morphologie += affixes.VersUTF8(champs[i]);
                }
                affixes.mesAliasMorphologie.push_back(std::move(morphologie));
            }
            if (restant > 0)
                --restant;
            continue;
        }

        // Other keywords are ignored, as are these when they have no value. If one is repeated,
        // the last line wins.
        if (champs.size() >= 2) {
            if (mot == "NEEDAFFIX" || mot == "PSEUDOROOT")
                affixes.monBesoinAffixe = affixes.DecodeDrapeauUnique(champs[1], numero);
            else if (mot == "FORBIDDENWORD")
                affixes.monInterdit = affixes.DecodeDrapeauUnique(champs[1], numero);
            else if (mot == "ONLYINCOMPOUND")
                affixes.monSeulEnCompose = affixes.DecodeDrapeauUnique(champs[1], numero);
        }
    }
    // The check in the loop needs a following line to notice a short table, so one cut off by the
    // end of the file is caught here.
    if (restant > 0)
        detail::LanceErreurLigne("Fichier d’affixes", ligneTable, "la table " + std::string(motTable) + " est incomplète en fin de fichier (" +
                                    std::to_string(restant) + " lignes manquantes)");
    return affixes;
}

} // namespace lexivor
