#pragma once

// IAExecuteurAction: runs integration actions (install or remove one application's connector) for the
// other processes of the same user, on the session bus under IAExecuteurActionNomEnregistrement. The
// integration view hands it each action without blocking; the executor program serves it until its
// last client has left the bus (connectionEstMorte, estArretay), or until kDelaiExecuteurSansClient has
// passed without any accepted client.
//
// Bus interface kInterfaceExecuteurAction at kCheminExecuteurAction:
//   Execute(s identificateur, b installer) → empty reply, or the error kErreurExecuteurAction with the
//   integration's message; a caller of another user gets kErreurExecuteurAccesRefuse and nothing runs.
// Main thread.

#include "brindel/IAIntegration.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QSet>
#include <QString>

#include <sys/types.h>

#include <chrono>
#include <memory>

class QDBusServiceWatcher;
class QTimer;

inline constexpr const char* IAExecuteurActionNomEnregistrement = "com.tolvane.Brindel.Executeur";
inline constexpr const char* kCheminExecuteurAction = "/com/tolvane/Brindel/Executeur";
inline constexpr const char* kInterfaceExecuteurAction = "com.tolvane.Brindel.Executeur";
inline constexpr const char* kErreurExecuteurAction = "com.tolvane.Brindel.Erreur.Action";
inline constexpr const char* kErreurExecuteurAccesRefuse = "com.tolvane.Brindel.Erreur.AccesRefuse";
// Started on demand by a refused caller (who never becomes a client), an executor would wait for the
// bus's end: without an accepted client this long after its registration, it stops.
inline constexpr std::chrono::milliseconds kDelaiExecuteurSansClient{10000};

class IAExecuteurAction : public QObject {
    Q_OBJECT

public:
    explicit IAExecuteurAction(IAEnvironnementIntegration environnement = {}, QObject* parent = nullptr);
    ~IAExecuteurAction() override;

    // Publishes the executor on `connexion` and takes the registered name; false when the name is
    // taken (another executor serves already).
    bool enregistre(QDBusConnection connexion);

    // One action, for the application of that desktop-file id; false with the error filled.
    bool execute(const QString& identificateur, bool installer, IAErreur& erreur);

    // A client left the bus; once none is left the executor asks to stop.
    void connectionEstMorte(const QString& client);
    bool estArretay() const { return monArret; }

    // The uid callers must have (tests give another to see a caller refused).
    void metsUidLocal(uid_t uid) { monUidLocal = uid; }
    // How long the executor waits for its first accepted client (tests shorten it); counted afresh.
    void metsDelaiSansClient(std::chrono::milliseconds delai);

    // The bus call, from the adaptor.
    void recoisAppel(const QString& identificateur, bool installer, const QDBusMessage& message);

signals:
    void arretay();

private:
    IAEnvironnementIntegration monEnvironnement;
    QDBusConnection maConnexion{QString()};
    QDBusServiceWatcher* monObservateur = nullptr;
    QSet<QString> mesClients;
    QTimer* monDelaiSansClient = nullptr;
    uid_t monUidLocal;
    bool monArret = false;
};

// The executor's face on the bus.
class AdaptateurExecuteurAction : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tolvane.Brindel.Executeur")

public:
    explicit AdaptateurExecuteurAction(IAExecuteurAction* executeur);

public slots:
    void Execute(const QString& identificateur, bool installer, const QDBusMessage& message);

private:
    IAExecuteurAction* monExecuteur;
};
