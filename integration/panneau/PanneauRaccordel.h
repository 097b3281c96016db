#pragma once

// The connectors' pane of the installation assistant: it loads Brindel's integration view from the
// program's private library folder under the assistant's target prefix, lets the user check the word
// processors that should receive a connector, and installs them (through Brindel's executor) before the
// assistant moves on. It skips itself when the view's module is missing, untrusted or empty, when the
// installation did not succeed, and when no word processor is found going forward.

#include "InterfacePanneau.h"
#include "brindel/vue/IAVueIntegrateur.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>

class QCheckBox;
class QWidget;

class PanneauRaccordel final : public QObject, public PanneauInstallateur, public IAVueIntegrateurDeleguay {
    Q_OBJECT

public:
    explicit PanneauRaccordel(HotePanneau* hote);
    ~PanneauRaccordel() override;

    // ---- PanneauInstallateur
    QString title() const override;
    QWidget* contenu() override;
    void willEnterPane(DirectionPanneau direction) override;
    void didEnterPane(DirectionPanneau direction) override;
    bool shouldExitPane(DirectionPanneau direction) override;

    // ---- IAVueIntegrateurDeleguay
    void termine() override;
    void aucuneIntegrationDisponible() override;
    bool peutQuitter() override { return false; }
    bool aUnBoutonInstaller() override { return false; }

    // Where the view's module is looked for under a target prefix.
    static std::string CheminModule(const std::string& prefixeCible);
    // The module may be loaded: the file and its folder belong to root or to us and others cannot write
    // them.
    static bool ModuleDeConfiance(const std::string& chemin);

    QCheckBox* caseEffectuerIntegrations() const { return maCase; }
    IAVueIntegrateur* ctrlIntegration() const { return monCtrl.get(); }
    // How many times the module was loaded (once per pane).
    int chargements() const { return mesChargements; }

private slots:
    void changementCaseEffectuerIntegrations(bool coche);
    // The view's "aAuMoinsUneApplicationCochee" changed.
    void observeValeur(bool coche);

private:
    static IAVueIntegrateur* _IAVueIntegrateur(void* module, const std::string& racineMachine);

    HotePanneau* monHote;
    QWidget* monContenu = nullptr;
    QWidget* conteneurIntegrateur = nullptr;
    QCheckBox* maCase = nullptr;
    std::unique_ptr<IAVueIntegrateur> monCtrl;
    void* monModule = nullptr;
    long derniereDirectionEntree = kDirectionAvant;
    int mesChargements = 0;
};
