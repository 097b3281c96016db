#pragma once

// OperationUndo: one entry of a corrector window's undo stack. Executing it applies what it holds and
// turns it into its own inverse, so that the same object serves the undo and the redo that follows.
// The window's undo stack owns the operations it is given.

#include "fondrel/UniChaine.h"

class OperationUndo {
public:
    OperationUndo() = default;
    OperationUndo(const OperationUndo&) = delete;
    OperationUndo& operator=(const OperationUndo&) = delete;
    virtual ~OperationUndo() = default;

    // Applies the operation and, on success only, becomes its inverse. False when the document or the
    // sentence refused: the stack keeps the entry where it was, as it still describes the text.
    virtual bool Execute() = 0;
    // The operation belongs to a labelled group of the stack.
    virtual bool EstGroupee() const = 0;
    // The text of the Undo/Redo menu item; empty for a grouped operation.
    virtual UniChaine DonneLibelle() const = 0;
};
