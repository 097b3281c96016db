#include "application/qt/ActivationDBus.h"

#include "application/dbus/InterfaceAgentQuillane.h"
#include "application/dbus/ServiceRequetesDBus.h"
#include "fondrel/Traduction.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <unistd.h>

#include <cstdio>

AdaptateurApplicationDBus::AdaptateurApplicationDBus(QObject* objet, Actions actions)
    : QDBusAbstractAdaptor(objet), mesActions(std::move(actions)) {}

// Every call is answered at once and served on a later turn of the loop: what it opens may ask
// questions, and the caller (a launch that waits to hand over) must not wait for the user.
void AdaptateurApplicationDBus::Activate(const QVariantMap&) {
    if (mesActions.appelantAutorise && !mesActions.appelantAutorise())
        return;
    if (mesActions.active)
        QMetaObject::invokeMethod(this, [active = mesActions.active] { active(); }, Qt::QueuedConnection);
}

void AdaptateurApplicationDBus::Open(const QStringList& uris, const QVariantMap&) {
    if (mesActions.appelantAutorise && !mesActions.appelantAutorise())
        return;
    std::vector<std::string> fichiers;
    for (const QString& uri : uris) {
        const QUrl url(uri);
        // Only local files: a document is never fetched from elsewhere on a caller's word.
        if (url.isLocalFile())
            fichiers.push_back(url.toLocalFile().toStdString());
        else if (url.scheme().isEmpty() && QDir::isAbsolutePath(uri))
            fichiers.push_back(uri.toStdString());
    }
    QMetaObject::invokeMethod(
        this,
        [actions = mesActions, fichiers] {
            if (actions.active)
                actions.active();
            if (!fichiers.empty() && actions.ouvre)
                actions.ouvre(fichiers);
        },
        Qt::QueuedConnection);
}

void AdaptateurApplicationDBus::ActivateAction(const QString& action_name, const QVariantList&,
                                               const QVariantMap&) {
    if (mesActions.appelantAutorise && !mesActions.appelantAutorise())
        return;
    if (action_name == QLatin1String(kActionQuitter) && mesActions.quitte) {
        QMetaObject::invokeMethod(this, [quitte = mesActions.quitte] { quitte(); }, Qt::QueuedConnection);
        return;
    }
    for (const char* nom : kActionsServices) {
        if (action_name == QLatin1String(nom) && mesActions.service) {
            QMetaObject::invokeMethod(
                this, [service = mesActions.service, n = std::string(nom)] { service(n); }, Qt::QueuedConnection);
            return;
        }
    }
}

bool ConfieLancementACopieEnCours(const std::vector<std::string>& fichiers, int* codeSortie) {
    const QString nomConnexion = QStringLiteral("quillane-second-lancement");
    bool confie = false;
    int code = 0;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, nomConnexion);
        QDBusConnectionInterface* interface = bus.isConnected() ? bus.interface() : nullptr;
        const QString nom = QLatin1String(kNomBusQuillane);
        if (interface && interface->isServiceRegistered(nom).value()) {
            const QDBusReply<uint> uid = interface->serviceUid(nom);
            // A copy of another user is no copy of ours: this launch goes on (and will find the name
            // taken).
            if (uid.isValid() && EstAppelantAutorise(uid.value(), ::getuid())) {
                confie = true;
                QDBusMessage appel;
                if (fichiers.empty()) {
                    appel = QDBusMessage::createMethodCall(nom, QLatin1String(kCheminObjetRequetes),
                                                           QLatin1String(kInterfaceApplicationFreedesktop),
                                                           QStringLiteral("Activate"));
                    appel << QVariantMap();
                } else {
                    QStringList uris;
                    for (const std::string& fichier : fichiers)
                        uris << QUrl::fromLocalFile(QFileInfo(QString::fromStdString(fichier)).absoluteFilePath())
                                    .toString(QUrl::FullyEncoded);
                    appel = QDBusMessage::createMethodCall(nom, QLatin1String(kCheminObjetRequetes),
                                                           QLatin1String(kInterfaceApplicationFreedesktop),
                                                           QStringLiteral("Open"));
                    appel << uris << QVariantMap();
                }
                const QDBusMessage reponse = bus.call(appel, QDBus::Block, 10000);
                if (reponse.type() == QDBusMessage::ErrorMessage) {
                    std::fprintf(stderr, "Quillane : %s\n",
                                 sdd::Remplis(_Tr("la copie de Quillane qui tourne n’a pas pris la main : {1}"),
                                              {UniChaine::DepuisUTF8(reponse.errorMessage().toStdString())})
                                     .EnUTF8()
                                     .c_str());
                    code = 1;
                }
            }
        }
    }
    QDBusConnection::disconnectFromBus(nomConnexion);
    if (confie && codeSortie)
        *codeSortie = code;
    return confie;
}
