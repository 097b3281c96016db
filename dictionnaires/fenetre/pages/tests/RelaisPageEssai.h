#pragma once

// The window's relay of the works' calls to one page view, as the list of works makes it: the tests
// and the bench drive a real page controller whose calls reach the page the way the program's do.

#include "dictionnaires/fenetre/IOuvrageView.h"
#include "fondation/IFenOuvrages.h"

class RelaisPageEssai : public IFenOuvrages {
public:
    IOuvrageView* page = nullptr;
    void OuvrageInitialiseOptions(CtrlDictionnaires* c) override {
        if (page)
            page->ajusteOptionsDansControleur(c);
    }
    void OuvrageTermineCalculCardinalitay(CtrlDictionnaires*) override {}
    void OuvrageDebuteReaffichage(CtrlDictionnaires*) override {}
    void OuvrageDemandeReaffichage(CtrlDictionnaires* c) override {
        if (page)
            page->afficheToi(c);
    }
    void OuvrageRetablitEtat(CtrlDictionnaires* c, const EtatAbstrait* etat) override {
        if (page)
            page->retablisEtat(etat, c);
    }
    void OuvrageProduitEtat(CtrlDictionnaires* c, EtatAbstrait* etat) override {
        if (page)
            page->remplisEtat(etat, c);
    }
    void OuvrageExecuteJavaScript(CtrlDictionnaires*, const UniChaine& script) override {
        if (page)
            page->executeJavaScript(script);
    }
};
