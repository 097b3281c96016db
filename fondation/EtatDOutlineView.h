#pragma once

// The outline view's part of a page state: the open and closed rows (a node-state tree that the
// rows fill and read), the sort descriptors in priority order, the selected row and the scroll
// position. It writes its keys into the tree its owner gives, usually the owning page state's.

#include "fondrel/UniChaine.h"

#include <boost/property_tree/ptree_fwd.hpp>

#include <cstdint>
#include <memory>
#include <vector>

// One sort key of an outline.
class DescripteurTri {
public:
    DescripteurTri() = default;
    DescripteurTri(const UniChaine& clef, bool ascendant, const UniChaine& selecteur = UniChaine())
        : monAscendant(ascendant), maClef(clef), monSelecteur(selecteur) {}
    virtual ~DescripteurTri() = default;
    DescripteurTri(const DescripteurTri&) = default;
    DescripteurTri& operator=(const DescripteurTri&) = default;

    // "Ascendant", "Clef", "Selecteur" directly under the given tree.
    virtual void Sauvegarde(boost::property_tree::ptree& arbre) const;
    virtual void Charge(const boost::property_tree::ptree& arbre);

    bool EstAscendant() const { return monAscendant; }
    void MetsAscendant(bool ascendant) { monAscendant = ascendant; }
    const UniChaine& DonneClef() const { return maClef; }
    void MetsClef(const UniChaine& clef) { maClef = clef; }
    const UniChaine& DonneSelecteur() const { return monSelecteur; }
    void MetsSelecteur(const UniChaine& selecteur) { monSelecteur = selecteur; }

    friend bool operator==(const DescripteurTri& a, const DescripteurTri& b) {
        return a.monAscendant == b.monAscendant && a.maClef == b.maClef && a.monSelecteur == b.monSelecteur;
    }

private:
    bool monAscendant = true;
    UniChaine maClef;
    UniChaine monSelecteur;
};

// The open/closed state of one row and of its children, in row order.
class EtatNoeud {
public:
    EtatNoeud() = default;
    explicit EtatNoeud(std::int32_t etat) : monEtat(etat) {}
    virtual ~EtatNoeud() = default;
    EtatNoeud(const EtatNoeud&) = default;
    EtatNoeud& operator=(const EtatNoeud&) = default;

    // "Etat", then one "Enfants.Noeud" subtree per child.
    virtual void Sauvegarde(boost::property_tree::ptree& arbre) const;
    // Every child of "Enfants", whatever its name, becomes a child node (appended).
    virtual void Charge(const boost::property_tree::ptree& arbre);

    std::int32_t DonneEtat() const { return monEtat; }
    void MetsEtat(std::int32_t etat) { monEtat = etat; }
    const std::vector<EtatNoeud>& DonneEnfants() const { return mesEnfants; }
    std::vector<EtatNoeud>& DonneEnfants() { return mesEnfants; }

    friend bool operator==(const EtatNoeud& a, const EtatNoeud& b) {
        return a.monEtat == b.monEtat && a.mesEnfants == b.mesEnfants;
    }

private:
    std::int32_t monEtat = 0;
    std::vector<EtatNoeud> mesEnfants;
};

class EtatDOutlineView {
public:
    EtatDOutlineView();
    EtatDOutlineView(const EtatDOutlineView& autre);
    EtatDOutlineView& operator=(const EtatDOutlineView& autre);
    virtual ~EtatDOutlineView();

    virtual void Sauvegarde(boost::property_tree::ptree& arbre) const;
    // Descriptors read are appended to those already held; the node-state tree is replaced only when
    // the tree has one.
    virtual void Charge(const boost::property_tree::ptree& arbre);

    boost::property_tree::ptree& DonneEtatNoeuds() { return *monEtatNoeuds; }
    const boost::property_tree::ptree& DonneEtatNoeuds() const { return *monEtatNoeuds; }
    std::vector<DescripteurTri>& DonneDescripteursTri() { return mesDescripteursTri; }
    const std::vector<DescripteurTri>& DonneDescripteursTri() const { return mesDescripteursTri; }
    std::int32_t DonneIndexSelection() const { return monIndexSelection; }
    void MetsIndexSelection(std::int32_t index) { monIndexSelection = index; }
    double DonneScrollX() const { return monScrollX; }
    double DonneScrollY() const { return monScrollY; }
    void MetsScroll(double x, double y) {
        monScrollX = x;
        monScrollY = y;
    }

private:
    std::unique_ptr<boost::property_tree::ptree> monEtatNoeuds; // never null
    std::vector<DescripteurTri> mesDescripteursTri;
    std::int32_t monIndexSelection = -1; // no selected row
    double monScrollX = 0;
    double monScrollY = 0;
};
