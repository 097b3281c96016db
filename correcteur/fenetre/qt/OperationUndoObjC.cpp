#include "correcteur/fenetre/qt/OperationUndoObjC.h"

#include "correcteur/fenetre/OperationUndo.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "fondrel/qt/ConversionsQt.h"

OperationUndoObjC::OperationUndoObjC(OperationUndo* operation, FenCorrecteurCocoa* fenetre)
    : monOperation(operation), maFenetre(fenetre) {
    if (monOperation)
        setText(VersQString(monOperation->DonneLibelle()));
}

OperationUndoObjC::~OperationUndoObjC() = default;

void OperationUndoObjC::undo() {
    if (maFenetre)
        maFenetre->executeUndoRedo(*this);
}

void OperationUndoObjC::redo() {
    // The stack runs an entry when it is pushed: the operation is already applied then.
    if (std::exchange(monPremierRedo, false))
        return;
    if (maFenetre)
        maFenetre->executeUndoRedo(*this);
}
