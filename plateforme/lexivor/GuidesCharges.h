#pragma once

// What Lexivor keeps of one language's guides: the tree, the rules' table and (made on first use) the
// search. Read once per guides folder; when the data folders change, the next call reads the new
// folder's, and what was read before stays alive for the readers that still hold it (nothing here is
// ever deleted). Internal to the engine; any thread.

#include "lexivor/ArborescenceGuide.h"
#include "lexivor/ReglesArticlesGuides.h"

#include <memory>
#include <mutex>
#include <string>

class RechercheGuidesPropositions;

namespace lexivor {

struct GuidesCharges {
    eLangue langue = kLangueIndefinie;
    UniChemin chemin;                        // the guides folder; empty when the language has none
    std::unique_ptr<ArborescenceGuide> arbre; // null when the manifest is missing or malformed
    ReglesArticlesGuides table;
    std::string erreur; // why there is no tree, and the table's refused lines
    mutable std::once_flag rechercheFaite;
    mutable std::unique_ptr<RechercheGuidesPropositions> recherche;
};

// The guides of French or English as the data folders of now give them; null for another language.
const GuidesCharges* DonneGuidesCharges(eLangue langue);

} // namespace lexivor
