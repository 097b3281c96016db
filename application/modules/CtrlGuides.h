#pragma once

// CtrlGuides: the controller of the language guides (history, last headword and articles kept in
// Prefs). The guides window owns one; the application also builds a temporary one without state
// source, through its module factory, to clear the navigation data when the window is closed.
// As a state source it gives the state of the guide page shown; it does nothing when a visited state
// goes away. Main thread.

#include "fondation/SourceEtats.h"
#include "fondrel/Bits.h"
#include "fondrel/UniChaine.h"
#include "lexivor/IdArticle.h"

#include <cstdint>
#include <vector>

class ArborescenceGuide;
class Prefs;

class CtrlGuides : public SourceEtats {
public:
    CtrlGuides() = default;
    CtrlGuides(const CtrlGuides&) = delete;
    CtrlGuides& operator=(const CtrlGuides&) = delete;
    ~CtrlGuides() override = default;

    // The article identifier of a guide (language in the low 32 bits, article number in the high 32
    // bits); language 0 = the guides language kept in Prefs. The application reaches it through its
    // module factory.
    // Guide codes: 1 Orthographe, 2 Lexique, 3 Grammaire, 4 Syntaxe, 5 Style, 6 Ponctuation,
    // 7 Typographie, 8 Rédaction, 9 Points de langue, 11 Historique, 12 Phonétique; code 0 asks for
    // the last article read, kept in Prefs; anything else gives the default node. 0 for a language
    // without guides.
    static std::uint64_t DonneIdArticlePourGuide(int guide, int langue);
    // The same over the given settings (null: no guides language, no last article).
    static std::uint64_t DonneIdArticlePourGuide(int guide, int langue, Prefs* prefs);

    // Clears the guides' navigation data.
    virtual void SupprimeDonneesNavigation() = 0;

    // ---- Favourite articles and the guides language, as the favourites sheet uses them
    // The favourite articles, in the order they were added.
    virtual const std::vector<IdArticle>& DonneFavoris() const = 0;
    // Removes the first favourite equal to it (language and number), saves and tells the favourites'
    // observer; nothing when it is not a favourite.
    virtual void RetireDesFavoris(IdArticle article) = 0;
    // An active language other than the current one becomes the guides language (kept in Prefs) and
    // the current search hit is dropped; anything else changes nothing.
    virtual void MetsLangue(int langue) = 0;
    // The guides language: 1 French, 2 English.
    virtual int DonneLangue() const = 0;
    virtual UniChaine DonneTitreArticle(IdArticle article) const = 0;
    // The guide tree of an active language; null for a language without one.
    virtual const ArborescenceGuide* DonneArborescence(int langue) const = 0;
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
