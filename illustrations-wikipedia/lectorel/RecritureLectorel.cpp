/*
 * Parses a fetched page with Gumbo and writes a new, smaller page from the tree: its own head and
 * style, the title, the article's content and the categories. Ecrivain does the writing; it drops
 * the elements refused by EstARetirer, escapes text again and passes addresses through Lien, Image
 * or Srcset. TransformeArticle also leaves a hidden link to the other language, which
 * CompleteDocument later finds by its id in the loaded document and turns into a visible one.
 * ListeAdulte uses the same tree helpers to read a page's categories.
 */
#include "RecritureLectorel.h"

#include "vitrane/noyau/DDOMDocumentC.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

namespace lectorel {

namespace {

// Owns the parse tree for the length of a scope. The tree's original_tag pieces point into the
// HTML given to the constructor, so that string must outlive this object. Copying is forbidden
// because two owners would destroy the same tree twice.
struct SortieGumbo {
    GumboOutput* sortie;
    explicit SortieGumbo(const std::string& html)
        : sortie(gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size())) {}
    ~SortieGumbo() {
        if (sortie)
            gumbo_destroy_output(&kGumboDefaultOptions, sortie);
    }
    SortieGumbo(const SortieGumbo&) = delete;
    SortieGumbo& operator=(const SortieGumbo&) = delete;
};

// Both node types keep their data in v.element; on any other type, reading attributes or children
// through it would read the wrong member of the union. Attr and AClasse rely on their callers
// having checked this.
bool EstElement(const GumboNode* n) { return n->type == GUMBO_NODE_ELEMENT || n->type == GUMBO_NODE_TEMPLATE; }

const char* Attr(const GumboNode* n, const char* nom) {
    const GumboAttribute* a = gumbo_get_attribute(&n->v.element.attributes, nom);
    return a ? a->value : nullptr;
}

// Compares whole words of the class list: "navbox" is found in "navbox hlist" but not in
// "navbox-inner".
bool AClasse(const GumboNode* n, std::string_view classe) {
    const char* classes = Attr(n, "class");
    if (!classes)
        return false;
    std::string_view c(classes);
    while (!c.empty()) {
        const std::size_t debut = c.find_first_not_of(" \t\n\r\f");
        if (debut == std::string_view::npos)
            break;
        c.remove_prefix(debut);
        // For the last word find_first_of gives npos, which min turns into the remaining length.
        const std::size_t fin = std::min(c.find_first_of(" \t\n\r\f"), c.size());
        if (c.substr(0, fin) == classe)
            return true;
        c.remove_prefix(fin);
    }
    return false;
}

// Visits the elements in document order, `racine` included, and returns the first one that passes
// the test, or null. An explicit stack replaces recursion, so depth of nesting costs heap and not
// call stack.
template <typename Test> const GumboNode* Cherche(const GumboNode* racine, Test test) {
    std::vector<const GumboNode*> pile{racine};
    while (!pile.empty()) {
        const GumboNode* n = pile.back();
        pile.pop_back();
        if (!EstElement(n))
            continue;
        if (test(n))
            return n;
        const GumboVector& enfants = n->v.element.children;
        // Pushed from last to first so that the first child is popped first.
        for (unsigned i = enfants.length; i-- > 0;)
            pile.push_back(static_cast<const GumboNode*>(enfants.data[i]));
    }
    return nullptr;
}

// A search whose test always fails, and which therefore visits each element. The action has no
// means of stopping it early.
template <typename Action> void PourChaque(const GumboNode* racine, Action action) {
    Cherche(racine, [&](const GumboNode* n) {
        action(n);
        return false;
    });
}

const GumboNode* ParId(const GumboNode* racine, std::string_view id) {
    return Cherche(racine, [&](const GumboNode* n) {
        const char* v = Attr(n, "id");
        return v && id == v;
    });
}

std::string Texte(const GumboNode* racine) {
    std::string texte;
    std::vector<const GumboNode*> pile{racine};
    while (!pile.empty()) {
        const GumboNode* n = pile.back();
        pile.pop_back();
        if (n->type == GUMBO_NODE_TEXT || n->type == GUMBO_NODE_WHITESPACE || n->type == GUMBO_NODE_CDATA) {
            texte += n->v.text.text;
        } else if (EstElement(n)) {
            const GumboVector& enfants = n->v.element.children;
            for (unsigned i = enfants.length; i-- > 0;)
                pile.push_back(static_cast<const GumboNode*>(enfants.data[i]));
        }
    }
    // Blanks folded, as the page shows them.
    std::string plie;
    for (char c : texte) {
        // A line break or tab counts as a blank, and a blank is skipped at the start or after
        // another: "  Tour \n Eiffel " becomes "Tour Eiffel" once the last one is removed below.
        const bool blanc = std::isspace(static_cast<unsigned char>(c));
        if (blanc && (plie.empty() || plie.back() == ' '))
            continue;
        plie.push_back(blanc ? ' ' : c);
    }
    while (!plie.empty() && plie.back() == ' ')
        plie.pop_back();
    return plie;
}

// Gumbo gives text and attribute values with their entities decoded, so they must be escaped again
// when written. A quote is escaped only in attributes, where it would end the value.
void AjouteEchappe(std::string& sortie, std::string_view texte, bool attribut) {
    for (char c : texte) {
        switch (c) {
        case '&': sortie += "&amp;"; break;
        case '<': sortie += "&lt;"; break;
        case '>': sortie += "&gt;"; break;
        case '"':
            if (attribut) {
                sortie += "&quot;";
                break;
            }
            [[fallthrough]];
        default: sortie.push_back(c);
        }
    }
}

std::string Echappe(std::string_view texte, bool attribut = true) {
    std::string s;
    AjouteEchappe(s, texte, attribut);
    return s;
}

// The site's navigation, the parts that act and the parts that only edit the site.
bool EstARetirer(const GumboNode* n) {
    switch (n->v.element.tag) {
    case GUMBO_TAG_SCRIPT: case GUMBO_TAG_STYLE: case GUMBO_TAG_NOSCRIPT: case GUMBO_TAG_FORM:
    case GUMBO_TAG_INPUT: case GUMBO_TAG_BUTTON: case GUMBO_TAG_SELECT: case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_NAV: case GUMBO_TAG_LINK: case GUMBO_TAG_META: case GUMBO_TAG_IFRAME: case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_EMBED: case GUMBO_TAG_APPLET: case GUMBO_TAG_BASE: case GUMBO_TAG_FRAME: case GUMBO_TAG_FRAMESET:
        return true;
    default: break;
    }
    if (const char* role = Attr(n, "role"); role && std::string_view(role) == "navigation")
        return true;
    for (std::string_view classe : {"mw-editsection", "navbox", "navbox-container", "noprint", "mw-jump-link",
                                    "mw-empty-elt", "catlinks-allhidden", "vector-menu", "mw-portlet"})
        if (AClasse(n, classe))
            return true;
    const char* id = Attr(n, "id");
    return id && (std::string_view(id) == "toc" || std::string_view(id) == "mw-navigation" ||
                  std::string_view(id) == "footer" || std::string_view(id) == "siteSub" ||
                  std::string_view(id) == "jump-to-nav");
}

const char* const kElementsVides[] = {"area", "br", "col", "hr", "img", "source", "track", "wbr"};

// Gives the lower-case name of an element. For a tag Gumbo does not know, the name is taken from
// the source text; it is empty if the tag has no source text or holds anything but letters, digits
// and "-".
std::string NomBalise(const GumboNode* n) {
    if (n->v.element.tag != GUMBO_TAG_UNKNOWN)
        return gumbo_normalized_tagname(n->v.element.tag);
    GumboStringPiece piece = n->v.element.original_tag;
    // Narrows the piece from the whole tag as written, with its brackets and attributes, to the
    // name alone.
    gumbo_tag_from_original_text(&piece);
    std::string nom(piece.data ? piece.data : "", piece.length);
    // Only a plain name is written back.
    const bool simple = !nom.empty() && std::all_of(nom.begin(), nom.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
    });
    if (!simple)
        return std::string();
    for (char& c : nom)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return nom;
}

