#pragma once

// The application delegate over the real start order, in a temporary user environment, with a
// scripted engine and a recording alert layer. One QApplication serves the whole test program.

#include "application/tests/DoublesAppli.h"
#include "application/tests/EnvironnementEssai.h"

#include "application/qt/CtrlApp.h"
#include "application/qt/FabriqueModulesQt.h"
#include "application/qt/FenetresAppli.h"
#include "application/qt/MiseAJour.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// Notes what the application's commands asked of the other modules' windows.
class FenetresEssai : public IFenetresAppli {
public:
    void AfficheAPropos() override { journal.push_back("a propos"); }
    void AfficheModules() override { journal.push_back("modules"); }
    void MontreDocumentation(const UniChemin& chemin) override {
        journal.push_back("documentation " + chemin.Natif());
    }
    bool AffichePreferences(Reglage* noeud, int langue) override {
        journal.push_back(noeud ? "preferences noeud" : "preferences");
        return changeReglages;
    }
    std::vector<std::string> journal;
    bool changeReglages = false;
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
        services.installeEtLanceAgent = [this] { ++installationsAgent; };
        services.attendsFinProcessus = [this](int pid) { pidsAttendus.push_back(pid); };
        services.syntheseDisponible = [this] { return syntheseDisponible; };
        services.lanceURL = [this](const UniChaine& url) {
            urlsLancees.push_back(url.EnUTF8());
            return true;
        };
        services.ouvrePageService = [this](int tag, const std::function<bool(const UniChaine&)>& lanceur) {
            lanceur(UniChaine::DepuisUTF8("https://exemple.test/page" + std::to_string(tag)));
        };
        services.fenetres = fenetresProgramme ? fenetresProgramme : &fenetres;
        services.documents = documents;
        services.corrigeSansFenetre = corrigeSansFenetre;
        services.dossierProduit = UniChemin::DepuisNatif((Dossier() / "produit").string());
        services.assistantConnecteurs = UniChemin::DepuisNatif((Dossier() / "libexec" / "Raccordel").string());
        services.lanceProgramme = [this](const std::vector<std::string>& argv) {
            programmesLances.push_back(argv);
            return true;
        };
        if (ajusteServices)
            ajusteServices(services);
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

    // Settings that open no window at start, for the tests that decide what the program shows: the
    // start window otherwise opens a moment after the start, in the middle of a slow test.
    void SansFenetreAuDemarrage() const {
        const auto fichier = Dossier() / "config" / "tolvane" / "com.tolvane.Quillane.json";
        std::filesystem::create_directories(fichier.parent_path());
        std::ofstream(fichier, std::ios::binary | std::ios::trunc) << R"({"preferences": {"fenetres": {"demarrage": 6}}})";
    }

    DossierTemporaire monDossier;
    VariablesEnvironnement monEnvironnement;
    doubles::MoteurEssai moteur;
    AfficheurReponse afficheur;
    FabriqueModulesQt fabrique;
    MiseAJourEssai miseAJour;
    FenetresEssai fenetres;
    IFenetresAppli* fenetresProgramme = nullptr; // the program's own windows, when a test gives them
    int demarragesServeur = 0;
    int installationsAgent = 0;
    std::vector<int> pidsAttendus;
    bool syntheseDisponible = false;
    std::vector<std::string> urlsLancees;
    std::vector<std::vector<std::string>> programmesLances;
    QuilDocumentController* documents = nullptr; // the own documents, when a test gives them
    // The performance run's corrector: the real one needs the loaded engine, which these tests replace.
    std::function<bool(const UniChaine&, const std::string&, std::string*)> corrigeSansFenetre =
        [](const UniChaine&, const std::string&, std::string* erreur) {
            if (erreur)
                *erreur = "pas de correcteur dans cet essai";
            return false;
        };
    // A test that puts a production service back in place of a double (its windows, its opener).
    std::function<void(ServicesCtrlApp&)> ajusteServices;
    std::unique_ptr<CtrlApp> ctrl;
};

} // namespace essai
