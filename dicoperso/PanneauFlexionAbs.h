#pragma once

// An inflection panel of the word-editing panel, abstract: one labelled field per inflection type of
// its kind and an optional row of selection buttons (groups of types). Which fields are enabled is
// decided here; the Qt panel draws them. Plain C++.

#include "lexivor/CtrlDicoPerso.h"

#include <vector>

class PanneauEditionAbs;

class PanneauFlexionAbs {
public:
    // Copies the description of the kind from the engine's tables.
    PanneauFlexionAbs(PanneauEditionAbs* panneau, int sorte);
    virtual ~PanneauFlexionAbs() = default;
    PanneauFlexionAbs(const PanneauFlexionAbs&) = delete;
    PanneauFlexionAbs& operator=(const PanneauFlexionAbs&) = delete;

    // Each type of `types` is enabled when `actif` and the chosen group has no type or holds it.
    virtual void ActiveFlexions(const std::vector<unsigned char>& types, const rdico::PanneauFlexions::BoutonSelection& groupe,
                                bool actif);
    virtual void ActiveFlexion(unsigned char type, bool actif) = 0;
    virtual void AfficheForme(const UniChaine& texte, unsigned char type) = 0;
    virtual void MetsVisible(bool visible) = 0;
    virtual void PreparePourActualisation() = 0;
    virtual void TermineActualisation() = 0;

    PanneauEditionAbs* DonnePanneauEdition() const { return monPanneau; }
    int DonneSorte() const { return maSorte; }
    const rdico::PanneauFlexions& DonneDescription() const { return maDescription; }
    // Neither buttons nor fields: the panel never shows.
    bool EstVide() const { return maDescription.boutons.empty() && maDescription.flexions.empty(); }

private:
    PanneauEditionAbs* monPanneau;
    int maSorte;
    rdico::PanneauFlexions maDescription;
};
