/*
 * Runs the connectors' request service on the session bus and supplies the actions used to install
 * and launch the agent. The server object chains three parts, services, recorder and bus service,
 * each built on the one before. Demarre must succeed before the activation adaptor can be
 * installed, and Libere ends the chain for good. The agent's actions are a separate set of
 * functions that query the bus and /proc when called.
 */
#include "application/qt/ServeurRequetesAppli.h"

#include "application/dbus/DemarrageAgent.h"
#include "application/dbus/InterfaceAgentQuillane.h"
#include "application/requetes/RequetesTexteursCocoa.h"
#include "application/dbus/InterfaceAgentQuillaneMac.h"
#include "application/dbus/ServiceRequetesDBus.h"
#include "application/dbus/ServicesProgrammeAgent.h"
#include "fondrel/Processus.h"

#include <QDBusConnectionInterface>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

// Members are built in the order the header declares them, which these references to the previous
// member rely on.
ServeurRequetesAppli::ServeurRequetesAppli(std::unique_ptr<IServicesRequetes> services)
    : mesServices(std::move(services)), mesRequetes(std::make_unique<RequetesTexteursCocoa>(*mesServices)),
      monService(std::make_unique<ServiceRequetesDBus>(*mesRequetes)) {
    // The connector plug-ins read the mail setting and send mails through the agent's client.
    BrancheServicesProgrammeSurAgent();
}

ServeurRequetesAppli::~ServeurRequetesAppli() {
    Libere();
}

bool ServeurRequetesAppli::Demarre(QDBusConnection connexion) {
    // After Libere there is no service left, so a new start fails without a message.
    if (!monService)
        return false;
    monEnregistre = monService->Enregistre(connexion);
    if (!monEnregistre) {
        std::fprintf(stderr,
                     "Quillane: le nom %s n’a pas pu être pris sur le bus de session ; les requêtes "
                     "des connecteurs ne seront pas servies.\n",
                     kNomBusQuillane);
    }
    return monEnregistre;
}

void ServeurRequetesAppli::InstalleAdaptateurApplication(AdaptateurApplicationDBus::Actions actions) {
    if (!monService || !monEnregistre)
        return;
    ServiceRequetesDBus* service = monService.get();
    // The raw pointer stays valid because the adaptor holding this function is a child of the
    // service.
    actions.appelantAutorise = [service] { return service->AppelantCourantEstAutorise(); };
    // A child of the service: exported on its path with it, and gone with it.
    new AdaptateurApplicationDBus(service, std::move(actions));
}

void ServeurRequetesAppli::Libere() {
    // The service refers to the recorder, which refers to the services: released in that order.
    monService.reset();
    mesRequetes.reset();
    mesServices.reset();
    monEnregistre = false;
}

// The agent's path and the build's answer are settled here, once; the functions look up the state
// at each call.
ActionsAgent DonneActionsAgentSysteme(const std::string& executableProgramme) {
    namespace fs = std::filesystem;
    ActionsAgent actions;
    actions.retenuParLaConstruction = !EstAgentInstallablePour(executableProgramme);
    actions.donnePidAgent = [] {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QDBusConnectionInterface* interface = bus.isConnected() ? bus.interface() : nullptr;
        const QString nom = QLatin1String(kNomBusAgentQuillane);
        // A null interface is ruled out before it is used, and a failed reply reads as false. The
        // result 0 means no usable agent.
        if (!interface || !interface->isServiceRegistered(nom).value() || !AgentEstDuMemeUtilisateur())
            return 0;
        const QDBusReply<uint> pid = interface->servicePid(nom);
        // The agent can leave the bus between the two calls; the reply is then an error and also
        // gives 0.
        return pid.isValid() ? static_cast<int>(pid.value()) : 0;
    };
    actions.donneExecutable = [](int pid) {
        std::error_code erreur;
        // For pid 1234 this reads the link /proc/1234/exe. With the error code passed in, a
        // process that has ended gives an empty string instead of an exception.
        const fs::path executable = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", erreur);
        return erreur ? std::string() : executable.string();
    };
    const fs::path agent = fs::path(executableProgramme).parent_path() / "AgentQuillane";
    std::error_code erreur;
    // An empty program path would make the agent's path relative to the current folder, hence the
    // first test. "/opt/bin/prog" gives "/opt/bin/AgentQuillane", kept if it is an executable
    // regular file.
    if (!executableProgramme.empty() && fs::is_regular_file(agent, erreur) &&
        access(agent.c_str(), X_OK) == 0)
        actions.executableAgent = agent.string();
    actions.desactiveDemarrageAgent = [] { DesactiveDemarrageAgent(); };
    actions.activeDemarrageAgent = [](const std::string& executable) {
        ActiveDemarrageAgent(UniChemin::DepuisNatif(executable));
    };
    actions.lanceAgent = [](const std::string& executable) {
        if (sdd::LanceProcessus({executable}, false) != 0)
            std::fprintf(stderr, "Quillane: l’agent %s n’a pas pu être lancé.\n", executable.c_str());
    };
    return actions;
}
