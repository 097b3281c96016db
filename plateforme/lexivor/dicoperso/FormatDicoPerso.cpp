#include "lexivor/dicoperso/FormatDicoPerso.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <charconv>
#include <set>
#include <sstream>

namespace lexivor::dicoperso {

namespace {

constexpr std::string_view kEntete = "QUILLANE-DICOPERSO";
constexpr std::size_t kTailleMaxChamp = 1 << 16;

[[noreturn]] void Endommage(std::size_t ligne, const std::string& pourquoi) {
    throw ErreurFormatDicoPerso("ligne " + std::to_string(ligne) + " : " + pourquoi);
}

} // namespace

std::string Echappe(std::string_view texte) {
    std::string sortie;
    sortie.reserve(texte.size());
    for (const char c : texte) {
        switch (c) {
        case '\\': sortie += "\\\\"; break;
        case '\t': sortie += "\\t"; break;
        case '\n': sortie += "\\n"; break;
        case '\r': sortie += "\\r"; break;
        default: sortie += c;
        }
    }
    return sortie;
}

namespace {

// Text of an element: the same escapes, and the spaces at either end, which XML readers trim.
std::string EchappeTexteXML(std::string_view texte) {
    std::string sortie = Echappe(texte);
    std::size_t debut = 0;
    while (debut < sortie.size() && sortie[debut] == ' ')
        ++debut;
    std::size_t fin = sortie.size();
    while (fin > debut && sortie[fin - 1] == ' ')
        --fin;
    std::string resultat;
    for (std::size_t i = 0; i < debut; ++i)
        resultat += "\\s";
    resultat += sortie.substr(debut, fin - debut);
    for (std::size_t i = fin; i < sortie.size(); ++i)
        resultat += "\\s";
    return resultat;
}

} // namespace

bool Desechappe(std::string_view texte, std::string& sortie) {
    sortie.clear();
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c != '\\') {
            sortie += c;
            continue;
        }
        if (++i >= texte.size())
            return false;
        switch (texte[i]) {
        case '\\': sortie += '\\'; break;
        case 't': sortie += '\t'; break;
        case 'n': sortie += '\n'; break;
        case 'r': sortie += '\r'; break;
        case 's': sortie += ' '; break;
        default: return false;
        }
    }
    return true;
}

namespace {

std::vector<std::string_view> Decoupe(std::string_view ligne) {
    std::vector<std::string_view> champs;
    std::size_t debut = 0;
    while (true) {
        const std::size_t tab = ligne.find('\t', debut);
        champs.push_back(ligne.substr(debut, tab == std::string_view::npos ? std::string_view::npos : tab - debut));
        if (tab == std::string_view::npos)
            break;
        debut = tab + 1;
    }
    return champs;
}

bool LisNombre(std::string_view texte, std::uint32_t& valeur) {
    if (texte.empty() || texte.size() > 10 || (texte.size() > 1 && texte[0] == '0'))
        return false;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    return erreur == std::errc() && fin == texte.data() + texte.size();
}

} // namespace

