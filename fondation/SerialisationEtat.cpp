/*
 * Turns a navigation state into XML text and rebuilds it from that text. Writing lets the state
 * fill a property tree, which is then printed; reading checks the bytes, the tags and the nesting
 * before the XML reader runs, then the version and the EtatAbstrait element in the resulting tree.
 * The dictionary type found there chooses the class of the new state, which loads itself from the
 * same tree. A state whose loading fails is released before the error goes on.
 */
#include "fondation/SerialisationEtat.h"

#include "fondation/BullesDAide.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/FabriqueEtats.h"
#include "fondrel/Exceptions.h"
#include "fondrel/ValeurXML.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <charconv>
#include <cstdint>
#include <sstream>
#include <vector>

using boost::property_tree::ptree;
using sdd::exceptions::ErreurDeserialisation;

namespace {

// Callers count on this never returning: after testing the version, LisArbreEtatUTF8 dereferences
// it without another test.
[[noreturn]] void Refuse(const std::string& raison) {
    throw ErreurDeserialisation(UniChaine::DepuisUTF8("État de navigation illisible : " + raison));
}

// Offset of the first byte that does not belong to a well-formed UTF-8 sequence (overlong forms,
// surrogates and code points past U+10FFFF included), or npos.
std::size_t PremiereErreurUTF8(std::string_view texte) {
    // Unsigned bytes matter: where char is signed, 0xC3 would be negative and pass for ASCII in
    // the test below 0x80.
    const auto* o = reinterpret_cast<const unsigned char*>(texte.data());
    const std::size_t n = texte.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = o[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t suite;
        unsigned char min2 = 0x80, max2 = 0xBF; // bounds of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            suite = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            suite = 2;
            if (c == 0xE0)
                min2 = 0xA0; // overlong
            else if (c == 0xED)
                max2 = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            suite = 3;
            if (c == 0xF0)
                min2 = 0x90; // overlong
            else if (c == 0xF4)
                max2 = 0x8F; // past U+10FFFF
        } else {
            return i;
        }
        // i + suite is the index of the last byte: E2 82 without its AC gives 0 + 2 >= 2 and
        // returns 0, the start of the sequence.
        if (i + suite >= n)
            return i; // cut short
        if (o[i + 1] < min2 || o[i + 1] > max2)
            return i;
        for (std::size_t k = 2; k <= suite; ++k) {
            if ((o[i + k] & 0xC0) != 0x80)
                return i;
        }
        i += suite + 1;
    }
    return std::string_view::npos;
}

