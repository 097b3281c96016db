#pragma once

// The application object over test doubles, in a temporary user environment.

#include "DoublesAppli.h"
#include "EnvironnementEssai.h"

#include "application/ReglagesQuillane.h"
#include "fondrel/Reglage.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <gtest/gtest.h>

class FixtureAppli {
public:
    FixtureAppli() {
        const auto racine = monDossier.Chemin();
        monEnvironnement.Mets("XDG_CONFIG_HOME", (racine / "config").string());
        monEnvironnement.Mets("XDG_CACHE_HOME", (racine / "cache").string());
        monEnvironnement.Mets("XDG_DATA_HOME", (racine / "donnees").string());
        fabrique.languesAnalyse = "fr,en";
    }
    ~FixtureAppli() {
        // The correctors and windows still open close as at the end of the program.
        if (appli) {
            appli->FermeTout(nullptr);
            appli.reset();
        }
    }

    Appli& CreeAppli() {
        Appli::Services services;
        services.fabrique = &fabrique;
        services.moteur = &moteur;
        services.afficheur = &afficheur;
        services.hote = &hote;
        appli = std::make_unique<Appli>(services);
        return *appli;
    }
    // A started application whose engine loaded (the settings are read at that point).
    Appli& CreeAppliDemarree() {
        prefsLing.MetsReglagesPrets(true);
        CreeAppli();
        appli->InitialiseMoteur();
        appli->TermineDemarrage();
        journal.clear();
        return *appli;
    }

    void MetsReglage(const char* cle, bool valeur) { arbre.ChercheReglage(cle)->MetsValeurBooleen(valeur); }
    void MetsReglageEntier(const char* cle, int valeur) {
        arbre.ChercheReglage(cle)->MetsValeurEntier(valeur);
    }

    // A document the test hands over to Appli (Appli then owns it).
    doubles::DocumentEssai* NouveauDocument(const std::string& nom) {
        return new doubles::DocumentEssai(journal, nom);
    }

    bool Contient(const std::string& entree) const { return doubles::Contient(journal, entree); }

    essai::DossierTemporaire monDossier;
    essai::VariablesEnvironnement monEnvironnement;
    doubles::Journal journal;
    PrefsLingPub prefsLing;
    ReglagesQuillane arbre;
    doubles::AfficheurEssai afficheur;
    doubles::MoteurEssai moteur;
    doubles::HoteEssai hote{journal};
    doubles::FabriqueEssai fabrique{journal, &prefsLing, &arbre};
    std::unique_ptr<Appli> appli;
};

class AppliEssai : public FixtureAppli, public ::testing::Test {};
