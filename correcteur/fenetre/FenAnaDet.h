#pragma once

// FenAnaDet: the detailed-analysis window of a corrector: the analysis tree of the current sentence,
// one line per row, with the analysis counter of the selected token. The corrector's window makes it
// (IFenCorrecteur::CreeFenAnaDet) and the controller that asked for it owns it. Main thread only.

#include "fondrel/UniChaine.h"

#include <vector>

class CtrlCorrecteur;

class FenAnaDet {
public:
    FenAnaDet() = default;
    FenAnaDet(const FenAnaDet&) = delete;
    FenAnaDet& operator=(const FenAnaDet&) = delete;
    virtual ~FenAnaDet() = default;

    // The controller the window reports its clicks to.
    virtual void MetsCtrlCorr(CtrlCorrecteur* controleur) = 0;
    virtual void Affiche() = 0;
    virtual void Cache() = 0;
    virtual bool EstVisible() const = 0;
    // The lines of the analysis tree; `impression`: for the printed page.
    virtual void AfficheResultats(const std::vector<UniChaine>& lignes, bool impression) = 0;
    virtual void AfficheStats(const UniChaine& texte, bool impression) = 0;
    // "Analysis `numero` of `total`" of the selected token.
    virtual void AfficheNoEtNbAnalyses(int numero, int total) = 0;
    virtual void SelectionneRangees(int premiere, int nombre) = 0;
    virtual void EnleveSelection() = 0;
    // The tree about to be printed, and done.
    virtual void DebuteImpression() = 0;
    virtual void TermineImpression() = 0;
    virtual void ImprimeArbreCourant() = 0;
};