// A high surrogate must be followed by a low one, and the pair is then stepped over as one: D83D
// DE00 passes, DE00 alone does not.
bool ContientSurrogateIsole(const UniChaine& texte) {
    const std::u16string& u = texte.u16();
    for (std::size_t i = 0; i < u.size(); ++i) {
        const char16_t c = u[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 == u.size() || u[i + 1] < 0xDC00 || u[i + 1] > 0xDFFF)
                return true;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

// Checks the tags before the XML reader runs: the reader recurses once per level and does not
// compare closing tags with opening ones. Comments, CDATA and declarations are skipped. The reason of
// the first fault, or "" when none is found (the reader then checks the rest).
std::string VerifieBalises(std::string_view t, int profondeurMax) {
    // The XML reader parses a zero-terminated buffer, so a nul would end the document early for
    // it.
    if (t.find('\0') != std::string_view::npos)
        return "caractère nul";
    std::vector<std::string_view> ouverts;
    std::size_t i = 0;
    const std::size_t n = t.size();
    // Without the terminator this gives n, which ends the loop with no fault: the reader judges
    // the unclosed part.
    auto sauteApres = [&](std::string_view fin, std::size_t depuis) {
        const std::size_t j = t.find(fin, depuis);
        return j == std::string_view::npos ? n : j + fin.size();
    };
    auto nomDepuis = [&](std::size_t debut) {
        std::size_t fin = debut;
        while (fin < n && t[fin] != '>' && t[fin] != '/' && t[fin] != ' ' && t[fin] != '\t' &&
               t[fin] != '\n' && t[fin] != '\r')
            ++fin;
        return t.substr(debut, fin - debut);
    };
    while (i < n) {
        if (t[i] != '<') {
            ++i;
            continue;
        }
        // Comments and CDATA are tested before the general "<!" case because they may hold ">",
        // where that case would stop.
        if (t.substr(i, 4) == "<!--") {
            i = sauteApres("-->", i + 4);
        } else if (t.substr(i, 9) == "<![CDATA[") {
            i = sauteApres("]]>", i + 9);
        } else if (i + 1 < n && (t[i + 1] == '?' || t[i + 1] == '!')) {
            i = sauteApres(">", i + 2);
        } else if (i + 1 < n && t[i + 1] == '/') {
            const std::string_view nom = nomDepuis(i + 2);
            if (ouverts.empty() || ouverts.back() != nom)
                return "balise fermante </" + std::string(nom) + "> inattendue";
            ouverts.pop_back();
            i = sauteApres(">", i + 2);
        } else {
            // A ">" between quotes belongs to an attribute value, so the tag ends at the first one
            // outside them.
            std::size_t j = i + 1;
            char guillemet = 0;
            for (; j < n; ++j) {
                const char c = t[j];
                if (guillemet) {
                    if (c == guillemet)
                        guillemet = 0;
                } else if (c == '"' || c == '\'') {
                    guillemet = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (j >= n)
                return ""; // cut short: the reader says where
            // A self-closing element needs no closing tag and is not counted; with a limit of 200,
            // the 201st nested opening is refused.
            if (t[j - 1] != '/') {
                ouverts.push_back(nomDepuis(i + 1));
                if (static_cast<int>(ouverts.size()) > profondeurMax)
                    return "éléments imbriqués trop profondément";
            }
            i = j + 1;
        }
    }
    return "";
}

} // namespace

std::string SerialiseEtatUTF8(const EtatAbstrait& etat) {
    ptree arbre;
    etat.Sauvegarde(arbre);
    std::ostringstream flux;
    boost::property_tree::write_xml(
        flux, arbre, boost::property_tree::xml_writer_make_settings<std::string>(' ', 0, "utf-8"));
    return flux.str();
}

UniChaine SerialiseEtat(const EtatAbstrait& etat) {
    return UniChaine::DepuisUTF8(SerialiseEtatUTF8(etat));
}

// The text is parsed into a local tree that is swapped in at the end, so a refusal leaves the
// caller's tree as it was.
void LisArbreEtatUTF8(std::string_view texte, ptree& arbre) {
    if (texte.empty())
        Refuse("texte vide");
    const std::size_t erreur = PremiereErreurUTF8(texte);
    if (erreur != std::string_view::npos)
        Refuse("UTF-8 non valide à l’octet " + std::to_string(erreur));
    const std::string faute = VerifieBalises(texte, kProfondeurMaxEtat);
    if (!faute.empty())
        Refuse("XML mal formé (" + faute + ")");
    // The tags above are read more simply than the reader reads them: a document type's subset or a
    // processing instruction can hide closing tags from them. The depth is checked again as the
    // reader will see it.
    if (sdd::DepasseProfondeurXML(texte, kProfondeurMaxEtat) != std::string_view::npos)
        Refuse("XML mal formé (éléments imbriqués trop profondément)");
    ptree lu;
    try {
        std::istringstream flux{std::string(texte)};
        boost::property_tree::read_xml(flux, lu, 0);
    } catch (const boost::property_tree::xml_parser_error& e) {
        // Caught before its base ptree_error, which carries no line number.
        Refuse("XML mal formé (ligne " + std::to_string(e.line()) + " : " + e.message() + ")");
    } catch (const boost::property_tree::ptree_error& e) {
        Refuse(std::string("XML mal formé (") + e.what() + ")");
    }
    const auto version = lu.get_child_optional("Version");
    if (!version)
        Refuse("version absente");
    // Read without the C locale: "1", "1.0" and the like.
    const std::string& texteVersion = version->data();
    double valeur = 0;
    const auto [fin, erreurVersion] =
        std::from_chars(texteVersion.data(), texteVersion.data() + texteVersion.size(), valeur);
    // The number must use up the whole text: "1.0b" stops at b and is refused. The range is a
    // negated test so that "nan", which from_chars accepts, fails too; 1.9 passes and 2 does not.
    if (erreurVersion != std::errc() || fin != texteVersion.data() + texteVersion.size() ||
        !(valeur >= 1.0 && valeur < 2.0))
        Refuse("version « " + texteVersion + " » inconnue");
    if (!lu.get_child_optional("EtatAbstrait"))
        Refuse("élément EtatAbstrait absent");
    arbre.swap(lu);
}

// Reading with a default does not throw: text that is not an integer gives the default type, just
// as a missing key does.
int DonneTypeDictionnaireArbre(const ptree& arbre) {
    const std::int64_t index =
        arbre.get<std::int64_t>("EtatAbstrait.TypeDictionnaire",
                                DonneIndexPourTypeDictionnaire(EtatAbstrait::kTypeDictionnaireParDefaut));
    // A negative index wraps far past the table: type 0, like any index beyond it.
    return DonneTypeDictionnairePourIndex(static_cast<std::uint64_t>(index));
}

EtatAbstrait* DeserialiseEtatUTF8(std::string_view texte, const CreateurEtatPourType& createur) {
    ptree arbre;
    LisArbreEtatUTF8(texte, arbre);
    const int type = DonneTypeDictionnaireArbre(arbre);
    EtatAbstrait* etat = createur ? createur(type) : FabriqueEtats::CreeEtat(type);
    if (!etat)
        etat = new EtatAbstrait();
    try {
        // The new state's one reference is still held only here, so each failure path must release
        // it before throwing, or the state would leak.
        etat->Charge(arbre);
    } catch (const boost::property_tree::ptree_error& e) {
        etat->Relache();
        Refuse(std::string("valeur non convertible (") + e.what() + ")");
    } catch (...) {
        etat->Relache();
        throw;
    }
    return etat;
}

EtatAbstrait* DeserialiseEtat(const UniChaine& texte, const CreateurEtatPourType& createur) {
    // Tested on the UTF-16 units, before conversion, so that the refusal does not depend on what
    // EnUTF8 makes of a lone surrogate.
    if (ContientSurrogateIsole(texte))
        Refuse("texte Unicode non valide");
    return DeserialiseEtatUTF8(texte.EnUTF8(), createur);
}
