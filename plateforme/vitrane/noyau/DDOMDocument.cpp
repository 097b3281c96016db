/*
 * Answers searches over a page parsed once by Gumbo, and records edits as JavaScript text instead
 * of changing the tree. A search stores the node with the expression that finds it in the live
 * page, and returns its index; attribute reads look first at values set through that index, then
 * at the parsed node. DonneScript joins expressions and edits, in recording order, into one
 * script. The C functions reach the same methods through a table, turning null arguments into -1,
 * null or no effect. Inserted HTML is not parsed here, so searches do not find it.
 */
#include "vitrane/noyau/DDOMDocument.h"

#include "fondrel/LitteralJS.h"
#include "fondrel/Valeur.h"

#include <gumbo.h>

#include <cctype>
#include <cstring>
#include <optional>
#include <functional>

namespace {

std::string LitteralDOM(const std::string& texte) { return EnLitteralJS(sdd::Valeur(texte.c_str())); }

char* CopieC(const std::string& s) {
    char* copie = new char[s.size() + 1];
    std::memcpy(copie, s.c_str(), s.size() + 1);
    return copie;
}

// Tags Gumbo knows have a canonical lower-case name. For others original_tag spans the whole
// markup, so the name is cut out of it and lowered: <My-Box a=1> gives my-box. The cut rewrites
// its argument, hence the local copy of the piece.
std::string NomBalise(const GumboElement& e) {
    if (e.tag != GUMBO_TAG_UNKNOWN)
        return gumbo_normalized_tagname(e.tag);
    GumboStringPiece piece = e.original_tag;
    gumbo_tag_from_original_text(&piece);
    std::string nom(piece.data ? piece.data : "", piece.length);
    for (char& c : nom)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return nom;
}

// The returned text belongs to the parse tree and lives as long as it does. Gumbo compares
// attribute names without regard to case.
const char* Attribut(const GumboElement& e, const char* nom) {
    const GumboAttribute* a = gumbo_get_attribute(&e.attributes, nom);
    return a ? a->value : nullptr;
}

// One compound selector: tag, #id, .class, [attr] and [attr=value] parts.
struct Selecteur {
    std::string balise, id;
    std::vector<std::string> classes;
    // Without a value the attribute need only be present; a value, even an empty one, must match
    // exactly.
    std::vector<std::pair<std::string, std::optional<std::string>>> attributs;
};

bool EstCaractereNom(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

// Reads left to right with one cursor, which the lambda nom advances too. The first character that
// fits no part refuses the whole selector, so a space, a comma or '>' gives false, and sel may
// then be partly filled. For example a[rel="next"].big gives tag a, attribute rel equal to next
// and class big.
bool LisSelecteur(const std::string& s, Selecteur& sel) {
    std::size_t i = 0;
    auto nom = [&] {
        const std::size_t debut = i;
        while (i < s.size() && EstCaractereNom(s[i]))
            ++i;
        return s.substr(debut, i - debut);
    };
    if (i < s.size() && (EstCaractereNom(s[i]) || s[i] == '*')) {
        // The asterisk is consumed and leaves balise empty, which Correspond takes as no condition
        // on the tag.
        sel.balise = s[i] == '*' ? (++i, std::string()) : nom();
        for (char& c : sel.balise)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    while (i < s.size()) {
        const char c = s[i++];
        if (c == '#' || c == '.') {
            const std::string n = nom();
            if (n.empty())
                return false;
            (c == '#' ? sel.id : (sel.classes.emplace_back(), sel.classes.back())) = n;
        } else if (c == '[') {
            const std::string n = nom();
            if (n.empty() || i >= s.size())
                return false;
            std::optional<std::string> valeur;
            if (s[i] == '=') {
                ++i;
                std::string v;
                if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
                    const char guillemet = s[i++];
                    const std::size_t fin = s.find(guillemet, i);
                    if (fin == std::string::npos)
                        return false;
                    v = s.substr(i, fin - i);
                    i = fin + 1;
                } else {
                    // An unquoted value ends at the first character that is not a letter, digit,
                    // '-' or '_'; unless that is the closing bracket, the selector is refused.
                    v = nom();
                }
                valeur = v;
            }
            if (i >= s.size() || s[i] != ']')
                return false;
            ++i;
            sel.attributs.emplace_back(n, valeur);
        } else {
            return false;
        }
    }
    // An empty selector is refused, while a lone asterisk, which also leaves each part empty, is
    // accepted.
    return !(sel.balise.empty() && sel.id.empty() && sel.classes.empty() && sel.attributs.empty()) ||
           s == "*";
}

// Compares whole words between white space, so the class note does not match footnote.
bool AClasse(const GumboElement& e, const std::string& classe) {
    const char* classes = Attribut(e, "class");
    if (!classes)
        return false;
    const std::string c(classes);
    std::size_t i = 0;
    while (i < c.size()) {
        while (i < c.size() && std::isspace(static_cast<unsigned char>(c[i])))
            ++i;
        std::size_t fin = i;
        while (fin < c.size() && !std::isspace(static_cast<unsigned char>(c[fin])))
            ++fin;
        // Trailing white space yields an empty word here, which cannot match because LisSelecteur
        // refuses empty class names.
        if (c.compare(i, fin - i, classe) == 0 && fin - i == classe.size())
            return true;
        i = fin;
    }
    return false;
}

// Looks at the parsed attributes only: a value set by MetsAttribut does not change what later
// searches match.
bool Correspond(const GumboElement& e, const Selecteur& sel) {
    if (!sel.balise.empty() && NomBalise(e) != sel.balise)
        return false;
    if (!sel.id.empty()) {
        const char* id = Attribut(e, "id");
        if (!id || sel.id != id)
            return false;
    }
    for (const std::string& c : sel.classes)
        if (!AClasse(e, c))
            return false;
    for (const auto& [nom, valeur] : sel.attributs) {
        const char* v = Attribut(e, nom.c_str());
        if (!v || (valeur && *valeur != v))
            return false;
    }
    return true;
}

const GumboNode* Premier(const GumboNode* racine, const std::function<bool(const GumboElement&)>& test) {
    // Document order without recursion: a deep page never exhausts the stack.
    std::vector<const GumboNode*> pile{racine};
    while (!pile.empty()) {
        const GumboNode* n = pile.back();
        pile.pop_back();
        // Only these two types keep their data in v.element; for others, such as text, that union
        // member would be the wrong one to read.
        if (n->type != GUMBO_NODE_ELEMENT && n->type != GUMBO_NODE_TEMPLATE)
            continue;
        if (test(n->v.element))
            return n;
        const GumboVector& enfants = n->v.element.children;
        // Pushed last to first, so the first child is popped first and its whole subtree is
        // visited before its next sibling.
        for (unsigned i = enfants.length; i-- > 0;)
            pile.push_back(static_cast<const GumboNode*>(enfants.data[i]));
    }
    return nullptr;
}

// The C entry points.
DDOMDocument* Doc(DDOMDocumentC* d) { return DDOMDocument::DepuisDocumentC(d); }
int CChercheParId(DDOMDocumentC* d, const char* id) { return Doc(d) && id ? Doc(d)->ChercheParId(id) : -1; }
int CChercheParSelecteur(DDOMDocumentC* d, const char* s) {
    return Doc(d) && s ? Doc(d)->ChercheParSelecteur(s) : -1;
}
char* CDonneAttribut(DDOMDocumentC* d, int element, const char* nom) {
    std::string valeur;
    return Doc(d) && nom && Doc(d)->DonneAttribut(element, nom, valeur) ? CopieC(valeur) : nullptr;
}
void CMetsAttribut(DDOMDocumentC* d, int element, const char* nom, const char* valeur) {
    if (Doc(d) && nom && valeur)
        Doc(d)->MetsAttribut(element, nom, valeur);
}
void CInsereHTML(DDOMDocumentC* d, int element, const char* position, const char* html) {
    if (Doc(d) && position && html)
        Doc(d)->InsereHTML(element, position, html);
}
// Filled by position, so the order must follow the fields of DDOMFonctions.
const DDOMFonctions kFonctionsDOM{CChercheParId, CChercheParSelecteur, CDonneAttribut, CMetsAttribut, CInsereHTML};

} // namespace

// Defined here so that the header needs no Gumbo type. The tree is destroyed with the same options
// it was parsed with, since they carry the allocator.
struct DDOMDocument::Arbre {
    GumboOutput* sortie = nullptr;
    ~Arbre() {
        if (sortie)
            gumbo_destroy_output(&kGumboDefaultOptions, sortie);
    }
};

DDOMDocument::DDOMDocument(const std::string& html) : monArbre(std::make_unique<Arbre>()) {
    monArbre->sortie = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    monDocumentC.fonctions = &kFonctionsDOM;
    // This back pointer stays right because the object can be neither copied nor moved.
    monDocumentC.objet = this;
}

// Defaulted here, where Arbre is complete, as unique_ptr needs to delete it.
DDOMDocument::~DDOMDocument() = default;

DDOMDocument* DDOMDocument::DepuisDocumentC(DDOMDocumentC* document) {
    return document ? static_cast<DDOMDocument*>(document->objet) : nullptr;
}

// Gives a node one index however often and by whatever search it is found, so values set after one
// search are read back after another. The first expression is kept. Entries are not removed, so an
// index stays valid as long as the document.
int DDOMDocument::Retiens(const void* noeud, std::string expression) {
    if (!noeud)
        return -1;
    for (std::size_t i = 0; i < mesElements.size(); ++i)
        if (mesElements[i].noeud == noeud)
            return static_cast<int>(i);
    mesElements.push_back({noeud, std::move(expression), {}});
    return static_cast<int>(mesElements.size() - 1);
}

int DDOMDocument::ChercheParId(const std::string& id) {
    if (!monArbre->sortie || id.empty())
        return -1;
    const GumboNode* n = Premier(monArbre->sortie->root, [&](const GumboElement& e) {
        const char* v = Attribut(e, "id");
        return v && id == v;
    });
    return Retiens(n, "document.getElementById(" + LitteralDOM(id) + ")");
}

int DDOMDocument::ChercheParSelecteur(const std::string& selecteur) {
    Selecteur sel;
    if (!monArbre->sortie || !LisSelecteur(selecteur, sel))
        return -1;
    const GumboNode* n = Premier(monArbre->sortie->root, [&](const GumboElement& e) { return Correspond(e, sel); });
    return Retiens(n, "document.querySelector(" + LitteralDOM(selecteur) + ")");
}

bool DDOMDocument::DonneAttribut(int element, const std::string& nom, std::string& valeur) const {
    if (element < 0 || static_cast<std::size_t>(element) >= mesElements.size())
        return false;
    const Element& e = mesElements[static_cast<std::size_t>(element)];
    // A recorded value hides the parsed one, as it will in the page once the script has run.
    if (const auto it = e.attributsModifies.find(nom); it != e.attributsModifies.end()) {
        valeur = it->second;
        return true;
    }
    const char* v = Attribut(static_cast<const GumboNode*>(e.noeud)->v.element, nom.c_str());
    if (!v)
        return false;
    valeur = v;
    return true;
}

void DDOMDocument::MetsAttribut(int element, const std::string& nom, const std::string& valeur) {
    if (element < 0 || static_cast<std::size_t>(element) >= mesElements.size() || nom.empty())
        return;
    // The map keeps the latest value for reads, the list each edit for the replay: setting one
    // attribute twice leaves one entry but two statements.
    mesElements[static_cast<std::size_t>(element)].attributsModifies[nom] = valeur;
    mesModifications.push_back({element, "e.setAttribute(" + LitteralDOM(nom) + "," + LitteralDOM(valeur) + ");"});
}

bool DDOMDocument::InsereHTML(int element, const std::string& position, const std::string& html) {
    if (element < 0 || static_cast<std::size_t>(element) >= mesElements.size())
        return false;
    // Checked now because insertAdjacentHTML throws on another position, which would stop the
    // edits after it in the script.
    if (position != "beforebegin" && position != "afterbegin" && position != "beforeend" && position != "afterend")
        return false;
    mesModifications.push_back(
        {element, "e.insertAdjacentHTML(" + LitteralDOM(position) + "," + LitteralDOM(html) + ");"});
    return true;
}

std::string DDOMDocument::DonneScript() const {
    if (mesModifications.empty())
        return std::string();
    // Each element is found once, before any edit moves the page under it.
    std::string script = "(function(){var t=[";
    // Elements that were only searched for are listed too, so that an index in mesElements is also
    // the index in t.
    for (std::size_t i = 0; i < mesElements.size(); ++i)
        script += (i ? "," : "") + mesElements[i].expression;
    script += "];var e;";
    // The test on e skips an edit whose element the live page does not have, and lets the
    // following ones run.
    for (const Modification& m : mesModifications)
        script += "e=t[" + std::to_string(m.element) + "];if(e){" + m.code + "}";
    script += "})();";
    return script;
}
