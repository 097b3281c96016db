#include "application/dbus/ReouvertureAgent.h"

#include "application/dbus/InterfaceAgentQuillaneMac.h"
#include "fondrel/AppelantAutorise.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>

namespace {
// The bus would not take the message (the code the system gives for an event that cannot be sent).
constexpr int kEnvoiImpossible = -609;
} // namespace

int EnvoieReouvertureAgent(bool parProcessus, QDBusConnection connexion) {
    // Without a session bus no agent can be running.
    QDBusConnectionInterface* bus = connexion.isConnected() ? connexion.interface() : nullptr;
    if (!bus)
        return kReouvertureAgentAbsent;
    const QString nom = QLatin1String(kNomBusAgentQuillane);
    const QDBusReply<QString> proprietaire = bus->serviceOwner(nom);
    if (!proprietaire.isValid() || proprietaire.value().isEmpty())
        return kReouvertureAgentAbsent;
    // Another user's process holding the name gets nothing of ours.
    const QDBusReply<uint> uid = bus->serviceUid(nom);
    if (!uid.isValid() || !EstAppelantAutorise(static_cast<long long>(uid.value())))
        return kReouvertureAgentAbsent;
    QDBusMessage message = QDBusMessage::createMethodCall(parProcessus ? proprietaire.value() : nom,
                                                          QLatin1String(kCheminObjetAgentQuillane),
                                                          QLatin1String(kInterfaceAgentQuillane),
                                                          QStringLiteral("requete"));
    message << QStringLiteral("aevt") << QStringLiteral("rapp") << QVariantMap();
    // Never an agent started just for this; send() marks the call as expecting no reply.
    message.setAutoStartService(false);
    return connexion.send(message) ? 0 : kEnvoiImpossible;
}
