#pragma once

// What the program starts on the session bus and the desktop at start-up: the server of the
// connectors' requests (ServeurRequetesAppli) and the real actions of the agent's installation.

#include "application/qt/ActivationDBus.h"
#include "application/qt/InstallationAgent.h"

#include <QDBusConnection>

#include <memory>
#include <string>

class IServicesRequetes;
class RequetesTexteursCocoa;
class ServiceRequetesDBus;

// The request recorder and its service on the bus, for the life of the program. The program gives it
// the services over Appli and the connectors (CreeServicesRequetesAppli).
class ServeurRequetesAppli {
public:
    explicit ServeurRequetesAppli(std::unique_ptr<IServicesRequetes> services);
    ~ServeurRequetesAppli();
    ServeurRequetesAppli(const ServeurRequetesAppli&) = delete;
    ServeurRequetesAppli& operator=(const ServeurRequetesAppli&) = delete;

    // Takes the program's name on `connexion`. False, with a line on the standard error stream, when
    // there is no bus or another copy owns the name: the program then runs without external requests.
    bool Demarre(QDBusConnection connexion = QDBusConnection::sessionBus());
    bool EstEnregistre() const { return monEnregistre; }
    // The recorder (also reached by the program's own documents); null once released.
    RequetesTexteursCocoa* DonneRequetes() const { return mesRequetes.get(); }
    // Gives the name back and releases the recorder.
    void Libere();
    // Offers the desktop's activation interface on the program's object, for second launches. Once
    // registered only.
    void InstalleAdaptateurApplication(AdaptateurApplicationDBus::Actions actions);

private:
    std::unique_ptr<IServicesRequetes> mesServices;
    std::unique_ptr<RequetesTexteursCocoa> mesRequetes;
    std::unique_ptr<ServiceRequetesDBus> monService;
    bool monEnregistre = false;
};

// The agent's installation over the session bus, /proc and the XDG folders. The agent is the
// executable "AgentQuillane" beside `executableProgramme`, when there is one.
ActionsAgent DonneActionsAgentSysteme(const std::string& executableProgramme);
