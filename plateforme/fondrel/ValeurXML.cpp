#include "fondrel/ValeurXML.h"

#include "fondrel/Base64.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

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

bool EstNomSpecial(const std::string& nom) {
    return nom == "<xmlattr>" || nom == "<xmlcomment>";
}

// Letters, digits, '_', '-', '.', and any non-ASCII byte; not starting with a digit, '-' or '.'.
bool EstNomXML(const std::string& nom) {
    if (nom.empty())
        return false;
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
    return s.substr(debut, s.find_last_not_of(blancs) - debut + 1);
}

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
            Ecris(element, arbre.push_back({nom, pt::ptree()})->second);
        }
        break;
    }
}

bool AEnfants(const pt::ptree& arbre) {
    for (const auto& [nom, enfant] : arbre)
        if (!EstNomSpecial(nom))
            return true;
    return false;
}

Valeur Lis(const pt::ptree& arbre, int profondeur) {
    if (profondeur > Valeur::kProfondeurMax)
        LanceIllisible("imbrication de plus de " + std::to_string(Valeur::kProfondeurMax) + " niveaux");
    auto type = arbre.get_optional<std::string>(kAttributType);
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
    if (nomType == "chaine")
        return Valeur(UniChaine::DepuisUTF8(texte));
    if (nomType == "octets")
        return Valeur::DepuisOctets(Base64::Decode(texte));
    if (nomType == "tableau") {
        Valeur::Tableau tableau;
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
            if (!dictionnaire.emplace(UniChaine::DepuisUTF8(nom), Lis(enfant, profondeur + 1)).second)
                LanceIllisible("clé « " + nom + " » en double");
        }
        return Valeur(std::move(dictionnaire));
    }
    LanceIllisible("type « " + nomType + " » inconnu");
}

// The XML parser recurses once per level: refuse deep nesting before it sees the text.
void VerifieProfondeurXML(std::string_view texte) {
    int profondeur = 0, ligne = 1;
    std::size_t debutLigne = 0;
    auto avance = [&](std::size_t jusqua) {
        for (std::size_t j = 0; j < jusqua && j < texte.size(); ++j)
            if (texte[j] == '\n') {
                ++ligne;
                debutLigne = j + 1;
            }
    };
    std::size_t i = 0;
    while ((i = texte.find('<', i)) != std::string_view::npos) {
        std::string_view reste = texte.substr(i);
        std::size_t fin;
        if (reste.starts_with("<!--")) {
            fin = texte.find("-->", i + 4);
        } else if (reste.starts_with("<![CDATA[")) {
            fin = texte.find("]]>", i + 9);
        } else if (reste.starts_with("<?") || reste.starts_with("<!")) {
            fin = texte.find('>', i + 2);
        } else if (reste.starts_with("</")) {
            --profondeur;
            fin = texte.find('>', i + 2);
        } else {
            // A start tag: skip quoted attribute values up to its '>'.
            char guillemet = 0;
            for (fin = i + 1; fin < texte.size(); ++fin) {
                char c = texte[fin];
                if (guillemet) {
                    if (c == guillemet)
                        guillemet = 0;
                } else if (c == '"' || c == '\'') {
                    guillemet = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (fin < texte.size() && texte[fin - 1] != '/' && ++profondeur > Valeur::kProfondeurMax + 1) {
                avance(i); // lines counted only when failing
                throw ErreurSyntaxe("XML", ligne, static_cast<int>(i - debutLigne) + 1,
                                    "imbrication de plus de " + std::to_string(Valeur::kProfondeurMax) +
                                        " niveaux");
            }
        }
        if (fin == std::string_view::npos || fin >= texte.size())
            return; // unterminated: the parser will say where
        i = fin + 1;
    }
}

} // namespace

void VersArbrePropriete(const Valeur& valeur, pt::ptree& arbre) {
    Ecris(valeur, arbre);
}

Valeur DepuisArbrePropriete(const pt::ptree& arbre) {
    return Lis(arbre, 0);
}

std::string EnXML(const Valeur& valeur) {
    pt::ptree racine;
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
        throw ErreurSyntaxe("XML", static_cast<int>(e.line()), 0, e.message());
    }
    const pt::ptree* valeur = nullptr;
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
