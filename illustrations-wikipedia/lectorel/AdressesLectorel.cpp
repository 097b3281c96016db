/*
 * Cuts an address into scheme, host, path, query and fragment, then classifies it by its host and
 * by the namespace at the start of the page name. Decoupe feeds NomWiki, which accepts the two
 * configured sites and gives the decoded name; Espace reduces that name to a known namespace or to
 * nothing, and DonneGenre turns this into a Genre. DonneNomPage and EstRecherche build on the same
 * steps. The one piece of state is the set of hosts, lower-cased at each comparison.
 */
#include "AdressesLectorel.h"

#include "fondrel/UniChaine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace lectorel {

namespace {

std::string Minuscules(const std::string& s) { return UniChaine::DepuisUTF8(s).Minuscules().EnUTF8(); }

int Hexa(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Namespaces shown in the page itself.
constexpr std::array<std::string_view, 12> kEspacesEnPlace{"Catégorie", "Category", "Portail", "Portal", "Aide",
                                                          "Help", "Spécial", "Special", "Wikipédia", "Wikipedia",
                                                          "Annexe", "Appendix"};
constexpr std::array<std::string_view, 3> kEspacesFichiers{"Fichier", "File", "Image"};
// The others: never an article, left to the browser.
constexpr std::array<std::string_view, 18> kEspacesAutres{
    "Discussion", "Talk", "Modèle", "Template", "Utilisateur", "User", "Module", "MediaWiki", "Média",
    "Media", "Projet", "Draft", "Référence", "Sujet", "TimedText", "Gadget", "Utilisatrice", "Topic"};

template <std::size_t N> bool EstDans(const std::array<std::string_view, N>& liste, std::string_view espace) {
    return std::find(liste.begin(), liste.end(), espace) != liste.end();
}

// The namespace of a page name (first letter case ignored, as the sites do), empty for none.
std::string Espace(const std::string& nom) {
    const std::size_t deuxPoints = nom.find(':');
    if (deuxPoints == std::string::npos || deuxPoints == 0)
        return std::string();
    std::string espace = nom.substr(0, deuxPoints);
    while (!espace.empty() && espace.back() == ' ')
        espace.pop_back();
    // Changing one byte is enough, since each listed namespace begins with an ASCII letter:
    // "catégorie" becomes "Catégorie". The other letters must match the lists exactly.
    espace[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(espace[0])));
    // A word before a colon that is in none of the lists belongs to the title, so "Alien:
    // Covenant" has no namespace and stays an article.
    if (EstDans(kEspacesEnPlace, espace) || EstDans(kEspacesFichiers, espace) || EstDans(kEspacesAutres, espace))
        return espace;
    return std::string();
}

bool EstSchemaWiki(const std::string& schema) { return schema == "wikipedia" || schema == "https" || schema == "http"; }

} // namespace

bool Decoupe(const std::string& texte, Adresse& a) {
    const std::size_t schema = texte.find("://");
    if (schema == std::string::npos || schema == 0)
        return false;
    // Reset only once a scheme is found: on failure the caller's value is left as it was, and on
    // success no part of an earlier address remains.
    a = Adresse();
    a.schema = Minuscules(texte.substr(0, schema));
    std::size_t i = schema + 3;
    const std::size_t finHote = texte.find_first_of("/?#", i);
    a.hote = Minuscules(texte.substr(i, finHote == std::string::npos ? std::string::npos : finHote - i));
    // In "user@host" only what follows the last "@" is the host; a port, if there is one, stays
    // part of it.
    if (const std::size_t arobase = a.hote.rfind('@'); arobase != std::string::npos)
        a.hote = a.hote.substr(arobase + 1);
    if (finHote == std::string::npos)
        return true;
    std::string reste = texte.substr(finHote);
    // The fragment is cut before the query because it may hold a "?" itself: "/wiki/Chat?a=1#b?c"
    // gives the path "/wiki/Chat", the query "a=1" and the fragment "b?c".
    if (const std::size_t diese = reste.find('#'); diese != std::string::npos) {
        a.fragment = reste.substr(diese + 1);
        reste.resize(diese);
    }
    if (const std::size_t question = reste.find('?'); question != std::string::npos) {
        a.requete = reste.substr(question + 1);
        reste.resize(question);
    }
    a.chemin = reste;
    return true;
}

