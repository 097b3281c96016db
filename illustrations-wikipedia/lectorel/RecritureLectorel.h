#pragma once

// Lectorel's rewriting of the pages it fetched: the content of an article or a file page kept, the
// site's navigation, scripts, styles and forms dropped, links to the two sites turned into the
// "wikipedia" scheme, image addresses made absolute, a style sheet sized by the page's text size.
// Parsed with gumbo; any input gives an output and never a crash. UTF-8.

#include "AdressesLectorel.h"

#include <optional>
#include <set>
#include <string>

struct DDOMDocumentC;

namespace lectorel {

// An article or a page shown in place; nothing when the page has no content of the site's form.
std::optional<std::string> TransformeArticle(const Classeur& classeur, const std::string& html,
                                             const std::string& adresse, int pourcentageTaille);
// A file page: always a page, the whole body kept when the site's form is not found. `baseFichier` is
// the file base of the page's language; `nomArticle` the article the image was opened from.
std::string TransformeImage(const Classeur& classeur, const std::string& html, const std::string& adresse,
                            const std::string& baseFichier, const std::string& nomArticle);

// The adult-content list: page names and categories ("Catégorie:…", "Category:…"), one a line.
class ListeAdulte {
public:
    // "#" starts a comment line; blanks around a name are dropped.
    void Lis(const std::string& texte);
    // `nomPage` as the program passes it (blanks as "_", percent-escaped); the page's categories are
    // read from its category links.
    bool EstAdulte(const std::string& nomPage, const std::string& html) const;
    bool EstVide() const { return mesNoms.empty(); }

private:
    std::set<std::string> mesNoms;
};

// Adds, when `bilingue`, the link to the other language's article that the rewriting kept.
void CompleteDocument(DDOMDocumentC* document, bool bilingue, const char* enFrancais, const char* enAnglais);

} // namespace lectorel
