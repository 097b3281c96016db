/*
 * Turns the XML manifest of a language's guides into an immutable tree of nodes, and answers
 * lookups in it by number, guide code and file name. Charge reads the manifest from a folder and
 * hands its text to Lis, which parses it and lets a Lecteur walk the elements depth first. Any
 * broken rule throws ErreurManifeste, which Lis turns into an error text and a null tree, so a
 * caller never gets a half-built one. The lookup maps hold plain pointers to nodes that the tree
 * owns through its root, so both must live and die together.
 */
#include "lexivor/ArborescenceGuide.h"

#include "lexivor/GuidesCharges.h"

#include "lexivor/LectureXML.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

// Searches depth first in manifest order. In a tree that Lis accepted the result is not null, even
// for the root, because branches without articles are dropped and a tree without articles is
// refused.
const NoeudGuide* NoeudGuide::DonnePremierArticle() const {
    if (EstArticle())
        return this;
    for (const auto& enfant : mesEnfants)
        if (const NoeudGuide* premier = enfant->DonnePremierArticle())
            return premier;
    return nullptr;
}

const NoeudGuide* NoeudGuide::DonneEnfant(int index) const {
    return index >= 0 && index < DonneNbEnfants() ? mesEnfants[static_cast<std::size_t>(index)].get() : nullptr;
}

namespace {

// The manifest is data that anyone may edit: a nesting this deep is an error, not a stack to blow.
constexpr int kProfondeurMaximale = 32;

bool Nomme(const xmlNode* n, const char* nom) {
    return xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(nom)) == 0;
}

// Leaves valeur untouched and answers false when the attribute is absent; an attribute present but
// empty gives true and an empty string. xmlGetProp returns an allocated copy, hence the xmlFree.
bool Attribut(const xmlNode* n, const char* nom, std::string& valeur) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nom));
    if (!v)
        return false;
    valeur = reinterpret_cast<const char*>(v);
    xmlFree(v);
    return true;
}

