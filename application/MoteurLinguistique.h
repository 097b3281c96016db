#pragma once

// IMoteurLinguistique: the start and end of the linguistic engine as the application object drives
// them. MoteurLexivor is the program's one, over Lexivor; tests give a double that answers the load
// results they need.

#include "fondrel/Langue.h"
#include "lexivor/TableErreursChargement.h"

class Reglage;

class IMoteurLinguistique {
public:
    virtual ~IMoteurLinguistique() = default;

    // Loads the languages of the mask (bit 1 << langue) and fills the load-error table; returns 0 or
    // the most serious code (100, 200, 300, 400).
    virtual int InitLib(int masqueLangues, bool chargementComplet, TableErreursChargement& erreurs) = 0;
    // Starts reading those languages in the background, for an InitLib with the same arguments that
    // follows (nothing by default: InitLib reads them).
    virtual void PrechargeLib(int /*masqueLangues*/, bool /*chargementComplet*/) {}
    // The application has read its settings.
    virtual void InitLibApresLectureDesPrefs() = 0;
    virtual void FinaliseLib() = 0;
    virtual bool LangueDisponible(eLangue langue) const = 0;
    // The settings node of the active linguistic settings for a settings family 3, 4 or 5; null for
    // any other family.
    virtual Reglage* DonneNoeudReglages(int famille) const = 0;
};

class MoteurLexivor : public IMoteurLinguistique {
public:
    int InitLib(int masqueLangues, bool chargementComplet, TableErreursChargement& erreurs) override;
    void PrechargeLib(int masqueLangues, bool chargementComplet) override;
    void InitLibApresLectureDesPrefs() override;
    void FinaliseLib() override;
    bool LangueDisponible(eLangue langue) const override;
    // 3 the section "Correction", 4 the personal-dictionaries panel, 5 the mail panel.
    Reglage* DonneNoeudReglages(int famille) const override;
};
