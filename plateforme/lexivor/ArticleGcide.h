#pragma once

// An article of GCIDE (the dictd edition: plain text in the layout of Webster's 1913) read into
// records of ours: the headword line with its pronunciation, category, principal parts and
// etymology in brackets; numbered senses; quotations closed by "--Author"; "Note:" paragraphs;
// {cross references}; the accented letters written as ['e], ["i], [=y]… turned into Unicode.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lexivor {

struct CitationGcide {
    std::string texte;
    std::string auteur;
};

struct SensGcide {
    std::string numero;  // "1."; empty for the only sense of a short article
    std::string texte;
    std::vector<CitationGcide> citations;
};

struct ArticleGcide {
    std::string vedette;        // "Go"
    std::string prononciation;  // "gō"
    std::string categorie;      // "v. i."
    // The principal parts: ("imp.", "Went"), ("p. p.", "Gone"), ("pl.", "Houses")…
    std::vector<std::pair<std::string, std::string>> formes;
    std::string etymologie;     // the bracket's text, braces taken off
    std::vector<SensGcide> sens;
    std::vector<SensGcide> locutions;  // the phrases defined in the article ({House ant} …)
    std::vector<std::string> notes;    // "Note:" and "Usage:" paragraphs
    std::vector<std::string> renvois;  // the words that "See" and "cf." send to
    bool analyse = false;       // false: only `texte` holds the article
    std::string texte;          // the whole article, accents converted
};

ArticleGcide AnalyseArticleGcide(std::string_view article);

// GCIDE's accent notation turned into Unicode, through one table; an unknown bracket stays as it is.
std::string ConvertitAccentsGcide(std::string_view texte);

}  // namespace lexivor