bool EstNomAttributSimple(std::string_view nom) {
    return !nom.empty() && std::all_of(nom.begin(), nom.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':';
    });
}

class Ecrivain {
public:
    Ecrivain(const Classeur& classeur, const std::string& adresse, const std::string& baseFichier)
        : monClasseur(classeur), maBaseFichier(baseFichier) {
        // If the address cannot be cut, monAdresse stays empty; the next test then still gives it
        // a scheme, but links starting with "/" have no host to go to.
        Decoupe(adresse, monAdresse);
        // The page shown has our own scheme, but its relative links and images must resolve to web
        // addresses, hence https.
        if (monAdresse.schema == "wikipedia" || monAdresse.schema.empty())
            monAdresse.schema = "https";
        monLangue = classeur.DonneLangueHote(monAdresse.hote);
    }

    const std::string& DonneLangue() const { return monLangue; }

    // A link of the page, as the page shown will hold it.
    std::string Lien(std::string_view lien) const {
        std::string l(lien);
        // A fragment alone points inside the page and must stay as it is. An empty result tells
        // EcrisAttributs to leave the attribute out.
        if (l.empty() || l[0] == '#')
            return l;
        // "//" is tested before "/", as it begins with one too: it names a host and lacks only the
        // scheme, while a single "/" needs scheme and host from the page's address.
        if (l.rfind("//", 0) == 0)
            l = "https:" + l;
        else if (l[0] == '/')
            l = monAdresse.schema + "://" + monAdresse.hote + l;
        Adresse a;
        if (!Decoupe(l, a)) {
            // A relative link or another scheme: the scripts' ones go, the others stay.
            std::string debut = l.substr(0, 11);
            for (char& c : debut)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return debut.rfind("javascript:", 0) == 0 || debut.rfind("data:", 0) == 0 || debut.rfind("vbscript:", 0) == 0
                       ? std::string()
                       : l;
        }
        // Of the addresses with "://", only the web's go on; another scheme gives an empty result
        // and so loses its attribute.
        if (a.schema != "http" && a.schema != "https")
            return a.schema == "mailto" ? l : std::string();
        const std::string langue = monClasseur.DonneLangueHote(a.hote);
        // Other sites, and paths of the encyclopaedia outside "/wiki/", keep their web address, by
        // now absolute.
        if (langue.empty() || a.chemin.rfind("/wiki/", 0) != 0)
            return l;
        // A file page of the other namespace's spelling opens in the page language's namespace.
        std::string nom = a.chemin.substr(6);
        // Only a file page has a base; TransformeArticle passes an empty one, so its file links
        // take the general form below. The language must match, since the base belongs to the site
        // of the page being written.
        if (!maBaseFichier.empty() && langue == monLangue) {
            for (std::string_view espace : {"File:", "Fichier:", "Image:"}) {
                if (DecodePourcent(nom).rfind(espace, 0) == 0) {
                    const std::string base = Wikipedia(maBaseFichier);
                    return base + EchappePourcent(DecodePourcent(nom).substr(espace.size())) + Suite(a);
                }
            }
        }
        // The host becomes the configured one for the language, so a link to fr.m.wikipedia.org
        // lands on the same host as the others. The path keeps its original escapes.
        return "wikipedia://" + monClasseur.DonneHoteLangue(langue) + a.chemin + Suite(a);
    }

