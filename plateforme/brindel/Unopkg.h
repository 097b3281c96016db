#pragma once

// The extension manager of a LibreOffice installation ("program/unopkg"), run for the current user
// only: its argument vectors, and what its listing says. Its output is outside input: it is read,
// never trusted, and never shown without being cleaned.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct ExtensionDeployee {
    std::string identifiant;
    std::string version; // empty when the listing gives none
};

// The extensions of an "unopkg list" output: each block opened by "Identifier:" and its "Version:".
std::vector<ExtensionDeployee> LisListeUnopkg(const std::string& sortie);

// The user's profile as unopkg takes it: "-env:UserInstallation=file:///…/libreoffice/4", the path
// percent-encoded so that blanks, quotes and ";" reach it as they are.
std::string DonneArgumentProfil(const std::string& dossierConfiguration);

// What a run of unopkg answered: its status (kDelaiProcessusDepasse when it outlived its time, −errno
// when it could not start) and both outputs.
struct ReponseUnopkg {
    int statut = 0;
    std::string sortie;
    std::string erreurs;
};

// Runs `argv` (argv[0] the installation's unopkg) through sdd::LanceProcessus, never a shell.
ReponseUnopkg LanceUnopkg(const std::vector<std::string>& argv, std::chrono::milliseconds delai);

// A text of unopkg fit to show: control characters dropped, blanks squeezed, at most `limite` bytes
// (cut on a character boundary).
std::string NettoieTexteUnopkg(const std::string& texte, std::size_t limite = 600);
