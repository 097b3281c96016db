#pragma once

// The applications in which the login agent does not add its contextual-menu section, as the agent
// reads them: the key "ApplicationsExcluesMC64Bits" of its settings domain, an array of dictionaries
// with "CFBundleIdentifier" (the desktop file ID), "CFBundleName", "CFBundleVersion" and
// "CFBundleShortVersionString" (a missing value leaves its key out). Nothing else is ever stored.
//
// Plain C++; main thread only.

#include "fondrel/UniChaine.h"

#include <optional>
#include <vector>

class StockPreferences;

inline constexpr const char* kCleApplicationsExclues = "ApplicationsExcluesMC64Bits";

struct ApplicationExclue {
    std::optional<UniChaine> identifiant;
    std::optional<UniChaine> nom;
    std::optional<UniChaine> version;
    std::optional<UniChaine> versionCourte;
    // The icon name of its desktop entry, for display only (never stored).
    UniChaine nomIcone;

    // The same application in the same version (what the open panel hides).
    bool MemeVersionQue(const ApplicationExclue& autre) const {
        return identifiant == autre.identifiant && version == autre.version;
    }
};

// The application of a desktop entry file. sdd::exceptions::Exception, whose message names the file,
// when it cannot be read or is not a valid application entry.
ApplicationExclue DonneApplicationDepuisEntree(const UniChemin& chemin);

// The stored list; a missing key or a value that is not an array reads as empty, and an element that
// is not a dictionary is skipped. Each application still installed gets its entry's icon name.
std::vector<ApplicationExclue> LisApplicationsExclues(const StockPreferences& agent);
// Stores the whole list (an empty list as an empty array) and writes the domain; false when it could
// not be written.
bool EcrisApplicationsExclues(StockPreferences& agent, const std::vector<ApplicationExclue>& applications);
