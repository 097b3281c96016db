#pragma once

// IAIntegration: installs and removes Quillane's connector in one kind of word processor (LibreOffice
// Writer), for the current user only. The connector is a LibreOffice extension (".oxt") that the
// installation's own unopkg adds to, lists in and removes from the user's profile (under
// $XDG_CONFIG_HOME, else ~/.config); never "--shared", never as root. Plain C++.

#include "brindel/IAApplication.h"
#include "brindel/InstallationsLibreOffice.h"
#include "brindel/Unopkg.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IALog_;

// The extension's identifier, as its description.xml declares it and unopkg lists it.
inline constexpr const char* kIdentifiantConnecteurLibreOffice = "com.tolvane.quillane.libreoffice";
// The extension's file name (LibreOffice names the macros of an extension after it).
inline constexpr const char* kNomFichierConnecteurLibreOffice = "Quillane.oxt";
// The connector's version: the product's.
const char* DonneVersionConnecteur();
// The built connector: under the installation's data folder, or in the build tree run from.
std::string DonneCheminConnecteurLibreOffice();

// Whether this process runs with the administrator's rights. An interface so that tests decide.
class IADroitsProcessus {
public:
    virtual ~IADroitsProcessus() = default;
    // The effective uid is 0.
    virtual bool estSuperutilisateur() const;
};

// An error of an integration: the status of unopkg (or one of the codes below) and a text to show.
struct IAErreur {
    int code = 0;
    std::string message;
};
inline constexpr int kErreurIntegrationSuperutilisateur = -1001;
inline constexpr int kErreurIntegrationConnecteurAbsent = -1002;
inline constexpr int kErreurIntegrationNonConfirmee = -1003;

// What an integration works with; the defaults are the machine's.
struct IAEnvironnementIntegration {
    IARacinesRecherche racines;        // the machine's folders by default
    std::string connecteur;            // the .oxt; empty: DonneCheminConnecteurLibreOffice()
    std::string dossierConfiguration;  // the user's; empty: $XDG_CONFIG_HOME, else ~/.config
    std::chrono::milliseconds delaiUnopkg{std::chrono::seconds(120)};
    std::shared_ptr<const IADroitsProcessus> droits; // null: the process's own
    IALog_* journal = nullptr;         // null: the shared journal
};

// The journal an environment names, else the shared one.
IALog_& DonneJournal(const IAEnvironnementIntegration& environnement);

class IAIntegration {
public:
    explicit IAIntegration(IAEnvironnementIntegration environnement = {});

    UniChaine nom() const;
    const IACritere& critere() const { return monCritere; }
    const IAEnvironnementIntegration& environnement() const { return monEnvironnement; }

    // The word processors of this integration on the machine.
    std::vector<std::shared_ptr<IAApplication>> chercheApplications() const;

    // Reads the application's extensions (unopkg list) and sets whether the connector is there and up
    // to date. A failing listing leaves both false, logged. False when the listing failed, and as root
    // (nothing runs then).
    bool rechercheIntegrationExistantePourApp(IAApplication& application);

    // Installs (onIntegre) or removes the connector of one application; onForce replaces an installed
    // connector even of the same version. What unopkg did is checked by listing again; any failure
    // (its status, its silence, its time-out) fills `erreur` and answers false.
    bool effectueIntegrationPourApplication(IAApplication& application, bool onIntegre, bool onForce,
                                            IAErreur* erreur);

private:
    IALog_& Journal() const;
    std::string DossierConfiguration() const;
    std::vector<std::string> Argv(const IAApplication& application, std::vector<std::string> arguments) const;
    // The listing, or nothing with the error filled.
    std::optional<std::vector<ExtensionDeployee>> Liste(const IAApplication& application, IAErreur& erreur) const;

    IAEnvironnementIntegration monEnvironnement;
    IACritere monCritere;
};
