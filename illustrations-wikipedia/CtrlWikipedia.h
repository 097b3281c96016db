#pragma once

// CtrlWikipedia: the encyclopaedia page of the dictionaries window (type 10, work 12). An external,
// temporary page: the list of works shows it only from the moment it is made current until the next
// word. It holds the address of the article on the current word; the page view loads it. Available
// while the settings allow access to Wikipedia.
//
// The works never include this page: the program registers its creator at start
// (EnregistrePagesIllustrationsWikipedia). The fetching and reading of the articles come later; the
// page has no XML of its own.
//
// Main thread only.

#include "dictionnaires/controle/CtrlDictionnaires.h"

class CtrlWikipedia : public CtrlDictionnaires {
public:
    // `definitions`: the side panel's definitions controller, not owned (may be null).
    CtrlWikipedia(IFenOuvrages* fenetre, CtrlDictionnaires* definitions);
    ~CtrlWikipedia() override;

    UniChaine DonneNomOuvrage(int nombre) override;
    UniChaine DonneTitre(const UniChaine& mot, int forme) override;
    int DonneGenrePage() override { return 2; }
    int DonneGenreNavigation() override { return 1; }
    int DonneTypeDictionnaire() override { return kTypeWikipedia; }
    // The settings' access to Wikipedia.
    bool EstDisponible() override;
    // The address of the article on the word, in the page's language.
    void MetsMotResultat(const R* motResultat, const UniChaine& texte) override;
    bool Rafraichis() override;
    EtatAbstrait* CreeEtat() override;
    // An encyclopaedia state gives its address.
    void RetablisEtat(const EtatAbstrait* etat) override;

    // The https address of the page shown; empty without a word.
    const UniChaine& DonneAdresse() const { return monAdresse; }

private:
    UniChaine monAdresse;
};
