#pragma once

// Word lists of a loaded language: the forms that are, begin with, contain or end with a text, or
// are its anagrams, from the index of every form that the suggester already keeps (IndexFormes: one
// index per dictionary, built once into the cache folder), English with WordNet's lemmas. What the
// analyser's searches by mode call; any thread.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/IndexFormes.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace lexivor {

struct MotListe {
    UniChaine forme;            // as the dictionary (or WordNet) writes it
    bool lemmeWordNet = false;  // one of WordNet's lemmas that the dictionary lacks
};

struct ListeMots {
    std::vector<MotListe> mots; // alphabetical, by folded spelling
    bool complete = true;       // false when the maximum or the time cut it short
    bool disponible = false;    // false when the language is not loaded or has no index
};

// The index of the loaded module's dictionary (the one the suggester uses), with WordNet's lemmas
// for English; null when the language is not loaded or its dictionary cannot be read. The first call
// on a machine builds it (seconds): `abandon`, asked now and then, stops that build.
std::shared_ptr<const IndexFormes> DonneIndexListes(eLangue langue, const std::function<bool()>& abandon = {});

// A word list of a loaded language, within the limits (IndexFormes::Liste).
ListeMots ChercheListeMots(eLangue langue, IndexFormes::eListe requete, std::u16string_view texte,
                           const IndexFormes::LimitesListe& limites = {});

// One anagram proposal: the form, its kind (InterfaceAnalex::DonneTypeRechercheAnagrammes: 0
// complete … 4 with substitutions) and its title as markup, the letters not typed in <no-b> tags
// (InterfaceAnalex::ColorieChainePropositionAnagramme).
struct PropositionAnagramme {
    MotListe mot;
    int type = 0;
    UniChaine titre;
};
// The anagram proposals of a text in a loaded language, in the order of the proposal sections:
// complete, partial, with letters added, with substitutions, with additions and removals; each
// kind within the limits (its maximum, the time shared by all). Empty when the language has no index.
std::vector<PropositionAnagramme> ChercheAnagrammes(eLangue langue, std::u16string_view texte,
                                                    const IndexFormes::LimitesListe& limites = {});

} // namespace lexivor
