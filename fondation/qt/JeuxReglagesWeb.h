#pragma once

// The settings that web views share by name ("Quillane.definitions" for the dictionaries' pages,
// "Quillane.note" for the note): a window changes a set once and every view that took it follows.
// The sets live here, outside the web engine, so that a window that links no web view (the
// dictionaries window: its pages come from a module) sets them; the web views install what applies a
// set to them (MetsAppliqueurJeuxReglagesWeb) when the first one is made.
//
// Main thread only.

#include <QString>

#include <functional>

struct JeuReglagesWeb {
    // Empty: the engine's own family.
    QString policeStandard;
    QString policeSansSerif;
    int taillePolice = 16;
    int taillePoliceMinimale = 0;
    bool imagesChargees = true;
};

// The set of that name (made with the defaults on first use).
JeuReglagesWeb& DonneJeuReglagesWeb(const QString& nom);
// Applies the set again to every view that took it; nothing while no web view exists.
void AppliqueJeuReglagesWeb(const QString& nom);
void MetsAppliqueurJeuxReglagesWeb(std::function<void(const QString& nom)> appliqueur);
