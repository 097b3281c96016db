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

    // The correction bubble's style sheet, which turns the explanation and word-analysis XML into its
    // page: lexivor/infobulle/Infobulle.xsl in the first data folder that has it (in the first data
    // folder when none has, so that the failure names the expected place).
    static UniChemin DonneCheminCompletFichierXSLInfobulle();
    // The folder the bubble pages' relative addresses start from: the style sheet's folder.
    static UniChemin DonneDossierDeBaseInfobulle();
};
