#include "application/qt/ActivationDBus.h"

#include "application/dbus/InterfaceAgentQuillane.h"
#include "application/dbus/ServiceRequetesDBus.h"
#include "application/qt/LigneDeCommande.h"
#include "fondrel/Traduction.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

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
        // Only local files: a document is never fetched from elsewhere on a caller's word. A URL keeps
        // the name's bytes (percent-encoded), UTF-8 or not; a plain path came as UTF-8 text.
        const std::string texte = uri.toStdString();
        if (texte.starts_with("file:")) {
            if (auto chemin = DonneCheminFichier(texte))
                fichiers.push_back(std::move(*chemin));
        } else if (texte.starts_with('/')) {
            fichiers.push_back(texte);
        }
    }
    QMetaObject::invokeMethod(
        this,
        [actions = mesActions, fichiers] {
            // The files are what the launch asks for: they open at once, and no start-up window comes
            // before them.
            if (fichiers.empty() || !actions.ouvre) {
                if (actions.active)
                    actions.active();
            } else {
                actions.ouvre(fichiers);
            }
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
                        if (const auto chemin = DonneCheminFichier(fichier))
                            uris << QString::fromStdString(DonneURLFichier(*chemin));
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
