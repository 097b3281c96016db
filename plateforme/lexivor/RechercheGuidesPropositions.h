#pragma once

// RechercheGuidesPropositions: the search over the language guides of one language (titles of the
// articles, proposals while the user types). One search per language, made on first use, for the
// life of the process. Until the guides' data are loaded here it holds no article: every title is
// empty and there are no proposals. Main thread.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <vector>

class RechercheGuidesPropositions {
public:
    // The search of a language (an unknown language shares the search of kLangueIndefinie).
    static RechercheGuidesPropositions& DonneRechercheGuidesPropositions(eLangue langue) {
        static RechercheGuidesPropositions recherches[3] = {RechercheGuidesPropositions(kLangueIndefinie),
                                                           RechercheGuidesPropositions(kFrancais),
                                                           RechercheGuidesPropositions(kAnglais)};
        const int i = langue == kFrancais ? 1 : langue == kAnglais ? 2 : 0;
        return recherches[i];
    }

    eLangue DonneLangue() const { return maLangue; }
    // The title of an article (language in the low 32 bits, number in the high 32 bits); empty when
    // the article is unknown.
    UniChaine DonneTitrePourRegle(std::uint64_t /*article*/) const { return UniChaine(); }
    // The articles whose title begins with `debut`; none while no article is known.
    std::vector<std::uint64_t> DonnePropositions(const UniChaine& /*debut*/) const { return {}; }

private:
    explicit RechercheGuidesPropositions(eLangue langue) : maLangue(langue) {}
    eLangue maLangue;
};
