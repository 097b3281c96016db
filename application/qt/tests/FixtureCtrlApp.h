#pragma once

// The application delegate over the real start order, in a temporary user environment, with a
// scripted engine and a recording alert layer. One QApplication serves the whole test program.

#include "application/tests/DoublesAppli.h"
#include "application/tests/EnvironnementEssai.h"

#include "application/qt/CtrlApp.h"
#include "application/qt/FabriqueModulesQt.h"
#include "application/qt/MiseAJour.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace essai {

inline void AssureApplicationQt() {
    static int argc = 1;
    static char nom[] = "application_qt_tests";
    static char* argv[] = {nom, nullptr};
    if (!QCoreApplication::instance()) {
        new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
    }
}

// Answers every alert with a chosen button (the default one unless told).
class AfficheurReponse : public doubles::AfficheurEssai {
public:
    unsigned Affiche(FenAlerte* parent, const DAlerteInfo& info, const BoutonsAlerte& boutons) override {
        doubles::AfficheurEssai::Affiche(parent, info, boutons);
        return reponse ? reponse : boutons.parDefaut;
    }
    unsigned reponse = 0;
};

class MiseAJourEssai : public IMiseAJour {
public:
    bool OffreVerification() const override { return false; }
    void Verifie() override {}
    bool EstMiseAJourEnCours() const override { return enCours; }
    bool enCours = false;
};

class FixtureCtrlApp : public ::testing::Test {
protected:
    FixtureCtrlApp() {
        AssureApplicationQt();
        const auto racine = monDossier.Chemin();
        monEnvironnement.Mets("XDG_CONFIG_HOME", (racine / "config").string());
        monEnvironnement.Mets("XDG_CACHE_HOME", (racine / "cache").string());
        monEnvironnement.Mets("XDG_DATA_HOME", (racine / "donnees").string());
    }

    // French and English available as asked by the application's language (0 to 3).
    void MetsLangues(int langue) {
        moteur.disponibles.clear();
        if (langue & 1)
            moteur.disponibles.push_back(kFrancais);
        if (langue & 2)
            moteur.disponibles.push_back(kAnglais);
    }

    CtrlApp& CreeCtrl(std::vector<std::string> arguments = {"Quillane"}) {
        ServicesCtrlApp services;
        services.moteur = &moteur;
        services.afficheur = &afficheur;
        services.fabrique = &fabrique;
        services.miseAJour = &miseAJour;
        services.demarreServeurRequetes = [this] { ++demarragesServeur; };
        ctrl = std::make_unique<CtrlApp>(services, std::move(arguments));
        return *ctrl;
    }

    CtrlApp& Demarre(std::vector<std::string> arguments = {"Quillane"}) {
        CreeCtrl(std::move(arguments));
        ctrl->AvantDemarrage();
        ctrl->ApresDemarrage();
        return *ctrl;
    }

    const std::filesystem::path& Dossier() const { return monDossier.Chemin(); }

    DossierTemporaire monDossier;
    VariablesEnvironnement monEnvironnement;
    doubles::MoteurEssai moteur;
    AfficheurReponse afficheur;
    FabriqueModulesQt fabrique;
    MiseAJourEssai miseAJour;
    int demarragesServeur = 0;
    std::unique_ptr<CtrlApp> ctrl;
};

} // namespace essai
