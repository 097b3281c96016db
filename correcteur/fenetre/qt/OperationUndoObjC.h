#pragma once

// OperationUndoObjC: one entry of the corrector window's undo stack, owning the controller's undo
// operation (deleted with the entry). The stack asks the window controller to run it
// (FenCorrecteurCocoa::executeUndoRedo) for each undo and redo; being pushed runs nothing, as the
// operation was applied before it was registered.

#include <QUndoCommand>

#include <memory>
#include <utility>

class FenCorrecteurCocoa;
class OperationUndo;

class OperationUndoObjC : public QUndoCommand {
public:
    // Takes `operation` (may be null); its label names the entry.
    OperationUndoObjC(OperationUndo* operation, FenCorrecteurCocoa* fenetre);
    ~OperationUndoObjC() override;

    const OperationUndo* pointerValue() const { return monOperation.get(); }
    OperationUndo* DonneOperation() { return monOperation.get(); }

    void undo() override;
    void redo() override;

private:
    std::unique_ptr<OperationUndo> monOperation;
    FenCorrecteurCocoa* maFenetre;
    bool monPremierRedo = true;
};
