#pragma once

// An article of the Littré (the StarDict edition: Pango markup, one paragraph a line) read into
// records of ours. The markup: the pronunciation and category in <i><small>, numbered senses
// opened by <b>1°</b>, locutions on lines indented by four spaces, quotations as three coloured
// spans (text, author, work and place), sections under <b><big>TITLE</big></b>.

#include <string>
#include <string_view>
#include <vector>

namespace lexivor {

struct CitationLittre {
    std::string texte;
    std::string auteur;  // empty for many historical quotations
    std::string oeuvre;
    std::string lieu;    // the book, act, page… ("II, 16")
};

// A sense, a locution or a proverb: its text and the quotations that follow it.
struct PassageLittre {
    std::string numero;  // "1°"; empty for a locution, or the unnumbered sense of a short article
    std::string texte;
    std::vector<CitationLittre> citations;
    std::vector<PassageLittre> locutions;  // only in a sense
};

// The attestations of one century in HISTORIQUE.
struct AttestationsLittre {
    std::string siecle;  // "XIIe s."
    std::vector<CitationLittre> citations;
};

struct ArticleLittre {
    std::string vedette;       // the key it was found under
    std::string prononciation; // "mê-zo-nè-t'"
    std::string categorie;     // "s. f."
    std::vector<PassageLittre> sens;
    std::vector<PassageLittre> proverbes;
    std::string etymologie;
    std::vector<AttestationsLittre> historique;
    std::string synonyme;
    PassageLittre remarque;
    std::string supplement;
    bool analyse = false;      // false: the markup did not parse, only `texte` holds the article
    std::string texte;         // the whole article as plain text
};

ArticleLittre AnalyseArticleLittre(std::string_view article, std::string_view vedette = {});

// Markup taken off, entities decoded: what every field of the records holds.
std::string TexteSansBalises(std::string_view balise);

}  // namespace lexivor
