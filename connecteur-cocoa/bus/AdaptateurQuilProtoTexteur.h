#pragma once

// AdaptateurQuilProtoTexteur: publishes a text host (any QuilProtoTexteur) on a bus connection, under
// the bus name of its registered name, for agents of other processes.
//
// Only the messages the host answers (RepondA) are published and shown in the introspection; any
// other call gets the bus's unknown-method error, a call with arguments of the wrong types the
// invalid-arguments error. An exception of the host becomes an error answer, never reaches the
// connection's loop.
//
// Runs on the thread of the connection's loop; the host is not owned and must outlive the adaptor.

#include "connecteur-cocoa/interfaces/QuilProtoTexteur.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QString>

class AdaptateurQuilProtoTexteur final : public QDBusVirtualObject {
    Q_OBJECT

public:
    explicit AdaptateurQuilProtoTexteur(QuilProtoTexteur& hote, QObject* parent = nullptr);
    ~AdaptateurQuilProtoTexteur() override;

    // Registers the host's object and takes the bus name of `nomEnregistre`. False for a name that has
    // no bus name (a local name among them) or when the bus refuses (the name taken already).
    bool Publie(const QDBusConnection& connexion, const UniChaine& nomEnregistre);
    // Gives the name and the object back; nothing when not published.
    void Retire();
    bool EstPublie() const { return !monNomBus.isEmpty(); }

    QString introspect(const QString& chemin) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connexion) override;

private:
    QList<QVariant> Execute(MessageTexteur message, const QList<QVariant>& arguments);

    QuilProtoTexteur& monHote;
    QDBusConnection maConnexion{QString()};
    QString monNomBus;
};
