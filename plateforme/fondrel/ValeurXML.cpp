/*
 * Turns values into Boost property trees and XML text, and back. Writing passes through the
 * recursive Ecris and reading through the recursive Lis; the XML entry points wrap these with the
 * <valeur> root and Boost's writer or reader. Before read_xml receives a text, a scan that does
 * not recurse measures how deeply its elements nest. Lis counts levels again on its own, since a
 * tree can also reach it without having been XML.
 */
#include "fondrel/ValeurXML.h"

#include "fondrel/Base64.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <algorithm>
#include <charconv>
#include <sstream>

namespace pt = boost::property_tree;

namespace sdd {

using exceptions::ErreurDeserialisation;
using exceptions::ErreurSyntaxe;
using exceptions::ErreurTypeValeur;

namespace {

const char kAttributType[] = "<xmlattr>.type";
const char kElement[] = "element";

// The property tree keeps attributes and comments as ordinary children under these reserved names.
// Loops over children skip them; otherwise the type attribute itself would be taken for an entry.
bool EstNomSpecial(const std::string& nom) {
    return nom == "<xmlattr>" || nom == "<xmlcomment>";
}

// Letters, digits, '_', '-', '.', and any non-ASCII byte; not starting with a digit, '-' or '.'.
bool EstNomXML(const std::string& nom) {
    if (nom.empty())
        return false;
    // The parameter is unsigned so that the bytes of a multi-byte UTF-8 character compare as 0x80
    // or more; with a signed char they would be negative and refused.
    auto estDebut = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
    };
    if (!estDebut(static_cast<unsigned char>(nom[0])))
        return false;
    for (unsigned char c : nom)
        if (!estDebut(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.')
            return false;
    return true;
}

[[noreturn]] void LanceIllisible(const std::string& detail) {
    throw ErreurDeserialisation(UniChaine::DepuisUTF8("arbre de valeurs illisible : " + detail));
}

std::string_view SansBlancs(std::string_view s) {
    const char* blancs = " \t\r\n";
    auto debut = s.find_first_not_of(blancs);
    if (debut == std::string_view::npos)
        return {};
    // A non-blank character exists at this point, so the second search cannot fail: " 12\n" gives
    // debut 1, last 2, length 2.
    return s.substr(debut, s.find_last_not_of(blancs) - debut + 1);
}

// Fills the node in place: the type attribute first, then either its text or one child per
// element, by recursion. A refused key throws with the earlier entries already in the tree.
void Ecris(const Valeur& valeur, pt::ptree& arbre) {
    arbre.put(kAttributType, NomType(valeur.DonneType()));
    switch (valeur.DonneType()) {
    case Valeur::kNul:
        break;
    case Valeur::kBooleen:
        arbre.put_value(valeur.DonneBooleen() ? "true" : "false");
        break;
    case Valeur::kEntier:
        arbre.put_value(std::to_string(valeur.DonneEntier()));
        break;
    case Valeur::kReel: {
        char tampon[64];
        // Without a precision, to_chars writes the shortest text that from_chars reads back as the
        // same number, whatever the locale: 0.1 gives "0.1". Lis relies on this for an exact round
        // trip.
        auto [fin, erreur] = std::to_chars(tampon, tampon + sizeof tampon, valeur.DonneReel());
        arbre.put_value(std::string(tampon, erreur == std::errc() ? fin : tampon));
        break;
    }
    case Valeur::kChaine:
        arbre.put_value(valeur.DonneChaine().EnUTF8());
        break;
    case Valeur::kOctets: {
        const Valeur::Octets& octets = valeur.DonneOctets();
        arbre.put_value(Base64::Encode(octets.data(), octets.size()));
        break;
    }
    case Valeur::kTableau:
        for (const Valeur& element : valeur.DonneTableau())
            Ecris(element, arbre.push_back({kElement, pt::ptree()})->second);
        break;
    case Valeur::kDictionnaire:
        for (const auto& [cle, element] : valeur.DonneDictionnaire()) {
            std::string nom = cle.EnUTF8();
            if (!EstNomXML(nom))
                throw ErreurTypeValeur(
                    UniChaine::DepuisUTF8("clé « " + nom + " » impossible à écrire en XML"));
            // push_back takes the key as it is. A put would read "a.b" as a path and create b
            // inside a, although '.' is allowed in keys.
            Ecris(element, arbre.push_back({nom, pt::ptree()})->second);
        }
        break;
    }
}

// Tells a container from a leaf when the type is absent; a node holding nothing but attributes and
// comments counts as a leaf.
bool AEnfants(const pt::ptree& arbre) {
    for (const auto& [nom, enfant] : arbre)
        if (!EstNomSpecial(nom))
            return true;
    return false;
}

// The root is level 0, so kProfondeurMax levels below it are accepted. The check comes first,
// which bounds the recursion for trees that never went through the XML scan.
Valeur Lis(const pt::ptree& arbre, int profondeur) {
    if (profondeur > Valeur::kProfondeurMax)
        LanceIllisible("imbrication de plus de " + std::to_string(Valeur::kProfondeurMax) + " niveaux");
    auto type = arbre.get_optional<std::string>(kAttributType);
    // Without types, <a><b/></a> is a dictionary whose entry b is an empty text.
    std::string nomType = type ? *type : (AEnfants(arbre) ? "dictionnaire" : "chaine");
    const std::string& texte = arbre.data();

    if (nomType == "nul")
        return Valeur();
    if (nomType == "booleen") {
        std::string_view t = SansBlancs(texte);
        if (t == "true" || t == "1")
            return Valeur(true);
        if (t == "false" || t == "0")
            return Valeur(false);
        LanceIllisible("booléen « " + texte + " »");
    }
    if (nomType == "entier" || nomType == "reel") {
        std::string_view t = SansBlancs(texte);
        const char* fin = t.data() + t.size();
        if (nomType == "entier") {
            std::int64_t n = 0;
            // from_chars skips no blanks, hence the trimming above. It stops at the first
            // character it cannot use, so "12abc" leaves p before fin and is refused; an empty
            // text or a number beyond 64 bits sets the error code.
            auto [p, erreur] = std::from_chars(t.data(), fin, n);
            if (erreur != std::errc() || p != fin)
                LanceIllisible("entier « " + texte + " »");
            return Valeur(n);
        }
        double x = 0;
        auto [p, erreur] = std::from_chars(t.data(), fin, x);
        if (erreur != std::errc() || p != fin)
            LanceIllisible("réel « " + texte + " »");
        return Valeur(x);
    }
    if (nomType == "chaine") {
        // A character reference may stand for U+0000, which no XML text can hold: the value could
        // not be written back.
        if (texte.find('\0') != std::string::npos)
            LanceIllisible("caractère nul dans un texte");
        // Unlike numbers and booleans, a text keeps its leading and trailing blanks, which belong
        // to the value.
        return Valeur(UniChaine::DepuisUTF8(texte));
    }
    if (nomType == "octets")
        return Valeur::DepuisOctets(Base64::Decode(texte));
    if (nomType == "tableau") {
        Valeur::Tableau tableau;
        // The node's own text is not looked at for arrays and dictionaries, so indentation between
        // the elements does no harm.
        for (const auto& [nom, enfant] : arbre) {
            if (EstNomSpecial(nom))
                continue;
            if (nom != kElement)
                LanceIllisible("élément <" + nom + "> dans un tableau");
            tableau.push_back(Lis(enfant, profondeur + 1));
        }
        return Valeur(std::move(tableau));
    }
    if (nomType == "dictionnaire") {
        Valeur::Dictionnaire dictionnaire;
        for (const auto& [nom, enfant] : arbre) {
            if (EstNomSpecial(nom))
                continue;
            // The reader takes names that are not XML names; the writer could not write them back.
            if (!EstNomXML(nom))
                LanceIllisible("nom d’élément « " + nom + " » non valide");
            // A property tree may hold several children of one name, a dictionary may not: emplace
            // reports the second one, which is refused rather than silently lost.
            if (!dictionnaire.emplace(UniChaine::DepuisUTF8(nom), Lis(enfant, profondeur + 1)).second)
                LanceIllisible("clé « " + nom + " » en double");
        }
        return Valeur(std::move(dictionnaire));
    }
    // An empty type attribute ends here too; the default type applies only when the attribute is
    // absent.
    LanceIllisible("type « " + nomType + " » inconnu");
}

bool EstBlancXML(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where the reader's element and attribute names end.
bool FinitNomElement(char c) {
    // '=' does not end an element name: <a=b> opens an element named "a=b", and its level must be
    // counted.
    return EstBlancXML(c) || c == '/' || c == '>' || c == '?' || c == '\0';
}
bool FinitNomAttribut(char c) {
    return FinitNomElement(c) || c == '<' || c == '=' || c == '!';
}

// Just past the markup at `i` ("<?" or "<!") that is not an element, or npos when it is not closed.
std::size_t ApresBaliseSansElement(std::string_view t, std::size_t i) {
    // Searches start past the opening mark so that its own characters cannot close it: in "<!-->"
    // a search from offset 2 would find "-->" at once.
    auto apres = [t](std::string_view fin, std::size_t depuis) {
        const std::size_t j = t.find(fin, depuis);
        return j == std::string_view::npos ? j : j + fin.size();
    };
    const std::string_view reste = t.substr(i);
    if (reste.starts_with("<?"))
        return apres("?>", i + 2);
    if (reste.starts_with("<!--"))
        return apres("-->", i + 4);
    if (reste.starts_with("<![CDATA["))
        return apres("]]>", i + 9);
    if (reste.starts_with("<!DOCTYPE") && reste.size() > 9 && EstBlancXML(reste[9])) {
        // To the first '>' outside brackets, which nest.
        std::size_t j = i + 10;
        while (j < t.size() && t[j] != '>') {
            if (t[j] == '[') {
                // Leaves j just past the matching ']': for "[a[b]c]" the count goes 1, 2, 1, 0. A
                // '>' inside the brackets, as in an <!ELEMENT ...> declaration, thus does not end
                // the document type.
                int crochets = 1;
                for (++j; crochets > 0; ++j) {
                    if (j >= t.size())
                        return std::string_view::npos;
                    crochets += t[j] == '[' ? 1 : t[j] == ']' ? -1 : 0;
                }
            } else {
                ++j;
            }
        }
        return j < t.size() ? j + 1 : std::string_view::npos;
    }
    return apres(">", i + 2);
}

// Refuses deep nesting before the reader sees the text.
void VerifieProfondeurXML(std::string_view texte) {
    // The root <valeur> and kProfondeurMax levels under it.
    const std::size_t position = DepasseProfondeurXML(texte, Valeur::kProfondeurMax + 1);
    // This also covers malformed text, which is left for the reader to report with its own
    // message.
    if (position == std::string_view::npos)
        return;
    const std::string_view avant = texte.substr(0, position);
    const std::size_t debutLigne = avant.rfind('\n');
    const int ligne = 1 + static_cast<int>(std::count(avant.begin(), avant.end(), '\n'));
    // Both numbers start at 1, and the column counts bytes, not characters. An offset of 5 with
    // the last line break at offset 2 gives column 5 - 3 + 1 = 3.
    const int colonne =
        static_cast<int>(position - (debutLigne == std::string_view::npos ? 0 : debutLigne + 1)) + 1;
    throw ErreurSyntaxe("XML", ligne, colonne,
                        "imbrication de plus de " + std::to_string(Valeur::kProfondeurMax) + " niveaux");
}

} // namespace

// Moves i from one '<' to the next, with profondeur holding the number of elements open at that
// point. With a limit of 1, "<a><b>" returns 3, the offset of <b>. It must follow the reader's own
// rules: a tag seen differently here would make the count wrong.
std::size_t DepasseProfondeurXML(std::string_view t, int profondeurMax) {
    constexpr std::size_t kAucune = std::string_view::npos;
    const std::size_t n = t.size();
    auto sauteBlancs = [&](std::size_t j) {
        while (j < n && EstBlancXML(t[j]))
            ++j;
        return j;
    };
    int profondeur = 0;
    for (std::size_t i = t.find('<'); i != kAucune; i = t.find('<', i)) {
        // A '<' that ends the text gets '\0' here and leaves through the empty-name test below.
        const char suivant = i + 1 < n ? t[i + 1] : '\0';
        if (suivant == '?' || suivant == '!') {
            i = ApresBaliseSansElement(t, i);
            if (i == kAucune)
                return kAucune;
            continue;
        }
        std::size_t j = i + 1;
        if (suivant == '/') {
            // A closing tag ends the open element whatever its name; outside any, the reader stops.
            if (profondeur == 0)
                return kAucune;
            --profondeur;
            for (j = i + 2; j < n && !FinitNomElement(t[j]); ++j) {
            }
            j = sauteBlancs(j);
            if (j >= n || t[j] != '>')
                return kAucune;
            i = j + 1;
            continue;
        }
        for (; j < n && !FinitNomElement(t[j]); ++j) {
        }
        if (j == i + 1)
            return kAucune;
        j = sauteBlancs(j);
        while (j < n && !FinitNomAttribut(t[j])) {
            for (; j < n && !FinitNomAttribut(t[j]); ++j) {
            }
            j = sauteBlancs(j);
            if (j >= n || t[j] != '=')
                return kAucune;
            j = sauteBlancs(j + 1);
            if (j >= n || (t[j] != '"' && t[j] != '\''))
                return kAucune;
            // Only the quote that opened the value closes it, so markup inside a value, as in
            // a='"<b>', opens nothing.
            const std::size_t finValeur = t.find(t[j], j + 1);
            if (finValeur == kAucune || t.substr(j + 1, finValeur - j - 1).find('\0') != kAucune)
                return kAucune;
            j = sauteBlancs(finValeur + 1);
        }
        // Only a start tag adds a level. An empty element <b/> leaves the count alone, though Lis
        // counts it as a level when it visits it.
        if (j < n && t[j] == '>') {
            if (++profondeur > profondeurMax)
                return i;
            i = j + 1;
        } else if (j + 1 < n && t[j] == '/' && t[j + 1] == '>') {
            i = j + 2;
        } else {
            return kAucune;
        }
    }
    return kAucune;
}

// Children are appended to those the node already has, while the type is replaced; start from an
// empty node to get the value alone.
void VersArbrePropriete(const Valeur& valeur, pt::ptree& arbre) {
    Ecris(valeur, arbre);
}

Valeur DepuisArbrePropriete(const pt::ptree& arbre) {
    return Lis(arbre, 0);
}

std::string EnXML(const Valeur& valeur) {
    pt::ptree racine;
    // write_xml gives the tree it receives no tag of its own, so the value has to be a named child
    // of it.
    Ecris(valeur, racine.push_back({"valeur", pt::ptree()})->second);
    std::ostringstream flux;
    pt::write_xml(flux, racine, pt::xml_writer_make_settings<std::string>(' ', 2));
    return flux.str();
}

Valeur DepuisXML(std::string_view texte) {
    VerifieProfondeurXML(texte);
    pt::ptree racine;
    try {
        std::istringstream flux{std::string(texte)};
        pt::read_xml(flux, racine);
    } catch (const pt::xml_parser_error& e) {
        // The parser's exception carries a line but no column, hence the 0.
        throw ErreurSyntaxe("XML", static_cast<int>(e.line()), 0, e.message());
    }
    const pt::ptree* valeur = nullptr;
    // Comments beside the root are kept by the reader and passed over here; a second <valeur> or
    // any other name is refused.
    for (const auto& [nom, enfant] : racine) {
        if (nom == "<xmlcomment>")
            continue;
        if (nom != "valeur" || valeur)
            throw ErreurSyntaxe("XML", 0, 0, "un seul élément racine <valeur> attendu");
        valeur = &enfant;
    }
    if (!valeur)
        throw ErreurSyntaxe("XML", 0, 0, "élément racine <valeur> absent");
    return Lis(*valeur, 0);
}

} // namespace sdd