// A node number: decimal digits only, from 1 to kNumeroMaximal.
bool LisNumero(const std::string& texte, int& numero) {
    // The length and digit checks come before std::stoi so that it can neither throw nor overflow.
    // Leading zeros pass: "007" is 7 and so collides with "7", while "000000" gets this far and is
    // refused below as 0.
    if (texte.empty() || texte.size() > 6 || !std::all_of(texte.begin(), texte.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    numero = std::stoi(texte);
    return numero > 0 && numero <= ArborescenceGuide::kNumeroMaximal;
}

// Article files are plain names of the folder: no path, nothing a link could climb out with.
bool NomFichierValide(const std::string& nom) {
    static constexpr std::string_view kExtension = ".html";
    if (nom.size() <= kExtension.size() || !nom.ends_with(kExtension))
        return false;
    // Checks only the part before the extension: "accord-1.html" passes, while "Accord.html",
    // "a.b.html" and "a/b.html" fail on the capital, the inner dot and the slash.
    return std::all_of(nom.begin(), nom.end() - static_cast<long>(kExtension.size()),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

struct ErreurManifeste {
    std::string texte;
};

[[noreturn]] void Refuse(const xmlNode* n, const std::string& texte) {
    throw ErreurManifeste{"ligne " + std::to_string(n ? xmlGetLineNo(n) : 0) + " : " + texte};
}

} // namespace

// Holds what is needed only during the reading, such as the numbers, codes and file names already
// seen. These also cover the articles and guides that end up left out of the tree.
class ArborescenceGuide::Lecteur {
public:
    Lecteur(ArborescenceGuide& arbre, const std::function<bool(const std::string&)>& fichierExiste)
        : monArbre(arbre), monFichierExiste(fichierExiste) {}

    void LisRacine(const xmlNode* racine) {
        if (!racine || !Nomme(racine, "guides"))
            Refuse(racine, "l’élément racine doit être « guides »");
        std::string langue;
        if (Attribut(racine, "langue", langue) && langue != CodeLangue(monArbre.maLangue))
            Refuse(racine, "langue « " + langue + " » au lieu de « " + CodeLangue(monArbre.maLangue) + " »");
        std::string version;
        if (Attribut(racine, "version", version) && version != "1")
            Refuse(racine, "version « " + version + " » inconnue");
        monArbre.maRacine = std::make_unique<NoeudGuide>(NoeudGuide::kRacine, 0, UniChaine(), UniChaine(), 0);
        LisEnfants(racine, *monArbre.maRacine, 0);
        if (monArbre.mesArticles.empty())
            Refuse(racine, "aucun article dont le fichier existe");
        // Resolved last, because the nodes must be registered first. The check above ensures at
        // least one guide survives, so neither pointer can be null.
        monArbre.monDefaut = NoeudNomme(racine, "defaut");
        monArbre.monDepart = NoeudNomme(racine, "depart");
    }

private:
    static std::string CodeLangue(eLangue langue) { return langue == kFrancais ? "fr" : langue == kAnglais ? "en" : "?"; }

    void LisEnfants(const xmlNode* element, NoeudGuide& parent, int profondeur) {
        // The root's children are read at depth 0, a guide's at 1, and each section adds one. A
        // guide may thus hold 31 sections one inside the other; the 32nd would be read at depth 33
        // and is refused, even if empty.
        if (profondeur > kProfondeurMaximale)
            Refuse(element, "sections imbriquées trop profondément");
        for (const xmlNode* n = element->children; n; n = n->next) {
            if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
                const xmlChar* t = n->content;
                for (; t && *t; ++t)
                    if (*t != ' ' && *t != '\n' && *t != '\t' && *t != '\r')
                        Refuse(n, "texte hors de tout élément");
                continue;
            }
            if (n->type != XML_ELEMENT_NODE)
                continue; // comments, processing instructions
            NoeudGuide::eSorte sorte;
            if (Nomme(n, "guide"))
                sorte = NoeudGuide::kGuide;
            else if (Nomme(n, "section"))
                sorte = NoeudGuide::kSection;
            else if (Nomme(n, "article"))
                sorte = NoeudGuide::kArticle;
            else
                Refuse(n, "élément « " + std::string(reinterpret_cast<const char*>(n->name)) + " » inconnu");
            // True when exactly one side holds: a guide below a section, or a section or article
            // directly below the root. DonneGuidePourArticle relies on this to find a guide above
            // every node.
            if ((sorte == NoeudGuide::kGuide) != (parent.DonneSorte() == NoeudGuide::kRacine))
                Refuse(n, sorte == NoeudGuide::kGuide ? "un guide ne peut être que sous la racine"
                                                      : "sous la racine, seulement des guides");
            LisNoeud(n, sorte, parent, profondeur);
        }
    }

    void LisNoeud(const xmlNode* n, NoeudGuide::eSorte sorte, NoeudGuide& parent, int profondeur) {
        std::string texte;
        int numero = 0;
        if (!Attribut(n, "no", texte) || !LisNumero(texte, numero))
            Refuse(n, "numéro « no » absent ou hors de 1 à " + std::to_string(kNumeroMaximal));
        // The number is taken even if the node is later left out, so a duplicate is an error
        // whether or not the files exist, and NoeudNomme can tell a left-out node from an unknown
        // number.
        if (!mesNumeros.insert(numero).second)
            Refuse(n, "numéro " + std::to_string(numero) + " déjà donné");
        std::string titre;
        if (!Attribut(n, "titre", titre) || titre.empty())
            Refuse(n, "titre absent (numéro " + std::to_string(numero) + ")");
        std::string fichier;
        const bool aFichier = Attribut(n, "fichier", fichier);
        if (sorte == NoeudGuide::kArticle && (!aFichier || !NomFichierValide(fichier)))
            Refuse(n, "article " + std::to_string(numero) + " : fichier absent ou nom invalide « " + fichier + " »");
        if (sorte != NoeudGuide::kArticle && aFichier)
            Refuse(n, "seuls les articles ont un fichier (numéro " + std::to_string(numero) + ")");
        int code = 0;
        if (std::string c; Attribut(n, "code", c)) {
            static const std::set<std::string> kCodes = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "11", "12"};
            if (sorte != NoeudGuide::kGuide || !kCodes.contains(c))
                Refuse(n, "code de guide « " + c + " » invalide (numéro " + std::to_string(numero) + ")");
            code = std::stoi(c);
            if (!mesCodes.insert(code).second)
                Refuse(n, "code de guide " + c + " déjà donné");
        }
        if (sorte == NoeudGuide::kArticle && mesFichiersVus.contains(fichier))
            Refuse(n, "fichier « " + fichier + " » déjà donné à un autre article");
        mesFichiersVus.insert(fichier);
        auto noeud = std::make_unique<NoeudGuide>(sorte, numero, UniChaine::DepuisUTF8(titre),
                                                  UniChaine::DepuisUTF8(fichier), code);
        // The parent's address stays good when its unique_ptr is later moved into mesEnfants,
        // since only the pointer moves, not the node.
        noeud->monParent = &parent;
        if (sorte == NoeudGuide::kArticle) {
            // An empty function counts every file as present.
            if (monFichierExiste && !monFichierExiste(fichier))
                return; // its file is missing: left out
            noeud->maCardinalite = 1;
        } else {
            LisEnfants(n, *noeud, profondeur + 1);
            // Dropping the node here leaves no dangling pointer in the maps: a registered
            // descendant would have raised this count above zero. For the same reason nothing may
            // be registered before this point.
            if (noeud->maCardinalite == 0)
                return; // nothing left to open
        }
        const NoeudGuide* adresse = noeud.get();
        monArbre.mesNoeuds.emplace(numero, adresse);
        if (code != 0)
            monArbre.mesEntrees.emplace(code, adresse);
        if (sorte == NoeudGuide::kArticle) {
            monArbre.mesArticles.push_back(adresse);
            monArbre.mesFichiers.emplace(adresse->DonneNomFichier().u16(), numero);
        }
        // Counts rise as the recursion returns: a section with two articles adds 2 to its guide,
        // and an article directly in that guide makes it 3.
        parent.maCardinalite += noeud->maCardinalite;
        parent.mesEnfants.push_back(std::move(noeud));
    }

    // The node the root's attribute names; the first guide's when it names none, or a node that is
    // not in the tree (left out with its file).
    const NoeudGuide* NoeudNomme(const xmlNode* racine, const char* attribut) const {
        std::string texte;
        int numero = 0;
        if (Attribut(racine, attribut, texte)) {
            if (!LisNumero(texte, numero))
                Refuse(racine, "« " + std::string(attribut) + " » n’est pas un numéro");
            if (!mesNumeros.contains(numero))
                Refuse(racine, "« " + std::string(attribut) + " » nomme " + texte + ", qui n’est pas dans le manifeste");
            // Null here means the number is in the manifest but its node was left out, which is
            // not an error.
            if (const NoeudGuide* noeud = monArbre.DonneNoeudPourArticle(numero))
                return noeud;
        }
        return monArbre.maRacine->DonneEnfant(0);
    }

    ArborescenceGuide& monArbre;
    const std::function<bool(const std::string&)>& monFichierExiste;
    std::set<int> mesNumeros;
    std::set<int> mesCodes;
    std::set<std::string> mesFichiersVus;
};

std::unique_ptr<ArborescenceGuide> ArborescenceGuide::Lis(std::string_view manifeste, eLangue langue,
                                                          const std::function<bool(const std::string&)>& fichierExiste,
                                                          std::string& erreur) {
    erreur.clear();
    if (manifeste.size() > INT_MAX) {
        erreur = "manifeste trop grand";
        return nullptr;
    }
    std::string explication;
    xmlDocPtr doc = lexivor::LisDocumentXML(manifeste, explication);
    if (!doc) {
        erreur = "ce n’est pas du XML bien formé" + (explication.empty() ? std::string() : " (" + explication + ")");
        return nullptr;
    }
    std::unique_ptr<ArborescenceGuide> arbre(new ArborescenceGuide);
    arbre->maLangue = langue;
    try {
        // Lecteur keeps references to the tree and to the function, so it must not outlive this
        // call.
        Lecteur(*arbre, fichierExiste).LisRacine(xmlDocGetRootElement(doc));
    } catch (const ErreurManifeste& e) {
        erreur = e.texte;
        arbre.reset();
    }
    // Reached after success and after a refusal alike, the refusal having been caught above.
    xmlFreeDoc(doc);
    return arbre;
}

std::unique_ptr<ArborescenceGuide> ArborescenceGuide::Charge(const UniChemin& dossier, eLangue langue,
                                                             std::string& erreur) {
    namespace fs = std::filesystem;
    const fs::path base(dossier.Natif());
    std::ifstream f(base / "guides.xml", std::ios::binary);
    if (!f) {
        erreur = (base / "guides.xml").string() + " : illisible";
        return nullptr;
    }
    const std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const auto existe = [&base](const std::string& nom) {
        std::error_code e;
        // The error_code overload does not throw: a file that cannot be examined counts as
        // missing, and its article is left out.
        return fs::is_regular_file(base / nom, e);
    };
    auto arbre = Lis(texte, langue, existe, erreur);
    if (!arbre) {
        erreur = (base / "guides.xml").string() + ", " + erreur;
        return nullptr;
    }
    // Set only here, so a tree obtained directly from Lis keeps an empty folder.
    arbre->monDossier = dossier;
    return arbre;
}

const NoeudGuide* ArborescenceGuide::DonneNoeudPourArticle(int numero) const {
    const auto it = mesNoeuds.find(numero);
    return it == mesNoeuds.end() ? nullptr : it->second;
}

// A guide's own number gives that guide. The climb starts from a registered node, never the root.
const NoeudGuide* ArborescenceGuide::DonneGuidePourArticle(int numero) const {
    const NoeudGuide* noeud = DonneNoeudPourArticle(numero);
    while (noeud && noeud->DonneSorte() != NoeudGuide::kGuide)
        noeud = noeud->DonneParent();
    return noeud;
}

// Code 1 bypasses the map: it gives the node named by "defaut", which may be a section or an
// article, even if some guide carries code 1.
const NoeudGuide* ArborescenceGuide::DonneNoeudPourCode(int code) const {
    if (code == 1)
        return monDefaut;
    const auto it = mesEntrees.find(code);
    return it == mesEntrees.end() ? nullptr : it->second;
}

// The match is exact, so a path or a different case finds nothing. Manifest numbers start at 1 and
// cannot be confused with ArticleInvalide.
int ArborescenceGuide::DonneNoArticlePourFichier(const UniChaine& fichier) const {
    const auto it = mesFichiers.find(fichier.u16());
    return it == mesFichiers.end() ? ArticleInvalide() : it->second;
}

const ArborescenceGuide* ArborescenceGuide::DonneArborescence(eLangue langue) {
    const lexivor::GuidesCharges* guides = lexivor::DonneGuidesCharges(langue);
    return guides ? guides->arbre.get() : nullptr;
}

std::string ArborescenceGuide::DonneErreurChargement(eLangue langue) {
    const lexivor::GuidesCharges* guides = lexivor::DonneGuidesCharges(langue);
    return guides ? guides->erreur : std::string();
}
