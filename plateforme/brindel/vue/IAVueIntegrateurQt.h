#pragma once

// The integration view in Qt: the word processors found, each with a check box, its name, its version
// and the state of its connector; a message line; an install button when the host has none. The
// search runs on a thread of its own (reading the connectors' state starts unopkg); installing goes
// through the executor on the session bus, one asynchronous call per checked application.

#include "brindel/IAIntegration.h"
#include "brindel/vue/IAVueIntegrateur.h"

#include <QDBusConnection>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QDBusPendingCallWatcher;
class QLabel;
class QPushButton;
class QTreeWidget;
class QThread;
class QTreeWidgetItem;

class IAVueIntegrateurQt final : public QWidget, public IAVueIntegrateur {
    Q_OBJECT
    Q_PROPERTY(bool aAuMoinsUneApplicationCochee READ aAuMoinsUneApplicationCochee NOTIFY
                   aAuMoinsUneApplicationCocheeChange)

public:
    // `connexion`: where the executor is reached (the session bus).
    explicit IAVueIntegrateurQt(IAEnvironnementIntegration environnement = {},
                                QDBusConnection connexion = QDBusConnection::sessionBus(), QWidget* parent = nullptr);
    ~IAVueIntegrateurQt() override;

    // ---- IAVueIntegrateur
    void setDeleguay(IAVueIntegrateurDeleguay* deleguay) override;
    QWidget* view() override { return this; }
    void setIconeCachee(bool cachee) override;
    void interfaceInstallation(QObject* panneau) override;
    void lanceRechercheComplete(QObject* panneau) override;
    void integrer(QObject* panneau) override;
    void cocher(bool coche) override;
    bool aAuMoinsUneApplicationCochee() const override { return monNombreCochees > 0; }
    bool aucuneApplicationCochee() const override { return monNombreCochees == 0; }

    // The text of the message line (the last error, or what was done).
    QString message() const;
    // The state shown for an application (column "État").
    QString etatAffiche(int rang) const;
    int nombreApplications() const;

signals:
    void aAuMoinsUneApplicationCocheeChange(bool coche);
    void rechercheTerminee();
    void termine();

private:
    struct Ligne {
        std::shared_ptr<IAApplication> application;
        QTreeWidgetItem* item = nullptr;
    };
    void AfficheResultats(std::vector<std::shared_ptr<IAApplication>> applications);
    void ActionTerminee(QDBusPendingCallWatcher* appel, int rang);
    void CompteCochees();
    static QString TexteEtat(const IAApplication& application);
    void MetsBoutonVisible();

    IAEnvironnementIntegration monEnvironnement;
    QDBusConnection maConnexion;
    IAVueIntegrateurDeleguay* monDeleguay = nullptr;
    QLabel* monIcone = nullptr;
    QTreeWidget* maListe = nullptr;
    QLabel* monMessage = nullptr;
    QPushButton* monBoutonInstaller = nullptr;
    std::vector<Ligne> mesLignes;
    int monNombreCochees = 0;
    int mesActionsEnCours = 0;
    bool monDansInstallateur = false;
    QPointer<QThread> maRecherche;
};
