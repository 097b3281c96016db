/*
 * Saves and restores an outline's sort keys, selection, scroll and row states through a property
 * tree. Sort descriptors and row nodes write relative keys into a subtree of their own, which the
 * caller then attaches, while EtatDOutlineView writes full paths under its own name. The row
 * states are held directly as a property tree, so they are grafted in and taken out whole, without
 * passing through EtatNoeud here.
 */
#include "fondation/EtatDOutlineView.h"

#include <boost/property_tree/ptree.hpp>

#include <string>

using boost::property_tree::ptree;

// ---- DescripteurTri -----------------------------------------------------------------------------

void DescripteurTri::Sauvegarde(ptree& arbre) const {
    arbre.put("Ascendant", monAscendant);
    arbre.put("Clef", maClef.EnUTF8());
    arbre.put("Selecteur", monSelecteur.EnUTF8());
}

void DescripteurTri::Charge(const ptree& arbre) {
    monAscendant = arbre.get<bool>("Ascendant", true);
    maClef = UniChaine::DepuisUTF8(arbre.get<std::string>("Clef", std::string()));
    monSelecteur = UniChaine::DepuisUTF8(arbre.get<std::string>("Selecteur", std::string()));
}

// ---- EtatNoeud ----------------------------------------------------------------------------------

void EtatNoeud::Sauvegarde(ptree& arbre) const {
    arbre.put("Etat", monEtat);
    // Children are written depth first, each into a fresh subtree. add_child appends a new Noeud
    // every time, where put_child would replace the previous one and keep only the last child.
    for (const EtatNoeud& enfant : mesEnfants) {
        ptree sousArbre;
        enfant.Sauvegarde(sousArbre);
        arbre.add_child("Enfants.Noeud", sousArbre);
    }
}

void EtatNoeud::Charge(const ptree& arbre) {
    monEtat = arbre.get<std::int32_t>("Etat", 0);
    // A leaf is saved without an Enfants node, so its absence simply ends the recursion. Load into
    // a new node: a second Charge on the same one would double its children.
    if (const auto enfants = arbre.get_child_optional("Enfants")) {
        for (const auto& [nom, sousArbre] : *enfants) {
            EtatNoeud enfant;
            enfant.Charge(sousArbre);
            mesEnfants.push_back(std::move(enfant));
        }
    }
}

// ---- EtatDOutlineView ---------------------------------------------------------------------------

EtatDOutlineView::EtatDOutlineView() : monEtatNoeuds(std::make_unique<ptree>()) {}

// Copies the tree itself, not the pointer, so that rows changed in one state leave the other
// alone.
EtatDOutlineView::EtatDOutlineView(const EtatDOutlineView& autre)
    : monEtatNoeuds(std::make_unique<ptree>(*autre.monEtatNoeuds)),
      mesDescripteursTri(autre.mesDescripteursTri), monIndexSelection(autre.monIndexSelection),
      monScrollX(autre.monScrollX), monScrollY(autre.monScrollY) {}

EtatDOutlineView& EtatDOutlineView::operator=(const EtatDOutlineView& autre) {
    // Assigns the contents and keeps the pointer, so references obtained from DonneEtatNoeuds stay
    // valid.
    if (this != &autre) {
        *monEtatNoeuds = *autre.monEtatNoeuds;
        mesDescripteursTri = autre.mesDescripteursTri;
        monIndexSelection = autre.monIndexSelection;
        monScrollX = autre.monScrollX;
        monScrollY = autre.monScrollY;
    }
    return *this;
}

// The header only forward-declares ptree, so the unique_ptr must be destroyed here, where the type
// is complete.
EtatDOutlineView::~EtatDOutlineView() = default;

void EtatDOutlineView::Sauvegarde(ptree& arbre) const {
    arbre.put("EtatDOutlineView.IndexSelection", monIndexSelection);
    // Sibling order in the tree carries the sort priority; Charge reads the descriptors back in
    // that order.
    for (const DescripteurTri& descripteur : mesDescripteursTri) {
        ptree sousArbre;
        descripteur.Sauvegarde(sousArbre);
        arbre.add_child("EtatDOutlineView.DescripteursTri.DescripteurTri", sousArbre);
    }
    arbre.put("EtatDOutlineView.ScrollX", monScrollX);
    arbre.put("EtatDOutlineView.ScrollY", monScrollY);
    arbre.put_child("EtatDOutlineView.EtatNoeuds", *monEtatNoeuds);
}

void EtatDOutlineView::Charge(const ptree& arbre) {
    monIndexSelection = arbre.get<std::int32_t>("EtatDOutlineView.IndexSelection", 0);
    if (const auto descripteurs = arbre.get_child_optional("EtatDOutlineView.DescripteursTri")) {
        for (const auto& [nom, sousArbre] : *descripteurs) {
            DescripteurTri descripteur;
            descripteur.Charge(sousArbre);
            mesDescripteursTri.push_back(std::move(descripteur));
        }
    }
    monScrollX = arbre.get<double>("EtatDOutlineView.ScrollX", 0.0);
    monScrollY = arbre.get<double>("EtatDOutlineView.ScrollY", 0.0);
    // Replaces the whole content at once; nothing is merged with the rows held before.
    if (const auto noeuds = arbre.get_child_optional("EtatDOutlineView.EtatNoeuds"))
        *monEtatNoeuds = *noeuds;
}
