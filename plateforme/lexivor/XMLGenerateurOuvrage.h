#pragma once

// XMLGenerateurOuvrage: the XML of the works' pages (dictionaries, guides, details panels) and the
// links they carry. A link of a page is a text whose type tells which module it leads to; type 3 is a
// guide article. Until the pages are generated here no link is typed: every link is of type 0 (none)
// and carries no article.

#include "fondrel/UniChaine.h"

#include <cstdint>

class XMLGenerateurOuvrage {
public:
    // Types of links.
    static constexpr int kLienAucun = 0;
    static constexpr int kLienArticleGuides = 3;

    static int DonneTypeLien(const UniChaine& /*lien*/) { return kLienAucun; }
    // The guide article of a link of type 3 (language in the low 32 bits, number in the high 32 bits);
    // 0 otherwise.
    static std::uint64_t DonneArticleGuides(const UniChaine& /*lien*/) { return 0; }
};
