#pragma once

// What a connector plug-in may ask of the program that loaded it.
//
// A plug-in links its own copies of the program's libraries (Fondrel among them): it has its own
// translations, no alert delegate, no main loop. What the two sides must share goes through this one
// interface, handed over by the program right after every load, before any other entry point, and
// valid for the life of the process.
//
// The order of the virtual operations is a contract with separately built plug-ins: append only.
// Main thread only.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

class InterfaceRegistreTexteursLocaux;

class InterfaceServicesProgramme {
public:
    // The registry of the program's live documents (never null).
    virtual InterfaceRegistreTexteursLocaux* DonneRegistreTexteursLocaux() = 0;
    // The interface language of the program (kFrancais or kAnglais): the plug-in's texts follow it.
    virtual eLangue DonneLangueInterface() = 0;
    // Shows an alert through the program's alert delegate (kind as DAlerteInfo::eTypeDialogue, empty
    // third text, no parent window): the plug-in's own copy of Fondrel has no delegate.
    virtual void AfficheAlerte(int type, const UniChaine& titre, const UniChaine& message) = 0;
    // The user's setting "reglages" → "balises" → "exclureTexteReprisCourriel" of the program's settings
    // domain, read afresh: quoted text of mails is left out. True when the value is missing.
    virtual bool ExclureTexteReprisCourriel() = 0;
    // Asks the agent application to send the mail `identificateur` for the texteur named; false when
    // it cannot.
    virtual bool EnvoieCourrielParWebSocket(const UniChaine& identificateur, const UniChaine& texteur) = 0;

protected:
    ~InterfaceServicesProgramme() = default;
};
