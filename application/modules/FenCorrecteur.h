#pragma once

// FenCorrecteur: the corrector's tool window (module type 1), abstract; the Qt window derives from it.
// It is both the window its controller drives (IFenCorrecteur, first) and a module window of the
// application (FenModule, second). IFenCorrecteur is a virtual base, so that a window may take its
// answers from another implementation of that interface and still hold only one of it.
//
// Created by the application's module factory for a corrector controller; on construction the
// implementation keeps the application from ending on its own while a corrector is open and loads
// its window, and throws when the window cannot be made. Appli hands it to its controller
// (CtrlCorrecteur::MetsFenetre, which owns it from then on) and registers it (AjouteFenModule)
// without showing it. Its implementation's destructor closes the window when it is loaded and
// visible, calls Appli::RetireFenModule and lets the application end on its own again; it never
// calls back its controller, which is the one deleting it.

#include "application/FenModule.h"
#include "correcteur/fenetre/IFenCorrecteur.h"

class CtrlCorrecteur;

class FenCorrecteur : public virtual IFenCorrecteur, public FenModule {
public:
    explicit FenCorrecteur(CtrlCorrecteur* controleur) : monControleur(controleur) {}

    int DonneTypeModule() const override { return kTypeModuleCorrecteur; }
    // The window, only while it is visible.
    QWidget* DonneFenetre() const override = 0;

    CtrlCorrecteur* DonneControleur() const { return monControleur; }

private:
    CtrlCorrecteur* monControleur;
};
