#pragma once

// The modules window: one row per module of the product (picture, name, description, version, state,
// "En savoir plus…" and "Télécharger"), an update button that becomes the default button when a
// language module does not match the engine, and a close button.

#include "application/fenetres/AdressesWeb.h"
#include "application/fenetres/DescriptionsModules.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;

class FenModulesQuillane : public QWidget {
    Q_OBJECT
public:
    // The module list is built here, once, and not refreshed while the window lives.
    explicit FenModulesQuillane(const EtatModulesLexivor& etat, QWidget* parent = nullptr);

    const CtrlModulesQuillane& DonneCtrl() const { return ctrl; }
    bool NecessiteMiseAJour() const { return necessiteMiseAJour; }
    QPushButton* DonneBoutonMiseAJour() const { return boutonMiseAJour; }

    // Opens the module's page, or its download page, in the browser.
    void EnSavoirPlus(int ligne);
    void Telecharger(int ligne);
    // Downloads the first installed language module that does not match the engine.
    void MetsAJour();
    void Fermer() { hide(); }

    // How pages are opened (the desktop's browser unless replaced).
    static void MetsLanceurURL(LanceurURL lanceur);

    // The picture of a module: the image resource of that name, else a drawn badge.
    static QPixmap DonneImageModule(const DescriptionModuleQuillane& module);

private:
    QWidget* CreeLigne(const DescriptionModuleQuillane& module, int ligne, bool derniere);

    CtrlModulesQuillane ctrl;
    bool necessiteMiseAJour = false;
    QLabel* titre = nullptr;
    QWidget* conteneurBoutons = nullptr;
    QPushButton* boutonMiseAJour = nullptr;
};
