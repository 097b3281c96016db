#pragma once

// Finding the LibreOffice installations that hold Writer, without starting any office program: by
// their installation folder (Debian's "/usr/lib/libreoffice", upstream's "/opt/libreoffice*") and by
// the desktop entry of their Writer. Plain C++, any thread.

#include "fondrel/UniChaine.h"

#include <functional>
#include <string>
#include <vector>

// Where the search looks. Tests give folders of their own; the program takes the defaults.
struct IARacinesRecherche {
    // Debian's installation folder.
    std::string dossierDebian = "/usr/lib/libreoffice";
    // Folders whose entries named "libreoffice*" are upstream installations.
    std::vector<std::string> dossiersAmont{"/opt"};
    // The desktop application folders, in search order (empty: the XDG ones).
    std::vector<std::string> dossiersApplications;
    // Debian's package database, for the version of Debian's Writer.
    std::string statutDpkg = "/var/lib/dpkg/status";
};

// The folders of a machine staged under `racine` (a made-up system of the tests, as DESTDIR names
// one); empty: this machine's. Always an explicit argument, never the environment: these folders
// decide which unopkg runs.
IARacinesRecherche DonneRacinesSous(const std::string& racine);

struct InstallationLibreOffice {
    std::string dossier;         // the installation folder
    bool debian = false;         // Debian's packages, not an upstream installation
    UniChaine identificateur;    // the Writer's desktop-file id ("libreoffice-writer")
    UniChaine nom;               // the Writer's name ("LibreOffice Writer")
    UniChaine version;           // empty when unknown
    std::string unopkg;          // the installation's own extension manager
};

// The installations found, Debian's first, then the upstream ones by folder name.
std::vector<InstallationLibreOffice> TrouveInstallationsLibreOffice(const IARacinesRecherche& racines);

// The upstream version of an installed package in a dpkg status text ("1:7.4.7-1+deb12u1" gives
// "7.4.7"): the first of `paquets` whose status is "install ok installed"; empty when none.
std::string DonneVersionPaquetInstalle(const std::string& statut, const std::vector<std::string>& paquets);

// The version a "program/versionrc" text gives ("BuildVersion", else "ProductVersion"); empty when
// neither holds one.
std::string DonneVersionVersionrc(const std::string& texte);