    // An image's address, absolute.
    std::string Image(std::string_view source) const {
        std::string s(source);
        if (s.rfind("//", 0) == 0)
            return "https:" + s;
        if (!s.empty() && s[0] == '/')
            return monAdresse.schema + "://" + monAdresse.hote + s;
        return s;
    }

    std::string Srcset(std::string_view srcset) const {
        std::string sortie;
        std::size_t i = 0;
        while (i < srcset.size()) {
            std::size_t fin = srcset.find(',', i);
            if (fin == std::string_view::npos)
                fin = srcset.size();
            std::string_view piece = srcset.substr(i, fin - i);
            const std::size_t debut = piece.find_first_not_of(' ');
            if (debut != std::string_view::npos) {
                piece.remove_prefix(debut);
                const std::size_t espace = piece.find(' ');
                if (!sortie.empty())
                    sortie += ", ";
                // Without a descriptor `espace` is npos and substr takes the whole piece.
                sortie += Image(piece.substr(0, espace));
                if (espace != std::string_view::npos)
                    sortie += piece.substr(espace);
            }
            i = fin + 1;
        }
        return sortie;
    }

    void Ecris(const GumboNode* racine, std::string& sortie) const {
        // Without recursion: a deep page never exhausts the stack. A step without a node closes an
        // element; the names of unknown elements live in `noms` meanwhile.
        struct Pas {
            const GumboNode* noeud;
            std::string_view fermeture;
        };
        // A deque and not a vector: adding a name at the end leaves the earlier strings in place,
        // so the views held by pending closing steps stay valid.
        std::deque<std::string> noms;
        std::vector<Pas> pile{{racine, {}}};
        while (!pile.empty()) {
            const Pas pas = pile.back();
            pile.pop_back();
            if (!pas.noeud) {
                sortie += "</";
                sortie += pas.fermeture;
                sortie += '>';
                continue;
            }
            const GumboNode* n = pas.noeud;
            switch (n->type) {
            case GUMBO_NODE_TEXT: case GUMBO_NODE_WHITESPACE: case GUMBO_NODE_CDATA:
                AjouteEchappe(sortie, n->v.text.text, false);
                continue;
            case GUMBO_NODE_ELEMENT: case GUMBO_NODE_TEMPLATE: break;
            default: continue;
            }
            if (EstARetirer(n))
                continue;
            std::string_view nom;
            // Known names come from Gumbo's static table and need no storage of their own.
            if (n->v.element.tag != GUMBO_TAG_UNKNOWN) {
                nom = gumbo_normalized_tagname(n->v.element.tag);
            } else if (std::string inconnu = NomBalise(n); !inconnu.empty()) {
                noms.push_back(std::move(inconnu));
                nom = noms.back();
            }
            const GumboVector& enfants = n->v.element.children;
            // An element whose name cannot be written loses its tags but not its content: its
            // children are still pushed below.
            if (!nom.empty()) {
                sortie += '<';
                sortie += nom;
                EcrisAttributs(n, sortie);
                sortie += '>';
                const bool vide = std::find_if(std::begin(kElementsVides), std::end(kElementsVides),
                                               [&](const char* v) { return nom == v; }) != std::end(kElementsVides);
                // A void element takes no closing tag, so none is pushed.
                if (vide)
                    continue;
                // The closing step goes under the children on the stack, and so comes out after
                // the last of them. For "<p>a<b>c</b></p>" the order is p, a, b, c, then the ends
                // of b and p.
                pile.push_back({nullptr, nom});
            }
            for (unsigned i = enfants.length; i-- > 0;)
                pile.push_back({static_cast<const GumboNode*>(enfants.data[i]), {}});
        }
    }

private:
    static std::string Wikipedia(const std::string& adresse) {
        const std::size_t schema = adresse.find("://");
        return schema == std::string::npos ? adresse : "wikipedia" + adresse.substr(schema);
    }
    static std::string Suite(const Adresse& a) {
        // Decoupe removed the "?" and the "#", so they are put back here, and only before a part
        // that is not empty.
        return (a.requete.empty() ? std::string() : "?" + a.requete) + (a.fragment.empty() ? std::string() : "#" + a.fragment);
    }

