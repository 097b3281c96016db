#pragma once

// FenBibliotheque: the dictionaries window (module type 2), abstract; the Qt window derives from it.
// Built with its library controller by the application's module factory (may throw); Appli registers
// it without showing it. Its implementation's destructor calls Appli::RetireFenModule.
//
// A new document replaces the previous one through Appli::DetacheDocumentDictionnaires.

#include "application/FenModule.h"
#include "fondation/OptionRecherche.h"

class CtrlBibliotheque;
class EtatAbstrait;
class InterfaceAnalex_MotResultat;
class UniChaine;

class FenBibliotheque : public FenModule {
public:
    using FenModule::FenModule;

    int DonneTypeModule() const override { return kTypeModuleDictionnaires; }

    // Gives the headword to the controller; with a word result the window starts the search itself,
    // otherwise the controller does.
    virtual void RechercheMot(const UniChaine& mot, const InterfaceAnalex_MotResultat* motResultat,
                              int ouvrage, const OptionRecherche& options) = 0;
    // Shows a navigation state; the window takes its own reference when it keeps it.
    virtual void RetablisEtat(EtatAbstrait* etat) = 0;
    virtual CtrlBibliotheque* DonneCtrlBibliotheque() const = 0;
};
