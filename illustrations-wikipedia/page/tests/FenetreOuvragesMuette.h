#pragma once

// The works' window of a page shown without the dictionaries window: it takes every call and does
// nothing (the tests and the bench drive the page themselves).

#include "fondation/IFenOuvrages.h"

class FenetreOuvragesMuette : public IFenOuvrages {
public:
    void OuvrageInitialiseOptions(CtrlDictionnaires*) override {}
    void OuvrageTermineCalculCardinalitay(CtrlDictionnaires*) override {}
    void OuvrageDebuteReaffichage(CtrlDictionnaires*) override {}
    void OuvrageDemandeReaffichage(CtrlDictionnaires*) override {}
    void OuvrageRetablitEtat(CtrlDictionnaires*, const EtatAbstrait*) override {}
    void OuvrageProduitEtat(CtrlDictionnaires*, EtatAbstrait*) override {}
    void OuvrageExecuteJavaScript(CtrlDictionnaires*, const UniChaine&) override {}
};
