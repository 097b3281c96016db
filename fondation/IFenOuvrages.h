#pragma once

// The window side of the page controllers of the dictionaries: a page reports through it, the window
// (or a stack of works relaying to the window) implements it.

#include "fondrel/UniChaine.h"

class CtrlDictionnaires;
class EtatAbstrait;

class IFenOuvrages {
public:
    // A new word was given: before its search, the page view puts its options into the controller.
    virtual void OuvrageInitialiseOptions(CtrlDictionnaires* ctrl) = 0;
    // A page that counts in the background finished counting its results.
    virtual void OuvrageTermineCalculCardinalitay(CtrlDictionnaires* ctrl) = 0;
    virtual void OuvrageDebuteReaffichage(CtrlDictionnaires* ctrl) = 0;
    // New content is ready: the page view must show it again.
    virtual void OuvrageDemandeReaffichage(CtrlDictionnaires* ctrl) = 0;
    // The page view restores, or fills, its own part of a navigation state.
    virtual void OuvrageRetablitEtat(CtrlDictionnaires* ctrl, const EtatAbstrait* etat) = 0;
    virtual void OuvrageProduitEtat(CtrlDictionnaires* ctrl, EtatAbstrait* etat) = 0;
    virtual void OuvrageExecuteJavaScript(CtrlDictionnaires* ctrl, const UniChaine& script) = 0;
    virtual ~IFenOuvrages() = default;
};
