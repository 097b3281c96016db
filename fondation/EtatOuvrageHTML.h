#pragma once

// State of the article pages (definitions, quotations, history …): the base state plus the page
// view's details: four modulator flags, the global triangle, the DOM selection, the positions of the
// arrows, three page strings (the first is the page's selection) and the selection anchor.

#include "fondation/EtatAbstrait.h"

class EtatOuvrageHTML : public EtatAbstrait {
public:
    static constexpr int kNombreModulateurs = 4;
    static constexpr int kNombreChaines = 3;

    EtatOuvrageHTML() = default;
    EtatOuvrageHTML(const EtatOuvrageHTML&) = default;

    void Sauvegarde(boost::property_tree::ptree& arbre) const override;
    // Modulators: from the children of "EtatOuvrageHTML.Modulateurs" in order (a child that is not a
    // boolean raises the tree's conversion error); all false without that node.
    void Charge(const boost::property_tree::ptree& arbre) override;

    bool DonneModulateur(int index) const { return mesModulateurs[index]; }
    void MetsModulateur(int index, bool actif) { mesModulateurs[index] = actif; }
    bool DonneTriangleGlobal() const { return monTriangleGlobal; }
    void MetsTriangleGlobal(bool triangle) { monTriangleGlobal = triangle; }
    const UniChaine& DonneSelectionDOM() const { return maSelectionDOM; }
    void MetsSelectionDOM(const UniChaine& selection) { maSelectionDOM = selection; }
    const UniChaine& DonnePositionsFleches() const { return mesPositionsFleches; }
    void MetsPositionsFleches(const UniChaine& positions) { mesPositionsFleches = positions; }
    const UniChaine& DonneChaine(int index) const { return mesChaines[index]; }
    void MetsChaine(int index, const UniChaine& chaine) { mesChaines[index] = chaine; }
    const UniChaine& DonneAncreSelection() const { return monAncreSelection; }
    void MetsAncreSelection(const UniChaine& ancre) { monAncreSelection = ancre; }

private:
    bool mesModulateurs[kNombreModulateurs] = {};
    bool monTriangleGlobal = false;
    UniChaine maSelectionDOM;
    UniChaine mesPositionsFleches;
    UniChaine mesChaines[kNombreChaines];
    UniChaine monAncreSelection;
};
