#pragma once

// IGestionnaireUndo: the undo stack of a corrector window. The controller groups the operations of
// one user action, registers them (the window owns them from then on) and empties the stack when the
// sentences they refer to go away.

class OperationUndo;
class UniChaine;

class IGestionnaireUndo {
public:
    virtual ~IGestionnaireUndo() = default;

    virtual void CommenceGroupeUndo(const UniChaine& libelle) = 0;
    // Ownership of `operation` passes to the window.
    virtual void AjouteOperationUndo(OperationUndo* operation) = 0;
    virtual void TermineGroupeUndo() = 0;
    // The controller has loaded its text.
    virtual void ApresChargementTexte() = 0;
    virtual bool PeutUndo() const = 0;
    virtual bool PeutRedo() const = 0;
    virtual void VideUndo() = 0;
};
