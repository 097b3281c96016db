/*
 * Writes the co-occurrences page's state to a property tree and reads it back under the same keys.
 * The two methods mirror each other: a field added to one needs its line in the other, or it is
 * lost on reading.
 */
#include "dictionnaires/controle/EtatCombinatoire.h"

#include <boost/property_tree/ptree.hpp>

namespace {
constexpr const char* kCleNoCombi = "EtatCombinatoire.NoCombi";
constexpr const char* kCleChaineRecherche = "EtatCombinatoire.ChaineRecherche";
constexpr const char* kCleDegre = "EtatCombinatoire.DegreRecherche";
constexpr const char* kCleValeur = "EtatCombinatoire.ValeurRecherche";
constexpr const char* kCleDevoileur = "EtatCombinatoire.EtatDevoileur";
} // namespace

void EtatCombinatoire::Sauvegarde(boost::property_tree::ptree& arbre) const {
    arbre.put(kCleNoCombi, monNoCombi);
    // The tree holds narrow strings, so the text crosses it as UTF-8 and Charge decodes it the
    // same way.
    arbre.put(kCleChaineRecherche, maChaineRecherche.EnUTF8());
    arbre.put(kCleDegre, monDegre);
    arbre.put(kCleValeur, maValeur);
    arbre.put(kCleDevoileur, monEtatDevoileur);
    monEtatOutline.Sauvegarde(arbre);
    EtatAbstrait::Sauvegarde(arbre);
}

void EtatCombinatoire::Charge(const boost::property_tree::ptree& arbre) {
    // get_optional yields nothing instead of throwing when the key is missing or its text does not
    // convert.
    monNoCombi = arbre.get_optional<std::int32_t>(kCleNoCombi).value_or(0);
    maChaineRecherche = UniChaine::DepuisUTF8(arbre.get<std::string>(kCleChaineRecherche, std::string()));
    monDegre = arbre.get_optional<std::int32_t>(kCleDegre).value_or(0);
    maValeur = arbre.get_optional<std::int32_t>(kCleValeur).value_or(0);
    monEtatDevoileur = arbre.get_optional<std::int32_t>(kCleDevoileur).value_or(0);
    monEtatOutline.Charge(arbre);
    EtatAbstrait::Charge(arbre);
}