    void EcrisAttributs(const GumboNode* n, std::string& sortie) const {
        const GumboVector& attributs = n->v.element.attributes;
        for (unsigned i = 0; i < attributs.length; ++i) {
            const auto* a = static_cast<const GumboAttribute*>(attributs.data[i]);
            std::string_view nom(a->name);
            // Names starting with "on", such as "onclick", are event handlers and are left out,
            // whatever their case; so are names with characters that could not be written back
            // plainly.
            if (!EstNomAttributSimple(nom) || (nom.size() > 2 && (nom[0] == 'o' || nom[0] == 'O') &&
                                               (nom[1] == 'n' || nom[1] == 'N')))
                continue;
            std::string valeur = a->value;
            if (nom == "href" || nom == "action" || nom == "formaction" || nom == "xlink:href") {
                valeur = Lien(valeur);
                if (valeur.empty())
                    continue;
            } else if (nom == "src" || nom == "data-src" || nom == "poster") {
                valeur = Image(valeur);
            } else if (nom == "srcset" || nom == "data-srcset") {
                valeur = Srcset(valeur);
            }
            sortie += ' ';
            sortie += nom;
            sortie += "=\"";
            // Escaped last, after the address has been rewritten, since the functions above work
            // on the plain value.
            AjouteEchappe(sortie, valeur, true);
            sortie += '"';
        }
    }

