#pragma once

// FenAnaDet: the detailed-analysis window of a corrector as its controller drives it: the analysis
// tree of the current sentence, one line per row (the lines of one word following each other), the
// rank and number of the selected word's analyses, the statistics line of the sentence, and the
// printing of the trees. The corrector's window makes it (IFenCorrecteur::CreeFenAnaDet) and the
// controller that asked for it owns it until the controller goes; closing it only hides it. The
// window calls the controller back (clicks on lines, choice of an analysis, printing every tree,
// arrows, dictionaries and guides). Plain C++: the controller includes it without the toolkit.
// Main thread only.

#include "fondrel/UniChaine.h"

#include <vector>

class CtrlCorrecteur;

class FenAnaDet {
public:
    FenAnaDet() = default;
    FenAnaDet(const FenAnaDet&) = delete;
    FenAnaDet& operator=(const FenAnaDet&) = delete;
    // Closes the window.
    virtual ~FenAnaDet() = default;

    // The controller the window reports to (null: none; nothing is reported).
    virtual void MetsCtrlCorr(CtrlCorrecteur* controleur) = 0;
    // Brings the window to the front, as the active window.
    virtual void Affiche() = 0;
    virtual void Cache() = 0;
    virtual bool EstVisible() const = 0;
    // The lines of the analysis tree, in the light markup of the analysis ("b", "i", "changement",
    // "br /", "nnbsp/"); `impression`: for the tree about to be printed, the rows shown stay as they are.
    virtual void AfficheResultats(const std::vector<UniChaine>& lignes, bool impression) = 0;
    // The statistics line of the sentence; not shown while printing.
    virtual void AfficheStats(const UniChaine& texte, bool impression) = 0;
    // Analysis `numero` (from 1; 0 with none) of the selected word's `total`.
    virtual void AfficheNoEtNbAnalyses(int numero, int total) = 0;
    // Selects `nombre` rows from `premiere` alone, and scrolls to the first.
    virtual void SelectionneRangees(int premiere, int nombre) = 0;
    virtual void EnleveSelection() = 0;
    // Printing is available between these two (as soon as some sentence is analysed).
    virtual void DebuteImpression() = 0;
    virtual void TermineImpression() = 0;
    // The tree of the lines given last is kept for the next printed page.
    virtual void ImprimeArbreCourant() = 0;
};
