/*
 * Saves and restores what the article and list pages add to the base state. Each class handles the
 * keys under its own name, then hands the same tree to EtatAbstrait for the common ones. Flags and
 * strings are written as repeated children and read back by position, so their order in the arrays
 * is part of the saved format. Both classes read their flags through the same helper.
 */
#include "fondation/EtatOuvrageHTML.h"
#include "fondation/EtatOuvrageListe.h"

#include <boost/property_tree/ptree.hpp>

#include <algorithm>
#include <string>

using boost::property_tree::ptree;

namespace {

// The children of the node, in order and whatever their names, give the first flags; the flags
// without a child keep their value. Without the node every flag goes off.
void LisModulateurs(const ptree& arbre, const char* chemin, bool* modulateurs, int nombre) {
    const auto noeud = arbre.get_child_optional(chemin);
    if (!noeud) {
        std::fill(modulateurs, modulateurs + nombre, false);
        return;
    }
    // Position alone decides the flag. With four flags, a node of two children sets flags 0 and 1
    // and leaves 2 and 3 alone; a fifth child is ignored.
    int i = 0;
    for (const auto& [nom, enfant] : *noeud) {
        if (i == nombre)
            break;
        // A value that does not convert throws here, leaving the earlier flags already changed and
        // the keys that Charge reads afterwards unread.
        modulateurs[i++] = enfant.get_value<bool>();
    }
}

} // namespace

// ---- EtatOuvrageHTML ----------------------------------------------------------------------------

void EtatOuvrageHTML::Sauvegarde(ptree& arbre) const {
    // add creates one more Modulateur per flag; put would overwrite a single one and lose the
    // positions.
    for (bool modulateur : mesModulateurs)
        arbre.add("EtatOuvrageHTML.Modulateurs.Modulateur", modulateur);
    arbre.put("EtatOuvrageHTML.TriangleGlobal", monTriangleGlobal);
    arbre.put("EtatOuvrageHTML.DOMSelection", maSelectionDOM.EnUTF8());
    arbre.put("EtatOuvrageHTML.PositionsFleches", mesPositionsFleches.EnUTF8());
    // Empty strings are written too, otherwise the ones after them would move to a lower index on
    // reading.
    for (const UniChaine& chaine : mesChaines)
        arbre.add("EtatOuvrageHTML.Chaines.Chaine", chaine.EnUTF8());
    arbre.put("EtatOuvrageHTML.AncreSelection", monAncreSelection.EnUTF8());
    EtatAbstrait::Sauvegarde(arbre);
}

void EtatOuvrageHTML::Charge(const ptree& arbre) {
    LisModulateurs(arbre, "EtatOuvrageHTML.Modulateurs", mesModulateurs, kNombreModulateurs);
    monTriangleGlobal = arbre.get<bool>("EtatOuvrageHTML.TriangleGlobal", false);
    maSelectionDOM = LisChaineEtat(arbre, "EtatOuvrageHTML.DOMSelection");
    mesPositionsFleches = LisChaineEtat(arbre, "EtatOuvrageHTML.PositionsFleches");
    // Same rule as for the flags: two children leave mesChaines[2] as it was, and only a missing
    // node empties all three. The text is taken as it is, with no conversion that could throw.
    if (const auto chaines = arbre.get_child_optional("EtatOuvrageHTML.Chaines")) {
        int i = 0;
        for (const auto& [nom, enfant] : *chaines) {
            if (i == kNombreChaines)
                break;
            mesChaines[i++] = UniChaine::DepuisUTF8(enfant.data());
        }
    } else {
        for (UniChaine& chaine : mesChaines)
            chaine.Vide();
    }
    monAncreSelection = LisChaineEtat(arbre, "EtatOuvrageHTML.AncreSelection");
    EtatAbstrait::Charge(arbre);
}

// ---- EtatOuvrageListe ---------------------------------------------------------------------------

void EtatOuvrageListe::Sauvegarde(ptree& arbre) const {
    for (bool modulateur : mesModulateurs)
        arbre.add("EtatOuvrageListe.Modulateurs.Modulateur", modulateur);
    arbre.put("EtatOuvrageListe.TriColonne", monTriColonne);
    arbre.put("EtatOuvrageListe.TriOrdre", monTriOrdre);
    arbre.put("EtatOuvrageListe.IndexSelection", monIndexSelection);
    arbre.put("EtatOuvrageListe.NoMotSelection", monNoMotSelection);
    arbre.put("EtatOuvrageListe.ChaineFiltre", maChaineFiltre.EnUTF8());
    EtatAbstrait::Sauvegarde(arbre);
}

void EtatOuvrageListe::Charge(const ptree& arbre) {
    // Comes first, so a flag that fails to convert leaves the sort, selection, filter and base
    // fields untouched.
    LisModulateurs(arbre, "EtatOuvrageListe.Modulateurs", mesModulateurs, kNombreModulateurs);
    // The numbers below fall back to 0, and the filter to an empty string, when their key is
    // absent.
    monTriColonne = arbre.get<std::int32_t>("EtatOuvrageListe.TriColonne", 0);
    monTriOrdre = arbre.get<std::int32_t>("EtatOuvrageListe.TriOrdre", 0);
    monIndexSelection = arbre.get<std::int32_t>("EtatOuvrageListe.IndexSelection", 0);
    monNoMotSelection = arbre.get<std::int32_t>("EtatOuvrageListe.NoMotSelection", 0);
    maChaineFiltre = LisChaineEtat(arbre, "EtatOuvrageListe.ChaineFiltre");
    EtatAbstrait::Charge(arbre);
}
