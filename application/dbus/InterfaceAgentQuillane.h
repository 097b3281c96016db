#pragma once

// InterfaceAgentQuillane: how the program and the connector plug-in talk to the agent application
// AgentQuillane, which runs beside the program and serves the session bus name
// "com.tolvane.PaletteQuillane". The implementation over the bus is InterfaceAgentQuillaneMac; every
// operation stands alone and gives a neutral answer when the agent cannot be reached.
//
// The three settings readers answer from the program's own settings domain, without the agent; they
// are implemented here for every implementation.
//
// Also here: the agent's interface language (written in the agent's and the integrator's settings
// domains). The check that a bus peer belongs to the same user is fondrel/AppelantAutorise.h.

#include "fondrel/AppelantAutorise.h"
#include "fondrel/UniChaine.h"

#include <sys/types.h>

#include <cstdint>
#include <initializer_list>

class StockPreferences;
namespace sdd {
class Valeur;
}

inline constexpr const char* kNomBusAgentQuillane = "com.tolvane.PaletteQuillane";

class InterfaceAgentQuillane {
public:
    virtual ~InterfaceAgentQuillane() = default;

    // Fallback: `analyseRapide` false gives true (a full analysis), true gives false; mention untouched.
    virtual bool DetecteInterventionPourTexteCourriel(const UniChaine& texte, bool analyseRapide,
                                                      UniChaine& mention) = 0;
    virtual bool CorrectionAutomatiqueEstActive();
    virtual void DesenregistreCorrectionDuTexteur(const UniChaine& identificateur) = 0;
    virtual bool DetectionPiecesJointesEstActive();
    virtual UniChaine DonneConfigurationMenuQuillane() = 0;
    virtual bool DonneSiCourrielEstTraite(const UniChaine& identificateur) = 0;
    virtual bool DonneSiCorrectionAEteDemandee(const UniChaine& identificateur) = 0;
    virtual bool ExclureTexteReprisCourriel();
    virtual UniChaine DonneTexteDerniereCorrection(const UniChaine& identificateur) = 0;
    virtual void EnregistreCorrectionDuTexteur(const UniChaine& identificateur, const UniChaine& texte) = 0;
    virtual void EnregistreCourrielTraite(const UniChaine& identificateur) = 0;
    virtual bool AgentEstDisponible() { return true; }
    // The agent closes the mail's module one second later.
    virtual void FermeModuleDuCourriel(const UniChaine& identificateur) = 0;
    virtual void ActualiseListeRechargeDicoPerso(const UniChaine& liste) = 0;
    virtual void LanceOuvrageQuillane(const UniChaine& ouvrage, uint32_t version, const UniChaine& titre,
                                      const UniChaine& chaineReservee) = 0;
    virtual bool LexivorEstChargee() = 0;

protected:
    // The settings domain read by the three local operations; null: the user's "com.tolvane.Quillane".
    virtual StockPreferences* DonneStockReglages() { return nullptr; }
};

// A flag of a settings dictionary, along a path of keys: a number or boolean is true when non-zero, a
// string through its integer value; a missing value, a value on the way that is no dictionary, or any
// other type is false.
bool LisDrapeauReglages(const sdd::Valeur& racine, std::initializer_list<const char*> chemin);

// ---- Interface language of the agent
// Writes "AppleLanguages" = [langue] and "AppleLocale" = langue + "_CA" into the agent's and the
// integrator's domains (both removed for an empty language) and writes both domains. An empty
// `dossier` is the user's settings folder.
void MetsLangueInterfaceAgent(const UniChaine& langue, const UniChemin& dossier = UniChemin());
// The first element of the agent's "AppleLanguages" when it is a string; empty otherwise.
UniChaine DonneLangueInterfaceAgent(const UniChemin& dossier = UniChemin());
