#pragma once

// The client of the agent application over the session bus. Every operation sends one method call to
// "com.tolvane.PaletteQuillane" (object /com/tolvane/PaletteQuillane, interface
// com.tolvane.PaletteQuillane), waits for the reply from whatever thread it is on, and gives the
// operation's neutral answer when the agent is absent, answers with an error, or answers with values
// of the wrong types. Text of a mail is sent only once the name is known to belong to a process of
// the same user.

#include "application/dbus/InterfaceAgentQuillane.h"

class QDBusMessage;
class QString;

inline constexpr const char* kCheminObjetAgentQuillane = "/com/tolvane/PaletteQuillane";
inline constexpr const char* kInterfaceAgentQuillane = "com.tolvane.PaletteQuillane";

class InterfaceAgentQuillaneMac : public InterfaceAgentQuillane {
public:
    // `stockReglages` (not owned) answers the three local settings; null: the user's own domain.
    explicit InterfaceAgentQuillaneMac(StockPreferences* stockReglages = nullptr);

    bool DetecteInterventionPourTexteCourriel(const UniChaine& texte, bool analyseRapide,
                                              UniChaine& mention) override;
    void DesenregistreCorrectionDuTexteur(const UniChaine& identificateur) override;
    UniChaine DonneConfigurationMenuQuillane() override;
    bool DonneSiCourrielEstTraite(const UniChaine& identificateur) override;
    bool DonneSiCorrectionAEteDemandee(const UniChaine& identificateur) override;
    UniChaine DonneTexteDerniereCorrection(const UniChaine& identificateur) override;
    void EnregistreCorrectionDuTexteur(const UniChaine& identificateur, const UniChaine& texte) override;
    void EnregistreCourrielTraite(const UniChaine& identificateur) override;
    bool AgentEstDisponible() override;
    void FermeModuleDuCourriel(const UniChaine& identificateur) override;
    void ActualiseListeRechargeDicoPerso(const UniChaine& liste) override;
    void LanceOuvrageQuillane(const UniChaine& ouvrage, uint32_t version, const UniChaine& titre,
                              const UniChaine& chaineReservee) override;
    bool LexivorEstChargee() override;

    // The port of the agent's WebSocket server; 0 when unknown.
    virtual int32_t DonnePortServeurWebSocket();
    // The program's short version ("9.0").
    virtual UniChaine DonneVersionApplication();

protected:
    StockPreferences* DonneStockReglages() override { return monStockReglages; }

private:
    StockPreferences* monStockReglages;
};

// A new client, owned by the caller.
InterfaceAgentQuillane* CreeInterfaceAgentQuillane();

// Asks the agent to open a work for the application of `pid`; nothing on failure.
void LanceOuvrageQuillaneAvecPid(uint32_t code, uint32_t pid);
// Asks the agent to send a mail through its WebSocket server; false when it cannot.
bool EnvoieCourrielParWebSocket(const UniChaine& identificateur, const UniChaine& texteur);
// The agent's name is owned by a process of the same user.
bool AgentEstDuMemeUtilisateur();

// A call to the agent's method `methode`; the message is ready for arguments.
QDBusMessage CreeMessageAgent(const char* methode);
