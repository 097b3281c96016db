/*
 * Saves and reads back the definitions page's two switches and its list of words to highlight,
 * then leaves the rest to EtatOuvrageHTML. The words form repeated children under one key, in list
 * order.
 */
#include "dictionnaires/controle/EtatDefinitionsLocutions.h"

#include <boost/property_tree/ptree.hpp>

using boost::property_tree::ptree;

namespace {

constexpr const char* kCleAller = "EtatDefinitionsLocutions.AllerAuxLocutionsFautives";
constexpr const char* kCleCacher = "EtatDefinitionsLocutions.CacherDefDesLocutions";
constexpr const char* kCleMots = "EtatDefinitionsLocutions.FragmentsMotsASurligner";

// A saved state is outside input: a value that is no boolean reads as false.
bool LisBooleen(const ptree& arbre, const char* cle) {
    return arbre.get_optional<bool>(cle).value_or(false);
}

} // namespace

EtatDefinitionsLocutions::~EtatDefinitionsLocutions() = default;

void EtatDefinitionsLocutions::Sauvegarde(ptree& arbre) const {
    arbre.put(kCleAller, monAllerAuxLocutionsFautives);
    arbre.put(kCleCacher, monCacherDefDesLocutions);
    // add appends a child for each word, where put would overwrite the previous one and keep only
    // the last. An empty list writes no node.
    for (const UniChaine& mot : mesMotsASurligner)
        arbre.add(std::string(kCleMots) + ".Mot", mot.EnUTF8());
    EtatOuvrageHTML::Sauvegarde(arbre);
}

void EtatDefinitionsLocutions::Charge(const ptree& arbre) {
    monAllerAuxLocutionsFautives = LisBooleen(arbre, kCleAller);
    monCacherDefDesLocutions = LisBooleen(arbre, kCleCacher);
    // A missing node simply adds no word. Children are read in order whatever their name, so only
    // their text counts.
    if (const auto mots = arbre.get_child_optional(kCleMots))
        for (const auto& [nom, enfant] : *mots)
            mesMotsASurligner.push_back(UniChaine::DepuisUTF8(enfant.data()));
    EtatOuvrageHTML::Charge(arbre);
}