bool EstUTF8Valide(std::string_view octets) {
    std::size_t i = 0;
    const auto n = octets.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(octets[i]);
        std::size_t suite = 0;
        std::uint32_t point = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            suite = 1;
            point = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            suite = 2;
            point = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            suite = 3;
            point = c & 0x07;
        } else {
            return false;
        }
        if (i + suite >= n)
            return false;
        for (std::size_t k = 1; k <= suite; ++k) {
            const auto s = static_cast<unsigned char>(octets[i + k]);
            if ((s & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (s & 0x3F);
        }
        if ((suite == 2 && point < 0x800) || (suite == 3 && (point < 0x10000 || point > 0x10FFFF)) ||
            (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += suite + 1;
    }
    return true;
}

ContenuMots LisFichierMots(std::string_view octets) {
    if (!EstUTF8Valide(octets))
        throw ErreurFormatDicoPerso("le texte n’est pas de l’UTF-8 valide");
    if (octets.empty() || octets.back() != '\n')
        throw ErreurFormatDicoPerso("le fichier est incomplet (il ne finit pas par une fin de ligne)");
    ContenuMots contenu;
    std::set<std::uint32_t> vus;
    MotStocke* courant = nullptr;
    std::size_t numero = 0, enregistrements = 0;
    bool fin = false;
    std::size_t debut = 0;
    std::string champ;
    while (debut < octets.size()) {
        const std::size_t finLigne = octets.find('\n', debut);
        const std::string_view ligne = octets.substr(debut, finLigne - debut);
        debut = finLigne + 1;
        ++numero;
        if (fin)
            Endommage(numero, "texte après la fin du fichier");
        const std::vector<std::string_view> champs = Decoupe(ligne);
        if (numero == 1) {
            std::uint32_t version = 0;
            if (champs.size() != 2 || champs[0] != kEntete || !LisNombre(champs[1], version))
                throw ErreurFormatDicoPerso("ce n’est pas un dictionnaire personnel");
            if (version > static_cast<std::uint32_t>(kVersionFormat))
                throw ErreurFormatDicoPerso("format " + std::to_string(version) +
                                            " d’une version plus récente du logiciel");
            if (version == 0)
                throw ErreurFormatDicoPerso("version de format invalide");
            continue;
        }
        for (const std::string_view c : champs)
            if (c.size() > kTailleMaxChamp)
                Endommage(numero, "champ trop long");
        const std::string_view type = champs[0];
        if (type == "FIN") {
            std::uint32_t compte = 0;
            if (champs.size() != 2 || !LisNombre(champs[1], compte) || compte != enregistrements)
                Endommage(numero, "fin de fichier incohérente");
            fin = true;
            continue;
        }
        ++enregistrements;
        if (type.size() != 1 || type[0] < 'A' || type[0] > 'Z')
            Endommage(numero, "enregistrement inconnu");
        std::uint32_t id = 0;
        const bool avecId = champs.size() >= 2 && LisNombre(champs[1], id) && id != 0;
        if (type == "M") {
            if (champs.size() < 7 || !avecId)
                Endommage(numero, "mot mal formé");
            if (!vus.insert(id).second)
                Endommage(numero, "identifiant de mot en double");
            MotStocke mot;
            mot.identificateur = id;
            std::uint32_t masque = 0, etat = 0, drapeaux = 0;
            if (!LisNombre(champs[2], masque) || masque == 0 || masque > 7 || !LisNombre(champs[4], etat) ||
                etat > 3 || !LisNombre(champs[5], drapeaux))
                Endommage(numero, "mot mal formé");
            mot.masqueLangue = masque;
            mot.etat = etat;
            mot.drapeaux = drapeaux;
            if (!Desechappe(champs[3], mot.categorie) || !Desechappe(champs[6], mot.forme) || mot.forme.empty())
                Endommage(numero, "mot mal formé");
            for (std::size_t k = 7; k < champs.size(); ++k)
                mot.autresChamps.emplace_back(champs[k]);
            courant = &contenu.mots.emplace(id, std::move(mot)).first->second;
            continue;
        }
        const bool connu = type == "F" || type == "D" || type == "A";
        if (connu && (!avecId || !courant || courant->identificateur != id))
            Endommage(numero, "enregistrement sans son mot");
        if (type == "F") {
            std::string forme, info;
            if (champs.size() != 4 || !Desechappe(champs[2], forme) || !Desechappe(champs[3], info) || forme.empty())
                Endommage(numero, "forme fléchie mal formée");
            courant->flexions.emplace_back(std::move(forme), std::move(info));
        } else if (type == "D") {
            std::uint32_t langue = 0;
            if (champs.size() != 4 || !LisNombre(champs[2], langue) || langue < 1 || langue > 2 ||
                !Desechappe(champs[3], champ))
                Endommage(numero, "définition mal formée");
            courant->definitions[static_cast<int>(langue)] = champ;
        } else if (type == "A") {
            std::uint32_t attribut = 0;
            if (champs.size() != 3 || !LisNombre(champs[2], attribut) || attribut > 1000000)
                Endommage(numero, "attribut mal formé");
            courant->attributs.push_back(static_cast<int>(attribut));
        } else if (avecId && courant && courant->identificateur == id) {
            courant->autresLignes.emplace_back(ligne);
        } else {
            contenu.autresLignes.emplace_back(ligne);
        }
    }
    if (!fin)
        throw ErreurFormatDicoPerso("le fichier est incomplet (sa dernière ligne manque)");
    return contenu;
}

std::string EcrisFichierMots(const ContenuMots& contenu) {
    std::string sortie(kEntete);
    sortie += '\t' + std::to_string(kVersionFormat) + '\n';
    std::size_t enregistrements = 0;
    const auto ligne = [&](std::string texte) {
        sortie += texte;
        sortie += '\n';
        ++enregistrements;
    };
    for (const auto& [id, mot] : contenu.mots) {
        const std::string sid = std::to_string(id);
        std::string m = "M\t" + sid + '\t' + std::to_string(mot.masqueLangue) + '\t' + Echappe(mot.categorie) + '\t' +
                        std::to_string(mot.etat) + '\t' + std::to_string(mot.drapeaux) + '\t' + Echappe(mot.forme);
        for (const std::string& autre : mot.autresChamps)
            m += '\t' + autre;
        ligne(std::move(m));
        for (const auto& [forme, info] : mot.flexions)
            ligne("F\t" + sid + '\t' + Echappe(forme) + '\t' + Echappe(info));
        for (const auto& [langue, definition] : mot.definitions)
            ligne("D\t" + sid + '\t' + std::to_string(langue) + '\t' + Echappe(definition));
        for (const int attribut : mot.attributs)
            ligne("A\t" + sid + '\t' + std::to_string(attribut));
        for (const std::string& autre : mot.autresLignes)
            ligne(autre);
    }
    for (const std::string& autre : contenu.autresLignes)
        ligne(autre);
    sortie += "FIN\t" + std::to_string(enregistrements) + '\n';
    return sortie;
}

// ---- Companion

namespace {
namespace pt = boost::property_tree;

bool LisBooleen(const pt::ptree& attributs, const char* nom, bool defaut) {
    const auto valeur = attributs.get_optional<std::string>(nom);
    if (!valeur)
        return defaut;
    if (*valeur == "1")
        return true;
    if (*valeur == "0")
        return false;
    throw ErreurFormatDicoPerso(std::string("valeur invalide de l’attribut ") + nom);
}
} // namespace

ContenuCompagnon LisFichierCompagnon(std::string_view octets) {
    if (!EstUTF8Valide(octets))
        throw ErreurFormatDicoPerso("le texte n’est pas de l’UTF-8 valide");
    pt::ptree arbre;
    try {
        std::istringstream flux{std::string(octets)};
        pt::read_xml(flux, arbre, pt::xml_parser::trim_whitespace);
    } catch (const std::exception&) {
        throw ErreurFormatDicoPerso("XML mal formé");
    }
    if (arbre.size() != 1 || arbre.begin()->first != "dicoPerso")
        throw ErreurFormatDicoPerso("ce n’est pas la description d’un dictionnaire personnel");
    const pt::ptree& racine = arbre.begin()->second;
    std::uint32_t version = 0;
    const std::string format = racine.get<std::string>("<xmlattr>.format", "");
    if (!LisNombre(format, version) || version == 0)
        throw ErreurFormatDicoPerso("version de format invalide");
    if (version > static_cast<std::uint32_t>(kVersionFormat))
        throw ErreurFormatDicoPerso("format " + format + " d’une version plus récente du logiciel");
    ContenuCompagnon contenu;
    if (!Desechappe(racine.get<std::string>("identifiant", ""), contenu.identifiant) || contenu.identifiant.empty() ||
        contenu.identifiant.size() > 200)
        throw ErreurFormatDicoPerso("identifiant du dictionnaire manquant");
    if (!Desechappe(racine.get<std::string>("titre", ""), contenu.titre))
        throw ErreurFormatDicoPerso("titre mal formé");
    if (const auto attributs = racine.get_child_optional("attributs.<xmlattr>")) {
        contenu.actif = LisBooleen(*attributs, "actif", true);
        contenu.afficherListe = LisBooleen(*attributs, "afficherListe", false);
        contenu.statutsChanges = LisBooleen(*attributs, "statutsChanges", false);
    }
    contenu.xmlOriginal = std::string(octets);
    return contenu;
}

std::string EcrisFichierCompagnon(const ContenuCompagnon& contenu) {
    pt::ptree arbre;
    if (!contenu.xmlOriginal.empty()) {
        try {
            std::istringstream flux(contenu.xmlOriginal);
            pt::read_xml(flux, arbre, pt::xml_parser::trim_whitespace);
        } catch (const std::exception&) {
            arbre.clear();
        }
    }
    if (arbre.empty())
        arbre.add_child("dicoPerso", pt::ptree());
    pt::ptree& racine = arbre.begin()->second;
    racine.put("<xmlattr>.format", std::to_string(kVersionFormat));
    racine.put("identifiant", EchappeTexteXML(contenu.identifiant));
    racine.put("titre", EchappeTexteXML(contenu.titre));
    racine.put("attributs.<xmlattr>.actif", contenu.actif ? "1" : "0");
    racine.put("attributs.<xmlattr>.afficherListe", contenu.afficherListe ? "1" : "0");
    racine.put("attributs.<xmlattr>.statutsChanges", contenu.statutsChanges ? "1" : "0");
    std::ostringstream sortie;
    pt::write_xml(sortie, arbre, pt::xml_writer_make_settings<std::string>(' ', 2));
    return sortie.str();
}

} // namespace lexivor::dicoperso
