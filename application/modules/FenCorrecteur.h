#pragma once

// FenCorrecteur: the corrector's tool window (module type 1), abstract; the Qt window derives from it.
// Created by the application's module factory for a corrector controller; on construction the
// implementation keeps the application from ending on its own while a corrector is open and loads
// its window, and throws when the window cannot be made. Appli registers it (AjouteFenModule) without
// showing it. Its implementation's destructor closes the window when it is loaded and visible, calls
// Appli::RetireFenModule and lets the application end on its own again.

#include "application/FenModule.h"

class CtrlCorrecteur;

class FenCorrecteur : public FenModule {
public:
    explicit FenCorrecteur(CtrlCorrecteur* controleur) : monControleur(controleur) {}

    int DonneTypeModule() const override { return kTypeModuleCorrecteur; }
    // The window, only while it is visible.
    QWidget* DonneFenetre() const override = 0;

    CtrlCorrecteur* DonneControleur() const { return monControleur; }

private:
    CtrlCorrecteur* monControleur;
};
