#pragma once

// CtrlCitations and CtrlHistorique: two simple pages of the dictionaries window whose content is the
// XML Lexivor makes for the current word: the quotations that use the word (type 8, work 9), and the
// history of the word (type 9, work 8), which the view may also show as a slideshow. A null word
// result keeps the page's word result object but empties it.
//
// Main thread only.

#include "dictionnaires/controle/CtrlDictionnaires.h"

#include <memory>

class XMLGenerateurHistorique;

class CtrlCitations : public CtrlDictionnaires {
public:
    explicit CtrlCitations(IFenOuvrages* fenetre);
    ~CtrlCitations() override;

    UniChaine DonneNomOuvrage(int nombre) override;
    UniChaine DonneTitre(const UniChaine& mot, int forme) override;
    int DonneTypeDictionnaire() override { return kTypeCitations; }
    // The analyser's number of quotations of the word.
    void LanceRecherche() override;
    void MetsMotResultat(const R* motResultat, const UniChaine& texte) override;
    bool Rafraichis() override;
    const UniChaine& DonneXML() override { return monContenu; }
    EtatAbstrait* CreeEtat() override;

private:
    UniChaine monContenu;
};

class CtrlHistorique : public CtrlDictionnaires {
public:
    explicit CtrlHistorique(IFenOuvrages* fenetre);
    ~CtrlHistorique() override;

    UniChaine DonneNomOuvrage(int nombre) override;
    // In the slideshow variant, the title word alone.
    UniChaine DonneTitre(const UniChaine& mot, int forme) override;
    int DonneTypeDictionnaire() override { return kTypeHistorique; }
    // The count is known at once: the page starts no search of its own.
    void MetsMotResultat(const R* motResultat, const UniChaine& texte) override;
    bool Rafraichis() override;
    const UniChaine& DonneXML() override { return monContenu; }
    EtatAbstrait* CreeEtat() override;
    // 81: nothing (true); 80: the word of the link in the history or the definitions.
    bool TraiteLien(const UniChaine& lien) override;

    // The bubble the generator gives for a link of the page; empty without a generator.
    const UniChaine& DonneXMLPhylactere(const UniChaine& lien);

    const XMLGenerateurHistorique* DonneGenerateur() const { return monGenerateur.get(); }

private:
    std::unique_ptr<XMLGenerateurHistorique> monGenerateur;
    UniChaine monContenu;
    UniChaine monPhylactere;
};
