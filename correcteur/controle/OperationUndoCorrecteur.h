#pragma once

// OperationUndoCorrecteur: one group of cases (the detections of one text position) changed by one verb,
// as an entry of the window's undo stack. Each execution applies the verb held and, when it succeeded,
// turns it into its inverse (correct ↔ restore, ignore ↔ reactivate, no longer report ↔ report again):
// the undo that follows applies the inverse, the redo after it the verb again.
//
// Main thread only. The rows and the sentence are not owned: the controller empties the undo stack
// before the sentences that operations refer to go.

#include "correcteur/controle/CorrDetectionsMultiples.h"
#include "correcteur/fenetre/OperationUndo.h"
#include "fondrel/Alertes.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <set>
#include <vector>

class Affichage;
class CtrlCorrecteurImpl;

class OperationUndoCorrecteur final : public OperationUndo {
public:
    // Labels longer than this many characters are cut, their last one becoming "…".
    static constexpr long kLongueurLibelle = 30;

    // `genre`: the kind of treatment (CorrDetectionsMultiples::k…); an operation of a single case
    // (kind 0) gets its own label, the others belong to a labelled group of the stack.
    OperationUndoCorrecteur(CtrlCorrecteurImpl* proprietaire, std::vector<CorrectionLDD> cas, std::uint64_t verbe,
                            int genre);

    // The verb's inverse; any verb without one stays as it is.
    static std::uint64_t DonneInverse(std::uint64_t verbe);

    // Applies the verb held; on success it becomes its inverse. `code` and `echecs` collect the refusal
    // of a correction (else the refusal is shown at once), `touchees` the sentences corrected.
    bool AppliqueEtInverse(int* code = nullptr, std::vector<DAlerteInfo>* echecs = nullptr,
                           std::set<Affichage*>* touchees = nullptr);

    bool Execute() override { return AppliqueEtInverse(); }
    bool EstGroupee() const override { return monGenre != 0; }
    UniChaine DonneLibelle() const override { return monLibelle; }

    std::uint64_t DonneVerbe() const { return monVerbe; }
    Affichage* DonnePhrase() const { return maPhrase; }

private:
    // "Corriger « mot »" and the like; empty for a verb without a word.
    void ConstruisLibelle();

    UniChaine monLibelle;
    CtrlCorrecteurImpl* monProprietaire; // not owned
    std::vector<CorrectionLDD> mesCas;
    std::uint64_t monVerbe;
    int monGenre;
    Affichage* maPhrase = nullptr; // not owned
    int monJeton = 0;
};
