/*
 * Finds the article a guide opens on, as an identifier made of a language and an article number.
 * The short overload takes the settings from the application, and the full one tries the last
 * article read before the guide tree.
 */
#include "application/modules/CtrlGuides.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "lexivor/ArborescenceGuide.h"

namespace {

// The node a guide code opens; the guides a tree may lack fall back to the default node.
const NoeudGuide* NoeudPourCode(const ArborescenceGuide& arbre, int guide) {
    switch (guide) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 12:
        return arbre.DonneNoeudPourCode(guide);
    case 9:
    case 11:
        // Only these two codes are retried with the default node; for the codes above, a missing
        // node stays null and the caller returns 0.
        if (const NoeudGuide* noeud = arbre.DonneNoeudPourCode(guide))
            return noeud;
        return arbre.DonneNoeudDefaut();
    default: // 1 (spelling), 0 without a last article, 10 and any other
        return arbre.DonneNoeudDefaut();
    }
}

} // namespace

std::uint64_t CtrlGuides::DonneIdArticlePourGuide(int guide, int langue) {
    const Appli* appli = Appli::DonneAppli();
    return DonneIdArticlePourGuide(guide, langue, appli ? appli->DonnePrefs() : nullptr);
}

std::uint64_t CtrlGuides::DonneIdArticlePourGuide(int guide, int langue, Prefs* prefs) {
    // This must come first, since the resolved language is the key into the last articles and also
    // selects the tree.
    if (langue == 0 && prefs)
        langue = static_cast<int>(prefs->DonneGuides().langueDernierArticle);
    if (guide == 0 && prefs) {
        const auto& articles = prefs->DonneGuides().articles;
        // An entry whose language and number are both 0 counts as no last article, and guide 0
        // then opens the default node.
        if (const auto dernier = articles.find(langue);
            dernier != articles.end() && (dernier->second.langue != 0 || dernier->second.numero != 0))
            return DonneIdArticle(static_cast<std::uint32_t>(dernier->second.langue),
                                  static_cast<std::uint32_t>(dernier->second.numero));
    }
    const ArborescenceGuide* arbre = ArborescenceGuide::DonneArborescence(static_cast<eLangue>(langue));
    const NoeudGuide* noeud = arbre ? NoeudPourCode(*arbre, guide) : nullptr;
    if (!noeud)
        return 0;
    return DonneIdArticle(static_cast<std::uint32_t>(langue), static_cast<std::uint32_t>(noeud->DonneNoArticle()));
}
