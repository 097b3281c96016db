#pragma once

// CtrlSynonymesAntonymes: the synonyms page (type 2, work 2) and the antonyms page (type 3, work 3),
// over one synonyms generator of the analyser. The user picks a word of the list (a link); the side
// panel, a definitions page, then shows it as seen in the text, and the picked word, in the form of
// the word of the text, is offered to replace it. CtrlSynonymes and CtrlAntonymes differ in their
// type, their state class and a few operations; the antonyms page is French only.
//
// The side panel is reached through IPanneauDefinitions: a secondary controller that does not
// implement it is not a definitions page and is left alone.
//
// Main thread only.

#include "dictionnaires/controle/CtrlDictionnaires.h"

#include <memory>

class IPanneauDefinitions;
class XMLGenerateurSynonymes;

class CtrlSynonymesAntonymes : public CtrlDictionnaires {
public:
    CtrlSynonymesAntonymes(IFenOuvrages* fenetre, bool synonymes, CtrlDictionnaires* definitions);
    ~CtrlSynonymesAntonymes() override;

    UniChaine DonneNomOuvrage(int nombre) override;
    UniChaine DonneTitre(const UniChaine& mot, int forme) override;
    bool Rafraichis() override;
    void LanceRecherche() override;
    void MetsMotResultat(const R* motResultat, const UniChaine& texte) override;
    R* DonneMotSelectionnay() override { return monMotSelection.get(); }
    const UniChaine& DonneXML() override { return monXML; }
    // The generator's XML under its current options; empty without a generator.
    UniChaine DonneXMLSecondaire() override;
    void DonneMotRemplacement(int* numero, std::vector<UniChaine>* mots) override;
    void MetsMotsASurligner(const UniChaine& texte, unsigned options, bool actif) override;
    bool TraiteLien(const UniChaine& lien) override;
    virtual int CalculeNbResultats();

    // Shows the picked word in the side panel, or the page's word when nothing is picked.
    void MetsAJourDefinitions();
    // Removes every "(" and ")" of the picked text ("plier(se)").
    void RetireParentheses();

    const UniChaine& DonneDernierLien() const { return monDernierLien; }
    const UniChaine& DonneTexteMarque() const { return monTexteMarque; }
    bool EstPageSynonymes() const { return monEstSynonymes; }
    const XMLGenerateurSynonymes* DonneGenerateur() const { return monGenerateur.get(); }

protected:
    // The side panel when it is a definitions page; null otherwise.
    IPanneauDefinitions* DonnePanneauDefinitions() const;

    std::unique_ptr<XMLGenerateurSynonymes> monGenerateur;
    UniChaine monXML;
    std::unique_ptr<R> monMotSelection;
    UniChaine monDernierLien;
    UniChaine monTexteMarque;
    bool monEstSynonymes;
};

class CtrlSynonymes : public CtrlSynonymesAntonymes {
public:
    CtrlSynonymes(IFenOuvrages* fenetre, CtrlDictionnaires* definitions)
        : CtrlSynonymesAntonymes(fenetre, true, definitions) {}
    int DonneTypeDictionnaire() override { return kTypeSynonymes; }
    // Counts again before the page is built.
    bool Rafraichis() override;
    EtatAbstrait* CreeEtat() override;
    void RetablisEtat(const EtatAbstrait* etat) override;
};

class CtrlAntonymes : public CtrlSynonymesAntonymes {
public:
    CtrlAntonymes(IFenOuvrages* fenetre, CtrlDictionnaires* definitions)
        : CtrlSynonymesAntonymes(fenetre, false, definitions) {}
    int DonneTypeDictionnaire() override { return kTypeAntonymes; }
    // French only.
    bool EstDisponible() override { return maLangue != kAnglais; }
    EtatAbstrait* CreeEtat() override;
};
