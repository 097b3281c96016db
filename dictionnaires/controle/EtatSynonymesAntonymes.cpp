/*
 * Adds the side panel's entry number and the cursor position to the HTML page's saved state, in
 * the same tree.
 */
#include "dictionnaires/controle/EtatSynonymesAntonymes.h"

#include <boost/property_tree/ptree.hpp>

namespace {
constexpr const char* kCleNoMotSelection = "EtatSynonymesAntonymes.NoMotSelection";
constexpr const char* kClePositionCurseur = "EtatSynonymesAntonymes.PositionCurseurSelection";
} // namespace

void EtatSynonymesAntonymes::Sauvegarde(boost::property_tree::ptree& arbre) const {
    EtatOuvrageHTML::Sauvegarde(arbre);
    arbre.put(kCleNoMotSelection, monNoMotSelection);
    arbre.put(kClePositionCurseur, maPositionCurseur);
}

void EtatSynonymesAntonymes::Charge(const boost::property_tree::ptree& arbre) {
    // The base part is read first, then both numbers are overwritten in every case, so neither
    // keeps its value from before the load: a saved "12a" gives 0, not 12.
    EtatOuvrageHTML::Charge(arbre);
    // Saved text is outside input: what is no number reads as 0.
    monNoMotSelection = arbre.get_optional<std::int32_t>(kCleNoMotSelection).value_or(0);
    maPositionCurseur = arbre.get_optional<std::int32_t>(kClePositionCurseur).value_or(0);
}