    const Classeur& monClasseur;
    std::string maBaseFichier;
    Adresse monAdresse;
    std::string monLangue;
};

// Opens the body and the container that kPied closes, so the two must change together. A size
// outside 1 to 1000 falls back to 100%, and a page of neither site is marked as French.
std::string Entete(const std::string& langue, const std::string& titre, int pourcentageTaille) {
    const int taille = pourcentageTaille > 0 && pourcentageTaille <= 1000 ? pourcentageTaille : 100;
    return "<!DOCTYPE html>\n<html lang=\"" + (langue.empty() ? std::string("fr") : langue) +
           "\"><head><meta charset=\"utf-8\"><title>" + Echappe(titre, false) +
           "</title><style>body{font-size:" + std::to_string(taille) +
           "%;font-family:serif;line-height:1.5;margin:1em 1.5em;color:#202122;background:#fff}"
           "img{max-width:100%;height:auto}table{border-collapse:collapse}"
           ".infobox,.thumb.tright,.floatright{float:right;clear:right;margin:0 0 1em 1em}"
           ".thumb.tleft,.floatleft{float:left;margin:0 1em 1em 0}"
           "#catlinks{border-top:1px solid #a2a9b1;margin-top:2em;font-size:90%}"
           "a{color:#3366cc;text-decoration:none}a:hover{text-decoration:underline}</style></head>\n"
           "<body class=\"quillane-wikipedia\"><div id=\"quillane-contenu\">";
}

constexpr const char* kPied = "</div></body></html>\n";

std::string Titre(const GumboNode* racine) {
    // The page's heading is preferred, as it carries no site name; the title element serves only
    // when there is no heading.
    if (const GumboNode* h1 = ParId(racine, "firstHeading"))
        return Texte(h1);
    if (const GumboNode* titre = Cherche(racine, [](const GumboNode* n) { return n->v.element.tag == GUMBO_TAG_TITLE; })) {
        std::string t = Texte(titre);
        // "Page — Wikipédia": the site's name is not the page's.
        for (std::string_view fin : {" — Wikipédia", " - Wikipedia", " — Wikipedia", " - Wikipédia"})
            if (t.size() > fin.size() && t.compare(t.size() - fin.size(), fin.size(), fin) == 0)
                t.resize(t.size() - fin.size());
        return t;
    }
    return std::string();
}

