/*
 * Sends a D-Bus call, blocks until the answer and turns the outcome into one integer status. The
 * connection is chosen by thread: the application's thread takes the shared session bus, another
 * one opens its own under a name kept in thread-local storage. The two owner queries at the end go
 * through the same send and reduce a failure to −1.
 */
#include "envoibus/EnvoiSynchrone.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDBusMessage>
#include <QThread>

#include <atomic>

namespace {

// The private connection of a thread, closed when the thread ends.
struct ConnexionDuFil {
    QString nom;
    ~ConnexionDuFil() {
        if (!nom.isEmpty())
            QDBusConnection::disconnectFromBus(nom);
    }
};

thread_local ConnexionDuFil tConnexion;

bool EstFilDeLApplication() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// Negative means the bus default, passed on as −1. Otherwise ticks become whole milliseconds,
// rounded down: 6 gives 100, 1 gives 16; what exceeds an int is cut to its largest value.
int DelaiEnMillisecondes(long delai) {
    if (delai < 0)
        return -1;
    const long long ms = static_cast<long long>(delai) * 1000 / 60;
    return ms > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(ms);
}

} // namespace

QDBusConnection DonneConnexionBusPourFil() {
    if (EstFilDeLApplication())
        return QDBusConnection::sessionBus();
    // The first call in a thread picks the name; later ones find it set, and connectToBus then
    // returns the connection already open under it.
    if (tConnexion.nom.isEmpty()) {
        static std::atomic<unsigned> compteur{0};
        tConnexion.nom = QStringLiteral("quillane-envoi-fil-%1").arg(++compteur);
    }
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, tConnexion.nom);
}

int EnvoieEvenementAppleSynchrone(const QDBusMessage& evenement, QDBusMessage* reponse, long delai) {
    QDBusConnection connexion = DonneConnexionBusPourFil();
    if (!connexion.isConnected())
        return kErreurEnvoiSansBus;
    const QDBusMessage recu = connexion.call(evenement, QDBus::Block, DelaiEnMillisecondes(delai));
    // Copied before the status is worked out, so the caller gets the error message too.
    if (reponse)
        *reponse = recu;
    if (recu.type() == QDBusMessage::ReplyMessage)
        return 0;
    switch (QDBusError(recu).type()) {
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
    case QDBusError::NoReply:
        return kErreurEnvoiDelaiDepasse;
    case QDBusError::ServiceUnknown:
        return kErreurEnvoiDestinataireAbsent;
    case QDBusError::Disconnected:
    case QDBusError::NoServer:
        return kErreurEnvoiSansBus;
    default:
        return kErreurEnvoiNonTraite;
    }
}

namespace {

// One unsigned answer of the bus daemon about the owner of a name, or −1.
long long DemandeAuBusSurProprietaire(const char* question, const QString& nom) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QLatin1String(question));
    message << nom;
    QDBusMessage reponse;
    if (EnvoieEvenementAppleSynchrone(message, &reponse, kDelaiEnvoiParDefaut) != 0)
        return -1;
    const QList<QVariant> valeurs = reponse.arguments();
    // The answer must be exactly one value that converts to a number; anything else counts as
    // unknown.
    if (valeurs.size() != 1)
        return -1;
    bool ok = false;
    const qulonglong valeur = valeurs.front().toULongLong(&ok);
    return ok ? static_cast<long long>(valeur) : -1;
}

} // namespace

long long DonneUidProprietaireNom(const QString& nom) {
    return DemandeAuBusSurProprietaire("GetConnectionUnixUser", nom);
}

long long DonnePidProprietaireNom(const QString& nom) {
    return DemandeAuBusSurProprietaire("GetConnectionUnixProcessID", nom);
}
