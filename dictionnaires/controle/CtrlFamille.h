#pragma once

// CtrlFamille: the word-families page (type 6, work 7): the families of the current word as groups
// of words, which the page view lists; the word picked in the list goes to the side panel, a
// definitions page. The page has no XML of its own.
//
// The picked word is kept as a copy of its own: the entries it was picked among go at the next
// refresh (a text-size change, a restored state) while the view may still ask for it.
//
// Main thread only.

#include "dictionnaires/controle/CtrlDictionnaires.h"

#include <memory>
#include <vector>

class CtrlDefinitionsLocutions;

class CtrlFamille : public CtrlDictionnaires {
public:
    using Groupe = std::vector<MotResultat*>;

    CtrlFamille(IFenOuvrages* fenetre, CtrlDefinitionsLocutions* panneauDefinitions);
    ~CtrlFamille() override;

    UniChaine DonneNomOuvrage(int nombre) override;
    // With no word: the number of groups and the word result's title; with a word: 1 and the word.
    UniChaine DonneTitre(const UniChaine& mot, int forme) override;
    int DonneTypeDictionnaire() override { return kTypeFamille; }
    bool Rafraichis() override;
    // Counts the families, without their list.
    void LanceRecherche() override;
    void MetsMotResultat(const R* motResultat, const UniChaine& texte) override;
    // The side panel shows the picked word, or the page's word when none (or an empty one) is picked.
    void MetsSelection(const R* selection, const UniChaine& texte) override;
    R* DonneMotSelectionnay() override { return monMotSelection.get(); }
    // The groups' entries, one after the other (the list the base's callers read).
    std::vector<MotResultat*>* DonneListeResultats() override { return &maListe; }
    EtatAbstrait* CreeEtat() override;

    // The families, one group a family, in the analyser's order.
    const std::vector<Groupe>& DonneFamilles() const { return mesFamilles; }
    // Deletes every entry and empties the families.
    void VideResultats();

private:
    std::vector<Groupe> mesFamilles;
    std::vector<MotResultat*> maListe;
    std::unique_ptr<R> monMotSelection;
};