// The link to the same page in the other language, kept hidden for CompleteDocument.
std::string LienAutreLangue(const GumboNode* racine, const Ecrivain& ecrivain) {
    // A page whose language is not known is treated like a French one, and English is looked for.
    const std::string autre = ecrivain.DonneLangue() == "en" ? "fr" : "en";
    const GumboNode* lien = Cherche(racine, [&](const GumboNode* n) {
        const char* langue = Attr(n, "hreflang");
        return n->v.element.tag == GUMBO_TAG_A && AClasse(n, "interlanguage-link-target") && langue && autre == langue &&
               Attr(n, "href");
    });
    if (!lien)
        return std::string();
    const std::string adresse = ecrivain.Lien(Attr(lien, "href"));
    // Lien gives our own scheme only for a "/wiki/" page of a known site; any other target would
    // not open in the page, so no link is kept.
    if (adresse.rfind("wikipedia://", 0) != 0)
        return std::string();
    return "<a id=\"quillane-autre-langue\" hidden hreflang=\"" + autre + "\" href=\"" + Echappe(adresse) + "\"></a>";
}

} // namespace

std::optional<std::string> TransformeArticle(const Classeur& classeur, const std::string& html,
                                             const std::string& adresse, int pourcentageTaille) {
    SortieGumbo arbre(html);
    if (!arbre.sortie)
        return std::nullopt;
    const GumboNode* racine = arbre.sortie->root;
    const GumboNode* contenu = ParId(racine, "mw-content-text");
    // Without the content element this is not an article page that can be rewritten; the plug-in
    // passes the missing value on as null.
    if (!contenu)
        return std::nullopt;
    const Ecrivain ecrivain(classeur, adresse, std::string());
    const std::string titre = Titre(racine);
    std::string sortie = Entete(ecrivain.DonneLangue(), titre, pourcentageTaille);
    sortie.reserve(html.size());
    // Ecris is given the content element only, so the heading is written here. Its id is the one
    // CompleteDocument looks for to place the language link.
    sortie += "<h1 id=\"firstHeading\">" + Echappe(titre, false) + "</h1>";
    // Searched from the root and written apart, so the link is kept even where it stands outside
    // the content.
    sortie += LienAutreLangue(racine, ecrivain);
    ecrivain.Ecris(contenu, sortie);
    if (const GumboNode* categories = ParId(racine, "catlinks"))
        ecrivain.Ecris(categories, sortie);
    sortie += kPied;
    return sortie;
}

// Unlike TransformeArticle, this always gives a page: if the parse yields nothing, the heading and
// the way back to the article are still written.
std::string TransformeImage(const Classeur& classeur, const std::string& html, const std::string& adresse,
                            const std::string& baseFichier, const std::string& nomArticle) {
    SortieGumbo arbre(html);
    const Ecrivain ecrivain(classeur, adresse, baseFichier);
    const GumboNode* racine = arbre.sortie ? arbre.sortie->root : nullptr;
    const std::string titre = racine ? Titre(racine) : std::string();
    std::string sortie = Entete(ecrivain.DonneLangue(), titre, 100);
    sortie += "<h1 id=\"firstHeading\">" + Echappe(titre, false) + "</h1>";
    if (!nomArticle.empty()) {
        Adresse a;
        Decoupe(adresse, a);
        // The way back goes to the configured host of the page's language, or to the address's own
        // host if the language is not known.
        const std::string hote = ecrivain.DonneLangue().empty() ? a.hote : classeur.DonneHoteLangue(ecrivain.DonneLangue());
        std::string nom = nomArticle;
        // Blanks become "_" before the escaping, the form page addresses use: "Tour Eiffel" gives
        // "/wiki/Tour_Eiffel", while the link's text keeps the blank.
        std::replace(nom.begin(), nom.end(), ' ', '_');
        sortie += "<p id=\"quillane-retour\"><a href=\"" + Echappe("wikipedia://" + hote + "/wiki/" + EchappePourcent(nom)) +
                  "\">" + Echappe(nomArticle, false) + "</a></p>";
    }
    if (racine) {
        const GumboNode* contenu = ParId(racine, "mw-content-text");
        // Falls back from the content to the body, then to the root, so that a page of unexpected
        // shape is still shown.
        if (!contenu)
            contenu = Cherche(racine, [](const GumboNode* n) { return n->v.element.tag == GUMBO_TAG_BODY; });
        ecrivain.Ecris(contenu ? contenu : racine, sortie);
    }
    sortie += kPied;
    return sortie;
}

