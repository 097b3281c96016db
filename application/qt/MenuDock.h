#pragma once

// MenuDock: the Dock menu of the program as the menu of a tray icon (where the desktop has a tray):
// corrector, dictionaries, guides, and quit. Each module command first asks the agent application to
// open the module for the application in front, when a connector serves that application through
// the agent; otherwise the program comes forward and opens it itself (the corrector on the text of
// the clipboard, in a working document). Main thread only.

#include <QObject>

#include <functional>
#include <memory>

class Appli;
class QMenu;
class QSystemTrayIcon;

// True when the active application is served through the agent and the agent was asked to open the
// module (1 corrector, 2 dictionaries, 3 guides) for it.
bool DemandeModuleParAgent(int module);

class MenuDock : public QObject {
    Q_OBJECT
public:
    struct Services {
        // Empty: DemandeModuleParAgent.
        std::function<bool(int module)> demandeModuleParAgent;
        // Brings the program forward (and claims the launch).
        std::function<void()> active;
        std::function<Appli*()> appli;
        std::function<void()> quitte;
    };

    explicit MenuDock(Services services, QObject* parent = nullptr);
    ~MenuDock() override;

    // Shows the tray icon with its menu, when the desktop has a tray; false otherwise.
    bool Installe();
    // Null until installed.
    QMenu* DonneMenu() const { return monMenu.get(); }
    // The tray icon shows (installed, on a desktop with a tray).
    bool EstAffiche() const;

    void Correcteur();
    void Dictionnaires();
    void Guides();

private:
    bool DemandeParAgent(int module) const;
    Appli* DonneAppli() const;

    Services mesServices;
    std::unique_ptr<QMenu> monMenu;
    std::unique_ptr<QSystemTrayIcon> monIcone;
};
