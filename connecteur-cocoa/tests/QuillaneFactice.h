#pragma once

// Stands for the program on the test run's session bus: owns "com.tolvane.Quillane" and records the
// requests that connectors send it (Requete(s classe, s evenement, a{sv} parametres)), so that a test
// serves them with the connector plug-in's agent as the program would; and the program's services
// that agent needs.

#include "connecteur-cocoa/interfaces/ServicesProgramme.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <vector>

class ServicesQuillaneFactice final : public InterfaceServicesProgramme {
public:
    InterfaceRegistreTexteursLocaux* DonneRegistreTexteursLocaux() override { return nullptr; }
    eLangue DonneLangueInterface() override { return kFrancais; }
    void AfficheAlerte(int, const UniChaine&, const UniChaine&) override {}
    bool ExclureTexteReprisCourriel() override { return true; }
    bool EnvoieCourrielParWebSocket(const UniChaine&, const UniChaine&) override { return false; }
};

class QuillaneFactice : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tolvane.Quillane.Requetes")

public:
    struct RequeteRecue {
        QString classe;
        QString evenement;
        QVariantMap parametres;
    };

    bool Enregistre() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        return bus.registerObject(QStringLiteral("/com/tolvane/Quillane"), this, QDBusConnection::ExportAllSlots) &&
               bus.registerService(QStringLiteral("com.tolvane.Quillane"));
    }
    ~QuillaneFactice() override {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(QStringLiteral("com.tolvane.Quillane"));
        bus.unregisterObject(QStringLiteral("/com/tolvane/Quillane"));
    }

    // Turns the event loop until a request came, at most `delaiMs`.
    bool AttendsRequete(int delaiMs) {
        QDeadlineTimer limite(delaiMs);
        while (recues.empty() && !limite.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        return !recues.empty();
    }

    std::vector<RequeteRecue> recues;

public slots:
    void Requete(const QString& classe, const QString& evenement, const QVariantMap& parametres) {
        recues.push_back({classe, evenement, parametres});
    }
};
