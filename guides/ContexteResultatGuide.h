#pragma once

// The text a guides search hit shows in the proposal list: a title line (the article's title, dark red
// when every searched word is in it, the form that matched highlighted) and, under it, the passages of
// the article around the searched words in grey, the words found highlighted, "…" between two passages
// where the second does not start its sentence, every run of blanks one space. The whole text ends its
// lines with "…" when they are too long.
//
// Plain data; the highlight colour is the articles' (XMLGenerateurOuvrage::DonneCouleurSurlignes…).

#include "lexivor/RechercheGuidesPropositions.h"
#include "vitrane/noyau/TexteAttribue.h"

namespace contexte_resultat_guide {

// The title line of a hit whose colour flag is set.
constexpr CouleurRVBA kRougeTitre{152, 10, 26, 255};
constexpr CouleurRVBA kGrisContexte{128, 128, 128, 255};
// What a highlighted word turns to on a selected row.
constexpr CouleurRVBA kGrisClairSelection{170, 170, 170, 255};

// The highlight colour of the guides, alpha 1.
CouleurRVBA DonneCouleurSurlignage();

using Morceaux = std::vector<RechercheGuidesPropositions::Resultat::Morceau>;

// The passages of a hit: "…" before a passage with text before its match, after the first; blanks
// collapsed; grey, the words found on the highlight colour.
TexteAttribue ConstruisContexte(const Morceaux& morceaux, const CouleurRVBA& surlignage);

// The title line (dark red with `couleur`, `forme` highlighted where it first appears whatever its
// case), then the passages (see above).
TexteAttribue ConstruisTexteResultat(const UniChaine& titre, const UniChaine& forme, bool couleur,
                                     const Morceaux& morceaux, const CouleurRVBA& surlignage);
TexteAttribue ConstruisTexteResultat(const RechercheGuidesPropositions::Resultat& resultat,
                                     const CouleurRVBA& surlignage);

// Every run of white space and line breaks becomes one space.
void ReduisBlancs(TexteAttribue& texte);

} // namespace contexte_resultat_guide
