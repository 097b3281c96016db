/*
 * Builds the objects that turn the program's documents into text hosts and offer its services, and
 * installs the server of the documents' requests until it is destroyed.
 */
#include "application/hote/InstallationHote.h"

#include "application/hote/CoteServicesQt.h"
#include "application/hote/DocumentsHotes.h"
#include "application/hote/ServicesDBus.h"
#include "application/requetes/PontDocuments.h"
#include "application/requetes/QuilSystemServices.h"

// monCote, mesServices and monServiceBus are each built from the one before, so their declaration
// order in the class must stay as it is.
InstallationHote::InstallationHote(QuilDocumentController& controleur, RequetesTexteursCocoa& requetes)
    : maFabrique(std::make_unique<FabriqueDocumentsQt>(controleur)),
      monCote(std::make_unique<CoteServicesQt>(&controleur)),
      mesServices(std::make_unique<QuilSystemServices>(*monCote, requetes)),
      monServiceBus(std::make_unique<ServicesDBus>(*mesServices)) {
    AttacheHotesDocuments(controleur);
    MetsServeurRequetesDocuments(&requetes);
}

InstallationHote::~InstallationHote() {
    MetsServeurRequetesDocuments(nullptr);
}

bool InstallationHote::EnregistreServicesSurLeBus(QDBusConnection connexion) {
    return monServiceBus->Enregistre(connexion);
}