// One name a line, trimmed, a final "\r" included; blank lines and those starting with "#" are
// skipped. Names are added to those already held. They must be written as EstAdulte builds them:
// decoded, with blanks for "_", and with the namespace for a category.
void ListeAdulte::Lis(const std::string& texte) {
    std::size_t i = 0;
    while (i <= texte.size()) {
        std::size_t fin = texte.find('\n', i);
        if (fin == std::string::npos)
            fin = texte.size();
        std::string ligne = texte.substr(i, fin - i);
        const std::size_t debut = ligne.find_first_not_of(" \t\r");
        const std::size_t dernier = ligne.find_last_not_of(" \t\r");
        if (debut != std::string::npos && ligne[debut] != '#')
            mesNoms.insert(ligne.substr(debut, dernier - debut + 1));
        // Past the last line this goes one beyond the size, which ends the loop even when the text
        // does not finish with a newline.
        i = fin + 1;
    }
}

bool ListeAdulte::EstAdulte(const std::string& nomPage, const std::string& html) const {
    // With no list nothing can match, so the page is not parsed at all.
    if (mesNoms.empty())
        return false;
    std::string nom = DecodePourcent(nomPage);
    std::replace(nom.begin(), nom.end(), '_', ' ');
    // The name is looked up first because it needs no parse; the HTML serves only for the
    // categories.
    if (mesNoms.count(nom))
        return true;
    SortieGumbo arbre(html);
    if (!arbre.sortie)
        return false;
    const GumboNode* categories = ParId(arbre.sortie->root, "catlinks");
    if (!categories)
        return false;
    bool adulte = false;
    PourChaque(categories, [&](const GumboNode* n) {
        const char* href = n->v.element.tag == GUMBO_TAG_A ? Attr(n, "href") : nullptr;
        // The walk cannot be stopped, so once a category has matched the other links are passed
        // over; this also keeps a later one from resetting the answer.
        if (!href || adulte)
            return;
        Adresse a;
        std::string chemin = href;
        // A relative link has no scheme and is used as it stands; from a full address only the
        // path is kept.
        if (Decoupe(chemin, a))
            chemin = a.chemin;
        if (chemin.rfind("/wiki/", 0) != 0)
            return;
        // The namespace stays in the name: "/wiki/Catégorie:Chat_noir" is looked up as
        // "Catégorie:Chat noir".
        std::string categorie = DecodePourcent(chemin.substr(6));
        std::replace(categorie.begin(), categorie.end(), '_', ' ');
        adulte = mesNoms.count(categorie) > 0;
    });
    return adulte;
}

void CompleteDocument(DDOMDocumentC* document, bool bilingue, const char* enFrancais, const char* enAnglais) {
    if (!bilingue || !document || !document->fonctions)
        return;
    const DDOMFonctions& f = *document->fonctions;
    const int lien = f.ChercheParId(document, "quillane-autre-langue");
    // No hidden link was written for this page, so there is no other language to offer.
    if (lien < 0)
        return;
    // The strings come from the document's function table and are freed here with array delete, on
    // the early return too.
    const std::unique_ptr<char[]> href(f.DonneAttribut(document, lien, "href"));
    const std::unique_ptr<char[]> langue(f.DonneAttribut(document, lien, "hreflang"));
    if (!href || !langue)
        return;
    // The label follows the language of the target, not that of the page shown.
    const char* texte = std::string_view(langue.get()) == "en" ? enAnglais : enFrancais;
    const int titre = f.ChercheParId(document, "firstHeading");
    // Goes right after the heading, or after the hidden link if there is no heading. The address
    // and the label are escaped because they are put into HTML; the temporary string lives until
    // the call returns.
    f.InsereHTML(document, titre >= 0 ? titre : lien, "afterend",
                 ("<p id=\"quillane-lien-langue\"><a href=\"" + Echappe(href.get()) + "\">" +
                  Echappe(texte ? texte : "", false) + "</a></p>")
                     .c_str());
}

} // namespace lectorel
