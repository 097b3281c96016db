#pragma once

// ReceveurChangeProposition: who gets the proposals of a search as you type, the dictionaries
// window's field or a criterion row of the advanced search. It owns the records it is given. Main
// thread.

#include "application/modules/CtrlBibliotheque.h"
#include "fondrel/UniChaine.h"
#include "lexivor/InterfaceAnalex.h"

#include <memory>
#include <vector>

class ReceveurChangeProposition {
public:
    using Propositions = std::vector<std::unique_ptr<CtrlBibliotheque::MotResultat>>;

    virtual ~ReceveurChangeProposition() = default;
    // The proposals for `texte` (cleaned), in the order found; `options` those of the request.
    virtual void ChangePropositionsTerminay(const UniChaine& texte, Propositions propositions,
                                            const InterfaceAnalex::OptionProposition& options) = 0;
};
