#pragma once

// What the agent of a host text (TexteurCocoa) needs around it: the way to its hosts and the few
// services of the program that loaded the plug-in. The plug-in gives the real one (its hosts on the
// session bus, the program's registry of live documents, the program's alerts, settings and agent
// client); tests give their own.
//
// Main thread only.

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <memory>

class QuilProtoTexteur;

// One connection to a host of another program.
class ConnexionHoteTexteur {
public:
    virtual ~ConnexionHoteTexteur() = default;
    virtual QuilProtoTexteur& Hote() = 0;
    // Whether the connection still reaches the process it was opened to (the host's name has kept its
    // owner). Never raises.
    virtual bool EstValide() = 0;
};

class EnvironnementTexteurCocoa {
public:
    virtual ~EnvironnementTexteurCocoa() = default;

    // A connection to the host of another program registered under `nomEnregistre`; null when there
    // is none, or when its owner is not a process of our user or, with `pidAttendu` other than 0, not
    // that process. May raise when the bus cannot be asked.
    virtual std::unique_ptr<ConnexionHoteTexteur> ConnecteHote(const UniChaine& nomEnregistre,
                                                               std::int32_t pidAttendu) = 0;
    // The live document of the program named "!!local!!-…", or null. Called at every exchange: a
    // closed document is never touched.
    virtual QuilProtoTexteur* TrouveHoteLocal(const UniChaine& nomEnregistre) = 0;

    // Shows an alert of the program (kind as DAlerteInfo::eTypeDialogue), with no parent window.
    virtual void AfficheAlerte(int type, const UniChaine& titre, const UniChaine& message) = 0;
    // The user's setting: quoted text of mails is left out (true when unset).
    virtual bool ExclureTexteReprisCourriel() = 0;
    // Asks the agent application to send the mail; false when it cannot.
    virtual bool EnvoieCourrielParWebSocket(const UniChaine& identificateur, const UniChaine& texteur) = 0;
    // The application identifier of a running process (empty when unknown).
    virtual UniChaine DonneIdentifiantApplication(std::int32_t pid) = 0;
};
