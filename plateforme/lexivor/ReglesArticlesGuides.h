#pragma once

// ReglesArticlesGuides: which guide article explains which rule of the engine, read from the
// language's regles-articles.tsv beside its manifest. A line is "<key>\t<article number>"; "#" starts
// a comment. A key is a rule files' guide key ("accords/groupe-nominal"), a rule identifier of the
// compiled rules ("fr.gram.accord-sujet-verbe"), or a family wildcard "famille/*" that stands for every
// key of that family not listed on its own. The number must be an article of the language's tree.
//
// The engine asks the table when it reads the rule files and when a compiled rule reports a
// detection; variant sets ask it for "variantes/<set>" and prisms for "prismes/<name>". Any thread.

#include "fondrel/Langue.h"
#include "lexivor/IdArticle.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ArborescenceGuide;

class ReglesArticlesGuides {
public:
    // Reads the table's text; a line that is malformed, or whose number is not an article of the tree,
    // is refused with a line in `erreurs` ("ligne N : why").
    static ReglesArticlesGuides Lis(std::string_view texte, const ArborescenceGuide& arbre,
                                    std::vector<std::string>& erreurs);

    // The article of a key: listed exactly, or through its family's wildcard; 0 when none.
    IdArticle DonneArticle(std::string_view cle) const;
    // What the table lists, wildcards included (key → article number).
    const std::unordered_map<std::string, int>& DonneEntrees() const { return mesEntrees; }

    // The article of a key in the table of the language's guides; 0 without guides or entry.
    static IdArticle DonneArticlePourRegle(eLangue langue, std::string_view cle);

private:
    eLangue maLangue = kLangueIndefinie;
    std::unordered_map<std::string, int> mesEntrees;
};
