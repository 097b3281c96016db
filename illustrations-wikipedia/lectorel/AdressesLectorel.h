#pragma once

// How Lectorel reads the encyclopaedia's addresses: the two sites and the internal host it was given,
// the page name of a "/wiki/" path, and the namespace that decides whether a page is an article, a
// file page, another page shown in place, or something the page view leaves to the browser. UTF-8.

#include <string>

namespace lectorel {

struct Hotes {
    std::string francais = "fr.wikipedia.org";
    std::string anglais = "en.wikipedia.org";
    std::string interne = "interne.quillane";
};

struct Adresse {
    std::string schema, hote, chemin, requete, fragment; // schema and host lower-cased
};

// False without "scheme://".
bool Decoupe(const std::string& texte, Adresse& adresse);
// Percent escapes decoded; a "%" not followed by two hexadecimal digits stays as it is.
std::string DecodePourcent(const std::string& texte);
// Every byte but the unreserved ones escaped.
std::string EchappePourcent(const std::string& texte);

enum class Genre { kAucun, kArticle, kImage, kAutrePage, kInterne };

class Classeur {
public:
    explicit Classeur(const Hotes& hotes = Hotes()) : mesHotes(hotes) {}
    void MetsHotes(const Hotes& hotes) { mesHotes = hotes; }
    const Hotes& DonneHotes() const { return mesHotes; }

    Genre DonneGenre(const std::string& adresse) const;
    bool EstRecherche(const std::string& adresse) const;
    // The page's name ("_" as blanks, escapes decoded; a file page without its namespace; an internal
    // page's last component); empty for any other address.
    std::string DonneNomPage(const std::string& adresse) const;
    // The French site ("fr") or the English one ("en") of a host, the canonical sites included;
    // empty for any other.
    std::string DonneLangueHote(const std::string& hote) const;
    // The configured host of a language ("fr" or "en").
    const std::string& DonneHoteLangue(const std::string& langue) const {
        return langue == "fr" ? mesHotes.francais : mesHotes.anglais;
    }

private:
    // The page's name of a site's "/wiki/" address, with its namespace; false otherwise.
    bool NomWiki(const Adresse& a, std::string& nom) const;
    Hotes mesHotes;
};

} // namespace lectorel
