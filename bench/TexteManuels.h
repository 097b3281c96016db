#pragma once

// A varied real text the project did not write: Debian's manual pages, page after page in a fixed
// order until enough words (French: manpages-fr; English: the pages of sections 1 and 8), their
// prose only, as bench/fausses_alertes reads them.

#include "Echantillon.h"
#include "PagesManuel.h"

#include <string>
#include <vector>

namespace bench {

inline std::string TexteDesManuels(bool anglais, std::size_t voulus, std::size_t* pagesLues = nullptr) {
    const std::vector<std::string> dossiers =
        anglais ? std::vector<std::string>{"/usr/share/man/man1", "/usr/share/man/man8"}
                : std::vector<std::string>{"/usr/share/man/fr"};
    std::string texte;
    std::size_t pages = 0, mots = 0;
    for (const std::string& dossier : dossiers)
        for (const auto& page : PagesDeManuel(dossier)) {
            if (mots >= voulus)
                break;
            std::string source;
            if (Lance({"gzip", "-dc", page.string()}, &source) != 0)
                continue;
            const std::string prose = TexteDePageManuel(source, true);
            mots += CompteMots(prose);
            texte += prose;
            ++pages;
        }
    if (pagesLues)
        *pagesLues = pages;
    return texte;
}

} // namespace bench