std::string DecodePourcent(const std::string& texte) {
    std::string sortie;
    sortie.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == '%' && i + 2 < texte.size() + 0 && Hexa(texte[i + 1]) >= 0 && Hexa(texte[i + 2]) >= 0) {
            sortie.push_back(static_cast<char>(Hexa(texte[i + 1]) * 16 + Hexa(texte[i + 2])));
            i += 2;
        } else {
            sortie.push_back(texte[i]);
        }
    }
    return sortie;
}

std::string EchappePourcent(const std::string& texte) {
    return UniChaine::DepuisUTF8(texte).DonneChaineEchappayPourcent().EnUTF8();
}

std::string Classeur::DonneLangueHote(const std::string& hote) const {
    const std::string h = Minuscules(hote);
    // French is tested first, so if both languages were given the same host, it would count as
    // French.
    if (h == Minuscules(mesHotes.francais) || h == "fr.wikipedia.org" || h == "fr.m.wikipedia.org")
        return "fr";
    if (h == Minuscules(mesHotes.anglais) || h == "en.wikipedia.org" || h == "en.m.wikipedia.org")
        return "en";
    return std::string();
}

bool Classeur::NomWiki(const Adresse& a, std::string& nom) const {
    if (!EstSchemaWiki(a.schema) || a.chemin.rfind("/wiki/", 0) != 0)
        return false;
    const std::string h = a.hote;
    // Only the configured hosts pass here, whereas DonneLangueHote also knows the canonical and
    // mobile ones.
    if (h != Minuscules(mesHotes.francais) && h != Minuscules(mesHotes.anglais))
        return false;
    // Skips the six characters of "/wiki/": "/wiki/Tour_Eiffel" gives "Tour Eiffel". Decoding
    // comes before the replacement, so an escaped "_" becomes a blank as well.
    nom = DecodePourcent(a.chemin.substr(6));
    std::replace(nom.begin(), nom.end(), '_', ' ');
    return !nom.empty();
}

Genre Classeur::DonneGenre(const std::string& texte) const {
    Adresse a;
    if (!Decoupe(texte, a))
        return Genre::kAucun;
    // The internal host is tested before the page name, since its pages need no "/wiki/" path.
    if (EstSchemaWiki(a.schema) && a.hote == Minuscules(mesHotes.interne))
        return Genre::kInterne;
    std::string nom;
    if (!NomWiki(a, nom))
        return Genre::kAucun;
    const std::string espace = Espace(nom);
    if (espace.empty())
        return Genre::kArticle;
    // "File:" with nothing after the colon names no file and is left unclassified.
    if (EstDans(kEspacesFichiers, espace))
        return nom.size() > espace.size() + 1 ? Genre::kImage : Genre::kAucun;
    if (EstDans(kEspacesEnPlace, espace))
        return Genre::kAutrePage;
    return Genre::kAucun;
}

bool Classeur::EstRecherche(const std::string& texte) const {
    Adresse a;
    std::string nom;
    if (!Decoupe(texte, a) || !NomWiki(a, nom))
        return false;
    // A comparison of the beginning only, so whatever follows the search page's name is accepted.
    // These addresses are also kAutrePage for DonneGenre.
    return nom.rfind("Spécial:Recherche", 0) == 0 || nom.rfind("Special:Search", 0) == 0;
}

std::string Classeur::DonneNomPage(const std::string& texte) const {
    Adresse a;
    if (!Decoupe(texte, a))
        return std::string();
    switch (DonneGenre(texte)) {
    case Genre::kInterne: {
        const std::size_t barre = a.chemin.rfind('/');
        return DecodePourcent(barre == std::string::npos ? a.chemin : a.chemin.substr(barre + 1));
    }
    case Genre::kImage: {
        std::string nom;
        // The result can be ignored: DonneGenre answers kImage only after NomWiki has succeeded on
        // this same address and a colon was found in the name.
        NomWiki(a, nom);
        return nom.substr(nom.find(':') + 1);
    }
    case Genre::kArticle:
    case Genre::kAutrePage: {
        std::string nom;
        NomWiki(a, nom);
        return nom;
    }
    case Genre::kAucun:
        break;
    }
    return std::string();
}

} // namespace lectorel
