/*
 * Sorts a navigation request into one of five outcomes from its type, its address and, for a
 * clicked link, what the controller says of that address. To tell a place in the page shown from
 * another page, both addresses are percent-decoded, cut at "#" and compared with scheme and host
 * lower-cased. Nothing here keeps state or loads anything: the caller acts on the decision
 * returned.
 */
#include "illustrations-wikipedia/PolitiqueWikipedia.h"

#include "illustrations-wikipedia/CtrlWikipedia.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

int Hexa(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The page part (before "#") and whether a fragment follows.
std::string PartiePage(const std::string& adresse, bool& fragment) {
    const std::size_t diese = adresse.find('#');
    // A bare "#" at the end names no place: "Chat#" counts as having no fragment, so such a link
    // is loaded and not scrolled to.
    fragment = diese != std::string::npos && diese + 1 < adresse.size();
    std::string page = adresse.substr(0, diese);
    // The scheme and the host are case-blind.
    const std::size_t schema = page.find("://");
    if (schema != std::string::npos) {
        const std::size_t finHote = page.find('/', schema + 3);
        // Without a slash after the host, finHote is npos and the bound falls back to the length
        // of the page. The path keeps its case, which matters in page names.
        for (std::size_t i = 0; i < std::min(finHote, page.size()); ++i)
            page[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(page[i])));
    }
    return page;
}

} // namespace

UniChaine DecodePourcentUTF8(const UniChaine& adresse) {
    const std::string texte = adresse.EnUTF8();
    std::string sortie;
    sortie.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        // The length test comes first, so that both digits exist before they are read. "%C3%A9"
        // gives the bytes C3 and A9, which become one "é" in the final conversion.
        if (texte[i] == '%' && i + 2 < texte.size() && Hexa(texte[i + 1]) >= 0 && Hexa(texte[i + 2]) >= 0) {
            sortie.push_back(static_cast<char>(Hexa(texte[i + 1]) * 16 + Hexa(texte[i + 2])));
            i += 2;
        } else {
            sortie.push_back(texte[i]);
        }
    }
    // Malformed UTF-8 from an outside page is replaced, never trusted.
    return UniChaine::DepuisUTF8(sortie);
}

bool EstPlaceDeLaPage(const UniChaine& adresse, const UniChaine& courante) {
    if (adresse.EstVide() || courante.EstVide())
        return false;
    bool fragment = false, fragmentCourant = false;
    const std::string page = PartiePage(DecodePourcentUTF8(adresse).EnUTF8(), fragment);
    const std::string pageCourante = PartiePage(DecodePourcentUTF8(courante).EnUTF8(), fragmentCourant);
    return fragment && page == pageCourante;
}

eDecisionWikipedia DecideNavigationWikipedia(const CtrlWikipedia* ctrl, const DemandeNavigationWikipedia& d) {
    switch (d.type) {
    case 0: {
        if (!ctrl)
            return eDecisionWikipedia::kIgnore;
        const UniChaine& adresse = d.adresseWeb;
        const bool encyclopedie = ctrl->EstAdresseArticle(adresse) || ctrl->EstAdresseImage(adresse) ||
                                  ctrl->EstAdresseInterne(adresse) || ctrl->EstAdresseAutrePage(adresse);
        // Tested before kCharge, because a section link of the page shown is an encyclopaedia
        // address too and would otherwise be loaded again.
        if (encyclopedie && EstPlaceDeLaPage(adresse, ctrl->DonneAdresse()))
            return eDecisionWikipedia::kDefileDansLaPage;
        if (encyclopedie)
            return eDecisionWikipedia::kCharge;
        return adresse.EstVide() ? eDecisionWikipedia::kIgnore : eDecisionWikipedia::kOuvreNavigateur;
    }
    // Forms are decided without `ctrl`, so a null controller does not stop them from opening the
    // browser.
    case 1:
    case 4:
        return d.adresseWeb.EstVide() ? eDecisionWikipedia::kIgnore : eDecisionWikipedia::kOuvreNavigateur;
    default:
        // Back, forward, reload and the page's own navigations: only within our scheme.
        return d.schemaWikipedia ? eDecisionWikipedia::kUtilise : eDecisionWikipedia::kIgnore;
    }
}
