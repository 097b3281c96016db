#pragma once

// IAApplication: one word processor found on the machine (a LibreOffice installation's Writer), with
// the state of its connector and what the user wants done with it. IACritere: what an integration
// looks for. Plain C++.

#include "brindel/InstallationsLibreOffice.h"
#include "fondrel/UniChaine.h"

class IACritere {
public:
    explicit IACritere(UniChaine identificateur) : monIdentificateur(std::move(identificateur)) {}
    // The target the integration names ("libreoffice-writer").
    const UniChaine& identificateur() const { return monIdentificateur; }

private:
    UniChaine monIdentificateur;
};

class IAApplication {
public:
    explicit IAApplication(InstallationLibreOffice installation) : monInstallation(std::move(installation)) {}

    // The Writer's desktop-file id.
    const UniChaine& identificateur() const { return monInstallation.identificateur; }
    // "LibreOffice Writer 7.4.7"; the name alone when the version is unknown.
    UniChaine nomAvecVersion() const;
    const UniChaine& nom() const { return monInstallation.nom; }
    const UniChaine& version() const { return monInstallation.version; }
    const InstallationLibreOffice& installation() const { return monInstallation; }

    // Known from the last reading of the installation's extensions (rechercheIntegrationExistantePourApp).
    bool estIntegray() const { return monEstIntegray; }
    bool integrationEstAJour() const { return monEstAJour; }
    void metsEtatIntegration(bool integray, bool aJour) {
        monEstIntegray = integray;
        monEstAJour = integray && aJour;
    }

    bool utilisateurVeutIntegrer() const { return monVeutIntegrer; }
    void metsUtilisateurVeutIntegrer(bool oui) { monVeutIntegrer = oui; }
    bool utilisateurVeutDesinstaller() const { return monVeutDesinstaller; }
    void metsUtilisateurVeutDesinstaller(bool oui) { monVeutDesinstaller = oui; }

private:
    InstallationLibreOffice monInstallation;
    bool monEstIntegray = false;
    bool monEstAJour = false;
    bool monVeutIntegrer = false;
    bool monVeutDesinstaller = false;
};
