#pragma once

// The program's side of what its connector plug-ins may ask of it (InterfaceServicesProgramme): the
// registry of its live documents, its interface language, its alerts, the mail setting and the
// sending of a mail by the agent application, read afresh at every call.
//
// The last two belong to the client of the agent application, a layer above this one: it installs
// them at start (BrancheServicesProgrammeSurAgent, application/dbus/ServicesProgrammeAgent.h). Until
// then, quoted text is excluded and no mail is sent.

#include "connecteur-cocoa/interfaces/ServicesProgramme.h"

#include <functional>

class ServicesProgramme final : public InterfaceServicesProgramme {
public:
    using LectureExclusion = std::function<bool()>;
    using EnvoiCourriel = std::function<bool(const UniChaine& identificateur, const UniChaine& texteur)>;

    // The one the plug-ins are handed; it lives as long as the process.
    static ServicesProgramme& Global();

    // Installs what the agent's client answers (empty functions: the defaults above). Main thread.
    void MetsServicesAgent(LectureExclusion exclusion, EnvoiCourriel envoi);

    InterfaceRegistreTexteursLocaux* DonneRegistreTexteursLocaux() override;
    eLangue DonneLangueInterface() override;
    void AfficheAlerte(int type, const UniChaine& titre, const UniChaine& message) override;
    bool ExclureTexteReprisCourriel() override;
    bool EnvoieCourrielParWebSocket(const UniChaine& identificateur, const UniChaine& texteur) override;

private:
    LectureExclusion maLectureExclusion;
    EnvoiCourriel monEnvoiCourriel;
};
