/*
 * Serves install and remove requests received over D-Bus, one at a time, and signals when the
 * program may stop. A call enters through the adaptor, has its sender's uid checked, makes the
 * sender a watched client, then runs the action and sends back the reply. The signal comes when
 * the last client leaves the bus, or when the timer started by registration expires with no
 * client. Both paths share one stop flag, so it is emitted at most once.
 */
#include "brindel/executeur/IAExecuteurAction.h"

#include "brindel/IALog.h"
#include "fondrel/AppelantAutorise.h"
#include "fondrel/Traduction.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QTimer>

#include <unistd.h>

IAExecuteurAction::IAExecuteurAction(IAEnvironnementIntegration environnement, QObject* parent)
    : QObject(parent), monEnvironnement(std::move(environnement)), monUidLocal(::getuid()) {
    // Being a child of this object is what lets registerObject export the adaptor, and it also
    // gives the adaptor its owner.
    new AdaptateurExecuteurAction(this);
    monDelaiSansClient = new QTimer(this);
    monDelaiSansClient->setSingleShot(true);
    monDelaiSansClient->setInterval(kDelaiExecuteurSansClient);
    connect(monDelaiSansClient, &QTimer::timeout, this, [this] {
        // The timer is not stopped when a client is accepted, so its expiry must check for one,
        // and for a stop already announced.
        if (!mesClients.isEmpty() || monArret)
            return;
        DonneJournal(monEnvironnement).log("aucun client accepté par l’exécuteur : arrêt");
        monArret = true;
        emit arretay();
    });
}

void IAExecuteurAction::metsDelaiSansClient(std::chrono::milliseconds delai) {
    monDelaiSansClient->setInterval(delai);
}

IAExecuteurAction::~IAExecuteurAction() {
    if (maConnexion.isConnected()) {
        maConnexion.unregisterService(QLatin1String(IAExecuteurActionNomEnregistrement));
        maConnexion.unregisterObject(QLatin1String(kCheminExecuteurAction));
    }
}

bool IAExecuteurAction::enregistre(QDBusConnection connexion) {
    // The object goes up before the name is taken, so a caller that finds the name also finds the
    // object. If the name is refused, the object is withdrawn again.
    if (!connexion.isConnected() ||
        !connexion.registerObject(QLatin1String(kCheminExecuteurAction), this, QDBusConnection::ExportAdaptors))
        return false;
    if (!connexion.registerService(QLatin1String(IAExecuteurActionNomEnregistrement))) {
        connexion.unregisterObject(QLatin1String(kCheminExecuteurAction));
        return false;
    }
    // Stored only after both registrations succeed; until then the member is an unconnected one,
    // and the destructor has nothing to undo.
    maConnexion = connexion;
    monObservateur = new QDBusServiceWatcher(this);
    monObservateur->setConnection(maConnexion);
    monObservateur->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(monObservateur, &QDBusServiceWatcher::serviceUnregistered, this, &IAExecuteurAction::connectionEstMorte);
    monDelaiSansClient->start();
    return true;
}

bool IAExecuteurAction::execute(const QString& identificateur, bool installer, IAErreur& erreur) {
    IAIntegration integration(monEnvironnement);
    // The applications are searched afresh for each action, and the id received is only compared
    // with those found. An unknown id runs nothing and fills the error with a message naming it.
    for (const std::shared_ptr<IAApplication>& application : integration.chercheApplications()) {
        if (application->identificateur().EnUTF8() == identificateur.toStdString())
            return integration.effectueIntegrationPourApplication(*application, installer, true, &erreur);
    }
    erreur = {kErreurIntegrationNonConfirmee,
              sdd::Remplis(_Tr("Aucun traitement de texte « {1} » n’est installé."),
                           {UniChaine::DepuisUTF8(identificateur.toStdString())})
                  .EnUTF8()};
    return false;
}

void IAExecuteurAction::connectionEstMorte(const QString& client) {
    // Only the removal of the last known client goes further; a name that was not a client, or a
    // stop already announced, changes nothing.
    if (!mesClients.remove(client) || !mesClients.isEmpty() || monArret)
        return;
    DonneJournal(monEnvironnement).log("le dernier client de l’exécuteur est parti : arrêt");
    monArret = true;
    emit arretay();
}

void IAExecuteurAction::recoisAppel(const QString& identificateur, bool installer, const QDBusMessage& message) {
    QDBusConnectionInterface* bus = maConnexion.interface();
    // The uid is asked of the bus rather than of the caller. When the bus gives no answer, −1
    // stands for the unknown uid.
    const QDBusReply<uint> uid = bus ? bus->serviceUid(message.service()) : QDBusReply<uint>();
    if (!EstAppelantAutorise(uid.isValid() ? static_cast<long long>(uid.value()) : -1, monUidLocal)) {
        maConnexion.send(message.createErrorReply(
            QLatin1String(kErreurExecuteurAccesRefuse),
            QString::fromStdString(_Tr("L’exécuteur ne sert que les programmes de son utilisateur.").EnUTF8())));
        // Leaving before the sender is recorded keeps a refused caller from counting as a client
        // and holding the executor alive.
        return;
    }
    // A client is recorded once, at its first accepted call, and stays one until it leaves the
    // bus, whether or not its actions succeed.
    if (!mesClients.contains(message.service())) {
        mesClients.insert(message.service());
        monObservateur->addWatchedService(message.service());
    }
    IAErreur erreur;
    if (execute(identificateur, installer, erreur))
        maConnexion.send(message.createReply());
    else
        maConnexion.send(
            message.createErrorReply(QLatin1String(kErreurExecuteurAction), QString::fromStdString(erreur.message)));
}

AdaptateurExecuteurAction::AdaptateurExecuteurAction(IAExecuteurAction* executeur)
    : QDBusAbstractAdaptor(executeur), monExecuteur(executeur) {}

void AdaptateurExecuteurAction::Execute(const QString& identificateur, bool installer, const QDBusMessage& message) {
    // Tells Qt not to send its own reply when the slot returns; recoisAppel sends exactly one on
    // each of its paths, either empty or an error.
    message.setDelayedReply(true);
    monExecuteur->recoisAppel(identificateur, installer, message);
}
