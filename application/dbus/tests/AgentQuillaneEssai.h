#pragma once

// A small agent application for the tests: it owns "com.tolvane.PaletteQuillane" on a connection of
// its own, in a thread of its own (so that the program's blocking calls from the main thread reach
// it), records the messages it receives and answers them with fixed values. It does not know
// actualiseListeRechargeDicoPerso, as an older agent would not.

#include "application/dbus/InterfaceAgentQuillaneMac.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

#include <chrono>
#include <mutex>
#include <thread>

// The bus releases a name only when it notices that its previous owner (the test process run just
// before) has gone: wait for that, within a bound, before taking the name again.
inline void AttendsNomLibre(const QString& nom) {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    for (int essai = 0; bus && essai < 150 && bus->isServiceRegistered(nom).value(); ++essai)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

class AgentQuillaneEssai : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tolvane.PaletteQuillane")

public:
    QStringList DonneRecus() const {
        std::lock_guard<std::mutex> verrou(monVerrou);
        return mesRecus;
    }

public Q_SLOTS:
    bool detecteInterventionPourTexteCourriel(const QString& texte, bool analyseRapide, QString& mention) {
        Note(QStringLiteral("detecte:%1:%2").arg(texte).arg(analyseRapide));
        mention = QStringLiteral("mention pour %1").arg(texte);
        return texte.contains(QLatin1String("faute"));
    }
    void desenregistreCorrectionDuTexteur(const QString& id) { Note(QStringLiteral("desenregistre:") + id); }
    QString donneConfigurationMenuQuillane() { return QStringLiteral("menu-config"); }
    bool donneSiCourrielEstTraitee(const QString& id) { return id == QLatin1String("traite"); }
    bool donneSiCorrectionAEteDemandee(const QString& id) { return id == QLatin1String("demande"); }
    QString donneTexteDerniereCorrection(const QString& id) { return QStringLiteral("texte de ") + id; }
    void enregistreCorrectionDuTexteur(const QString& id, const QString& texte) {
        Note(QStringLiteral("enregistreCorrection:%1:%2").arg(id, texte));
    }
    void enregistreCourrielTraitee(const QString& id) { Note(QStringLiteral("enregistreCourriel:") + id); }
    void fermeModuleDuCourriel(const QString& id, double delai) {
        Note(QStringLiteral("ferme:%1:%2").arg(id).arg(delai));
    }
    void lanceOuvrageQuillane(const QString& ouvrage, uint version, const QString& titre,
                              const QString& reservee) {
        Note(QStringLiteral("lanceOuvrage:%1:%2:%3:%4").arg(ouvrage).arg(version).arg(titre, reservee));
    }
    bool lexivorEstChargee() { return true; }
    int donnePortServeurWebSocket() { return 8765; }
    void lanceOuvrageQuillaneAvecPid(uint code, uint pid) {
        Note(QStringLiteral("lanceOuvrageAvecPid:%1:%2").arg(code).arg(pid));
    }
    bool envoieCourrielParWebSocket(const QString& id, const QString& texteur) {
        Note(QStringLiteral("websocket:%1:%2").arg(id, texteur));
        return true;
    }
    // An Apple event ("aevt", "rapp": reopen), as the program sends it without waiting.
    void requete(const QString& classe, const QString& evenement, const QVariantMap&) {
        Note(QStringLiteral("requete:%1:%2").arg(classe, evenement));
    }
    // Never answers: the caller's time-out ends the wait.
    void neRepondsPas() { setDelayedReply(true); }

private:
    void Note(const QString& texte) {
        std::lock_guard<std::mutex> verrou(monVerrou);
        mesRecus << texte;
    }

    mutable std::mutex monVerrou;
    QStringList mesRecus;
};

// Runs the agent in its own thread on its own connection while it lives.
class HoteAgentEssai {
public:
    HoteAgentEssai() {
        AttendsNomLibre(QLatin1String(kNomBusAgentQuillane));
        monFil.start();
        monAgent.moveToThread(&monFil);
        maConnexion =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("agent-essai"));
        monActif = maConnexion.registerObject(QLatin1String(kCheminObjetAgentQuillane), &monAgent,
                                              QDBusConnection::ExportAllSlots);
        // The name may still be held for a moment by the test process that ran just before.
        bool nomPris = false;
        for (int essai = 0; monActif && !nomPris && essai < 250; ++essai) {
            nomPris = maConnexion.registerService(QLatin1String(kNomBusAgentQuillane));
            if (!nomPris)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        monActif = monActif && nomPris;
    }
    ~HoteAgentEssai() {
        maConnexion.unregisterService(QLatin1String(kNomBusAgentQuillane));
        maConnexion.unregisterObject(QLatin1String(kCheminObjetAgentQuillane));
        QDBusConnection::disconnectFromBus(QStringLiteral("agent-essai"));
        monFil.quit();
        monFil.wait();
    }
    bool EstActif() const { return monActif; }
    AgentQuillaneEssai& DonneAgent() { return monAgent; }

private:
    QThread monFil;
    AgentQuillaneEssai monAgent;
    QDBusConnection maConnexion{QStringLiteral("")};
    bool monActif = false;
};
