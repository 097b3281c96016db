#pragma once

// The program's installed documents and what each entry of the Help menu opens.
//
// The product folder holds "Documents" (legal notice, read-me, and the documentation in the interface
// language). The read-me's name begins with a blank so that it sorts first in a file manager. The
// connectors' assistant is a program of the installation, started with an argument vector.

#include "fondrel/UniChaine.h"

#include <string>

// Help-menu entries (the action's data).
inline constexpr int kAideGuideUtilisateur = 0;
inline constexpr int kAideLisezMoi = 702;
inline constexpr int kAideUtilisationLogiciels = 703;
inline constexpr int kAideRaccourcis = 704;
inline constexpr int kAideContact = 710;
inline constexpr int kAideSoutien = 711;
inline constexpr int kAideRaccordel = 712;
inline constexpr int kAideDossierDocuments = 714;

struct CheminsAppli {
    UniChemin dossierProduit;
    UniChemin dossierDocuments;
    UniChemin installateurConnecteurs; // the connectors' assistant (a program); empty: none known
    UniChemin mentionsLegales;
    UniChemin dossierDocumentation;
    UniChemin lisezMoi;
    UniChemin guideUtilisateur;
    UniChemin raccourcis;
};

// The paths under a product folder for an interface language (1 French; anything else English). An
// empty product folder gives paths relative to the working folder. The connectors' assistant is not
// under it (DonneAssistantConnecteursProgramme).
CheminsAppli DonneCheminsAppli(const UniChemin& dossierProduit, int langueInterface);

// The product folder of a program lying in `dossierModule`: installed, the program's folder under the
// installation's data folder ("share/quillane", the parent of its data); run from its build tree,
// that tree's "share/quillane", where the build writes the documents; else the binary's
// "../share/quillane".
UniChemin DonneDossierProduitProgramme(const std::string& dossierModule);
// The connectors' assistant of a program lying in `dossierModule`: installed, in the installation's
// helpers folder; else beside the program (where the build tree puts it).
UniChemin DonneAssistantConnecteursProgramme(const std::string& dossierModule);
inline constexpr const char* kNomAssistantConnecteurs = "Raccordel";
// The build tree's product folder, relative to the tree's root (the build writes the documents there).
inline constexpr const char* kDossierProduitArbre = "share/quillane";

enum class GenreAide {
    kRien,
    kOuvreFichier,  // a file or folder opened by the desktop
    kDocumentation, // a local document in the documentation window
    kRaccourcis,    // the shortcuts page, its list drawn from the menus, in the documentation window
    kPageService,   // a customer-service page (use with your software, contact, knowledge base)
    kLanceProgramme, // a program of the installation, started on its own
};

struct ActionAide {
    GenreAide genre = GenreAide::kRien;
    UniChemin chemin; // kOuvreFichier, kDocumentation, kLanceProgramme
};

// What the Help entry of that tag does (an unknown tag does nothing).
ActionAide DonneActionAide(int tag, const CheminsAppli& chemins);
