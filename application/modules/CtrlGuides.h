#pragma once

// CtrlGuides: the controller of the language guides (history, last headword and articles kept in
// Prefs). The guides window owns one; the application also builds a temporary one without state
// source, through its module factory, to clear the navigation data when the window is closed.
// As a state source it gives the state of the guide page shown; it does nothing when a visited state
// goes away. Main thread.

#include "fondation/SourceEtats.h"
#include "fondrel/Bits.h"
#include "lexivor/IdArticle.h"

#include <cstdint>

class CtrlGuides : public SourceEtats {
public:
    CtrlGuides() = default;
    CtrlGuides(const CtrlGuides&) = delete;
    CtrlGuides& operator=(const CtrlGuides&) = delete;
    ~CtrlGuides() override = default;

    // The article identifier of a guide (language in the low 32 bits, article number in the high 32
    // bits); language 0 = the guides language kept in Prefs. The application reaches it through its
    // module factory.
    static std::uint64_t DonneIdArticlePourGuide(int guide, int langue);

    // Clears the guides' navigation data.
    virtual void SupprimeDonneesNavigation() = 0;
};

// The parts of an article identifier (Lexivor's IdArticle).
inline constexpr std::uint32_t DonneLangueArticle(IdArticle article) { return article.DonneLangue(); }
inline constexpr std::uint32_t DonneNumeroArticle(IdArticle article) { return article.DonneNumero(); }
inline constexpr IdArticle DonneIdArticle(std::uint32_t langue, std::uint32_t numero) {
    return IdArticle(langue, numero);
}

// A guide link carried by a 32-bit tag (a menu item's): the guide language in the top bits (as many
// as the largest language, 2, has binary digits), the article number in the others.
inline constexpr unsigned kBitsLangueTagGuide = TailleEnBase2(2);
// 0 (no link) when the language or the number does not fit.
inline constexpr std::uint32_t DonneTagGuide(std::uint64_t article) {
    const std::uint32_t langue = DonneLangueArticle(article);
    const std::uint32_t numero = DonneNumeroArticle(article);
    if (langue >> kBitsLangueTagGuide != 0 || numero > (0xFFFFFFFFu >> kBitsLangueTagGuide))
        return 0;
    return (langue << (32 - kBitsLangueTagGuide)) | numero;
}
inline constexpr std::uint64_t DonneIdArticleDeTagGuide(std::uint32_t tag) {
    return (static_cast<std::uint64_t>(tag & (0xFFFFFFFFu >> kBitsLangueTagGuide)) << 32) |
           (tag >> (32 - kBitsLangueTagGuide));
}
