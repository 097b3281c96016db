#pragma once

// The program's side of what its connector plug-ins may ask of it (InterfaceServicesProgramme): the
// registry of its live documents and its interface language, read afresh at every call.

#include "connecteur-cocoa/interfaces/ServicesProgramme.h"

class ServicesProgramme final : public InterfaceServicesProgramme {
public:
    // The one the plug-ins are handed; it lives as long as the process.
    static ServicesProgramme& Global();

    InterfaceRegistreTexteursLocaux* DonneRegistreTexteursLocaux() override;
    eLangue DonneLangueInterface() override;
};
