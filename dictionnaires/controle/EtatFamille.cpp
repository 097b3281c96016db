/*
 * Writes and reads the word-families page's two values in a property tree shared with the list
 * page's state, whose own part follows in both directions.
 */
#include "dictionnaires/controle/EtatFamille.h"

#include <boost/property_tree/ptree.hpp>

namespace {
constexpr const char* kCleIndexSousArray = "EtatFamille.IndexSousArraySelection";
constexpr const char* kCleChaineRechercheFamille = "EtatFamille.ChaineRecherche";
} // namespace

EtatFamille::~EtatFamille() = default;

void EtatFamille::Sauvegarde(boost::property_tree::ptree& arbre) const {
    arbre.put(kCleIndexSousArray, monIndexSousArray);
    arbre.put(kCleChaineRechercheFamille, maChaineRecherche.EnUTF8());
    EtatOuvrageListe::Sauvegarde(arbre);
}

void EtatFamille::Charge(const boost::property_tree::ptree& arbre) {
    // The fallback of -1 differs from the 0 of a newly built state, so loading a tree without the
    // key turns a fresh state's 0 into -1.
    monIndexSousArray = arbre.get_optional<std::int32_t>(kCleIndexSousArray).value_or(-1);
    maChaineRecherche = LisChaineEtat(arbre, kCleChaineRechercheFamille);
    EtatOuvrageListe::Charge(arbre);
}
