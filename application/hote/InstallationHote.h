#pragma once

// What the program's shell sets up, in one object, so that its own documents are text hosts and its
// services are offered: hosts attached to every document of the controller, the factory of the
// documents' bridge, the server of the documents' requests, the services provider and its bus object.
// Everything is uninstalled when the object goes. Main thread only.

#include <QDBusConnection>

#include <memory>

class CoteServicesQt;
class FabriqueDocumentsQt;
class QuilDocumentController;
class QuilSystemServices;
class RequetesTexteursCocoa;
class ServicesDBus;

class InstallationHote {
public:
    // Both must outlive this object.
    InstallationHote(QuilDocumentController& controleur, RequetesTexteursCocoa& requetes);
    ~InstallationHote();
    InstallationHote(const InstallationHote&) = delete;
    InstallationHote& operator=(const InstallationHote&) = delete;

    // Registers the services' object on the connection whose name the program's request service owns.
    bool EnregistreServicesSurLeBus(QDBusConnection connexion = QDBusConnection::sessionBus());
    QuilSystemServices& DonneServices() { return *mesServices; }

private:
    std::unique_ptr<FabriqueDocumentsQt> maFabrique;
    std::unique_ptr<CoteServicesQt> monCote;
    std::unique_ptr<QuilSystemServices> mesServices;
    std::unique_ptr<ServicesDBus> monServiceBus;
};
